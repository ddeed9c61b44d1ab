#include "DocumentTexts.h"

#include "UI/Format.h"

#include "KeldoraAPI/Schemas/Document.h"
#include "KeldoraKit/CalendarMath.h"

namespace Keldora::DocumentTexts {

namespace {

using Document = Components::Schemas::Document;
using Status = Document::StatusPayload;

// The signing link's limit on the program's clock and, where the studio's clock reads otherwise then, on
// that one too, on which the customer's mail names it.
QString linkLimit(const QDateTime &until)
{
    using namespace KeldoraKit::CalendarMath;
    const QString here = UI::Format::dateTime(until);
    if (studioClockIsLocal(until))
        return here;
    return here
        + QStringLiteral(" (%1 Uhr Studiozeit)").arg(clockTime(until, Clock::studio).toString(u"d.M.yyyy, HH:mm"));
}

} // namespace

bool isOpen(const Document &doc)
{
    return doc.status != Status::signiert && doc.status != Status::widerrufen;
}

bool isContract(const Document &doc)
{
    return doc._type == Document::_TypePayload::vertrag;
}

std::optional<QDateTime> firstOpened(const Document &doc)
{
    if (doc.openCount < 1)
        return std::nullopt;
    return doc.firstOpenedAt ? doc.firstOpenedAt : doc.lastOpenedAt;
}

bool awaitsCountersignature(const Document &doc)
{
    return isContract(doc) && !doc.providerSignedAt && isOpen(doc);
}

QList<Line> statusLines(const Document &doc, const QDateTime &now)
{
    using Tone = Line::Tone;
    QList<Line> lines;
    QString state = (isContract(doc) ? QStringLiteral("Vertrag") : QStringLiteral("Angebot"))
        + QStringLiteral(" · Status: ") + KeldoraAPI::rawValue(doc.status);
    if (doc.signedAt) {
        state += QStringLiteral(" · signiert ") + UI::Format::dateTime(doc.signedAt) + QStringLiteral(" von ")
            + doc.signerName.value_or(QString());
    }
    lines.append({state, Tone::secondary});
    if (isContract(doc) && doc.providerSignedAt && doc.status != Status::widerrufen) {
        lines.append({QStringLiteral("✓ von dir gegengezeichnet (") + UI::Format::dateTime(doc.providerSignedAt)
                          + QLatin1Char(')'),
                      Tone::positive});
    }
    if (doc.status == Status::widerrufen) {
        QString withdrawn = QStringLiteral("⟲ vom Kunden widerrufen");
        if (doc.withdrawnAt)
            withdrawn += QStringLiteral(" am ") + UI::Format::dateTime(doc.withdrawnAt);
        lines.append({withdrawn, Tone::negativeMedium});
    }
    if (awaitsCountersignature(doc)) {
        lines.append({QStringLiteral("Noch nicht gegengezeichnet — bitte zuerst als Auftragnehmer unterschreiben."),
                      Tone::warning});
    }
    if (isOpen(doc) && doc.sentAt) {
        const std::optional<QDateTime> opened = firstOpened(doc);
        lines.append({!opened ? QStringLiteral("vom Kunden noch nicht geöffnet")
                              : QStringLiteral("%1× geöffnet, zuletzt ").arg(doc.openCount)
                              + UI::Format::dateTime(doc.lastOpenedAt ? doc.lastOpenedAt : opened),
                      Tone::secondary});
    }
    if (isOpen(doc) && doc.validUntil) {
        if (now > *doc.validUntil) {
            lines.append(
                {QStringLiteral("abgelaufen am ") + linkLimit(*doc.validUntil) + QStringLiteral(" — Link gesperrt"),
                 Tone::negativeMedium});
        } else {
            lines.append({QStringLiteral("gültig bis ") + linkLimit(*doc.validUntil), Tone::secondary});
        }
    }
    return lines;
}

QList<Step> progress(const Document &doc)
{
    QList<Step> steps{{QStringLiteral("Erstellt"), doc.createdAt}};
    if (isContract(doc))
        steps.append({QStringLiteral("Von dir gegengezeichnet"), doc.providerSignedAt});
    steps.append({QStringLiteral("An Kunde gesendet"), doc.sentAt});
    steps.append({QStringLiteral("Vom Kunden geöffnet"), firstOpened(doc)});
    steps.append(
        {isContract(doc) ? QStringLiteral("Vom Kunden unterschrieben") : QStringLiteral("Vom Kunden angenommen"),
         doc.signedAt});
    return steps;
}

QString stepHelp(const Step &step)
{
    return step.label
        + (step.at ? QStringLiteral(": ") + UI::Format::dateTime(step.at) : QStringLiteral(": noch nicht"));
}

QString signingLink(const QString &publicUrl, const QString &token)
{
    return publicUrl + QStringLiteral("/sign/") + token;
}

QString pdfLink(const QString &publicUrl, const QString &token)
{
    return publicUrl + QStringLiteral("/api/dokument/") + token + QStringLiteral("/pdf");
}

} // namespace Keldora::DocumentTexts
