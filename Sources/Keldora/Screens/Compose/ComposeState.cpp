/*
 * Answers what the composer may do and what it asks of the server, purely from a ComposeState that
 * is passed in and left unchanged. The state's own methods decide whether sending is allowed and
 * what a reply shows; the ComposeRules functions turn the same state into a send, a template
 * rendering or an assistant request. canSend and outgoing check different things, so a send needs
 * both: canSend for the subject, the text and the busy flag, outgoing for a target it can address.
 */
#include "ComposeState.h"

#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/Mail/MailHTML.h"

#include <QRegularExpression>

namespace Keldora {

namespace {

using KeldoraAPI::JSONValue;

// A line break counts as content: "  " and an empty text are blank, " \n" is not.
bool isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || !c.isSpace())
            return false;
    }
    return true;
}

// An id that is missing stays in the request as an explicit null. JSON numbers are doubles here,
// so ids are exact up to 2^53.
JSONValue idOrNull(std::optional<qint64> id)
{
    return id ? JSONValue::number(double(*id)) : JSONValue::null();
}

} // namespace

QString ComposeState::replySubject(const QString &subject)
{
    // Only the comparison is lower-cased: "RE: Angebot" stays as it is, "Angebot" becomes "Re:
    // Angebot".
    return subject.toLower().startsWith(u"re:") ? subject : QStringLiteral("Re: ") + subject;
}

bool ComposeState::canSend() const
{
    // HTML taken from a template stands in for an empty text. Only the subject is tested for
    // blanks.
    if (busy || isBlank(subject) || (text.isEmpty() && !bodyHtml))
        return false;
    // The original can still be held after it was deleted elsewhere, so having it is not enough.
    if (request.isReply())
        return original.has_value() && !originalGone;
    // A recipient with id 0 passes here; outgoing accepts it only for a project, whose own id is
    // the target.
    return to.has_value();
}

std::optional<QString> ComposeState::sendBlocker() const
{
    const QStringList blockers = replyBlockers();
    // A deleted message is reported ahead of a failed load. The indexes here and below follow the
    // order of the list in replyBlockers.
    if (request.isReply() && originalGone)
        return blockers.at(0);
    // A failed load blocks only while no original is held.
    if (request.isReply() && originalFailed && !original)
        return blockers.at(1);
    return std::nullopt;
}

QStringList ComposeState::replyBlockers()
{
    return {QStringLiteral("Die Nachricht, auf die du antwortest, wurde inzwischen anderswo gelöscht. "
                           "Die Antwort kann nicht gesendet werden."),
            QStringLiteral("Die Nachricht, auf die du antwortest, konnte nicht geladen werden. "
                           "Ohne sie kann die Antwort nicht gesendet werden.")};
}

QString ComposeState::replyRecipient() const
{
    if (!original)
        return QStringLiteral("…");
    // The first field that is set wins, even if it holds an empty text; with none set the line is
    // empty.
    for (const auto *field : {&original->fromName, &original->contactName, &original->fromEmail}) {
        if (*field)
            return **field;
    }
    return {};
}

namespace ComposeRules {

QString scheduleText(const QDateTime &when)
{
    return KeldoraKit::CalendarMath::instantText(when);
}

std::optional<OutgoingMail> outgoing(const ComposeState &state)
{
    OutgoingMail mail;
    mail.subject = state.subject;
    // The template's HTML wins over the text, so it has to be cleared once the user edits, or the
    // edit would not be sent.
    mail.bodyHtml = state.bodyHtml ? *state.bodyHtml : KeldoraKit::MailHTML::fromText(state.text);
    if (state.request.isReply()) {
        if (!state.original)
            return std::nullopt;
        mail.kind = OutgoingMail::Kind::reply;
        mail.target = state.original->id;
        mail.quotedHtml = state.original->quote.html();
        // Returns before the attachments and the schedule are read, so values left in the state
        // never reach a reply.
        return mail;
    }
    // The project is addressed by the request's id and `to` is not consulted, which lets a contact
    // known by name only receive the mail.
    if (state.request.kind == ComposeRequest::Kind::project) {
        mail.kind = OutgoingMail::Kind::toProject;
        mail.target = state.request.id;
    } else if (state.to && state.to->id > 0) {
        mail.kind = OutgoingMail::Kind::toContact;
        mail.target = state.to->id;
    } else {
        return std::nullopt;
    }
    for (const ComposeState::Attachment &attachment : state.attachments)
        mail.attachmentIds.append(attachment.id);
    // scheduledFor may hold a time while scheduling is off; the flag alone decides.
    if (state.schedule)
        mail.scheduledFor = scheduleText(state.scheduledFor);
    return mail;
}

TemplateRender templateRender(const ComposeState &state, qint64 templateId)
{
    TemplateRender render{.templateId = templateId, .projectId = state.projectId, .forReply = state.request.isReply()};
    // A chosen recipient with a real id goes first, then the contact of the message answered,
    // which may be none.
    if (state.to && state.to->id > 0)
        render.contactId = state.to->id;
    else if (state.original)
        render.contactId = state.original->contactId;
    return render;
}

JSONValue replyBody(const ComposeState &state)
{
    // messageId is null until the original has loaded.
    return JSONValue::object(
        {{QStringLiteral("action"), JSONValue::string(QStringLiteral("reply"))},
         {QStringLiteral("messageId"), idOrNull(state.original ? std::optional(state.original->id) : std::nullopt)},
         {QStringLiteral("draft"), JSONValue::string(state.text)}});
}

JSONValue composeBody(const ComposeState &state, const QString &instructions)
{
    return JSONValue::object({{QStringLiteral("action"), JSONValue::string(QStringLiteral("compose"))},
                              {QStringLiteral("instructions"), JSONValue::string(instructions)},
                              {QStringLiteral("projectId"), idOrNull(state.projectId)},
                              {QStringLiteral("contactId"),
                               idOrNull(state.to && state.to->id >= 1 ? std::optional(state.to->id) : std::nullopt)}});
}

JSONValue rewriteBody(const ComposeState &state, const QString &mode)
{
    return JSONValue::object({{QStringLiteral("action"), JSONValue::string(QStringLiteral("rewrite"))},
                              {QStringLiteral("mode"), JSONValue::string(mode)},
                              {QStringLiteral("text"), JSONValue::string(state.text)}});
}

JSONValue subjectBody(const ComposeState &state)
{
    return JSONValue::object({{QStringLiteral("action"), JSONValue::string(QStringLiteral("subject"))},
                              {QStringLiteral("text"), JSONValue::string(state.text)}});
}

std::optional<QString> emptyPlaceholderQuestion(const ComposeState &state)
{
    if (state.emptyPlaceholders.isEmpty())
        return std::nullopt;
    QStringList names;
    for (const QString &name : state.emptyPlaceholders)
        names.append(QStringLiteral("{{%1}}").arg(name));
    const bool one = names.size() == 1;
    // One name gives "{{projekt.titel}} hat … dieser Stelle"; two are joined by a comma and take
    // "haben" and "diesen Stellen". All three values go in with one arg call, so a "%2" inside a
    // name is not replaced in turn.
    return QStringLiteral("%1 %2 für diese Nachricht keinen Wert: die Vorlage hat an %3 eine Lücke gelassen.")
        .arg(names.join(QStringLiteral(", ")), one ? QStringLiteral("hat") : QStringLiteral("haben"),
             one ? QStringLiteral("dieser Stelle") : QStringLiteral("diesen Stellen"));
}

QString subjectOf(const QString &answer)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}\\x{0085}\\x{000B}\\x{000C}]"));
    // "Angebot\r\nText" is cut at the \r and gives "Angebot"; an answer that starts with a break
    // gives an empty subject.
    const qsizetype end = answer.indexOf(lineBreak);
    return end < 0 ? answer : answer.left(end);
}

} // namespace ComposeRules

} // namespace Keldora
