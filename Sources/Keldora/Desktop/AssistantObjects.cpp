/*
 * Offers the calendar, reminders, notes and mail to assistants over D-Bus as four objects that
 * share one pattern. A method that needs the server hands a lambda to replyLater and returns an
 * empty value at once; the real result comes from the task the lambda returns. That task turns
 * incoming maps into typed values, calls the matching Assistant function on m_host.model and turns
 * the result back into maps. Deletions and mail replies also pass a callback that brings the
 * program to the front and asks the user. Fixed answers, such as the container records, are
 * returned directly.
 */
#include "Desktop/AssistantObjects.h"

#include "Desktop/AppIntents.h"
#include "Desktop/AssistantEvents.h"
#include "Desktop/AssistantMail.h"
#include "Desktop/AssistantNotes.h"
#include "Desktop/AssistantReminders.h"
#include "Desktop/DBusMaps.h"
#include "Desktop/DBusReply.h"
#include "Desktop/IntentFrame.h"
#include "UI/Alerts.h"

namespace Keldora::Desktop {
namespace {

// Stands in for a record when a new reminder or note still waits in the offline queue. The caller
// recognises it by the key "queued", which holds the text to show.
QVariantMap queued(const QString &message)
{
    return {{QStringLiteral("queued"), message}};
}

// The one record of `ids`, or the German text that it is gone.
template <class Record>
Record only(const QList<Record> &found, const QString &missing)
{
    // Lookups leave out ids they do not find, so an empty list is how a deleted record shows up.
    // The text is passed in because it names the kind of record.
    if (found.isEmpty())
        throw IntentFailure(missing);
    return found.first();
}

const QString eventMissing =
    QStringLiteral("Der Termin wurde nicht gefunden. Vielleicht wurde er inzwischen gelöscht.");
const QString reminderMissing =
    QStringLiteral("Die Aufgabe wurde nicht gefunden. Vielleicht wurde sie inzwischen gelöscht.");
const QString noteMissing = QStringLiteral("Die Notiz wurde nicht gefunden. Vielleicht wurde sie inzwischen gelöscht.");

QCoro::Task<AssistantEvents::EventRecord> eventOf(SessionContext &model, QString id)
{
    // Count and value: a list holding `id` once.
    const auto found = co_await AssistantEvents::eventsFor(model, QStringList(1, id));
    co_return only(found, eventMissing);
}

// The event of `id`, refused before any wait when it is no own appointment.
QCoro::Task<AssistantEvents::EventRecord> ownEvent(SessionContext &model, const QString &id, const QString &refusal)
{
    // This is a plain function, not a coroutine, so the check runs during the call itself.
    // "crm:42" passes; an id of another source throws `refusal` without a request. `id` goes on to
    // eventOf by value, so the references need not outlive this call.
    if (!AssistantEvents::appointmentIdOf(id))
        throw IntentFailure(refusal);
    return eventOf(model, id);
}

// The one container record of a kind: id and name "keldora", and `more`.
QList<QVariantMap> container(const QString &nameKey, QVariantMap more = {})
{
    // Inserted after `more`, so these two entries win over equal keys in it. The name goes under
    // "title" for calendars and under "name" for reminder lists and note accounts.
    more.insert(QStringLiteral("id"), QStringLiteral("keldora"));
    more.insert(nameKey, QStringLiteral("keldora"));
    return {more};
}

} // namespace

CalendarObject::CalendarObject(const DesktopHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

QList<QVariantMap> CalendarObject::Calendars()
{
    return container(QStringLiteral("title"));
}

QVariantMap CalendarObject::Vocabulary()
{
    // Needs neither the server nor a signed-in user, so it is answered without replyLater.
    return DBusMaps::eventVocabulary();
}

QList<QVariantMap> CalendarObject::Events(const QStringList &ids)
{
    // `ids` is captured by value because the task goes on after this method has returned and the
    // caller's list may be gone. The same holds for the arguments of the other methods here.
    replyLater(*this, m_host.model,
               [this, ids] { return DBusMaps::mapsOf(AssistantEvents::eventsFor(m_host.model, ids)); });
    return {};
}

QList<QVariantMap> CalendarObject::EventsMatching(const QString &text)
{
    replyLater(*this, m_host.model,
               [this, text] { return DBusMaps::mapsOf(AssistantEvents::eventsMatching(m_host.model, text)); });
    return {};
}

QList<QVariantMap> CalendarObject::SuggestedEvents()
{
    replyLater(*this, m_host.model,
               [this] { return DBusMaps::mapsOf(AssistantEvents::suggestedEvents(m_host.model)); });
    return {};
}

QList<QVariantMap> CalendarObject::Attendees(const QStringList &ids)
{
    replyLater(*this, m_host.model,
               [this, ids] { return DBusMaps::mapsOf(AssistantEvents::attendeesFor(m_host.model, ids)); });
    return {};
}

QList<QVariantMap> CalendarObject::AttendeesMatching(const QString &text)
{
    replyLater(*this, m_host.model,
               [this, text] { return DBusMaps::mapsOf(AssistantEvents::attendeesMatching(m_host.model, text)); });
    return {};
}

QVariantMap CalendarObject::CreateEvent(const QVariantMap &event)
{
    // The map is converted before createEvent is called, so the function only sees typed values.
    replyLater(*this, m_host.model, [this, event] {
        return DBusMaps::mapOf(AssistantEvents::createEvent(m_host.model, DBusMaps::newEvent(event)));
    });
    return {};
}

QVariantMap CalendarObject::UpdateEvent(const QString &id, const QVariantMap &changes)
{
    // This lambda is itself a coroutine and reads its captures from the closure after each wait.
    // The closure therefore has to live until the task has ended; a capture by reference would not
    // last that long.
    replyLater(*this, m_host.model, [this, id, changes]() -> QCoro::Task<QVariant> {
        // The changes are converted before the event is loaded, so input that cannot be converted
        // costs no request.
        const auto change = DBusMaps::eventChange(changes);
        // The current event is loaded first, because updateEvent takes the whole record along with
        // the change.
        auto event = co_await ownEvent(
            m_host.model, id, QStringLiteral("Termine aus abonnierten Kalendern lassen sich in keldora nicht ändern."));
        co_return co_await DBusMaps::mapOf(AssistantEvents::updateEvent(m_host.model, std::move(event), change));
    });
    return {};
}

void CalendarObject::DeleteEvent(const QString &id)
{
    replyLater(*this, m_host.model, [this, id]() -> QCoro::Task<QVariant> {
        auto event = co_await ownEvent(
            m_host.model, id,
            QStringLiteral("Termine aus abonnierten Kalendern lassen sich in keldora nicht löschen."));
        // The callback is passed down instead of asking here, which leaves the moment of the
        // question to deleteEvent. It gets the event as a record, so the question shows the title
        // that was loaded and nothing the caller supplied.
        co_await AssistantEvents::deleteEvent(
            m_host.model, std::move(event), [this](const AssistantEvents::EventRecord &shown) {
                // Brought forward before the question: the call comes from another program, whose
                // window may cover this one.
                m_host.bringToFront();
                return UI::Alerts::confirmDestructive(
                    QStringLiteral("Termin „") + shown.title + QStringLiteral("“ löschen?"),
                    QStringLiteral("Ein Assistent möchte diesen Termin löschen."), QStringLiteral("Löschen"));
            });
        co_return QVariant();
    });
}

RemindersObject::RemindersObject(const DesktopHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

QList<QVariantMap> RemindersObject::Lists()
{
    // Gives one map with the type "standard" and "keldora" as both id and name.
    return container(QStringLiteral("name"), {{QStringLiteral("type"), QStringLiteral("standard")}});
}

QList<QVariantMap> RemindersObject::Reminders(const QList<qlonglong> &ids)
{
    replyLater(*this, m_host.model, [this, ids] {
        return DBusMaps::mapsOf(AssistantReminders::remindersFor(m_host.model, {ids.begin(), ids.end()}));
    });
    return {};
}

QList<QVariantMap> RemindersObject::RemindersMatching(const QString &text)
{
    replyLater(*this, m_host.model,
               [this, text] { return DBusMaps::mapsOf(AssistantReminders::remindersMatching(m_host.model, text)); });
    return {};
}

QList<QVariantMap> RemindersObject::SuggestedReminders()
{
    replyLater(*this, m_host.model,
               [this] { return DBusMaps::mapsOf(AssistantReminders::suggestedReminders(m_host.model)); });
    return {};
}

QVariantMap RemindersObject::CreateReminder(const QVariantMap &reminder)
{
    replyLater(*this, m_host.model, [this, reminder]() -> QCoro::Task<QVariant> {
        // The title is required and the due date optional; both are read before createReminder is
        // called.
        const QString title = DBusMaps::requiredText(reminder, QStringLiteral("title"));
        const auto due = DBusMaps::optionalDate(reminder, QStringLiteral("dueDate"));
        const auto created = co_await AssistantReminders::createReminder(m_host.model, title, due);
        // Exactly one of two shapes goes back: the new reminder's map, or the "queued" map when
        // there is no reminder to show yet.
        co_return created.reminder ? DBusMaps::toMap(*created.reminder) : queued(created.queuedMessage);
    });
    return {};
}

QVariantMap RemindersObject::UpdateReminder(qlonglong id, const QVariantMap &changes)
{
    replyLater(*this, m_host.model, [this, id, changes]() -> QCoro::Task<QVariant> {
        const auto change = DBusMaps::reminderChange(changes);
        // The parentheses matter: QList<qint64>(1, id) holds `id` once, while braces would make a
        // list of the two numbers 1 and `id`.
        auto target =
            only(co_await AssistantReminders::remindersFor(m_host.model, QList<qint64>(1, id)), reminderMissing);
        co_return co_await DBusMaps::mapOf(AssistantReminders::updateReminder(m_host.model, std::move(target), change));
    });
    return {};
}

void RemindersObject::DeleteReminders(const QList<qlonglong> &ids)
{
    replyLater(*this, m_host.model, [this, ids]() -> QCoro::Task<QVariant> {
        auto found = co_await AssistantReminders::remindersFor(m_host.model, {ids.begin(), ids.end()});
        // All or nothing: if one id is missing, nothing is deleted and the user is not asked. The
        // set counts repeated ids once, so 3, 3, 7 needs two reminders, and finding only one of
        // them ends here. An empty list passes, 0 against 0.
        if (found.size() != QSet<qlonglong>(ids.begin(), ids.end()).size())
            throw IntentFailure(reminderMissing);
        co_await AssistantReminders::deleteReminders(m_host.model, std::move(found), [this](const auto &shown) {
            m_host.bringToFront();
            // A single reminder is named by its title, several by their number, as in "3 Aufgaben
            // löschen?".
            const QString message = shown.size() == 1
                ? QStringLiteral("Aufgabe „") + shown.first().title + QStringLiteral("“ löschen?")
                : QString::number(shown.size()) + QStringLiteral(" Aufgaben löschen?");
            return UI::Alerts::confirmDestructive(message, QStringLiteral("Ein Assistent möchte Aufgaben löschen."),
                                                  QStringLiteral("Löschen"));
        });
        // The method returns nothing, so the task ends with an invalid QVariant.
        co_return QVariant();
    });
}

NotesObject::NotesObject(const DesktopHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

QList<QVariantMap> NotesObject::Accounts()
{
    return container(QStringLiteral("name"));
}

QList<QVariantMap> NotesObject::Notes(const QStringList &ids)
{
    replyLater(*this, m_host.model,
               [this, ids] { return DBusMaps::mapsOf(AssistantNotes::notesFor(m_host.model, ids)); });
    return {};
}

QList<QVariantMap> NotesObject::NotesMatching(const QString &text)
{
    replyLater(*this, m_host.model,
               [this, text] { return DBusMaps::mapsOf(AssistantNotes::notesMatching(m_host.model, text)); });
    return {};
}

QList<QVariantMap> NotesObject::SuggestedNotes()
{
    replyLater(*this, m_host.model, [this] { return DBusMaps::mapsOf(AssistantNotes::suggestedNotes(m_host.model)); });
    return {};
}

QList<QVariantMap> NotesObject::Folders(const QString &text)
{
    // D-Bus has no null value, so an empty text stands for "no search text" and is passed on as
    // none.
    replyLater(*this, m_host.model, [this, text] {
        return DBusMaps::mapsOf(
            AssistantNotes::foldersMatching(m_host.model, text.isEmpty() ? std::nullopt : std::optional(text)));
    });
    return {};
}

QVariantMap NotesObject::CreateNote(const QVariantMap &note)
{
    replyLater(*this, m_host.model, [this, note]() -> QCoro::Task<QVariant> {
        // Without the key "folder" this stays none, and createNote refuses the note with a text
        // asking for a project. The distinction has to be made here, since toLongLong() on a
        // missing entry would give 0.
        const auto folder = note.contains(QStringLiteral("folder"))
            ? std::optional(note.value(QStringLiteral("folder")).toLongLong())
            : std::nullopt;
        // A missing name becomes an empty text, which createNote leaves out, so the content then
        // starts the note. Without "isPinned" the note is not pinned.
        const auto created = co_await AssistantNotes::createNote(
            m_host.model, folder, DBusMaps::optionalText(note, QStringLiteral("name")).value_or(QString()),
            DBusMaps::optionalText(note, QStringLiteral("content")),
            DBusMaps::optionalFlag(note, QStringLiteral("isPinned")).value_or(false));
        co_return created.note ? DBusMaps::toMap(*created.note) : queued(created.queuedMessage);
    });
    return {};
}

QVariantMap NotesObject::UpdateNote(const QString &id, const QVariantMap &changes)
{
    replyLater(*this, m_host.model, [this, id, changes]() -> QCoro::Task<QVariant> {
        // "name" is the only key read. Without it renameNote writes nothing and the reply is the
        // note as it stands.
        const auto name = DBusMaps::optionalText(changes, QStringLiteral("name"));
        auto target = only(co_await AssistantNotes::notesFor(m_host.model, QStringList(1, id)), noteMissing);
        co_return co_await DBusMaps::mapOf(AssistantNotes::renameNote(m_host.model, std::move(target), name));
    });
    return {};
}

QVariantMap NotesObject::AppendToNote(const QString &id, const QString &content)
{
    replyLater(*this, m_host.model, [this, id, content]() -> QCoro::Task<QVariant> {
        // Loading the note first turns an unknown id into the German text; appendToNote then reads
        // it once more for the latest text.
        auto target = only(co_await AssistantNotes::notesFor(m_host.model, QStringList(1, id)), noteMissing);
        co_return co_await DBusMaps::mapOf(AssistantNotes::appendToNote(m_host.model, std::move(target), content));
    });
    return {};
}

MailObject::MailObject(const DesktopHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

QVariantMap MailObject::Account()
{
    // When the address cannot be read, mailAccount still gives an account with an empty address,
    // so that failure does not become an error here.
    replyLater(*this, m_host.model, [this] { return DBusMaps::mapOf(AssistantMail::mailAccount(m_host.model)); });
    return {};
}

QList<QVariantMap> MailObject::Mailboxes()
{
    replyLater(*this, m_host.model, [this]() -> QCoro::Task<QVariant> {
        // Read once, before the loop, and put into both mailbox maps.
        const QVariantMap account = DBusMaps::toMap(co_await AssistantMail::mailAccount(m_host.model));
        QList<QVariantMap> boxes;
        // These ids are the values mailMessages takes as its box and the records carry as their
        // mailbox.
        for (const QString &box : QStringList{QStringLiteral("inbox"), QStringLiteral("sent")})
            boxes.append({{QStringLiteral("id"), box},
                          {QStringLiteral("name"), AssistantMail::mailboxName(box)},
                          {QStringLiteral("account"), account}});
        // QVariant has no constructor for a list of maps, so the list is wrapped with fromValue.
        co_return QVariant::fromValue(boxes);
    });
    return {};
}

QList<QVariantMap> MailObject::Messages(const QList<qlonglong> &ids)
{
    replyLater(*this, m_host.model, [this, ids] {
        // An id may belong to either box, as messagesFor looks through the inbox and the sent
        // mail.
        return DBusMaps::mapsOf(AssistantMail::messagesFor(m_host.model, {ids.begin(), ids.end()}));
    });
    return {};
}

QList<QVariantMap> MailObject::MessagesMatching(const QString &text)
{
    replyLater(*this, m_host.model,
               [this, text] { return DBusMaps::mapsOf(AssistantMail::messagesMatching(m_host.model, text)); });
    return {};
}

QList<QVariantMap> MailObject::SuggestedMessages()
{
    replyLater(*this, m_host.model,
               [this] { return DBusMaps::mapsOf(AssistantMail::suggestedMessages(m_host.model)); });
    return {};
}

void MailObject::OpenMail(qlonglong id)
{
    replyLater(*this, m_host.model, [this, id]() -> QCoro::Task<QVariant> {
        // The window is asked for when the task runs, not when the object is created.
        co_await AssistantMail::openMail(m_host.window(), id);
        co_return QVariant();
    });
}

void MailObject::ReplyToMail(qlonglong id, const QVariantMap &reply)
{
    replyLater(*this, m_host.model, [this, id, reply]() -> QCoro::Task<QVariant> {
        // Both stay optional: replyToMail refuses a missing text and derives a missing subject
        // from the answered message.
        const auto body = DBusMaps::optionalText(reply, QStringLiteral("body"));
        const auto subject = DBusMaps::optionalText(reply, QStringLiteral("subject"));
        co_await AssistantMail::replyToMail(
            m_host.model, id, body, subject, [this](const AssistantMail::ReplyPreview &preview) {
                // Runs after replyToMail has read the message, so the recipient shown comes from
                // the server and not from the assistant. The text appears in full, because this is
                // the user's last chance to stop it; a "no" makes replyToMail throw, and nothing
                // is sent.
                m_host.bringToFront();
                return UI::Alerts::confirm(
                    QStringLiteral("Antwort an ") + preview.recipient + QStringLiteral(" senden?"),
                    QStringLiteral("Betreff: ") + preview.subject + QStringLiteral("\n\n") + preview.body,
                    QStringLiteral("Senden"));
            });
        co_return QVariant();
    });
}

} // namespace Keldora::Desktop
