#pragma once

#include "KeldoraAPI/Runtime/ResumeContext.h"

#include <QPointer>

namespace KeldoraKit {
class ConnectivityStatus;
}

namespace Keldora::UI {

class ScreenContext;

// The reads of one view, which count for the connection's state while the view is shown: what `ask`
// starts, with all that its code goes on to do across its suspensions, asks in a context of the view's
// own (`KeldoraAPI::ResumeContext`). A read of it that found no answer keeps the sync pill from saying
// "synchronisiert" only while the view is shown; hidden or gone, the view's reads no longer count.
class ShownReads {
public:
    explicit ShownReads(ScreenContext &context);
    ~ShownReads();
    ShownReads(const ShownReads &) = delete;
    ShownReads &operator=(const ShownReads &) = delete;

    void shown();
    void hidden();
    // Runs `start` (which starts the view's reads) in the view's context.
    template <class Start>
    void ask(Start &&start) const
    {
        const KeldoraAPI::ResumeContext::Scope asking(m_asker);
        start();
    }

private:
    QPointer<KeldoraKit::ConnectivityStatus> m_status;
    quint64 m_asker;
};

} // namespace Keldora::UI
