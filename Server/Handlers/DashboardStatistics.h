#pragma once

#include "Caller.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

namespace KeldoraServer {

class Database;

// The raw records the statistics screen computes its figures from: the workspace's projects with their
// stage's outcome, invoices, own appointments, tasks and messages (with their word counts), and the
// labels of its categories.
KeldoraAPI::JSONObject statisticsDataset(Database &db, const Caller &caller);

} // namespace KeldoraServer
