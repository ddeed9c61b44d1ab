#pragma once

#include <QWidget>

class QStackedWidget;

namespace Keldora {

class AppModel;
class SegmentedPicker;
struct TemplatesPage;

namespace UI {
class LoadableBase;
}

// "Meine Vorlagen": the template library, or the checklists of tasks ("templates.tab"), which open
// in the checklist editor and are deleted from their context menu.
class TemplatesView : public QWidget {
    Q_OBJECT
public:
    explicit TemplatesView(AppModel &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }
    bool libraryTab() const;
    void setLibraryTab(bool library);

private:
    QWidget *library();
    QWidget *content(const TemplatesPage &page, QWidget *host);
    QWidget *checklists(const TemplatesPage &page, QWidget *parent);

    AppModel &m_model;
    SegmentedPicker *m_tabs;
    QStackedWidget *m_pages;
    UI::LoadableBase *m_loader;
};

// The caption of a checklist row: the first four titles joined with ", ".
QString checklistCaption(const QStringList &titles);

} // namespace Keldora
