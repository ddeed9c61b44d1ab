#pragma once

// What a failing check shows of the window's own values, field by field: a mail's body as the mail
// view takes it, and what the offer and invoice editor is opened for. For the programs that link the
// view kit (keldora_add_test adds the definitions to them).
#include "Sheets/InvoiceEditor/InvoiceEditorRequest.h"
#include "UI/MailBody.h"

#include <iosfwd>

namespace Keldora {

void PrintTo(const InvoiceEditorRequest &request, std::ostream *out);

namespace UI {
void PrintTo(const MailBody &body, std::ostream *out);
} // namespace UI

} // namespace Keldora
