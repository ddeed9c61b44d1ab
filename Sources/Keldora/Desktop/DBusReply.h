#pragma once

#include <QCoroTask>
#include <QVariant>

#include <functional>

class QDBusContext;

namespace Keldora {
class SessionContext;
}

namespace Keldora::Desktop {

// The error name of every failed call; its message is the German text the desktop shows.
inline const QString failedErrorName = QStringLiteral("de.keldora.Keldora.Error.Failed");

// Answers the call that `context` is handling once `work` has finished: with its value (none for an
// invalid one), or with an error carrying the failure's German text. What the work wrote is announced
// to the screens as one change before the answer goes out.
void replyLater(QDBusContext &context, SessionContext &model, std::function<QCoro::Task<QVariant>()> work);

} // namespace Keldora::Desktop
