#include "Desktop/IntentFrame.h"

#include "ApplicationModel/AppModel.h"

#include "KeldoraAPI/Runtime/Pause.h"
#include "KeldoraKit/FailureText.h"

#include <QPointer>

namespace Keldora::Desktop {

QCoro::Task<SessionContext *> signedInModel(SessionContext &model, std::chrono::milliseconds pause)
{
    const QPointer<SessionContext> guard(&model);
    constexpr int passes = 50;
    for (int pass = 0; pass < passes && guard; ++pass) {
        if (guard->status() == SessionContext::Status::loading) {
            auto pausing = KeldoraAPI::pauseOn(guard.data(), pause);
            co_await std::move(pausing);
        }
    }
    if (!guard || guard->status() != SessionContext::Status::signedIn)
        throw IntentFailure(signInFirstText);
    co_return guard.data();
}

QString failureText(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const IntentFailure &failure) {
        return failure.message();
    } catch (...) {
    }
    return KeldoraKit::errorMessage(error);
}

} // namespace Keldora::Desktop
