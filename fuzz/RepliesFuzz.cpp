// The strict decoding of replies through the generated types: a project page, a mailbox page, the
// dashboard, an invoice and the settings. Any bytes either decode or fail with DecodingError.
#include "FuzzInput.h"

#include "KeldoraAPI/Operations/Dashboard/DashboardGet.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"
#include "KeldoraAPI/Operations/Settings/SettingsGet.h"
#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraAPI/Runtime/DateTranscoder.h"
#include "KeldoraAPI/Runtime/DecodingError.h"

namespace {

template <class Envelope>
void decodeReply(QByteArrayView body)
{
    try {
        const Envelope envelope = KeldoraAPI::decodeJson<Envelope>(body, &KeldoraAPI::LenientISO8601::shared());
        (void)KeldoraAPI::encodeJson(envelope);
    } catch (const KeldoraAPI::DecodingError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [index, body] = KeldoraFuzz::choose(data, size, 5);
    switch (index) {
    case 0: decodeReply<Operations::ProjectsList::OutputOk::Body::JsonPayload>(body); break;
    case 1: decodeReply<Operations::MessagesList::OutputOk::Body::JsonPayload>(body); break;
    case 2: decodeReply<Operations::DashboardGet::OutputOk::Body::JsonPayload>(body); break;
    case 3: decodeReply<Operations::InvoicesGet::OutputOk::Body::JsonPayload>(body); break;
    default: decodeReply<Operations::SettingsGet::OutputOk::Body::JsonPayload>(body); break;
    }
    return 0;
}
