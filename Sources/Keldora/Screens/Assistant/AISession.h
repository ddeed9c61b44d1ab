#pragma once

#include "Screens/Assistant/AIAnswerViews.h"

#include "KeldoraKit/KeldoAI/KeldoAIRequests.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include <optional>

namespace Keldora {

class ActionRuns;
class NavigationContext;

// What the assistant's tabs share while its panel is open: the conversation of "Fragen" with the run
// state of each answer's proposed actions, the project or contact picked for "Zusammenfassen" and
// "Schreiben", and the panel's handler of links.
class AISession : public QObject {
    Q_OBJECT

public:
    AISession(NavigationContext &model, LinkHandler openLink, QObject *parent = nullptr);

    NavigationContext &model() const { return m_model; }
    const LinkHandler &openLink() const { return m_openLink; }

    const QList<KeldoraKit::KeldoAI::Turn> &turns() const { return m_turns; }
    void appendTurn(KeldoraKit::KeldoAI::Turn turn);
    void clearTurns();
    // The run state of the actions `turn` proposes, made the first time it is asked for and kept
    // with the conversation, so that cards drawn anew show what ran.
    ActionRuns &actionRuns(const QUuid &turn, const QList<KeldoraAPI::JSONObject> &actions);

    const std::optional<KeldoraKit::KeldoAI::Target> &target() const { return m_target; }
    void setTarget(std::optional<KeldoraKit::KeldoAI::Target> target);

Q_SIGNALS:
    void turnsChanged();
    void targetChanged();

private:
    NavigationContext &m_model;
    LinkHandler m_openLink;
    QList<KeldoraKit::KeldoAI::Turn> m_turns;
    QHash<QUuid, ActionRuns *> m_actionRuns;
    std::optional<KeldoraKit::KeldoAI::Target> m_target;
};

} // namespace Keldora
