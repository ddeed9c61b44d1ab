#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>
#include <type_traits>

namespace KeldoraTest {

// Runs the event loop until the task ends, then returns its value or throws its error. (QCoro's own
// waitFor neither passes errors on nor takes values without a default constructor.)
template <class T>
T await(QCoro::Task<T> task)
{
    constexpr bool isVoid = std::is_void_v<T>;
    using Stored = std::conditional_t<isVoid, bool, T>;
    std::optional<Stored> result;
    std::exception_ptr error;
    bool finished = false;
    QEventLoop loop;
    auto run = [](QCoro::Task<T> inner, std::optional<Stored> &out, std::exception_ptr &failure, bool &done,
                  QEventLoop &eventLoop) -> QCoro::Task<> {
        try {
            if constexpr (isVoid) {
                co_await std::move(inner);
                out.emplace(true);
            } else {
                out.emplace(co_await std::move(inner));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        eventLoop.quit();
    };
    const QCoro::Task<> running = run(std::move(task), result, error, finished, loop);
    if (!finished)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!isVoid)
        return std::move(*result);
}

} // namespace KeldoraTest
