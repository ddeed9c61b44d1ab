#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QCoroTask>
#include <QString>

namespace Keldora {

class SessionContext;

// One request to the assistant, run to its end: the answer's text without its proposed actions,
// trimmed. Fails like the stream, and with APIError {400, "ai", text} for an error in the answer.
QCoro::Task<QString> keldoAIText(SessionContext &model, KeldoraAPI::JSONValue body);

} // namespace Keldora
