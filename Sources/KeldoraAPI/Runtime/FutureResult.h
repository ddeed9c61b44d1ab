#pragma once

#include "LaterDeletion.h"
#include "SignalOrDeletion.h"

#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>

#include <memory>
#include <type_traits>

namespace KeldoraAPI {

// What `future` holds once it has finished, or what its work threw, thrown again. The waiting coroutine
// resumes in the context it suspended in (`ResumeContext`), where awaiting the future itself carries none.
template <class T>
QCoro::Task<T> resultOf(QFuture<T> future)
{
    // Awaited through its watcher's signal. The watcher goes on a later turn: the caller may end this
    // frame while the watcher still sends its signal.
    const std::unique_ptr<QFutureWatcher<T>, LaterDeletion> watcher(new QFutureWatcher<T>);
    const QPointer<QFutureWatcher<T>> watching(watcher.get());
    watcher->setFuture(future);
    co_await SignalOrDeletion(watching, &QFutureWatcherBase::finished, future.isFinished());
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        co_return future.result();
}

} // namespace KeldoraAPI
