/*
 * Holds the state of one mailbox list and turns choices made in it into server calls. Pages arrive
 * through fetch, are mapped to InboxMessage and are filtered in rowsChanged into the positions the
 * view shows. The setters return early when nothing changes and otherwise signal the view, which
 * keeps the two from calling each other endlessly. Server actions are coroutines started through
 * UI::perform, or UI::performAlong for the read mark that shows at once. Questions and prompts can
 * outlast the model, so the code after them works on guarded pointers and copies.
 */
#include "MailboxModel.h"

#include "KeldoraKit/Mail/MessageQuote.h"
#include "UI/Alerts.h"
#include "UI/Perform.h"
#include "UI/Prompts.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Messages/MessagesCancelScheduled.h"
#include "KeldoraAPI/Operations/Messages/MessagesCreateContact.h"
#include "KeldoraAPI/Operations/Messages/MessagesDelete.h"
#include "KeldoraAPI/Operations/Messages/MessagesForward.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Messages/MessagesMarkAllRead.h"
#include "KeldoraAPI/Operations/Messages/MessagesSetRead.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Mail/MailHTML.h"

namespace Keldora {

namespace {

using Item = Operations::MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload;
using Box = Operations::MessagesList::InputBody::JsonPayload::BoxPayload;

// WhatsApp has no counterpart among the boxes of the listing, so it gives none, and fetchPage
// would then send its request with the box unset.
std::optional<Box> listBox(Mailbox box)
{
    switch (box) {
    case Mailbox::inbox: return Box::inbox;
    case Mailbox::sent: return Box::sent;
    case Mailbox::scheduled: return Box::scheduled;
    case Mailbox::drafts: return Box::drafts;
    case Mailbox::whatsapp: break;
    }
    return std::nullopt;
}

// rowEntries compares these texts with "geplant" and "entwurf", so a spelling changed here alone
// would take "Versand abbrechen" or "Entwurf öffnen …" out of the row menu.
QString statusText(Item::StatusPayload status)
{
    switch (status) {
    case Item::StatusPayload::entwurf: return QStringLiteral("entwurf");
    case Item::StatusPayload::geplant: return QStringLiteral("geplant");
    case Item::StatusPayload::gesendet: return QStringLiteral("gesendet");
    case Item::StatusPayload::protokolliert: return QStringLiteral("protokolliert");
    case Item::StatusPayload::fehlgeschlagen: return QStringLiteral("fehlgeschlagen");
    }
    return {};
}

// The direction shrinks to a flag: a message that is not "eingehend" counts as outgoing and gets
// no reply or read entry in its menu.
InboxMessage messageOf(const Item &item)
{
    return {.id = item.id,
            .projectId = item.projectId,
            .contactId = item.contactId,
            .incoming = item.direction == Item::DirectionPayload::eingehend,
            .channel = item.channel,
            .status = statusText(item.status),
            .subject = item.subject,
            .fromEmail = item.fromEmail,
            .fromName = item.fromName,
            .fromPhone = item.fromPhone,
            .toEmail = item.toEmail,
            .read = item.read,
            .scheduledFor = item.scheduledFor,
            .sentAt = item.sentAt,
            .createdAt = item.createdAt,
            .contactName = item.contactName,
            .projectTitle = item.projectTitle,
            .preview = item.preview,
            .hasAttachments = item.hasAttachments};
}

// The mailbox and the cursor come by value and so live in the coroutine's frame, unaffected by a
// later setBox. The client is only referenced and must outlive the task.
QCoro::Task<MailboxModel::Page> fetchPage(Client &api, Mailbox box, std::optional<QString> cursor)
{
    Operations::MessagesList::Input input;
    input.body.payload = {.box = listBox(box), .limit = MailboxModel::pageSize, .cursor = std::move(cursor)};
    auto listing = api.messagesList(std::move(input));
    const auto output = co_await std::move(listing);
    // `result` points into `output`, so `output` has to remain a named local until the last row is
    // copied.
    const auto &result = output.ok().body.json().result;
    MailboxModel::Page page{.nextCursor = result.nextCursor};
    page.rows.reserve(result.items.size());
    for (const Item &item : result.items)
        page.rows.append(messageOf(item));
    co_return page;
}

QCoro::Task<> setRead(Client &api, qint64 id, bool read)
{
    Operations::MessagesSetRead::Input input;
    input.body.payload = {.id = id, .read = read};
    auto setting = api.messagesSetRead(std::move(input));
    const auto output = co_await std::move(setting);
    output.ok();
}

QCoro::Task<> deleteMessages(Client &api, QList<qint64> ids)
{
    Operations::MessagesDelete::Input input;
    input.body.payload = {.ids = std::move(ids)};
    auto deleting = api.messagesDelete(std::move(input));
    const auto output = co_await std::move(deleting);
    output.ok();
}

// With `makeInquiry` unset the request asks for the contact alone; run passes true for the entry
// that also creates a project.
QCoro::Task<> createContact(Client &api, qint64 id, std::optional<bool> makeInquiry)
{
    Operations::MessagesCreateContact::Input input;
    input.body.payload = {.id = id, .makeInquiry = makeInquiry};
    auto creating = api.messagesCreateContact(std::move(input));
    const auto output = co_await std::move(creating);
    output.ok();
}

// Makes two calls in order: the message is read first because the quote is built from its loaded
// content, and only then is the forward sent. If the reading throws, nothing is forwarded. The
// texts are taken by value because they are used after the first await, when the caller's strings
// may be gone.
QCoro::Task<> forwardMessage(Client &api, qint64 id, QString to, QString subject, QString note)
{
    Operations::MessagesGet::Input reading;
    reading.body.payload = {.id = id};
    auto getting = api.messagesGet(std::move(reading));
    const auto loaded = co_await std::move(getting);
    const auto &message = loaded.ok().body.json().result;
    Operations::MessagesForward::Input input;
    // `message` refers into `loaded`, which must still exist while the quote is built. An empty
    // note becomes an empty body without going through MailHTML.
    input.body.payload = {.id = id,
                          .to = std::move(to),
                          .subject = MailboxModel::forwardSubject(subject),
                          .bodyHtml = note.isEmpty() ? QString() : KeldoraKit::MailHTML::fromText(note),
                          .quotedHtml = KeldoraKit::MessageQuote::of(message).html()};
    auto forwarding = api.messagesForward(std::move(input));
    const auto output = co_await std::move(forwarding);
    output.ok();
}

} // namespace

MailboxModel::MailboxModel(UI::ScreenContext &context, Mailbox box, QObject *parent)
    : UI::PagedList<InboxMessage>(context, QStringLiteral("messages"), {"messages", "drafts", "contacts", "projects"},
                                  parent)
    , m_box(box)
{
}

void MailboxModel::setBox(Mailbox box)
{
    if (box == m_box)
        return;
    // fetch reads m_box, so it must hold the new mailbox before the run restarts. Filter,
    // selection and draft are left as they are.
    m_box = box;
    restartRun();
}

QCoro::Task<MailboxModel::Page> MailboxModel::fetch(Client &api, std::optional<QString> cursor)
{
    return fetchPage(api, m_box, std::move(cursor));
}

void MailboxModel::reportFailure(const std::exception_ptr &failure)
{
    if (context())
        context()->report(failure, QStringLiteral("Postfach"));
}

// Searches the loaded messages only, so a message from a page not yet fetched gives null. The
// pointer leads into the list and lasts only until that changes; callers that wait for an answer
// or a menu choice copy the message first.
const InboxMessage *MailboxModel::message(qint64 id) const
{
    for (const InboxMessage &m : items()) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

void MailboxModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    // The filter must be stored before this call, which reads it, and the positions must be
    // rebuilt before `changed` lets the view look at them.
    rowsChanged();
    Q_EMIT changed();
}

// Rebuilds the visible positions, which are indexes into items() and therefore go stale with every
// change of the list. With ids 7, 8, 9 loaded and a filter matching 8 and 9, m_visible becomes 1,
// 2.
void MailboxModel::rowsChanged()
{
    const QString lowered = m_filter.toLower();
    m_visible.clear();
    m_visible.reserve(items().size());
    // Starts with the whole selection and strikes out each id that is loaded, before the filter is
    // asked, so a selected message that is merely filtered out does not count as missing. With {5,
    // 8} selected and 7, 8, 9 loaded, only 5 is left over.
    QSet<qint64> missing = m_selection;
    for (qsizetype i = 0; i < items().size(); ++i) {
        missing.remove(items().at(i).id);
        if (items().at(i).matches(lowered))
            m_visible.append(i);
    }
    // A message chosen that the list read again no longer holds may have gone (or moved elsewhere): the
    // source of removed records reads it to learn which.
    if (!missing.isEmpty() && context())
        context()->removedRecords().missingFrom(QStringLiteral("messages"), missing);
}

void MailboxModel::setSelection(QSet<qint64> ids)
{
    // The view answers selectionChanged by updating its list, so an unchanged set must end here.
    if (ids == m_selection)
        return;
    m_selection = std::move(ids);
    // Among the drafts, selecting exactly one also opens it; several at once open nothing.
    // Selecting the same draft again stops at the check above, while the menu entry "Entwurf
    // öffnen …" calls setDraft directly.
    if (m_box == Mailbox::drafts && m_selection.size() == 1)
        setDraft(*m_selection.cbegin());
    Q_EMIT selectionChanged();
}

// Changes the loaded copy only and sends nothing. A message that is not loaded, or already shows
// this state, causes no signal.
void MailboxModel::showRead(qint64 id, bool read)
{
    for (InboxMessage &item : editableItems()) {
        if (item.id == id && item.read != read) {
            item.read = read;
            Q_EMIT changed();
            break;
        }
    }
}

// Works on a copy and goes through setSelection, so an id that is not selected changes nothing and
// signals nothing.
void MailboxModel::forget(qint64 id)
{
    QSet<qint64> kept = m_selection;
    kept.remove(id);
    setSelection(std::move(kept));
}

// None means that no draft is open. The view sets it when the sheet finishes; without that, the
// same id would count as unchanged and the draft could not be opened a second time.
void MailboxModel::setDraft(std::optional<qint64> id)
{
    if (id == m_draft)
        return;
    m_draft = id;
    Q_EMIT draftChanged();
}

// The order of the appends is the order of the menu. An incoming unread message without project or
// contact gets six entries: mark as read, reply, create contact, create inquiry, forward and
// delete.
QList<MailboxModel::RowEntry> MailboxModel::rowEntries(const InboxMessage &m)
{
    QList<RowEntry> entries;
    if (m.incoming) {
        entries.append({RowAction::toggleRead,
                        m.read ? QStringLiteral("Als ungelesen markieren") : QStringLiteral("Als gelesen markieren")});
        entries.append({RowAction::reply, QStringLiteral("Antworten")});
    }
    if (m.status == u"geplant")
        entries.append({RowAction::cancelScheduled, QStringLiteral("Versand abbrechen")});
    if (m.projectId)
        entries.append({RowAction::openProject, QStringLiteral("Projekt öffnen")});
    // Both entries create a contact from the sender, so they are offered only for incoming
    // messages that have none yet.
    if (m.incoming && !m.contactId) {
        entries.append({RowAction::createContact, QStringLiteral("Kontakt aus Absender anlegen")});
        entries.append({RowAction::createInquiry, QStringLiteral("Als Anfrage (Kontakt + Projekt) anlegen")});
    }
    entries.append({RowAction::forward, QStringLiteral("Weiterleiten …")});
    if (m.status == u"entwurf")
        entries.append({RowAction::openDraft, QStringLiteral("Entwurf öffnen …")});
    entries.append({RowAction::remove, QStringLiteral("Löschen")});
    return entries;
}

void MailboxModel::run(RowAction action, const InboxMessage &m)
{
    if (!context())
        return;
    Client &api = context()->api();
    const qint64 id = m.id;
    const UI::Trigger rowTrigger = UI::Trigger::row(QStringLiteral("mailbox"), QStringLiteral("message:%1").arg(id));
    switch (action) {
    case RowAction::toggleRead:
        // The new state is worked out when the entry is chosen, not when the request runs. Unlike
        // toggleRead below, this path leaves the row on screen as it is.
        UI::perform(*context(), rowTrigger, [&api, id, read = !m.read] { return setRead(api, id, read); });
        break;
    case RowAction::reply: Q_EMIT composeRequested(ComposeRequest::reply(id)); break;
    case RowAction::cancelScheduled:
        // The captures of a coroutine lambda live in the lambda object, not in the coroutine's
        // frame. Here they are used only before the await; a use after it would need the lambda to
        // be still alive.
        UI::perform(*context(), rowTrigger, [&api, id]() -> QCoro::Task<> {
            Operations::MessagesCancelScheduled::Input input;
            input.body.payload = {.id = id};
            auto cancelling = api.messagesCancelScheduled(std::move(input));
            const auto output = co_await std::move(cancelling);
            output.ok();
        });
        break;
    case RowAction::openProject:
        if (m.projectId)
            Q_EMIT projectRequested(*m.projectId);
        break;
    case RowAction::createContact:
        UI::perform(*context(), rowTrigger, [&api, id] { return createContact(api, id, std::nullopt); });
        break;
    case RowAction::createInquiry:
        UI::perform(*context(), rowTrigger, [&api, id] { return createContact(api, id, true); });
        break;
    case RowAction::forward: forward(id, m.subject); break;
    case RowAction::openDraft: setDraft(id); break;
    case RowAction::remove:
        UI::perform(*context(), rowTrigger, [&api, id] { return deleteMessages(api, {id}); });
        break;
    }
}

void MailboxModel::toggleRead(const InboxMessage &m)
{
    // The trigger carries the message id, so a second toggle is ignored while the first for that
    // message is under way, and other messages can still be toggled.
    const UI::Trigger marking(QStringLiteral("messages.setRead:%1").arg(m.id));
    if (!context() || marking.runsNow())
        return;
    // State and id are read before showRead, because `m` may refer to the very item that showRead
    // changes. An unread message gives true here, for the row as well as for the request.
    const bool wanted = !m.read;
    const qint64 id = m.id;
    showRead(id, wanted);
    UI::performAlong(
        marking, [&api = context()->api(), id, wanted] { return setRead(api, id, wanted); },
        [self = QPointer<MailboxModel>(this)](std::exception_ptr failure) {
            if (self && self->context()) {
                self->context()->report(failure, QStringLiteral("Postfach: gelesen"));
                self->restartRun();
            }
        });
}

QString MailboxModel::deleteQuestion(qsizetype count)
{
    return count == 1 ? QStringLiteral("Diese Nachricht löschen?")
                      : QStringLiteral("%1 Nachrichten löschen?").arg(count);
}

// Also covers an empty list, where constFirst would have nothing to return: a message that is not
// loaded is asked about without title and sender.
QString MailboxModel::deleteDetail(const QList<InboxMessage> &doomed)
{
    if (doomed.size() != 1)
        return {};
    return QStringLiteral("„%1“ – %2").arg(doomed.constFirst().title(), doomed.constFirst().sender());
}

// Passes a copied list, since deleteAfterAsking takes these ids out of m_selection while it goes
// through them.
void MailboxModel::deleteSelected()
{
    deleteAfterAsking(QList<qint64>(m_selection.cbegin(), m_selection.cend()));
}

void MailboxModel::deleteAfterAsking(const QList<qint64> &ids)
{
    if (!context() || ids.isEmpty())
        return;
    QList<InboxMessage> doomed;
    for (const qint64 id : ids) {
        if (const InboxMessage *found = message(id))
            doomed.append(*found);
    }
    // The answer deletes the messages asked about, also when the list went meanwhile.
    const QPointer<MailboxModel> self(this);
    const QPointer<UI::ScreenContext> session(context());
    // The question names only loaded messages, but its count and the deletion go by `ids`, so a
    // message opened from elsewhere and not in the list is deleted too.
    if (!UI::Alerts::confirmDestructive(deleteQuestion(ids.size()), deleteDetail(doomed), QStringLiteral("Löschen")))
        return;
    if (self) {
        // The ids leave the selection before the request starts, so rowsChanged does not look for
        // them as missing later. m_selection is edited directly because setSelection would open
        // the remaining draft: with drafts 4 and 9 selected, deleting only 4 leaves a single one.
        for (const qint64 id : ids)
            m_selection.remove(id);
        Q_EMIT selectionChanged();
    }
    // Needs only the session, not this model. The request captures its own copy of `ids`, as the
    // caller's list may last no longer than this call.
    if (session)
        UI::perform(*session, QStringLiteral("messages.delete"),
                    [&api = session->api(), ids] { return deleteMessages(api, ids); });
}

void MailboxModel::markAllRead()
{
    if (!context())
        return;
    UI::perform(*context(), QStringLiteral("messages.markAllRead"), [&api = context()->api()]() -> QCoro::Task<> {
        using Channel = Operations::MessagesMarkAllRead::InputBody::JsonPayload::ChannelPayload;
        Operations::MessagesMarkAllRead::Input input;
        // Limits the marking to e-mail. The mailbox shown plays no part here; the view offers the
        // button only in the inbox.
        input.body.payload = {.channel = Channel::email};
        auto marking = api.messagesMarkAllRead(std::move(input));
        const auto output = co_await std::move(marking);
        output.ok();
    });
}

// "Angebot" becomes "WG: Angebot", while "wg: Angebot" stays as it is, so forwarding repeatedly
// does not pile up prefixes.
QString MailboxModel::forwardSubject(const QString &subject)
{
    return subject.toLower().startsWith(u"wg:") ? subject : QStringLiteral("WG: ") + subject;
}

// Takes the subject by value, because the message it came from may be reloaded or gone while the
// prompts are open.
void MailboxModel::forward(qint64 id, QString subject)
{
    // The answers forward the message also when the list went meanwhile.
    const QPointer<UI::ScreenContext> session(context());
    const std::optional<QString> to =
        UI::Prompts::text(QStringLiteral("Weiterleiten an"), QStringLiteral("E-Mail-Adresse"));
    if (!to)
        return;
    // Without an address nothing is sent, but a note prompt left without an answer counts as an
    // empty note and the message still goes out.
    const QString note = UI::Prompts::text(QStringLiteral("Nachricht (optional)")).value_or(QString());
    if (!session)
        return;
    UI::perform(*session, QStringLiteral("message:%1").arg(id), [&api = session->api(), id, to = *to, subject, note] {
        return forwardMessage(api, id, to, subject, note);
    });
}

} // namespace Keldora
