#pragma once

#include "ApiFailure.h"
#include "Caller.h"
#include "Database.h"

#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraAPI/Runtime/DateTranscoder.h"
#include "KeldoraAPI/Schemas/FieldDefinition.h"
#include "KeldoraAPI/Schemas/Note.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace KeldoraServer {

// Instants are stored in the wire form; JSON columns hold values in their generated types' form.
inline QString storedInstant(const QDateTime &instant)
{
    return KeldoraAPI::LenientISO8601::shared().encode(instant);
}

// The stored instant `days` days before now.
inline QString daysAgo(int days)
{
    return storedInstant(QDateTime::currentDateTimeUtc().addDays(-days));
}

inline QString storedNow()
{
    return storedInstant(QDateTime::currentDateTimeUtc());
}

inline QDateTime storedDate(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return KeldoraAPI::LenientISO8601::shared().decode({utf8.constData(), size_t(utf8.size())}).value_or(QDateTime());
}

inline std::optional<QDateTime> storedDate(const std::optional<QString> &text)
{
    return text ? std::optional(storedDate(*text)) : std::nullopt;
}

template <class T>
T storedJson(const QString &text)
{
    return KeldoraAPI::decodeJson<T>(text.toUtf8());
}

template <class T>
QString jsonColumn(const T &value)
{
    return QString::fromUtf8(KeldoraAPI::encodeJson(value));
}

// The text without blanks at its ends; throws validation with `message` when nothing is left.
QString requiredText(const QString &text, const QString &message);

// The start of a message's text on one line, for lists.
QString messagePreview(const QString &body);

// Where a page starts and how long it is: the cursor is the offset of its first row.
struct PageWindow {
    qint64 limit = 0;
    qint64 offset = 0;
};
// Throws bad_request for a cursor that is no offset.
PageWindow pageWindow(std::optional<qint64> limit, const std::optional<QString> &cursor);

// Whether a page already holds all its rows; then it gets the cursor of the next page. A page's
// query asks for one row more than the page holds, so that only a page with more after it has one.
template <class Items>
bool pageComplete(const Items &items, const PageWindow &window, std::optional<QString> &nextCursor)
{
    if (items.size() < window.limit)
        return false;
    nextCursor = QString::number(window.offset + window.limit);
    return true;
}

// Throws forbidden unless the caller is an owner or an admin of the workspace.
void requireWorkspaceAdmin(const Caller &caller);
// Throws forbidden unless the caller is the platform's super admin.
void requireSuperAdmin(const Caller &caller);
// The reply {ok: true} of an operation whose result is an open acknowledgement; a refusal is an error
// envelope, never ok false.
template <class Envelope>
Envelope acknowledged()
{
    Envelope reply;
    reply.result.ok = true;
    return reply;
}

// A stored enumeration: the database holds only its text; a text that names none of its values gives
// `fallback`.
template <class Enumeration>
Enumeration storedEnum(const QString &text, Enumeration fallback = {})
{
    return KeldoraAPI::fromRawValue<Enumeration>(text).value_or(fallback);
}

// A key for a new catalogue entry made from its label: lower case ASCII letters, digits and "_"
// ("Größe & Stil" gives "groesse_stil"); "eintrag" when nothing is left.
QString keyFromLabel(const QString &label);
// An e-mail address without blanks at its ends; throws validation for what is no address.
QString requiredMailAddress(const QString &text);
// The same for an address that may be left out: none for no text or blanks only.
std::optional<QString> optionalMailAddress(const std::optional<QString> &text);
// A calendar day written as "YYYY-MM-DD" that exists; throws validation naming the text otherwise.
QString requiredDay(const QString &text);
// Whether `day` lies in the years the studio's dates keep to, 2000 to 2099: a document's and a
// payment's days, an event's, and every day a payment plan counts from them.
bool withinRecordYears(const QDate &day);
// A colour as "#RRGGBB"; throws validation for anything else.
QString requiredColor(const QString &color);

// Throws not_found with `message` unless the row of `table` with this id belongs to the caller's
// workspace; the refusal names the missing record. `table` is always a literal of the handlers, never
// outside input.
void requireOwned(Database &db, const Caller &caller, const char *table, qint64 id, const QString &message);
void requireContact(Database &db, const Caller &caller, qint64 id);
// The not_found refusal of a contact outside the caller's workspace, naming it where a call named one.
ApiFailure contactNotFound(std::optional<qint64> id);
void requireProject(Database &db, const Caller &caller, qint64 id);
// A user of the caller's workspace, such as the assignee of a task.
void requireMember(Database &db, const Caller &caller, qint64 id);
// The first contact of the caller's workspace with this e-mail address, in any letter case.
std::optional<qint64> contactWithAddress(Database &db, const Caller &caller, const QString &address);
// The status of a message of the caller's workspace ("entwurf", "geplant", ...); throws not_found.
QString messageStatus(Database &db, const Caller &caller, qint64 id);
// The not_found refusal of a message outside the caller's workspace, naming it.
ApiFailure messageNotFound(qint64 id);
// The not_found refusal of a project outside the caller's workspace, naming it where a call named one.
ApiFailure projectNotFound(std::optional<qint64> id);

// The notes of a contact or a project (`owner` is "contact_id" or "project_id"), pinned ones first,
// then the newest.
QList<Components::Schemas::Note> notesOf(Database &db, const char *owner, qint64 id);

// The workspace's custom fields for one entity ("contact" or "project"), in creation order.
QList<Components::Schemas::FieldDefinition> fieldDefinitions(Database &db, qint64 tenantId, const char *entity);

} // namespace KeldoraServer
