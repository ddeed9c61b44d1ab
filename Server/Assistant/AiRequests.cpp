#include "AiRequests.h"

#include "ApiFailure.h"
#include "Assistant/AiQuestions.h"
#include "Assistant/AiRewrite.h"
#include "Assistant/AiSummaries.h"
#include "Assistant/AiWriting.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Runtime/DecodingError.h"

namespace KeldoraServer {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

const QString insightNote =
    QStringLiteral("_Antwort des lokalen Keldora-Stand-ins: aus den Daten deines Arbeitsbereichs "
                   "zusammengestellt, ohne KI-Modell._");
const QString writingNote = QStringLiteral("(Entwurf des lokalen Keldora-Stand-ins, ohne KI-Modell.)");
const QString lookingUp = QStringLiteral("Ich sehe in deinem Arbeitsbereich nach …");

QString text(const JSONObject &body, const char *key)
{
    const JSONValue value = body.value(QString::fromLatin1(key));
    return value.asString() ? *value.asString() : QString();
}

std::optional<qint64> id(const JSONObject &body, const char *key)
{
    const JSONValue value = body.value(QString::fromLatin1(key));
    return value.asNumber() ? std::optional(qint64(*value.asNumber())) : std::nullopt;
}

ProjectFact requiredProject(Database &db, const Caller &caller, std::optional<qint64> projectId)
{
    std::optional<ProjectFact> project = projectId ? projectFact(db, caller, *projectId) : std::nullopt;
    if (!project)
        throw projectNotFound(projectId);
    return *project;
}

ContactFact requiredContact(Database &db, const Caller &caller, std::optional<qint64> contactId)
{
    std::optional<ContactFact> contact = contactId ? contactFact(db, caller, *contactId) : std::nullopt;
    if (!contact)
        throw contactNotFound(contactId);
    return *contact;
}

// Whether the calendar is free on the project's day, apart from the project's own appointments.
std::optional<bool> dateFree(Database &db, const Caller &caller, const ProjectFact &project)
{
    if (!project.eventDate)
        return std::nullopt;
    const QDate day = studioDay(*project.eventDate);
    auto taken = db.prepare("SELECT COUNT(*) FROM appointments WHERE tenant_id = ? AND starts_at < ? AND ends_at > ? "
                            "AND COALESCE(project_id, 0) <> ?");
    taken.bind(1, caller.tenantId)
        .bind(2, storedInstant(studioInstant(day.addDays(1))))
        .bind(3, storedInstant(studioInstant(day)))
        .bind(4, project.id);
    taken.step();
    return taken.integer(0) == 0;
}

// The mail's context from the ids of the request: a message to answer, a project, a contact.
MailContext mailContext(Database &db, const Caller &caller, const JSONObject &body)
{
    MailContext context{.instructions = text(body, "instructions"), .draft = text(body, "draft")};
    if (const auto messageId = id(body, "messageId")) {
        context.answering = messageFact(db, caller, *messageId);
        if (!context.answering)
            throw messageNotFound(*messageId);
        context.recipient = context.answering->from;
    }
    if (const auto projectId = id(body, "projectId")) {
        context.project = requiredProject(db, caller, projectId);
        context.recipient = context.project->contactName;
        context.dateFree = dateFree(db, caller, *context.project);
        if (!context.answering && text(body, "action") == u"reply")
            context.answering = context.project->lastIncoming;
    }
    if (const auto contactId = id(body, "contactId")) {
        const ContactFact contact = requiredContact(db, caller, contactId);
        context.recipient = contact.name;
        if (!context.answering && text(body, "action") == u"reply")
            context.answering = contact.lastIncoming;
    }
    if (!text(body, "pastedMail").trimmed().isEmpty()) {
        // A pasted message is answered: its thanks come first, and the panel's own instruction for it is no point.
        context.answering = MessageFact{};
        context.instructions.remove(QStringLiteral("Beantworte die eingefügte Nachricht."));
    }
    return context;
}

QList<QByteArray> insight(AiAnswer answer)
{
    answer.lookingUp = lookingUp;
    return streamLines(answer, insightNote);
}

} // namespace

QList<QByteArray> assistantStream(Database &db, const Caller &caller, QByteArrayView request)
{
    JSONObject body;
    try {
        const JSONValue value = JSONValue::fromJson(request);
        if (!value.asObject())
            throw ApiFailure::badRequest(QStringLiteral("Die Anfrage an den Assistenten ist ungültig."));
        body = *value.asObject();
    } catch (const KeldoraAPI::DecodingError &) {
        throw ApiFailure::badRequest(QStringLiteral("Die Anfrage an den Assistenten ist ungültig."));
    }

    const QString action = text(body, "action");
    if (action == u"ask") {
        const QString question = text(body, "question").trimmed();
        if (question.isEmpty())
            throw ApiFailure::badRequest(QStringLiteral("Bitte stelle eine Frage."));
        return insight(answerQuestion(db, caller, question));
    }
    if (action == u"summarize") {
        if (text(body, "target") == u"contact")
            return insight(contactSummary(requiredContact(db, caller, id(body, "id"))));
        return insight(projectSummary(requiredProject(db, caller, id(body, "id"))));
    }
    if (action == u"next_steps")
        return insight(nextSteps(db, caller, requiredProject(db, caller, id(body, "projectId"))));
    if (action == u"reply" || action == u"compose")
        return streamLines(mailAnswer(mailContext(db, caller, body), senderNames(db, caller)), writingNote);
    if (action == u"rewrite") {
        const QString original = text(body, "text");
        if (original.trimmed().isEmpty())
            throw ApiFailure::badRequest(QStringLiteral("Es gibt keinen Text zum Umformulieren."));
        const std::optional<QString> result = rewritten(original, text(body, "mode"));
        if (!result)
            throw ApiFailure::badRequest(QStringLiteral("Diese Art des Umformulierens gibt es nicht."));
        AiAnswer answer;
        answer.paragraph(*result);
        return streamLines(answer, writingNote);
    }
    if (action == u"subject")
        return streamLines(subjectAnswer(text(body, "text")), writingNote);
    throw ApiFailure::badRequest(QStringLiteral("Diese Anfrage kennt der Assistent nicht."));
}

} // namespace KeldoraServer
