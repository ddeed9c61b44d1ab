#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace KeldoraServer {

class Database;

// Carries out what falls due by the server's own clock, for every studio: scheduled mail whose time
// has come, automation runs whose wait is over and automations whose date has come, and plan invoices
// on their day. It runs once as the server starts, before the first request, and then every
// `interval` while it runs (none: only at the start), so that what is due happens whether or not anyone
// looks; no read does any of it.
class DueWorkJob {
public:
    DueWorkJob(Database &db, std::chrono::seconds interval);
    ~DueWorkJob();
    DueWorkJob(const DueWorkJob &) = delete;
    DueWorkJob &operator=(const DueWorkJob &) = delete;

private:
    void runOnce();

    Database &m_db;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::jthread m_thread;
};

} // namespace KeldoraServer
