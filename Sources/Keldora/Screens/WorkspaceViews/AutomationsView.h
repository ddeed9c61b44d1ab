#pragma once

#include <QWidget>

class QToolButton;

namespace Keldora {

class AppModel;
class AutomationsModel;
class WorkflowEditorSheet;
struct AutomationsPage;

namespace UI {
class LoadableBase;
}

// The automations of the studio as cards, with their count and how many run, and for owners and
// admins a menu that opens the flow editor for a new automation, blank or from a preset.
class AutomationsView : public QWidget {
    Q_OBJECT
public:
    explicit AutomationsView(AppModel &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }
    AutomationsModel &automations() const { return *m_automations; }
    // Absent until the page has loaded, and for anyone but owners and admins.
    QToolButton *newButton() const { return m_new; }

Q_SIGNALS:
    void editorOpened(Keldora::WorkflowEditorSheet *sheet);

private:
    QWidget *content(const AutomationsPage &page, QWidget *host);

    AppModel &m_model;
    AutomationsModel *m_automations;
    UI::LoadableBase *m_loader;
    QToolButton *m_new;
    QWidget *m_overlay;
};

} // namespace Keldora
