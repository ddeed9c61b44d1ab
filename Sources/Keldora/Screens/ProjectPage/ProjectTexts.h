#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace Components::Schemas {
struct Appointment;
}

namespace KeldoraKit {
struct Meta;
}

namespace Keldora {

struct ProjectPage;

// The small display texts and addresses of a project's page, worked out from the loaded page.
namespace ProjectTexts {

// The category's label among the page's options, else its key.
QString categoryText(const ProjectPage &page);
// The category's colour in the workspace metadata, "#6366f1" without it.
QString categoryColor(const ProjectPage &page, const KeldoraKit::Meta *meta);
// The label of the stage the project is in, else the raw status; and that stage's colour, else
// "#999999".
QString stageText(const ProjectPage &page);
QString stageColor(const ProjectPage &page);

// The header's facts: the date, the place and the amount, "—" for each that is missing.
QString dateOrDash(const std::optional<QDateTime> &date);
QString priceOrDash(const std::optional<qint64> &cents);
// The map search of a location; none for an absent or empty one.
std::optional<QUrl> locationLink(const std::optional<QString> &location);
// The project in the service's web application: "projekte/<id>" under the server address.
QUrl webPage(qint64 id);

// A custom field's value on the project, by the field's key.
QString customValue(const ProjectPage &page, const QString &key);
// "Beteiligte Personen (3)": the further people and the main contact.
QString participantsTitle(const ProjectPage &page);
// "Pakete & Umsatz", with " · " and the project's price when it has one.
QString packagesTitle(const ProjectPage &page);
// The booked packages' prices added up, in cents.
qint64 packagesSum(const ProjectPage &page);
// A catalogue entry in the menu: "Hochzeit · 1.500,00 €".
QString packageOffer(const QString &name, qint64 unitPriceCents);

// An appointment's second line: start – end, or the day with " · Ganztägig", and the place.
QString appointmentLine(const Components::Schemas::Appointment &appointment);

// The symbol of a file by its type: "photo" for images, "doc.richtext" for PDF files, else "doc".
QString fileSymbol(const QString &mimeType);
// The size of a file as a file manager shows it ("2,4 MB").
QString fileSize(qint64 bytes);

// What the question before deleting the project says goes with it, each kind counted, signed contracts
// among the documents named, and that its offers and invoices stay (a numbered one is never deleted).
QString deletionNotice(const ProjectPage &page);

} // namespace ProjectTexts

} // namespace Keldora
