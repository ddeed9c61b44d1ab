/*
 * Gathers change sets in m_pending and emits them joined in one changed signal. recordChange
 * leaves the announcement to a zero timer or, under a hold, to the end of the last ChangeHold.
 * announceChange waits for neither.
 */
#include "ScreenContext.h"

#include <QTimer>

namespace Keldora::UI {

void ScreenContext::recordChange(const KeldoraKit::ChangeSet &changes)
{
    if (changes.isEmpty())
        return;
    m_pending.unite(changes);
    if (m_holds > 0 || m_announceQueued)
        return;
    m_announceQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_announceQueued = false;
        // A hold begun since the timer was set keeps the changes pending; its end announces them.
        if (m_holds == 0)
            announce();
    });
}

void ScreenContext::announceChange(const KeldoraKit::ChangeSet &changes)
{
    m_pending.unite(changes);
    announce();
}

QMetaObject::Connection ScreenContext::onChangeOf(KeldoraKit::ChangeSet shown, QObject *receiver,
                                                  std::function<void()> reload)
{
    return connect(this, &ScreenContext::changed, receiver,
                   [shown = std::move(shown), reload = std::move(reload)](const KeldoraKit::ChangeSet &changes) {
                       if (changes.touches(shown))
                           reload();
                   });
}

void ScreenContext::announce()
{
    if (m_pending.isEmpty())
        return;
    // Emptied before the signal, so that what a receiver records meanwhile waits for the next
    // announcement.
    const KeldoraKit::ChangeSet changes = std::exchange(m_pending, {});
    ++m_changeCount;
    m_removed.check(changes);
    Q_EMIT changed(changes);
}

ScreenContext::ChangeHold::ChangeHold(ScreenContext *context)
    : m_context(context)
{
    if (context)
        ++context->m_holds;
}

ScreenContext::ChangeHold::~ChangeHold()
{
    // The context may be gone before the hold; nothing is counted then.
    if (m_context && --m_context->m_holds == 0)
        m_context->announce();
}

} // namespace Keldora::UI
