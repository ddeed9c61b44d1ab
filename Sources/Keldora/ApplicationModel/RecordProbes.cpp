#include "RecordProbes.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsGet.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"

namespace Keldora {

QCoro::Task<> probeRecord(Client &api, UI::RemovedRecords &, const UI::RecordRef &record)
{
    const qint64 id = record.id;
    if (record.kind == u"projects") {
        auto reading = api.projectsGet(Operations::ProjectsGet::InputBody{{.id = id}});
        co_await std::move(reading);
    } else if (record.kind == u"contacts") {
        auto reading = api.contactsGet(Operations::ContactsGet::InputBody{{.id = id}});
        co_await std::move(reading);
    } else if (record.kind == u"invoices") {
        auto reading = api.invoicesGet(Operations::InvoicesGet::InputBody{{.id = id}});
        co_await std::move(reading);
    } else if (record.kind == u"messages") {
        auto reading = api.messagesGet(Operations::MessagesGet::InputBody{{.id = id}});
        co_await std::move(reading);
    }
}

} // namespace Keldora
