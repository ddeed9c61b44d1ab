#include "NumberRanges.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Export/DatevText.h"
#include "Handlers/CalendarRows.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace KeldoraServer {

namespace {

const QString &seriesKind(const QString &series)
{
    static const QString offers = QStringLiteral("angebot");
    static const QString invoices = QStringLiteral("rechnung");
    return series == u"AN" ? offers : invoices;
}

qsizetype widthOf(const NumberRange &range)
{
    return qsizetype(std::clamp<qint64>(range.digits, 1, 10));
}

// The document that holds a number, as the refusal names it.
QString holderOf(const QString &type, const QString &kind)
{
    if (type == u"angebot")
        return QStringLiteral("einem Angebot");
    if (kind == u"anzahlung")
        return QStringLiteral("einer Anzahlungsrechnung");
    if (kind == u"storno")
        return QStringLiteral("einer Stornorechnung");
    if (kind == u"schluss")
        return QStringLiteral("einer Schlussrechnung");
    return QStringLiteral("einer Rechnung");
}

ApiFailure heldNumber(const QString &number, const QString &holder)
{
    return ApiFailure::validation(
        QStringLiteral(
            "Mit diesem Nummernkreis käme die Nummer „%1“ ein zweites Mal vor; sie gehört schon zu %2. Fortlaufende, "
            "lückenlose Nummern je Belegart sind Pflicht (§ 14 UStG / GoBD): bitte Präfix, Postfix, Jahr oder "
            "Startwert "
            "so wählen, dass keine vergebene Nummer wiederkommt.")
            .arg(number, holder));
}

// The year (0 for a range without it) and running number that would form `number`; none when the
// range never forms it.
struct NumberPlace {
    int year = 0;
    qint64 running = 0;
};

std::optional<NumberPlace> placeOf(const NumberRange &range, const QString &number)
{
    const QString &prefix = range.prefix;
    const QString &suffix = range.suffix;
    if (number.size() < prefix.size() + suffix.size() || !number.startsWith(prefix) || !number.endsWith(suffix))
        return std::nullopt;
    const QString middle = number.mid(prefix.size(), number.size() - prefix.size() - suffix.size());
    static const QRegularExpression withYear(QStringLiteral("^([1-9][0-9]{0,8})-([0-9]{1,18})$"));
    static const QRegularExpression withoutYear(QStringLiteral("^([0-9]{1,18})$"));
    const bool includeYear = range.includeYear;
    const QRegularExpressionMatch match = (includeYear ? withYear : withoutYear).match(middle);
    if (!match.hasMatch())
        return std::nullopt;
    const NumberPlace place{includeYear ? match.captured(1).toInt() : 0,
                            match.captured(includeYear ? 2 : 1).toLongLong()};
    // Only the form this range gives that running number.
    if (place.running < 1 || KeldoraKit::DocumentNumber::formed(range, place.running, place.year) != number)
        return std::nullopt;
    return place;
}

// The next running number of the series in that year (0: a range without the year), from the
// range's start value on.
qint64 nextRunning(Database &db, qint64 tenantId, const QString &series, int year, const NumberRange &range)
{
    auto last = db.prepare("SELECT last FROM document_numbers WHERE tenant_id = ? AND series = ? AND year = ?");
    last.bind(1, tenantId).bind(2, series).bind(3, qint64(year));
    const qint64 start = std::max<qint64>(range.nextStart, 1);
    return last.step() ? std::max(last.integer(0) + 1, start) : start;
}

} // namespace

NumberRange numberRange(const Components::Schemas::Branding &branding, const QString &series)
{
    const bool offers = series == u"AN";
    NumberRange range{offers ? QStringLiteral("AN-") : QStringLiteral("RE-")};
    const KeldoraAPI::JSONValue numbering = branding.additionalProperties.value(QStringLiteral("invoiceNumbering"));
    const KeldoraAPI::JSONObject *all = numbering.asObject();
    const KeldoraAPI::JSONValue kind = all ? all->value(seriesKind(series)) : KeldoraAPI::JSONValue();
    const KeldoraAPI::JSONObject *stored = kind.asObject();
    if (!stored)
        return range;
    const auto text = [stored](const char *key, QString &into) {
        const KeldoraAPI::JSONValue value = stored->value(QString::fromLatin1(key));
        if (const QString *text = value.asString())
            into = *text;
    };
    const auto whole = [stored](const char *key, qint64 &into) {
        const KeldoraAPI::JSONValue value = stored->value(QString::fromLatin1(key));
        if (const double *number = value.asNumber(); number && std::abs(*number) < 1e15)
            into = qint64(*number);
    };
    text("prefix", range.prefix);
    text("suffix", range.suffix);
    whole("digits", range.digits);
    whole("nextStart", range.nextStart);
    const KeldoraAPI::JSONValue year = stored->value(QStringLiteral("includeYear"));
    if (const bool *on = year.asBool())
        range.includeYear = *on;
    return range;
}

void requireRangesFormNoHeldNumber(Database &db, qint64 tenantId, const Components::Schemas::Branding &before,
                                   const Components::Schemas::Branding &after)
{
    const int thisYear = studioToday().year();
    for (const QString &series : {QStringLiteral("RE"), QStringLiteral("AN")}) {
        const NumberRange range = numberRange(after, series);
        if (range == numberRange(before, series))
            continue;
        auto held =
            db.prepare("SELECT number, type, kind FROM invoices WHERE tenant_id = ? AND number <> '' ORDER BY id");
        held.bind(1, tenantId);
        while (held.step()) {
            const std::optional<NumberPlace> place = placeOf(range, held.text(0));
            // The year a number is formed in is the year it is given: a past year's numbers come no more.
            if (!place || (range.includeYear && place->year < thisYear))
                continue;
            if (place->running >= nextRunning(db, tenantId, series, place->year, range))
                throw heldNumber(held.text(0), holderOf(held.text(1), held.text(2)));
        }
    }
    // Two series that form the same numbers would meet later, though no number is held yet.
    const NumberRange offers = numberRange(after, QStringLiteral("AN"));
    const NumberRange invoices = numberRange(after, QStringLiteral("RE"));
    const bool sameForm = offers.prefix == invoices.prefix && offers.suffix == invoices.suffix
        && offers.includeYear == invoices.includeYear && widthOf(offers) == widthOf(invoices);
    if (sameForm
        && (offers != numberRange(before, QStringLiteral("AN"))
            || invoices != numberRange(before, QStringLiteral("RE"))))
        throw ApiFailure::validation(
            QStringLiteral("Die Nummernkreise für Angebote und Rechnungen bildeten dieselben Nummern; bitte für "
                           "einen von beiden ein anderes Präfix oder Postfix wählen."));
}

void requireRangesFitTheBooks(Database &db, qint64 tenantId, const Components::Schemas::Branding &before,
                              const Components::Schemas::Branding &after)
{
    const int thisYear = studioToday().year();
    for (const QString &series : {QStringLiteral("RE"), QStringLiteral("AN")}) {
        const NumberRange range = numberRange(after, series);
        if (range == numberRange(before, series))
            continue;
        const auto breaksLines = [](const QString &text) {
            return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
                return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                    || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
            });
        };
        if (breaksLines(range.prefix) || breaksLines(range.suffix))
            throw ApiFailure::validation(
                QStringLiteral("Präfix und Postfix eines Nummernkreises dürfen keinen Zeilenumbruch, kein "
                               "Steuerzeichen und kein unsichtbares Formatzeichen (etwa eine Umkehr der "
                               "Schreibrichtung) enthalten."));
        if (series != u"RE")
            continue;
        // The longest number the range still forms this year: at the end of its digits, or from the
        // running number it continues from where that is wider.
        qint64 widest = 1;
        for (qsizetype digit = 0; digit < widthOf(range); ++digit)
            widest *= 10;
        const int year = range.includeYear ? thisYear : 0;
        const QString longest = KeldoraKit::DocumentNumber::formed(
            range, std::max(widest - 1, nextRunning(db, tenantId, series, year, range)), thisYear);
        if (const qsizetype length = datevFieldText(longest).size(); length > datevVoucherLength)
            throw ApiFailure::validation(
                QStringLiteral("Mit diesem Nummernkreis würden Rechnungsnummern wie „%1“ %2 Zeichen lang; der "
                               "DATEV-Buchungsstapel fasst im Belegfeld 1 höchstens %3. Bitte Präfix oder Postfix "
                               "kürzen oder weniger Stellen wählen.")
                    .arg(longest)
                    .arg(length)
                    .arg(datevVoucherLength));
    }
}

void requireVoucherOfItsOwn(Database &db, qint64 tenantId, const QString &number)
{
    const QString voucher = datevFieldText(number);
    if (voucher.size() > datevVoucherLength)
        throw ApiFailure::validation(
            QStringLiteral("Die nächste Rechnungsnummer „%1“ wäre %2 Zeichen lang; der DATEV-Buchungsstapel fasst im "
                           "Belegfeld 1 höchstens %3. Bitte in den Einstellungen unter „Branding“ den Nummernkreis "
                           "kürzen (Präfix, Postfix oder Jahr).")
                .arg(number)
                .arg(voucher.size())
                .arg(datevVoucherLength));
    auto held = db.prepare("SELECT number FROM invoices WHERE tenant_id = ? AND type = 'rechnung' AND number <> ''");
    held.bind(1, tenantId);
    while (held.step()) {
        if (datevField(held.text(0), datevVoucherLength) == voucher)
            throw ApiFailure::validation(
                QStringLiteral("Die nächste Rechnungsnummer „%1“ stünde im DATEV-Buchungsstapel als „%2“ wie die "
                               "Rechnung „%3“; jede Rechnung braucht ihr eigenes Belegfeld 1. Bitte in den "
                               "Einstellungen unter „Branding“ Präfix oder Postfix des Nummernkreises ändern.")
                    .arg(number, voucher, held.text(0)));
    }
}

void requireNumberNotHeld(Database &db, qint64 tenantId, const QString &number)
{
    auto held = db.prepare("SELECT type, kind FROM invoices WHERE tenant_id = ? AND number = ? LIMIT 1");
    held.bind(1, tenantId).bind(2, number);
    if (held.step())
        throw heldNumber(number, holderOf(held.text(0), held.text(1)));
}

} // namespace KeldoraServer
