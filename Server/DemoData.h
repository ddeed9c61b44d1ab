#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace KeldoraServer {

class Database;
struct ServerOptions;

// Fills an empty database with one studio workspace and its people, contacts and projects.
void seedDemoData(Database &database, const ServerOptions &options);
// A write of the demo's seeding that was refused, named by its step and the refusal:
// "seeding the demo's billing: 400 validation: Ungültiger Betrag.".
class DemoSeedingRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Runs the seeding's step `step` ("billing"), whose refused write ends it as DemoSeedingRefused.
void seedStep(const char *step, const std::function<void()> &seed);
// True when the database holds the demo accounts, seeded now or on an earlier start.
bool holdsDemoAccounts(Database &database);

// A contact of the demo; partner and phone may be missing, tags are a JSON list.
struct DemoContact {
    const char *name;
    const char *partner;
    const char *email;
    const char *phone;
    const char *source;
    const char *tags;
    // The postal address, street line and postal code with the place, as an invoice names it.
    const char *address;
};
qint64 insertDemoContact(Database &db, qint64 tenant, const DemoContact &contact, const QString &createdAt);

} // namespace KeldoraServer
