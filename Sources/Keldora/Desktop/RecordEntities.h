#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The studio's records as the desktop sees them: a few fields of one server record each, how one is
// shown (title, subtitle, symbol) and what it gives the desktop search. Plain values; nothing here
// calls the server.
namespace Keldora::Desktop {

// How one record is shown in a list of the desktop: the symbol is a freedesktop icon name.
struct RecordDisplay {
    QString title;
    QString subtitle;
    QString symbol;
    friend bool operator==(const RecordDisplay &, const RecordDisplay &) = default;
};

// What one record gives the search index: the words it is found by.
struct SearchAttributes {
    QString title;
    QString contentDescription;
    QStringList keywords;
    friend bool operator==(const SearchAttributes &, const SearchAttributes &) = default;
};

struct ProjectEntity {
    qint64 id = 0;
    QString title;
    std::optional<QString> contactName;
    std::optional<QDateTime> eventDate;
    std::optional<QString> location;

    QString subtitle() const;
    RecordDisplay display() const;
    SearchAttributes attributes() const;
};

struct ContactEntity {
    qint64 id = 0;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;

    RecordDisplay display() const;
    SearchAttributes attributes() const;
};

// An entry of the calendar; its id is the event's source, a colon and the event's id ("crm:42").
struct AppointmentEntity {
    QString id;
    QString title;
    QDateTime startsAt;
    QDateTime endsAt;
    bool allDay = false;
    std::optional<QString> location;
    std::optional<QString> contactName;
    std::optional<qint64> projectId;

    // "Fr., 7. März, 09:30", or "Fr., 7. März · ganztägig".
    QString when() const;
    RecordDisplay display() const;
    SearchAttributes attributes() const;
};

struct TaskEntity {
    qint64 id = 0;
    QString title;
    std::optional<QDateTime> dueAt;
    bool done = false;
    std::optional<QString> projectTitle;
    std::optional<qint64> projectId;

    RecordDisplay display() const;
    SearchAttributes attributes() const;
};

// An invoice or an offer: `kind` is "Rechnung" or "Angebot", `amount` the payable amount in euros.
struct InvoiceEntity {
    qint64 id = 0;
    QString number;
    QString kind;
    std::optional<QString> billingName;
    QString amount;
    QDateTime issueDate; // the first local moment of the day it was issued

    bool isOffer() const { return kind == offerKind; }
    RecordDisplay display() const;
    SearchAttributes attributes() const;

    static inline const QString offerKind = QStringLiteral("Angebot");
    static inline const QString invoiceKind = QStringLiteral("Rechnung");
};

// The separator of every joined text: " · ".
inline const QString separator = QStringLiteral(" \u00B7 ");
// Day, abbreviated month and year in German: "7. März 2025".
QString shortDate(const QDateTime &date);
// When an appointment begins: "Fr., 7. März, 09:30", or "Fr., 7. März · ganztägig".
QString appointmentStart(const QDateTime &start, bool allDay);

} // namespace Keldora::Desktop
