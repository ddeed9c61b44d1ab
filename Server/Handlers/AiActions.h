#pragma once

#include "Caller.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;
class RpcRegistry;

// What carrying out a proposed action did, in words, with the in-app place of what it made or changed.
struct ActionOutcome {
    QString message;
    std::optional<QString> href;
};

// Carries out one action the assistant proposed ("create_task", "set_task_status", "set_project_status",
// "create_note", "create_appointment", "create_draft", and "create_workflow" where the workspace has
// automations). Each runs as the operation it stands for, with that operation's checks of the
// caller's workspace and role; anything else is refused with a validation error.
ActionOutcome carryOut(Database &db, const RpcRegistry &registry, const Caller &caller, const QString &type,
                       const KeldoraAPI::JSONObject &action);

} // namespace KeldoraServer
