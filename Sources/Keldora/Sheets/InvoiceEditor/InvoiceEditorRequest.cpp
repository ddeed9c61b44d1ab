#include "InvoiceEditorRequest.h"

namespace Keldora {

InvoiceEditorRequest InvoiceEditorRequest::newDocument(QString type, std::optional<qint64> projectId,
                                                       std::optional<qint64> contactId)
{
    return {Kind::newDocument, projectId, contactId, std::move(type), 0};
}

InvoiceEditorRequest InvoiceEditorRequest::edit(qint64 documentId)
{
    return {Kind::edit, std::nullopt, std::nullopt, QString(), documentId};
}

QString InvoiceEditorRequest::id() const
{
    if (kind == Kind::edit)
        return QStringLiteral("edit-%1").arg(documentId);
    return QStringLiteral("new-%1-%2-%3").arg(projectId.value_or(0)).arg(contactId.value_or(0)).arg(type);
}

} // namespace Keldora
