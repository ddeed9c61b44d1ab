#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace Keldora {

class SessionContext;

// Sends `operation` with `body` as it stands, past the typed client, and once it is over announces
// what it changed, so that the screens that show it reload; the reply's bytes are the caller's to read. Throws what the call
// throws. `model` must be there when called.
QCoro::Task<QByteArray> writeAndReload(QPointer<SessionContext> model, QString operation, KeldoraAPI::JSONValue body);

} // namespace Keldora
