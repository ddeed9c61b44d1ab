#pragma once

#include "Caller.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace KeldoraServer {

class Database;

// The lines of the assistant's stream for one request, by its "action": "ask", "summarize",
// "next_steps", "reply", "compose", "rewrite" or "subject". Answers come from the workspace's data and
// fixed German phrasings, never from a model, and say so. Throws ApiFailure: 400 for a request it
// cannot read, 404 for a record outside the caller's workspace.
QList<QByteArray> assistantStream(Database &db, const Caller &caller, QByteArrayView body);

} // namespace KeldoraServer
