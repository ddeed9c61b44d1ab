#pragma once

#include "Screens/Compose/ComposeRequest.h"
#include "KeldoraKit/Mail/MessageQuote.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Keldora {

// Everything the composer holds for one mail, and the pure rules over it: when it may be sent, what
// a send, a template and the assistant are asked.
struct ComposeState {
    struct Recipient {
        qint64 id = 0; // 0: known by name only (a project's contact)
        QString name;
        friend bool operator==(const Recipient &, const Recipient &) = default;
    };
    // The message a reply answers, once loaded.
    struct Original {
        qint64 id = 0;
        QString subject;
        std::optional<qint64> projectId;
        std::optional<qint64> contactId;
        std::optional<QString> fromName;
        std::optional<QString> fromEmail;
        std::optional<QString> contactName;
        KeldoraKit::MessageQuote quote;
    };
    struct Attachment {
        qint64 id = 0;
        QString name;
        qint64 sizeBytes = 0;
        friend bool operator==(const Attachment &, const Attachment &) = default;
    };

    ComposeRequest request;
    std::optional<Original> original;
    // The message of a reply could not be loaded: the reply cannot be sent.
    bool originalFailed = false;
    // The message of a reply went (deleted elsewhere): the reply cannot be sent.
    bool originalGone = false;
    std::optional<Recipient> to;
    std::optional<qint64> projectId;
    QString subject;
    QString text;
    // HTML taken over from a template; sent instead of the text until the text is edited.
    std::optional<QString> bodyHtml;
    // The placeholders the last template left empty here ("projekt.titel"): the send asks first.
    QList<QString> emptyPlaceholders;
    QList<Attachment> attachments;
    bool schedule = false;
    QDateTime scheduledFor;
    bool busy = false;
    bool aiBusy = false;

    // "Re: " before a subject that does not start with "re:" in any case.
    static QString replySubject(const QString &subject);
    bool canSend() const;
    // Why sending is not possible where the user cannot see it: a reply whose message is missing or went.
    std::optional<QString> sendBlocker() const;
    // Every text `sendBlocker` may give.
    static QStringList replyBlockers();
    // The recipient line of a reply: "…" until the message is there, then the sender's name, the
    // contact's name, the address.
    QString replyRecipient() const;
    // A reply sends no attachments and cannot be scheduled: the composer offers neither.
    bool offersAttachments() const { return !request.isReply(); }
    bool offersSchedule() const { return !request.isReply(); }
};

// What one send asks of the server.
struct OutgoingMail {
    enum class Kind { reply, toProject, toContact };
    Kind kind = Kind::toContact;
    qint64 target = 0; // the message answered, the project, or the contact
    QString subject;
    QString bodyHtml;
    std::optional<QString> quotedHtml; // reply
    QList<qint64> attachmentIds; // not for a reply
    std::optional<QString> scheduledFor;

    friend bool operator==(const OutgoingMail &, const OutgoingMail &) = default;
};

// A template rendered for the mail's contact and project.
struct TemplateRender {
    qint64 templateId = 0;
    std::optional<qint64> projectId;
    std::optional<qint64> contactId;
    bool forReply = false;

    friend bool operator==(const TemplateRender &, const TemplateRender &) = default;
};

namespace ComposeRules {
// The send for this state; none when nothing can be sent.
std::optional<OutgoingMail> outgoing(const ComposeState &state);
// The moment of a scheduled send as the server takes an instant (the kit's instantText): "2025-03-01T14:30:00Z".
QString scheduleText(const QDateTime &when);
TemplateRender templateRender(const ComposeState &state, qint64 templateId);
// What the send asks when the template left placeholders empty ("{{projekt.titel}} hat hier keinen
// Wert …"); none when it left none.
std::optional<QString> emptyPlaceholderQuestion(const ComposeState &state);

// The assistant's four requests.
KeldoraAPI::JSONValue replyBody(const ComposeState &state);
KeldoraAPI::JSONValue composeBody(const ComposeState &state, const QString &instructions);
KeldoraAPI::JSONValue rewriteBody(const ComposeState &state, const QString &mode);
KeldoraAPI::JSONValue subjectBody(const ComposeState &state);
// The first line of the answer.
QString subjectOf(const QString &answer);
} // namespace ComposeRules

} // namespace Keldora
