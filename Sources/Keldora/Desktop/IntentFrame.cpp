#include "Desktop/IntentFrame.h"

#include "ApplicationModel/AppModel.h"

#include "KeldoraAPI/Runtime/SignalOrDeletion.h"
#include "KeldoraKit/FailureText.h"

#include <QPointer>
#include <QTimer>

namespace Keldora::Desktop {

QCoro::Task<AppModel *> signedInModel(AppModel &model, std::chrono::milliseconds pause)
{
    const QPointer<AppModel> guard(&model);
    constexpr int passes = 50;
    for (int pass = 0; pass < passes && guard; ++pass) {
        if (guard->status() == AppModel::Status::loading) {
            // A timer of the model's rather than a bare sleep: the action goes on in its claim's context.
            const QPointer<QTimer> timer(new QTimer(guard.data()));
            timer->setSingleShot(true);
            timer->start(pause);
            co_await KeldoraAPI::SignalOrDeletion(timer, &QTimer::timeout);
            if (timer)
                timer->deleteLater();
        }
    }
    if (!guard || guard->status() != AppModel::Status::signedIn)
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
