#pragma once

#include "Caller.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <functional>

namespace KeldoraServer {

class Database;
class RpcRegistry;

// Runs `work` within a savepoint: a refusal (ApiFailure) undoes what it wrote and is rethrown, while the
// transaction around it goes on.
void withinSavepoint(Database &db, const std::function<void()> &work);

// Runs an operation for the caller through the registry, with every check of its own, and returns its
// result. It runs within a savepoint: a refusal undoes what the operation wrote before it is rethrown,
// so that a caller that goes on (an import that skips a row) keeps nothing of it.
KeldoraAPI::JSONValue callOperation(Database &db, const RpcRegistry &registry, const QString &operation,
                                    const Caller &caller, const KeldoraAPI::JSONObject &params);
// The integer member "id" of an operation's result, such as the record a create made.
qint64 resultId(const KeldoraAPI::JSONValue &result);

} // namespace KeldoraServer
