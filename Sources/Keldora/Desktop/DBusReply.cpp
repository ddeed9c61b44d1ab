#include "Desktop/DBusReply.h"

#include "Desktop/IntentFrame.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>

namespace Keldora::Desktop {
namespace {

QCoro::Task<> answer(QDBusMessage call, QDBusConnection connection, std::function<QCoro::Task<QVariant>()> work)
{
    QDBusMessage reply;
    try {
        const QVariant value = co_await work();
        reply = value.isValid() ? call.createReply(value) : call.createReply();
    } catch (...) {
        reply = call.createErrorReply(failedErrorName, failureText(std::current_exception()));
    }
    connection.send(reply);
}

} // namespace

void replyLater(QDBusContext &context, std::function<QCoro::Task<QVariant>()> work)
{
    context.setDelayedReply(true);
    answer(context.message(), context.connection(), std::move(work));
}

} // namespace Keldora::Desktop
