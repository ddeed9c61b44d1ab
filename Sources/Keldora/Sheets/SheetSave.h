#pragma once

#include "UI/ScreenContext.h"

#include <QCoroTask>
#include <QPointer>

class Client;

namespace Keldora {

// Runs a save made by `call` with the context's client and, once it succeeded, makes every screen
// load again. The context may be gone by then; nothing is sent without one.
template <class Draft>
QCoro::Task<> saveThenReload(QPointer<UI::ScreenContext> context, QCoro::Task<> (*call)(Client &, Draft), Draft draft)
{
    if (!context)
        co_return;
    auto saving = call(context->api(), std::move(draft));
    co_await std::move(saving);
    if (context)
        context->bumpRefreshToken();
}

} // namespace Keldora
