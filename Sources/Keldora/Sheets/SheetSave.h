#pragma once

#include "UI/ScreenContext.h"

#include <QCoroTask>
#include <QPointer>

class Client;

namespace Keldora {

// Runs a save made by `call` with the context's client; what it wrote is announced once it is over,
// so that the screens that show it load again. The context may be gone by then; nothing is sent
// without one.
template <class Draft>
QCoro::Task<> saveThenReload(QPointer<UI::ScreenContext> context, QCoro::Task<> (*call)(Client &, Draft), Draft draft)
{
    if (!context)
        co_return;
    const UI::ScreenContext::ChangeHold hold(*context);
    auto saving = call(context->api(), std::move(draft));
    co_await std::move(saving);
}

} // namespace Keldora
