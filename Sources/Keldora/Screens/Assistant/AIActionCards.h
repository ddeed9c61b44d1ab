#pragma once

#include "Screens/Assistant/AIAnswerViews.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QWidget>

#include <optional>

namespace Keldora {

class NavigationContext;

// The run state of the proposed actions of one answer, kept by whoever keeps the answer (the session
// for the conversation's turns), never by the cards that draw it. A run sends the action object
// unchanged as "ai.execute" and keeps the server's verdict; a successful one makes every screen
// reload. A card that runs or is done never runs again.
class ActionRuns : public QObject {
    Q_OBJECT

public:
    enum class Status { idle, running, done, error };
    struct CardState {
        Status status = Status::idle;
        bool ok = false;
        std::optional<QString> message;
        std::optional<QString> href;
    };

    ActionRuns(NavigationContext &model, QList<KeldoraAPI::JSONObject> actions, QObject *parent = nullptr);

    const QList<KeldoraAPI::JSONObject> &actions() const { return m_actions; }
    CardState state(qsizetype index) const;
    // The cards not yet run or failed.
    qsizetype pending() const;
    bool busy() const;

    // Runs the card unless it is running or done.
    QCoro::Task<> runOne(qsizetype index);
    // Runs the pending cards one after another; a card started or finished meanwhile is skipped.
    QCoro::Task<> runAll();

Q_SIGNALS:
    void changed();

private:
    void setState(qsizetype index, CardState state);
    // The name of the card's run, which holds it while it runs.
    QString runName(qsizetype index) const;

    NavigationContext &m_model;
    QList<KeldoraAPI::JSONObject> m_actions;
    QString m_name;
    QMap<qsizetype, CardState> m_states; // the verdicts of the cards that ran
};

// The framed list of proposed actions under an answer: a header with "Alle ausführen", one card per
// action with its symbol, wording, run button and verdict, drawn from `runs`, which outlives it.
// Nothing at all without actions.
class AIActionCards : public QWidget {
    Q_OBJECT

public:
    AIActionCards(ActionRuns &runs, LinkHandler openLink, QWidget *parent = nullptr);

    ActionRuns &runs() { return *m_runs; }
    QPushButton *runAllButton() const { return m_runAll; }
    // The run button of a card; none once it is done.
    QPushButton *runButton(qsizetype index) const;

private:
    void refresh();

    ActionRuns *m_runs;
    LinkHandler m_openLink;
    QPushButton *m_runAll = nullptr;
    QList<QWidget *> m_cards;
};

} // namespace Keldora
