#include "ProjectTexts.h"

#include "Screens/Contacts/ContactTexts.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "UI/Format.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/Meta.h"

namespace Keldora::ProjectTexts {

namespace {

const QString dash = QStringLiteral("—");

template <class List, class Key>
auto findKey(const List &list, const Key &key)
{
    return std::find_if(list.begin(), list.end(), [&](const auto &entry) { return entry.key == key; });
}

} // namespace

QString categoryText(const ProjectPage &page)
{
    const auto &categories = page.options.categories;
    const auto found = findKey(categories, page.project.category);
    return found == categories.end() ? page.project.category : found->label;
}

QString categoryColor(const ProjectPage &page, const KeldoraKit::Meta *meta)
{
    if (meta) {
        const auto found = findKey(meta->categories, page.project.category);
        if (found != meta->categories.end())
            return found->color;
    }
    return QStringLiteral("#6366f1");
}

QString stageText(const ProjectPage &page)
{
    const auto &stages = page.options.stages;
    const auto found = findKey(stages, page.project.status);
    return found == stages.end() ? page.project.status : found->label;
}

QString stageColor(const ProjectPage &page)
{
    const auto &stages = page.options.stages;
    const auto found = findKey(stages, page.project.status);
    return found == stages.end() ? QStringLiteral("#999999") : found->color;
}

QString dateOrDash(const std::optional<QDateTime> &date)
{
    return date ? UI::Format::eventDate(date) : dash;
}

QString priceOrDash(const std::optional<qint64> &cents)
{
    return cents ? UI::Format::price(cents) : dash;
}

std::optional<QUrl> locationLink(const std::optional<QString> &location)
{
    if (!location || location->isEmpty())
        return std::nullopt;
    const QUrl link = ContactTexts::mapLink(*location);
    return link.isValid() ? std::optional(link) : std::nullopt;
}

QUrl webPage(qint64 id)
{
    return KeldoraKit::Config::appendingPath(KeldoraKit::Config::server(), QStringLiteral("projekte/%1").arg(id));
}

QString customValue(const ProjectPage &page, const QString &key)
{
    const auto &fields = page.project.customFields;
    if (!fields)
        return ContactTexts::customValue(nullptr);
    const auto found = fields->additionalProperties.constFind(key);
    return ContactTexts::customValue(found == fields->additionalProperties.constEnd() ? nullptr : &*found);
}

QString participantsTitle(const ProjectPage &page)
{
    return QStringLiteral("Beteiligte Personen (%1)").arg(page.project.projectContacts.size() + 1);
}

QString packagesTitle(const ProjectPage &page)
{
    QString title = QStringLiteral("Pakete & Umsatz");
    if (page.project.priceCents)
        title += QStringLiteral(" · ") + UI::Format::price(page.project.priceCents);
    return title;
}

qint64 packagesSum(const ProjectPage &page)
{
    qint64 sum = 0;
    for (const auto &package : page.project.projectPackages)
        sum += package.priceCents;
    return sum;
}

QString packageOffer(const QString &name, qint64 unitPriceCents)
{
    return name + QStringLiteral(" · ") + UI::Format::price(unitPriceCents);
}

QString appointmentLine(const Components::Schemas::Appointment &appointment)
{
    using KeldoraKit::CalendarMath::calendarDay;
    QString line;
    if (appointment.allDay) {
        // Its end is the day after its last.
        const QDate first = calendarDay(appointment.startsAt);
        const QDate last = calendarDay(appointment.endsAt).addDays(-1);
        line = UI::Format::calendarDate(appointment.startsAt);
        if (last > first)
            line += QStringLiteral(" – ") + UI::Format::calendarDate(appointment.endsAt.addDays(-1));
        line += QStringLiteral(" · Ganztägig");
    } else {
        line = UI::Format::dateTime(appointment.startsAt) + QStringLiteral(" – ")
            + UI::Format::dateTime(appointment.endsAt);
    }
    if (appointment.location)
        line += QStringLiteral(" · ") + *appointment.location;
    return line;
}

QString fileSymbol(const QString &mimeType)
{
    if (mimeType.startsWith(QLatin1String("image/")))
        return QStringLiteral("photo");
    if (mimeType.contains(QLatin1String("pdf")))
        return QStringLiteral("doc.richtext");
    return QStringLiteral("doc");
}

QString fileSize(qint64 bytes)
{
    return UI::Format::locale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString deletionNotice(const ProjectPage &page)
{
    const auto &project = page.project;
    QStringList gone;
    const auto add = [&gone](qsizetype count, const char *one, const char *many) {
        if (count > 0)
            gone.append(UI::Format::counted(count, QString::fromUtf8(one), QString::fromUtf8(many)));
    };
    add(page.messages.history.size() + page.messages.drafts.size() + page.messages.questionnaireDrafts.size(),
        "Nachricht", "Nachrichten");
    add(project.appointments.size(), "Termin", "Termine");
    add(project.tasks.size(), "Aufgabe", "Aufgaben");
    add(project.notes.size(), "Notiz", "Notizen");
    add(page.files.size(), "Datei", "Dateien");
    add(project.documents.size(), "Dokument", "Dokumente");
    if (const auto signedOnes = std::count_if(project.documents.cbegin(), project.documents.cend(),
                                              [](const auto &document) { return document.signedAt.has_value(); }))
        gone.last() += QStringLiteral(", davon %1 unterschrieben").arg(signedOnes);
    add(project.questionnaireResponses.size(), "Fragebogenantwort", "Fragebogenantworten");
    add(page.workflowRuns.size(), "Workflow-Lauf", "Workflow-Läufe");
    const QString notice = gone.isEmpty()
        ? QStringLiteral("Das Projekt enthält sonst nichts.")
        : QStringLiteral("Mit dem Projekt werden gelöscht: ") + gone.join(QStringLiteral("; ")) + u'.';
    const auto offers = std::count_if(page.invoices.cbegin(), page.invoices.cend(), [](const auto &receipt) {
        return receipt._type == std::decay_t<decltype(receipt)>::_TypePayload::angebot;
    });
    return notice + ContactTexts::keptReceipts(offers, page.invoices.size() - offers, QStringLiteral("Projekt"));
}

} // namespace Keldora::ProjectTexts
