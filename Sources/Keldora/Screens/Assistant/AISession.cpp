#include "AISession.h"

#include "Screens/Assistant/AIActionCards.h"

namespace Keldora {

AISession::AISession(NavigationContext &model, LinkHandler openLink, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_openLink(std::move(openLink))
{
}

void AISession::appendTurn(KeldoraKit::KeldoAI::Turn turn)
{
    m_turns.append(std::move(turn));
    Q_EMIT turnsChanged();
}

void AISession::clearTurns()
{
    if (m_turns.isEmpty())
        return;
    m_turns.clear();
    const QList<ActionRuns *> runs = m_actionRuns.values();
    m_actionRuns.clear();
    Q_EMIT turnsChanged();
    // After the cards that drew them are gone; a run on its way still ends.
    for (ActionRuns *run : runs)
        run->deleteLater();
}

ActionRuns &AISession::actionRuns(const QUuid &turn, const QList<KeldoraAPI::JSONObject> &actions)
{
    ActionRuns *&runs = m_actionRuns[turn];
    if (!runs)
        runs = new ActionRuns(m_model, actions, this);
    return *runs;
}

void AISession::setTarget(std::optional<KeldoraKit::KeldoAI::Target> target)
{
    if (m_target == target)
        return;
    m_target = std::move(target);
    Q_EMIT targetChanged();
}

} // namespace Keldora
