#include "Pause.h"

#include "SignalOrDeletion.h"

#include <QPointer>
#include <QTimer>

namespace KeldoraAPI {

QCoro::Task<> pauseOn(QObject *owner, std::chrono::milliseconds time)
{
    if (!owner)
        co_return;
    const QPointer<QTimer> timer(new QTimer(owner));
    timer->setSingleShot(true);
    timer->start(time);
    co_await SignalOrDeletion(timer, &QTimer::timeout);
    if (timer)
        timer->deleteLater();
}

} // namespace KeldoraAPI
