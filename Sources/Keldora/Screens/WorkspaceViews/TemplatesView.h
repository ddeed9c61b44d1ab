#pragma once

#include <QWidget>

class QScrollArea;
class QStackedWidget;

namespace Keldora {

class SessionContext;
namespace UI {
class SegmentedPicker;
}
struct TemplatesPage;

namespace UI {
class LoadableBase;
template <class T>
class ValueParts;
template <class T, class Base>
class PartsView;
} // namespace UI

// "Meine Vorlagen": the template library, or the checklists of tasks ("templates.tab"), which open
// in the checklist editor and are deleted from their context menu.
class TemplatesView : public QWidget {
    Q_OBJECT
public:
    explicit TemplatesView(SessionContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }
    bool libraryTab() const;
    void setLibraryTab(bool library);

private:
    QWidget *library();
    // The checklists, built once and handed each page.
    UI::PartsView<TemplatesPage, QScrollArea> *content(QWidget *host);
    QWidget *checklists(UI::ValueParts<TemplatesPage> &parts, QWidget *parent);

    SessionContext &m_model;
    UI::SegmentedPicker *m_tabs;
    QStackedWidget *m_pages;
    UI::LoadableBase *m_loader;
};

// The caption of a checklist row: the first four titles joined with ", ".
QString checklistCaption(const QStringList &titles);

} // namespace Keldora
