#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Components::Schemas {
struct Document;
}

namespace Keldora {

// How a document card tells a contract's or an offer's state, worked out from the document.
namespace DocumentTexts {

// Neither signed nor withdrawn: it can still be sent, countersigned and deleted.
bool isOpen(const Components::Schemas::Document &doc);
bool isContract(const Components::Schemas::Document &doc);
// A contract still waiting for the studio's countersignature, which comes before sending.
bool awaitsCountersignature(const Components::Schemas::Document &doc);

struct Line {
    enum class Tone { secondary, positive, warning, negative, negativeMedium };
    QString text;
    Tone tone;
};

// When the customer first opened the signing page, the one answer to whether they have: none while
// the page counts no opening, whatever dates came with the count.
std::optional<QDateTime> firstOpened(const Components::Schemas::Document &doc);

// The lines under the title, in order: type and status (with the signature), the countersignature,
// the withdrawal, the missing countersignature, the openings, the validity of the link. `now`
// decides whether the link has expired.
QList<Line> statusLines(const Components::Schemas::Document &doc, const QDateTime &now);

struct Step {
    QString label;
    std::optional<QDateTime> at; // done when present
};
// "Erstellt", for a contract "Von dir gegengezeichnet", "An Kunde gesendet", "Vom Kunden geöffnet",
// "Vom Kunden unterschrieben" (an offer: "angenommen").
QList<Step> progress(const Components::Schemas::Document &doc);
// "Erstellt: 5.3.2025, 09:05", or "…: noch nicht".
QString stepHelp(const Step &step);

// The customer's signing page and the PDF, below the project's public address.
QString signingLink(const QString &publicUrl, const QString &token);
QString pdfLink(const QString &publicUrl, const QString &token);

} // namespace DocumentTexts

} // namespace Keldora
