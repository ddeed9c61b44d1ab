#include "Desktop/RecordEntities.h"

#include "UI/Format.h"

#include "KeldoraKit/CalendarMath.h"

namespace Keldora::Desktop {
namespace {

enum class Empty { kept, dropped };

// The present values joined by the separator; empty values stay unless `empty` drops them.
QString joined(std::initializer_list<std::optional<QString>> values, Empty empty)
{
    QStringList parts;
    for (const auto &value : values) {
        if (value && !(empty == Empty::dropped && value->isEmpty()))
            parts.append(*value);
    }
    return parts.join(separator);
}

QStringList present(std::initializer_list<std::optional<QString>> values)
{
    QStringList parts;
    for (const auto &value : values) {
        if (value)
            parts.append(*value);
    }
    return parts;
}

std::optional<QString> shortDate(const std::optional<QDateTime> &date)
{
    if (!date)
        return std::nullopt;
    return Desktop::shortDate(*date);
}

std::optional<QString> dueText(const std::optional<QDateTime> &dueAt)
{
    if (!dueAt)
        return std::nullopt;
    return QStringLiteral("fällig ") + Desktop::shortDate(*dueAt);
}

} // namespace

QString shortDate(const QDateTime &date)
{
    return UI::Format::fields(date, u"yMMMd");
}

QString ProjectEntity::subtitle() const
{
    const std::optional<QDateTime> eventDay =
        eventDate ? std::optional(KeldoraKit::CalendarMath::eventDay(*eventDate).startOfDay()) : std::nullopt;
    return joined({contactName, shortDate(eventDay), location}, Empty::dropped);
}

RecordDisplay ProjectEntity::display() const
{
    return {title, subtitle(), QStringLiteral("view-list-details")};
}

SearchAttributes ProjectEntity::attributes() const
{
    return {title, subtitle(), present({QStringLiteral("Projekt"), QStringLiteral("Anfrage"), contactName, location})};
}

RecordDisplay ContactEntity::display() const
{
    return {name, joined({email, phone}, Empty::dropped), QStringLiteral("contact-new")};
}

SearchAttributes ContactEntity::attributes() const
{
    return {name, joined({email, phone}, Empty::kept), {QStringLiteral("Kontakt"), QStringLiteral("Kunde")}};
}

QString appointmentStart(const QDateTime &start, bool allDay)
{
    if (allDay)
        return UI::Format::fields(start, u"EEEdMMM") + separator + QStringLiteral("ganztägig");
    return UI::Format::fields(start, u"EEEdMMMjmm");
}

QString AppointmentEntity::when() const
{
    return appointmentStart(startsAt, allDay);
}

RecordDisplay AppointmentEntity::display() const
{
    return {title, joined({when(), contactName, location}, Empty::dropped), QStringLiteral("x-office-calendar")};
}

SearchAttributes AppointmentEntity::attributes() const
{
    return {title, joined({when(), contactName, location}, Empty::kept),
            present({QStringLiteral("Termin"), QStringLiteral("Shooting"), contactName})};
}

RecordDisplay TaskEntity::display() const
{
    return {title, joined({projectTitle, dueText(dueAt)}, Empty::kept),
            done ? QStringLiteral("checkbox-checked-symbolic") : QStringLiteral("checkbox-symbolic")};
}

SearchAttributes TaskEntity::attributes() const
{
    return {title, joined({projectTitle, dueText(dueAt)}, Empty::kept),
            present({QStringLiteral("Aufgabe"), QStringLiteral("To-do"), projectTitle})};
}

RecordDisplay InvoiceEntity::display() const
{
    return {kind + u' ' + number, joined({billingName, amount, Desktop::shortDate(issueDate)}, Empty::kept),
            isOffer() ? QStringLiteral("x-office-document") : QStringLiteral("text-x-generic")};
}

SearchAttributes InvoiceEntity::attributes() const
{
    return {kind + u' ' + number, joined({billingName, amount}, Empty::kept), present({kind, number, billingName})};
}

} // namespace Keldora::Desktop
