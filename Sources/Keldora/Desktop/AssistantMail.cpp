/*
 * Reads the studio's mail through the API client, turns it into records, shows one message in the
 * window and sends replies. mailMessages is the one place that loads a list; lookup, search and
 * suggestions filter or shorten what it returns. It awaits mailAccount first, because the records
 * of sent mail take the user's own address from it. replyToMail does not use these records: it
 * reads the message itself, asks through the confirm callback and sends only after a yes.
 */
#include "Desktop/AssistantMail.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/EntityQueries.h"
#include "Desktop/IntentFrame.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account/AccountMe.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Messages/MessagesReply.h"
#include "KeldoraKit/Mail/MailHTML.h"

namespace Keldora::Desktop::AssistantMail {
namespace {

using ListItem = Operations::MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload;

const QString inboxBox = QStringLiteral("inbox");
const QString sentBox = QStringLiteral("sent");
// Limit of one list request. Each box is asked for once and never paged further, so what lies
// beyond the first page is found neither by id nor by text.
constexpr int pageSize = 100;

// Chooses by presence, not by content: none, "Anna", "Berta" gives "Anna", and a present but empty
// text wins over a filled one after it.
template <class Value>
std::optional<Value> firstOf(std::initializer_list<std::optional<Value>> values)
{
    for (const auto &value : values) {
        if (value)
            return value;
    }
    return std::nullopt;
}

// Which party is the user depends on the direction. For sent mail fromName holds the recipient,
// despite its name, so messagesMatching and display() work on the other party either way.
MailMessageRecord messageRecord(const ListItem &item, const MailAccount &account)
{
    const bool outgoing = item.direction == ListItem::DirectionPayload::ausgehend;
    // The list carries no full text, so body is the preview. A message without a send time is
    // dated by its creation.
    MailMessageRecord record{.id = item.id,
                             .to = {},
                             .subject = item.subject,
                             .body = item.preview,
                             .sender = {},
                             .dateSent = item.sentAt.value_or(item.createdAt),
                             .isRead = item.read,
                             .mailbox = outgoing ? sentBox : inboxBox,
                             .fromName = {}};
    // contactName belongs to the other party, so it may name the recipient of sent mail only; on
    // received mail the recipient goes by the address. Without an address `to` stays empty.
    if (item.toEmail)
        record.to.append(person(outgoing ? item.contactName : std::nullopt, item.toEmail));
    if (outgoing) {
        record.sender = person(QStringLiteral("keldora"), account.emailAddress);
        record.fromName = firstOf<QString>({item.contactName, item.toEmail});
    } else {
        // The name the message itself carries goes before the contact's name.
        record.sender = person(firstOf<QString>({item.fromName, item.contactName}), item.fromEmail);
        record.fromName = firstOf<QString>({item.fromName, item.contactName, item.fromEmail});
    }
    return record;
}

// The answered message quoted below a reply, from its sender (name, else address) at its date. A
// plain function: GCC 12 cannot keep an initialiser list's array in a coroutine frame.
template <class Message>
QString quoteOf(const Message &message)
{
    return KeldoraKit::MailHTML::quote(message.bodyHtml, message.body,
                                       firstOf<QString>({message.fromName, message.fromEmail}).value_or(QString()),
                                       message.sentAt.value_or(message.createdAt));
}

} // namespace

QString mailboxName(const QString &box)
{
    return box == sentBox ? QStringLiteral("Gesendet") : QStringLiteral("Eingang");
}

// Id and name fall back on each other: an address alone fills both, and so does a name alone.
// `email` is passed through unchanged, so a caller can still see that no address was known.
MailPerson person(const std::optional<QString> &name, const std::optional<QString> &email)
{
    return {email.value_or(name.value_or(QStringLiteral("unbekannt"))),
            name.value_or(email.value_or(QStringLiteral("Unbekannt"))), email};
}

QString replySubject(const QString &messageSubject, const std::optional<QString> &given)
{
    if (given)
        return *given;
    // Only the test is in lower case, so "RE: Angebot" comes back as written. Other prefixes do
    // not count: "AW: Angebot" becomes "Re: AW: Angebot".
    if (messageSubject.toLower().startsWith(QStringLiteral("re:")))
        return messageSubject;
    return QStringLiteral("Re: ") + messageSubject;
}

RecordDisplay MailMessageRecord::display() const
{
    return {subject.value_or(QStringLiteral("(kein Betreff)")), fromName.value_or(QString()),
            QStringLiteral("mail-message")};
}

QCoro::Task<MailAccount> mailAccount(SessionContext &model)
{
    // Awaited outside the try block, so that an exception from signing in reaches the caller; only
    // a failure to read the account ends in an empty address.
    SessionContext *signedIn = co_await signedInModel(model);
    try {
        auto reading = signedIn->api().accountMe(Operations::AccountMe::Input::Body{});
        const auto output = co_await std::move(reading);
        co_return MailAccount{output.ok().body.json().result.user.email};
    } catch (...) {
        co_return MailAccount{}; // the account stands without its address
    }
}

QCoro::Task<QList<MailMessageRecord>> mailMessages(SessionContext &model, QString box)
{
    const MailAccount account = co_await mailAccount(model);
    using Request = Operations::MessagesList::InputBody::JsonPayload;
    Operations::MessagesList::Input input;
    input.body.payload = {.box = KeldoraAPI::fromRawValue<Request::BoxPayload>(box),
                          .channel = Request::ChannelPayload::email,
                          .limit = pageSize};
    auto loading = model.api().messagesList(std::move(input));
    const auto output = co_await std::move(loading);
    QList<MailMessageRecord> records;
    for (const ListItem &item : output.ok().body.json().result.items)
        records.append(messageRecord(item, account));
    co_return records;
}

QCoro::Task<QList<MailMessageRecord>> messagesFor(SessionContext &model, QList<qint64> ids)
{
    QList<MailMessageRecord> records = co_await mailMessages(model, inboxBox);
    // Inbox records come before sent ones, whatever the order of `ids`; ids found in neither list
    // are left out without an error.
    records.append(co_await mailMessages(model, sentBox));
    records.removeIf([&ids](const MailMessageRecord &record) { return !ids.contains(record.id); });
    co_return records;
}

QCoro::Task<QList<MailMessageRecord>> messagesMatching(SessionContext &model, QString text)
{
    auto records = co_await mailMessages(model, inboxBox);
    // A message is dropped when neither field matches, so one without subject and name never
    // matches.
    records.removeIf([&text](const MailMessageRecord &record) {
        return !(record.subject && EntityQueries::containsText(*record.subject, text))
            && !(record.fromName && EntityQueries::containsText(*record.fromName, text));
    });
    co_return records;
}

QCoro::Task<QList<MailMessageRecord>> suggestedMessages(SessionContext &model)
{
    co_return EntityQueries::firstSuggestions(co_await mailMessages(model, inboxBox));
}

QCoro::Task<> openMail(WindowTarget window, qint64 id)
{
    NavigationContext *model = &window.model;
    // Signing in comes first: until it is done, neither the window nor the navigation is touched.
    co_await signedInModel(*model);
    window.bringToFront();
    model->setPath({});
    model->setSection(SidebarItem::inbox);
    model->setOpenMessageId(id);
}

QCoro::Task<> replyToMail(SessionContext &model, qint64 id, std::optional<QString> body, std::optional<QString> subject,
                          ConfirmReply confirm)
{
    // Checked before the first request. trimmed() serves the test only; the text is sent with its
    // spaces and line breaks as given.
    if (!body || body->trimmed().isEmpty())
        throw IntentFailure(QStringLiteral("Was soll in der Antwort stehen?"));
    SessionContext *signedIn = co_await signedInModel(model);
    auto reading = signedIn->api().messagesGet(Operations::MessagesGet::InputBody{{.id = id}});
    const auto output = co_await std::move(reading);
    const auto message = output.ok().body.json().result;

    const bool outgoing = message.direction == decltype(message.direction)::ausgehend;
    // A missing address and one made of spaces both become an empty text here, so the one check
    // below refuses them before the user is asked.
    const QString recipient = (outgoing ? message.toEmail : message.fromEmail).value_or(QString()).trimmed();
    if (recipient.isEmpty())
        throw IntentFailure(QStringLiteral("Auf diese Nachricht kann nicht per E-Mail geantwortet werden."));
    const QString replyingSubject = replySubject(message.subject, subject);
    if (!confirm({recipient, replyingSubject, *body}))
        throw IntentFailure(QStringLiteral("Die Antwort wurde nicht gesendet."));

    const QString quoted = quoteOf(message);
    // The request names the message by its id and carries no address; the recipient worked out
    // above serves the check and the question. Subject and text are the very values the user
    // confirmed.
    auto replying = signedIn->api().messagesReply(Operations::MessagesReply::InputBody{
        {.id = id, .subject = replyingSubject, .body = *body, .bodyHtml = std::nullopt, .quotedHtml = quoted}});
    (co_await std::move(replying)).ok();
}

} // namespace Keldora::Desktop::AssistantMail
