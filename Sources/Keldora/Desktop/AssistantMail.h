#pragma once

#include "Desktop/AppIntents.h"
#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

// The studio's e-mail for the desktop's assistants: one account, the inbox and the sent mail (their
// first page each, with the list's preview text), opening a message in the window and answering it.
namespace Keldora::Desktop::AssistantMail {

struct MailPerson {
    QString id;
    QString name;
    std::optional<QString> email;
    friend bool operator==(const MailPerson &, const MailPerson &) = default;
};

struct MailAccount {
    // The signed-in user's address; empty when it cannot be read.
    QString emailAddress;
};

struct MailMessageRecord {
    qint64 id = 0;
    QList<MailPerson> to;
    std::optional<QString> subject;
    QString body;
    MailPerson sender;
    QDateTime dateSent;
    bool isRead = false;
    // "inbox" or "sent".
    QString mailbox;
    // The other party's name (or address), shown under the subject.
    std::optional<QString> fromName;

    RecordDisplay display() const;
};

// "Eingang" or "Gesendet".
QString mailboxName(const QString &box);
// A person by name and address; "Unbekannt" without both.
MailPerson person(const std::optional<QString> &name, const std::optional<QString> &email);
// The subject of a reply: the assistant's own when it gave one, else the message's with "Re: " in
// front unless it begins with "re:" in any case.
QString replySubject(const QString &messageSubject, const std::optional<QString> &given);

// What the user is asked before a reply goes out: to whom, with which subject and text.
struct ReplyPreview {
    QString recipient;
    QString subject;
    QString body;
};
using ConfirmReply = std::function<bool(const ReplyPreview &preview)>;

QCoro::Task<MailAccount> mailAccount(SessionContext &model);
QCoro::Task<QList<MailMessageRecord>> mailMessages(SessionContext &model, QString box);
QCoro::Task<QList<MailMessageRecord>> messagesFor(SessionContext &model, QList<qint64> ids);
QCoro::Task<QList<MailMessageRecord>> messagesMatching(SessionContext &model, QString text);
QCoro::Task<QList<MailMessageRecord>> suggestedMessages(SessionContext &model);

// Shows the message in the inbox of the main window.
QCoro::Task<> openMail(WindowTarget window, qint64 id);
// Answers the message with `body` once the user has confirmed the recipient the program shows: the
// sender of a received mail, the recipient of a sent one.
QCoro::Task<> replyToMail(SessionContext &model, qint64 id, std::optional<QString> body, std::optional<QString> subject,
                          ConfirmReply confirm);

} // namespace Keldora::Desktop::AssistantMail
