#include "ComposeModel.h"

#include "UI/Alerts.h"
#include "UI/Perform.h"
#include "UI/PlainText.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Messages/MessagesComposeOptions.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesRenderTemplate.h"
#include "KeldoraAPI/Operations/Messages/MessagesReply.h"
#include "KeldoraAPI/Operations/Messages/MessagesSendToContact.h"
#include "KeldoraAPI/Operations/Messages/MessagesSendToProject.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Models.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Keldora {

namespace {

void alertFor(std::exception_ptr failure)
{
    UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
}

ComposeState::Attachment uploadedAttachment(const QByteArray &reply)
{
    const QJsonObject record = QJsonDocument::fromJson(reply).object();
    const QJsonValue id = record.value(u"id");
    const QJsonValue name = record.value(u"name");
    const QJsonValue size = record.value(u"sizeBytes");
    if (!id.isDouble() || !name.isString() || !size.isDouble())
        throw KeldoraKit::APIError(0, QStringLiteral("upload"),
                                   QStringLiteral("Die Antwort des Servers auf das Hochladen ist unvollständig."));
    return {qint64(id.toDouble()), name.toString(), qint64(size.toDouble())};
}

QCoro::Task<std::optional<QString>> sendMail(Client &api, OutgoingMail mail)
{
    switch (mail.kind) {
    case OutgoingMail::Kind::reply: {
        Operations::MessagesReply::Input input;
        input.body.payload = {
            .id = mail.target, .subject = mail.subject, .bodyHtml = mail.bodyHtml, .quotedHtml = mail.quotedHtml};
        auto replying = api.messagesReply(std::move(input));
        const auto output = co_await std::move(replying);
        co_return output.ok().body.json().result.status;
    }
    case OutgoingMail::Kind::toProject: {
        Operations::MessagesSendToProject::Input input;
        input.body.payload = {.projectId = mail.target,
                              .subject = mail.subject,
                              .bodyHtml = mail.bodyHtml,
                              .attachmentIds = mail.attachmentIds,
                              .scheduledFor = mail.scheduledFor};
        auto sending = api.messagesSendToProject(std::move(input));
        const auto output = co_await std::move(sending);
        co_return output.ok().body.json().result.status;
    }
    case OutgoingMail::Kind::toContact: {
        Operations::MessagesSendToContact::Input input;
        input.body.payload = {.contactId = mail.target,
                              .subject = mail.subject,
                              .bodyHtml = mail.bodyHtml,
                              .attachmentIds = mail.attachmentIds,
                              .scheduledFor = mail.scheduledFor};
        auto sending = api.messagesSendToContact(std::move(input));
        const auto output = co_await std::move(sending);
        co_return output.ok().body.json().result.status;
    }
    }
    co_return std::nullopt;
}

void tellEmptyAnswer()
{
    UI::Alerts::show(QStringLiteral("Keine Antwort"),
                     QStringLiteral("Keldo AI hat keinen Text geliefert. Dein Entwurf bleibt unverändert."));
}

} // namespace

ComposeModel::ComposeModel(UI::ScreenContext &context, ComposeRequest request, Upload upload, AssistantText assistant,
                           QDateTime now, QObject *parent)
    : QObject(parent)
    , m_context(&context)
    , m_sendName(UI::uniqueTriggerName(QStringLiteral("messages.send")))
    , m_upload(std::move(upload))
    , m_assistant(std::move(assistant))
{
    m_state.request = std::move(request);
    m_state.scheduledFor = now.addSecs(3600);
    m_search.setSingleShot(true);
    connect(&m_search, &QTimer::timeout, this, [this] { search(m_searchRun); });
}

QList<ComposeModel::ContactHit> ComposeModel::shownHits() const
{
    QList<ContactHit> shown;
    for (const ContactHit &hit : m_hits) {
        if (hit.email && shown.size() < 6)
            shown.append(hit);
    }
    return shown;
}

QCoro::Task<> ComposeModel::prepare()
{
    if (!m_context)
        co_return;
    const QPointer<ComposeModel> self(this);
    Client &api = m_context->api();
    try {
        auto loading = api.messagesComposeOptions(Operations::MessagesComposeOptions::Input{});
        const auto output = co_await std::move(loading);
        const auto &options = output.ok().body.json().result;
        if (self) {
            m_templates.clear();
            for (const auto &t : options.emailTemplates)
                m_templates.append({t.id, t.name});
        }
    } catch (...) {
        // Without templates the menu stays empty.
    }
    if (!self)
        co_return;
    const ComposeRequest request = m_state.request;
    switch (request.kind) {
    case ComposeRequest::Kind::to:
        m_state.to = ComposeState::Recipient{request.id, request.name};
        m_state.projectId = request.projectId;
        break;
    case ComposeRequest::Kind::project:
        m_state.projectId = request.id;
        m_state.to = ComposeState::Recipient{0, request.name};
        break;
    case ComposeRequest::Kind::reply: {
        try {
            Operations::MessagesGet::Input input;
            input.body.payload = {.id = request.id};
            auto getting = api.messagesGet(std::move(input));
            const auto output = co_await std::move(getting);
            const auto &r = output.ok().body.json().result;
            if (!self)
                co_return;
            m_state.original = ComposeState::Original{r.id,
                                                      r.subject,
                                                      r.projectId,
                                                      r.contactId,
                                                      r.fromName,
                                                      r.fromEmail,
                                                      r.contact ? std::optional(r.contact->name) : std::nullopt,
                                                      KeldoraKit::MessageQuote::of(r)};
            m_state.subject = ComposeState::replySubject(r.subject);
            m_state.projectId = r.projectId;
        } catch (...) {
            if (!self)
                co_return;
            m_state.originalFailed = true;
        }
        break;
    }
    case ComposeRequest::Kind::newMail: break;
    }
    Q_EMIT changed();
}

void ComposeModel::setContactQuery(const QString &query)
{
    m_contactQuery = query;
    ++m_searchRun;
    m_search.stop();
    if (UI::characterCount(query) < 2) {
        m_hits.clear();
        Q_EMIT hitsChanged();
        return;
    }
    m_search.start(250);
}

QCoro::Task<> ComposeModel::search(quint64 run)
{
    if (!m_context)
        co_return;
    const QPointer<ComposeModel> self(this);
    ++m_searches;
    QList<ContactHit> hits;
    try {
        Operations::ContactsList::Input input;
        input.body.payload = {.q = m_contactQuery, .limit = 10};
        auto listing = m_context->api().contactsList(std::move(input));
        const auto output = co_await std::move(listing);
        for (const auto &item : output.ok().body.json().result.items)
            hits.append({item.id, item.name, item.email});
    } catch (...) {
        hits.clear();
    }
    if (!self)
        co_return;
    --m_searches;
    if (run != m_searchRun)
        co_return;
    m_hits = std::move(hits);
    Q_EMIT hitsChanged();
}

void ComposeModel::chooseRecipient(const ContactHit &hit)
{
    m_state.to = ComposeState::Recipient{hit.id, hit.name};
    Q_EMIT changed();
}

void ComposeModel::clearRecipient()
{
    m_state.to.reset();
    Q_EMIT changed();
}

bool ComposeModel::hasUnsentEdits() const
{
    return m_edited;
}

void ComposeModel::edited()
{
    m_edited = true;
    Q_EMIT changed();
}

void ComposeModel::setSubject(const QString &subject)
{
    m_state.subject = subject;
    edited();
}

void ComposeModel::editText(const QString &text)
{
    m_state.text = text;
    m_state.bodyHtml.reset();
    edited();
}

void ComposeModel::setSchedule(bool schedule)
{
    m_state.schedule = schedule && m_state.offersSchedule();
    Q_EMIT changed();
}

void ComposeModel::setScheduledFor(const QDateTime &when)
{
    m_state.scheduledFor = when;
    Q_EMIT changed();
}

QCoro::Task<> ComposeModel::applyTemplate(qint64 templateId)
{
    if (!m_context)
        co_return;
    const QPointer<ComposeModel> self(this);
    const TemplateRender render = ComposeRules::templateRender(m_state, templateId);
    try {
        Operations::MessagesRenderTemplate::Input input;
        input.body.payload = {.templateId = render.templateId,
                              .projectId = render.projectId,
                              .contactId = render.contactId,
                              .forReply = render.forReply};
        auto rendering = m_context->api().messagesRenderTemplate(std::move(input));
        const auto output = co_await std::move(rendering);
        const auto &result = output.ok().body.json().result;
        if (!self)
            co_return;
        if (!m_state.request.isReply() && !result.subject.isEmpty())
            m_state.subject = result.subject;
        m_state.text = result.body;
        m_state.bodyHtml = result.bodyHtml.isEmpty() ? std::nullopt : std::optional(result.bodyHtml);
        m_state.emptyPlaceholders = result.emptyPlaceholders.value_or(QList<QString>());
        edited();
    } catch (...) {
        alertFor(std::current_exception());
    }
}

QCoro::Task<> ComposeModel::attach(QStringList filePaths)
{
    if (!m_state.offersAttachments())
        co_return;
    const QPointer<ComposeModel> self(this);
    const Upload upload = m_upload;
    for (const QString &path : filePaths) {
        try {
            auto uploading = upload(path);
            const QByteArray reply = co_await std::move(uploading);
            const ComposeState::Attachment attachment = uploadedAttachment(reply);
            if (!self)
                co_return;
            m_state.attachments.append(attachment);
            edited();
        } catch (...) {
            alertFor(std::current_exception());
        }
        if (!self)
            co_return;
    }
}

void ComposeModel::removeAttachment(qint64 id)
{
    m_state.attachments.removeIf([id](const ComposeState::Attachment &a) { return a.id == id; });
    edited();
}

QCoro::Task<> ComposeModel::send()
{
    if (!m_context || !m_state.canSend() || UI::Trigger(m_sendName).running())
        co_return;
    const std::optional<OutgoingMail> mail = ComposeRules::outgoing(m_state);
    if (!mail)
        co_return;
    if (const std::optional<QString> gaps = ComposeRules::emptyPlaceholderQuestion(m_state);
        // A mail sent cannot be taken back: Return keeps it.
        gaps && !UI::Alerts::confirmDestructive(QStringLiteral("Trotzdem senden?"), *gaps, QStringLiteral("Senden")))
        co_return;
    const QPointer<ComposeModel> self(this);
    const QPointer<UI::ScreenContext> context = m_context;
    std::optional<UI::RunningWrite> claim(std::in_place, UI::Trigger(m_sendName));
    // The rules read the claim as the state's busy mark.
    m_state.busy = true;
    Q_EMIT changed();
    std::optional<QString> status;
    std::exception_ptr failure;
    {
        // What the mail changed is announced before the composer closes.
        const UI::ScreenContext::ChangeHold hold(context);
        try {
            auto sending = sendMail(m_context->api(), *mail);
            status = co_await std::move(sending);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        alertFor(failure);
    } else {
        if (self)
            Q_EMIT closeRequested();
        if (status == u"protokolliert")
            UI::Alerts::show(QStringLiteral("Gespeichert, aber nicht versendet"),
                             QStringLiteral("Es ist noch kein E-Mail-Postfach (SMTP) eingerichtet."));
    }
    claim.reset();
    if (self) {
        m_state.busy = false;
        Q_EMIT changed();
    }
}

QCoro::Task<> ComposeModel::assist(KeldoraAPI::JSONValue body)
{
    return ask(std::move(body), [this](const QString &answer) {
        m_state.text = answer;
        m_state.bodyHtml.reset();
    });
}

QCoro::Task<> ComposeModel::suggestSubject()
{
    return ask(ComposeRules::subjectBody(m_state),
               [this](const QString &answer) { m_state.subject = ComposeRules::subjectOf(answer); });
}

QCoro::Task<> ComposeModel::ask(KeldoraAPI::JSONValue body, std::function<void(const QString &)> adopt)
{
    if (m_state.aiBusy)
        co_return;
    const QPointer<ComposeModel> self(this);
    const AssistantText assistant = m_assistant;
    m_state.aiBusy = true;
    Q_EMIT changed();
    std::optional<QString> answer;
    try {
        auto asking = assistant(std::move(body));
        answer = co_await std::move(asking);
    } catch (...) {
        alertFor(std::current_exception());
    }
    if (!self)
        co_return;
    // An empty answer never replaces what the user wrote.
    if (answer && answer->isEmpty())
        tellEmptyAnswer();
    else if (answer) {
        adopt(*answer);
        m_edited = true;
    }
    m_state.aiBusy = false;
    Q_EMIT changed();
}

UI::ScreenContext *ComposeModel::context() const
{
    return m_context;
}

void ComposeModel::originalWent()
{
    if (m_state.originalGone)
        return;
    m_state.originalGone = true;
    Q_EMIT changed();
}

} // namespace Keldora
