#pragma once

#include <QWidget>

class QScrollArea;
class QToolButton;

namespace Keldora {

class SessionContext;
class AutomationsModel;
class WorkflowEditorSheet;
struct AutomationsPage;

namespace UI {
class LoadableBase;
template <class T, class Base>
class PartsView;
} // namespace UI

// The automations of the studio as cards, with their count and how many run, and for owners and
// admins a menu that opens the flow editor for a new automation, blank or from a preset.
class AutomationsView : public QWidget {
    Q_OBJECT
public:
    explicit AutomationsView(SessionContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }
    AutomationsModel &automations() const { return *m_automations; }
    // Absent until the page has loaded, and for anyone but owners and admins.
    QToolButton *newButton() const { return m_new; }

Q_SIGNALS:
    void editorOpened(Keldora::WorkflowEditorSheet *sheet);

private:
    // The cards, built once and handed each page.
    UI::PartsView<AutomationsPage, QScrollArea> *content(QWidget *host);

    SessionContext &m_model;
    AutomationsModel *m_automations;
    UI::LoadableBase *m_loader;
    QToolButton *m_new;
    QWidget *m_overlay;
};

} // namespace Keldora
