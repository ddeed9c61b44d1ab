#include "Perform.h"

#include "UI/Alerts.h"

#include "KeldoraKit/FailureText.h"

#include <QPointer>

namespace Keldora::UI {

namespace {

QCoro::Task<> run(QPointer<ScreenContext> context, std::function<QCoro::Task<>()> action, std::function<void()> finished)
{
    std::exception_ptr failure;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (context && !failure) {
        context->bumpRefreshToken();
    } else if (context) {
        context->report(failure, QStringLiteral("Aktion"));
        Alerts::show(QStringLiteral("Nicht möglich"), KeldoraKit::errorMessage(failure));
    }
    if (finished)
        finished();
}

} // namespace

void perform(ScreenContext &context, std::function<QCoro::Task<>()> action, std::function<void()> finished)
{
    run(QPointer<ScreenContext>(&context), std::move(action), std::move(finished));
}

} // namespace Keldora::UI
