#include "Desktop/DBusReply.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/OutsideAction.h"
#include "Desktop/IntentFrame.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>

namespace Keldora::Desktop {
namespace {

QCoro::Task<> answer(QDBusMessage call, QDBusConnection connection, QPointer<SessionContext> model,
                     std::function<QCoro::Task<QVariant>()> work)
{
    QDBusMessage reply;
    {
        const OutsideAction action(call.member());
        const SessionContext::ChangeHold hold(model.data());
        try {
            const QVariant value = co_await work();
            reply = value.isValid() ? call.createReply(value) : call.createReply();
        } catch (...) {
            reply = call.createErrorReply(failedErrorName, failureText(std::current_exception()));
        }
    }
    connection.send(reply);
}

} // namespace

void replyLater(QDBusContext &context, SessionContext &model, std::function<QCoro::Task<QVariant>()> work)
{
    context.setDelayedReply(true);
    answer(context.message(), context.connection(), &model, std::move(work));
}

} // namespace Keldora::Desktop
