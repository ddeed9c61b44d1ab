#include "ShownReads.h"

#include "UI/ScreenContext.h"

#include "KeldoraKit/ConnectivityStatus.h"

namespace Keldora::UI {

ShownReads::ShownReads(ScreenContext &context)
    : m_status(context.connectivityStatus())
    , m_asker(KeldoraAPI::ResumeContext::unused())
{
}

ShownReads::~ShownReads()
{
    hidden();
}

void ShownReads::shown()
{
    if (m_status)
        m_status->askerShown(m_asker);
}

void ShownReads::hidden()
{
    if (m_status)
        m_status->askerLeft(m_asker);
}

} // namespace Keldora::UI
