#include "ProjectPageState.h"

namespace Keldora {

void ProjectPageState::Validity::follow(const std::optional<QDateTime> &stored)
{
    if (m_followed && stored == m_stored)
        return;
    m_followed = true;
    m_stored = stored;
    on = stored.has_value();
    if (stored)
        until = stored->toLocalTime();
}

} // namespace Keldora
