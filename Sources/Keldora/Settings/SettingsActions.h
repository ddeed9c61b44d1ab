#pragma once

#include "App/AppModel.h"
#include "UI/Alerts.h"
#include "UI/Perform.h"

#include "KeldoraKit/Models.h"

#include <QCoroTask>

namespace Keldora {

// Runs one operation through `perform`: `call` starts it on the client, and only its success
// answer counts as success.
template <class Call>
void performCall(AppModel &model, Call call)
{
    UI::perform(model, [&model, call]() -> QCoro::Task<> {
        auto sending = call(model.api());
        const auto output = co_await std::move(sending);
        output.ok();
    });
}

// A result {ok: false} is a refusal: an `APIError` with the server's text, "Nicht möglich." without one.
template <class Result>
void throwWhenRefused(const Result &result, const QString &code)
{
    if (result.ok == false)
        throw KeldoraKit::APIError(400, code, result.error.value_or(QStringLiteral("Nicht möglich.")));
}

// The same after the destructive question `question` was answered with `button`.
template <class Call>
void confirmThenPerform(AppModel &model, const QString &question, const QString &button, Call call)
{
    if (UI::Alerts::confirmDestructive(question, {}, button))
        performCall(model, std::move(call));
}

} // namespace Keldora
