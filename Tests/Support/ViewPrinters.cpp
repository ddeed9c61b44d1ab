#include "ViewPrinters.h"

#include "FieldPrinter.h"
#include "Printers.h"

#include <ostream>

namespace Keldora {

void PrintTo(const InvoiceEditorRequest &request, std::ostream *out)
{
    const char *kind = request.kind == InvoiceEditorRequest::Kind::edit ? "edit" : "newDocument";
    KeldoraTest::printFields(out, {"kind", "projectId", "contactId", "type", "documentId"}, kind, request.projectId,
                             request.contactId, request.type, request.documentId);
}

namespace UI {

void PrintTo(const MailBody &body, std::ostream *out)
{
    KeldoraTest::printFields(out, {"content", "plainText"}, body.content, body.plainText);
}

} // namespace UI

} // namespace Keldora
