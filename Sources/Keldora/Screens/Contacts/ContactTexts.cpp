/*
 * Turns the loaded fields of a contact into the German texts and links its page shows. The
 * functions are pure: what they return depends on their arguments and the shared display format,
 * and nothing is remembered between calls. Longer texts are put together from shorter ones, so the
 * yearly date line rests on the date formatter and the deletion notice ends with the sentence on
 * kept receipts. Input that does not fit comes back as a dash, as the stored text or as no value.
 */
#include "ContactTexts.h"

#include "Sheets/EditSheets/ContactPage.h"
#include "UI/Format.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QStringList>
#include <QUrlQuery>

#include <cmath>

namespace Keldora::ContactTexts {

namespace {

const QString dash = QStringLiteral("—");

} // namespace

QString customValue(const KeldoraAPI::JSONValue *value)
{
    if (!value || value->isNull())
        return dash;
    if (const bool *flag = value->asBool())
        return *flag ? QStringLiteral("Ja") : QStringLiteral("Nein");
    if (const QString *text = value->asString())
        return text->isEmpty() ? dash : *text;
    // By now null, booleans and strings are dealt with, so what is neither those nor a number is a
    // list or an object and ends in the JSON text below.
    if (const double *number = value->asNumber()) {
        // Below 9.0e15 a double still holds whole numbers exactly and fits a qint64, so the cast
        // loses nothing: 1234.0 prints as a grouped integer. 2.5 and 1e20 fail the test and take
        // the shortest general form instead.
        const bool whole = std::isfinite(*number) && std::trunc(*number) == *number && std::abs(*number) < 9.0e15;
        return whole ? UI::Format::locale().toString(qint64(*number))
                     : UI::Format::locale().toString(*number, 'g', QLocale::FloatingPointShortest);
    }
    return QString::fromUtf8(value->toJson());
}

QString specialDate(const QString &stored)
{
    // Cutting at ten characters drops a time part: "2024-03-05T10:00" gives "2024", "03" and "05".
    // Empty pieces are skipped, so "2024--05" has two and is returned as stored.
    const QStringList pieces = stored.left(10).split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (pieces.size() != 3)
        return stored;
    qint64 numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Going through numbers drops leading zeros, which turns "03" into 3 and the whole into
        // "5.3.2024".
        numbers[i] = pieces[i].toLongLong(&ok);
        if (!ok)
            return stored;
    }
    return QStringLiteral("%1.%2.%3").arg(numbers[2]).arg(numbers[1]).arg(numbers[0]);
}

QString specialDateLine(const QString &label, const QString &date, bool yearly)
{
    QString line = label + QStringLiteral(": ") + specialDate(date);
    if (yearly)
        line += QStringLiteral(" · jährlich");
    return line;
}

std::optional<QString> partnerLine(const std::optional<QString> &partnerName)
{
    if (!partnerName || partnerName->isEmpty())
        return std::nullopt;
    return QStringLiteral("& ") + *partnerName;
}

QString customerSince(const QDateTime &createdAt)
{
    return QStringLiteral("Kunde seit ") + UI::Format::date(createdAt);
}

std::optional<QUrl> phoneLink(const QString &phone)
{
    QString digits;
    // Only white space goes; a plus sign or a slash stays: "+49 170 123" becomes "tel:+49170123".
    for (const QChar c : phone) {
        if (!c.isSpace())
            digits.append(c);
    }
    const QUrl link(QStringLiteral("tel:") + digits, QUrl::StrictMode);
    // A blank phone would leave a bare "tel:", so emptiness is tested apart from the validity of
    // the link.
    if (digits.isEmpty() || !link.isValid())
        return std::nullopt;
    return link;
}

QUrl mapLink(const QString &address)
{
    QUrl link(QStringLiteral("https://nominatim.openstreetmap.org/ui/search.html"));
    // Every character outside the unreserved set is encoded, "&", "#", "+" and "=" included, so the
    // whole address stays the one query value.
    link.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(address)), QUrl::StrictMode);
    return link;
}

QString documentTitle(bool isOffer, const QString &number)
{
    // The conditional needs its parentheses: "+" binds tighter, so without them the number would
    // follow "Rechnung" only.
    return (isOffer ? QStringLiteral("Angebot ") : QStringLiteral("Rechnung "))
        + (number.isEmpty() ? QStringLiteral("(Entwurf)") : number);
}

QString deletionNotice(const ContactPage &page)
{
    // Projects the contact is merely involved in do not count as its own, so the notice does not
    // announce their deletion.
    const auto owned =
        std::count_if(page.projects.cbegin(), page.projects.cend(), [](const auto &entry) { return !entry.involved; });
    const QString notice = owned == 0
        ? QStringLiteral("Der Kontakt hat keine eigenen Projekte.")
        : QStringLiteral("Mit dem Kontakt werden gelöscht: %1 mit allen Terminen, Aufgaben, Notizen, Dateien und "
                         "Dokumenten – auch unterschriebenen Verträgen.")
              .arg(owned == 1 ? QStringLiteral("sein Projekt")
                              : QStringLiteral("seine ")
                           + UI::Format::counted(owned, QStringLiteral("Projekt"), QStringLiteral("Projekte")));
    // In the generic lambda the parameter is a const reference; decay strips that so the enum can
    // be reached through the plain type.
    const auto offers = std::count_if(page.invoices.cbegin(), page.invoices.cend(), [](const auto &receipt) {
        return receipt._type == std::decay_t<decltype(receipt)>::_TypePayload::angebot;
    });
    // Whatever is not an offer counts as an invoice: five entries with two offers pass on 2 and 3.
    return notice + keptReceipts(offers, page.invoices.size() - offers, QStringLiteral("Kontakt"));
}

QString keptReceipts(qint64 offers, qint64 invoices, const QString &owner)
{
    QStringList kept;
    if (offers > 0)
        kept.append(UI::Format::counted(offers, QStringLiteral("Angebot"), QStringLiteral("Angebote")));
    if (invoices > 0)
        kept.append(UI::Format::counted(invoices, QStringLiteral("Rechnung"), QStringLiteral("Rechnungen")));
    if (kept.isEmpty())
        return {};
    // The text starts with a space because it is appended to a finished sentence. Both arguments
    // go into one arg call, so a "%2" inside the owner would not be replaced.
    return QStringLiteral(" Erhalten bleiben, ohne %1: %2; nummerierte Rechnungen werden nie gelöscht.")
        .arg(owner, kept.join(QStringLiteral(" und ")));
}

QString tabShown(const QString &key)
{
    static const QStringList named{QStringLiteral("kommunikation"), QStringLiteral("termine"),
                                   QStringLiteral("zahlungen"),     QStringLiteral("projekte"),
                                   QStringLiteral("notizen"),       QStringLiteral("bearbeiten")};
    return named.contains(key) ? key : QStringLiteral("aktivitaet");
}

} // namespace Keldora::ContactTexts
