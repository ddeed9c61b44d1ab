#pragma once

#include "ApplicationModel/SessionContext.h"
#include "Settings/PaneQuestions.h"
#include "UI/Perform.h"

#include "KeldoraKit/OkResult.h"

#include <QCoroTask>

#include <functional>

namespace Keldora {

// Runs one operation through `perform`, `trigger` disabled meanwhile: `call` starts it on the
// client, and only its success answer counts as success.
template <class Call>
void performCall(SessionContext &model, const UI::Trigger &trigger, Call call)
{
    UI::perform(model, trigger, [&model, call]() -> QCoro::Task<> {
        auto sending = call(model.api());
        const auto output = co_await std::move(sending);
        output.ok();
    });
}

// The same, and a result of {ok: false} fails as well, with the server's text or "Nicht möglich.".
template <class Result>
void requireAccepted(const Result &result)
{
    if constexpr (requires {
                      result.ok;
                      result.error;
                  })
        KeldoraKit::requireOk(result.ok, result.error, QStringLiteral("Nicht möglich."));
}

template <class Call>
void performAccepted(SessionContext &model, const UI::Trigger &trigger, Call call)
{
    UI::perform(model, trigger, [&model, call]() -> QCoro::Task<> {
        auto sending = call(model.api());
        const auto output = co_await std::move(sending);
        requireAccepted(output.ok().body.json().result);
    });
}

// Disconnects an outside service: `send` sends the operation's input, which names `provider`.
template <class Input, class Provider, class Send>
std::function<void()> disconnectProvider(SessionContext &model, Provider provider, Send send)
{
    return [&model, provider, send] {
        performAccepted(model, QStringLiteral("disconnect:%1").arg(int(provider)), [provider, send](Client &api) {
            Input input;
            input.body.payload.provider = provider;
            return send(api, std::move(input));
        });
    };
}

// The same after the destructive question `question` was answered with `button` in the session it
// was asked in (`PaneQuestions`); not asked while `trigger` runs.
template <class Call>
void confirmThenPerform(SessionContext &model, const UI::Trigger &trigger, const QString &question,
                        const QString &button, Call call)
{
    if (!trigger.running() && PaneQuestions(model).confirmDestructive(question, {}, button))
        performCall(model, trigger, std::move(call));
}

// The same with `informative` under the question, naming what it is about.
template <class Call>
void confirmThenPerformAccepted(SessionContext &model, const UI::Trigger &trigger, const QString &question,
                                const QString &informative, const QString &button, Call call)
{
    if (!trigger.running() && PaneQuestions(model).confirmDestructive(question, informative, button))
        performAccepted(model, trigger, std::move(call));
}

template <class Call>
void confirmThenPerformAccepted(SessionContext &model, const UI::Trigger &trigger, const QString &question,
                                const QString &button, Call call)
{
    confirmThenPerformAccepted(model, trigger, question, {}, button, std::move(call));
}

} // namespace Keldora
