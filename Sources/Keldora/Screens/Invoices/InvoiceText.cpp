#include "InvoiceText.h"

#include "InvoiceRules.h"

#include "UI/Format.h"
#include "UI/InvoiceLine.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

namespace Keldora::InvoiceText {

QString title(QStringView type, QStringView kind, const QString &number)
{
    QString word = QStringLiteral("Rechnung");
    if (type == u"angebot")
        word = QStringLiteral("Angebot");
    else if (kind == u"anzahlung")
        word = QStringLiteral("Anzahlungsrechnung");
    else if (kind == u"schluss")
        word = QStringLiteral("Schlussrechnung");
    else if (kind == u"storno")
        word = QStringLiteral("Stornorechnung");
    return word + QLatin1Char(' ') + (number.isEmpty() ? QStringLiteral("(Entwurf)") : number);
}

QString title(const Components::Schemas::InvoiceDetail &document)
{
    return title(KeldoraAPI::rawValue(document._type), KeldoraAPI::rawValue(document.kind), document.number);
}

std::optional<QString> draftNaming(const Components::Schemas::InvoiceDetail &document)
{
    if (!document.number.isEmpty())
        return std::nullopt;
    const QString customer = document.contact ? document.contact->name : document.billingName.value_or(QString());
    QString naming = QStringLiteral("Entwurf");
    if (!customer.isEmpty())
        naming += QStringLiteral(" für ") + customer;
    return naming + QStringLiteral(" über ") + UI::Format::price(document.grossCents);
}

QString status(QStringView kind, const QString &status)
{
    if (kind == u"storno")
        return QStringLiteral("Stornobeleg");
    return UI::invoiceStatusLabel(status);
}

QString status(const Components::Schemas::InvoiceDetail &document)
{
    return status(KeldoraAPI::rawValue(document.kind), KeldoraAPI::rawValue(document.status));
}

QString unsentChanges(const Components::Schemas::InvoiceDetail &document)
{
    if (!document.unsentChanges.value_or(false))
        return QString();
    if (InvoiceRules::isAccepted(document))
        return QStringLiteral("Änderungen noch nicht gesendet: Der Kunde hat die zuletzt gesendete Fassung "
                              "angenommen, und nur sie wird berechnet.");
    return QStringLiteral("Änderungen noch nicht gesendet: Der Kunde sieht die zuletzt gesendete Fassung.");
}

QString acceptedVersion(const Components::Schemas::InvoiceDetail &document)
{
    if (!document.unsentChanges.value_or(false) || InvoiceRules::isAccepted(document))
        return QString();
    return QStringLiteral("Angenommen wird die zuletzt gesendete Fassung, die der Kunde sieht; die Änderungen, die "
                          "noch nicht gesendet wurden, gelten nicht.");
}

} // namespace Keldora::InvoiceText
