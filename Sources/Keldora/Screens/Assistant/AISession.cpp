#include "AISession.h"

namespace Keldora {

AISession::AISession(AppModel &model, LinkHandler openLink, QObject *parent)
    : QObject(parent), m_model(model), m_openLink(std::move(openLink))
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
    Q_EMIT turnsChanged();
}

void AISession::setTarget(std::optional<KeldoraKit::KeldoAI::Target> target)
{
    if (m_target == target)
        return;
    m_target = std::move(target);
    Q_EMIT targetChanged();
}

} // namespace Keldora
