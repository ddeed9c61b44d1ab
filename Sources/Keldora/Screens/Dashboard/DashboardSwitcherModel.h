#pragma once

#include "KeldoraAPI/Schemas/DashboardState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

namespace Keldora {

namespace UI {
class ScreenContext;
}

// The user's dashboards as "dashboards.state" lists them, loaded when shown and again with every
// reload, and the four changes to that set. Every change goes through the action runner; the list
// is never changed locally, the reload that a success brings shows it.
class DashboardSwitcherModel : public QObject {
    Q_OBJECT

public:
    using State = Components::Schemas::DashboardState;
    using Summary = Components::Schemas::DashboardSummary;

    explicit DashboardSwitcherModel(UI::ScreenContext &model, QObject *parent = nullptr);

    const std::optional<State> &state() const { return m_state; }
    // The entry whose id is the active one; none before a load or when no entry has that id.
    std::optional<Summary> active() const;
    // The active dashboard's name, else "Übersicht".
    QString label() const;

    // Loads the list; a newer load makes an older one count for nothing.
    QCoro::Task<> load();

    void switchTo(qint64 id);
    // Asks for a name ("Name der Übersicht") and creates the dashboard; nothing when cancelled.
    void create();
    // Asks for the active dashboard's new name ("Name"); nothing when cancelled.
    void renameActive();
    // Asks before deleting the active dashboard; never offered for the default one.
    void deleteActive();

Q_SIGNALS:
    void stateChanged();

private:
    UI::ScreenContext &m_model;
    std::optional<State> m_state;
    quint64 m_generation = 0;
};

} // namespace Keldora
