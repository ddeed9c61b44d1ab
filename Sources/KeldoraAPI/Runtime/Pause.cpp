#include "Pause.h"

#include "LaterDeletion.h"
#include "SignalOrDeletion.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace KeldoraAPI {

QCoro::Task<> pauseOn(QObject *owner, std::chrono::milliseconds time)
{
    if (!owner)
        co_return;
    // The timer goes on a later turn: the pause ends in its signal.
    const std::unique_ptr<QTimer, LaterDeletion> timer(new QTimer);
    const QPointer<QTimer> timing(timer.get());
    timer->setSingleShot(true);
    QObject::connect(owner, &QObject::destroyed, timer.get(), [ending = timer.get()] { ending->start(0); });
    timer->start(time);
    co_await SignalOrDeletion(timing, &QTimer::timeout);
}

} // namespace KeldoraAPI
