#pragma once

#include "Handlers/Rows.h"

#include "KeldoraAPI/Operations/Forms/FormsPage.h"

namespace KeldoraServer {

// A web form as forms.page gives it; the table keeps it whole in its "form" column, beside the
// columns that find it (its slug) and those the server makes (id, creation time, inbound token).
using FormRecord = Operations::FormsPage::OutputOk::Body::JsonPayload::ResultPayload::FormsPayloadPayload;

inline FormRecord storedForm(const QString &json)
{
    return storedJson<FormRecord>(json);
}

} // namespace KeldoraServer
