#include "DueWorkJob.h"

#include "Caller.h"
#include "Database.h"
#include "Handlers/MailDelivery.h"
#include "Handlers/PlanIssuing.h"
#include "Handlers/WorkflowRuns.h"

#include <QList>

#include <chrono>
#include <exception>
#include <iostream>

namespace KeldoraServer {

DueWorkJob::DueWorkJob(Database &db, std::chrono::seconds interval)
    : m_db(db)
{
    runOnce();
    if (interval <= std::chrono::seconds::zero())
        return;
    m_thread = std::jthread([this, interval](std::stop_token stop) {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait_for(lock, stop, interval, [] { return false; });
            if (stop.stop_requested())
                return;
            lock.unlock();
            runOnce();
            lock.lock();
        }
    });
}

DueWorkJob::~DueWorkJob()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void DueWorkJob::runOnce()
{
    QList<qint64> studios;
    try {
        m_db.read([&] {
            auto rows = m_db.prepare("SELECT id FROM tenants ORDER BY id");
            while (rows.step())
                studios.append(rows.integer(0));
        });
    } catch (const std::exception &error) {
        std::cerr << "keldora-server: what is due: " << error.what() << std::endl;
        return;
    }
    // Each studio in a transaction of its own: one that fails keeps nothing of it, the others go on.
    for (const qint64 studio : studios) {
        try {
            m_db.write([&] {
                deliverDueMessages(m_db, studio);
                runDueWorkflows(m_db, studio);
                issueDuePlanInvoices(m_db, Caller{.tenantId = studio});
            });
        } catch (const std::exception &error) {
            std::cerr << "keldora-server: what is due in workspace " << studio << ": " << error.what() << std::endl;
        }
    }
}

} // namespace KeldoraServer
