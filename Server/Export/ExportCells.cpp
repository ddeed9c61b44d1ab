#include "ExportCells.h"

#include "Handlers/InvoiceRecord.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

namespace KeldoraServer {

using Detail = Components::Schemas::InvoiceDetail;

QString documentStatus(const Detail &document)
{
    if (document.kind == Detail::KindPayload::storno)
        return QStringLiteral("Storno");
    switch (document.status) {
    case Detail::StatusPayload::bezahlt: return QStringLiteral("bezahlt");
    case Detail::StatusPayload::teilbezahlt: return QStringLiteral("teilbezahlt");
    case Detail::StatusPayload::storniert: return QStringLiteral("storniert");
    default: break;
    }
    if (document._type == Detail::_TypePayload::angebot)
        return KeldoraAPI::rawValue(document.status);
    if (document.number.isEmpty())
        return QStringLiteral("entwurf");
    return document.overdue ? QStringLiteral("überfällig") : QStringLiteral("offen");
}

QString recipientName(const Detail &document)
{
    return document.billingName.value_or(document.contact ? document.contact->name : QString());
}

QString spreadsheetText(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    QString printable = text;
    printable.removeIf([](QChar c) {
        const char16_t code = c.unicode();
        return (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || (code >= 0x7F && code <= 0x9F);
    });
    if (!printable.isEmpty() && formulaStarts.contains(printable.front()))
        return u'\'' + printable;
    return printable;
}

} // namespace KeldoraServer
