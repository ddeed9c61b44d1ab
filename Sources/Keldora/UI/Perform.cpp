#include "Perform.h"

#include "UI/Alerts.h"

#include "KeldoraKit/FailureText.h"

#include <QPointer>

namespace Keldora::UI {

namespace {

QCoro::Task<> run(QPointer<ScreenContext> context, std::function<QCoro::Task<>()> action)
{
    std::exception_ptr failure;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!context)
        co_return;
    if (!failure) {
        context->bumpRefreshToken();
        co_return;
    }
    context->report(failure, QStringLiteral("Aktion"));
    Alerts::show(QStringLiteral("Nicht möglich"), KeldoraKit::errorMessage(failure));
}

} // namespace

void perform(ScreenContext &context, std::function<QCoro::Task<>()> action)
{
    run(QPointer<ScreenContext>(&context), std::move(action));
}

} // namespace Keldora::UI
