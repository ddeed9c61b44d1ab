/*
 * Keeps two things in step with the server: the typed form for a self-hosted gateway and the
 * hosted WhatsApp connection. A server answer about the connection becomes a WhatsAppState, and
 * setState() stores it, decides whether the timer keeps asking, and emits changed() for the view.
 * Each write takes a claim from its trigger before it starts and hands it to a coroutine, which
 * drops it before the closing changed(), so that listeners asking isSaving(), isPending() or
 * isImporting() then find the write ended. The coroutines hold guarded pointers and test them
 * after a wait, since the pane may go while a request runs.
 */
#include "WhatsAppSession.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsActions.h"
#include "UI/Alerts.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Whatsapp.h"
#include "KeldoraAPI/Runtime/Pause.h"
#include "KeldoraKit/FailureText.h"

namespace Keldora {

namespace {

// A template because asking for the state and connecting answer with result types of their own
// that share these three fields.
template <class Result>
WhatsAppState stateOf(const Result &result)
{
    return {result.status, result.qr, result.error};
}

// The pane's writes as the write runner claims them: one of each at a time, a second press within the
// double-click interval after one ended part of it.
UI::Trigger saveTrigger()
{
    // A trigger is built anew on each call, so the name alone ties a claim to a later question
    // whether it runs; a changed name in one place would let two saves overlap.
    return UI::Trigger(QStringLiteral("whatsapp.save"));
}

UI::Trigger connectTrigger()
{
    return UI::Trigger(QStringLiteral("whatsapp.connect"));
}

UI::Trigger disconnectTrigger()
{
    return UI::Trigger(QStringLiteral("whatsapp.disconnect"));
}

UI::Trigger importTrigger()
{
    return UI::Trigger(QStringLiteral("whatsapp.importHistory"));
}

// Saves the form as `input` holds it under `claim`; a failure shows in the pane, or in an alert where
// the pane went.
QCoro::Task<> sendForm(QPointer<WhatsAppSession> self, QPointer<SessionContext> model,
                       Operations::WhatsappSave::Input input, std::unique_ptr<UI::RunningWrite> claim)
{
    try {
        if (!model)
            co_return;
        auto saving = model->api().whatsappSave(std::move(input));
        const auto output = co_await std::move(saving);
        requireAccepted(output.ok().body.json().result);
    } catch (...) {
        // The claim goes before changed(), otherwise a listener would still read isSaving() as
        // true and keep the form locked.
        const QString message = KeldoraKit::errorMessage(std::current_exception());
        claim.reset();
        if (!self) {
            UI::Alerts::refuse(message);
            co_return;
        }
        self->error = message;
        emit self->changed();
        co_return;
    }
    claim.reset();
    if (!self)
        co_return;
    // Emptied after success alone, so a failed save leaves the typed key for another try. With a
    // stored key, a further save from the empty field goes through the question in save().
    self->key.clear();
    self->saved = true;
    emit self->changed();
    auto showing = KeldoraAPI::pauseOn(self.data(), self->savedNotice);
    co_await std::move(showing);
    // The session may have gone during the notice (1800 ms unless changed), so it is tested again
    // before the flag is taken back.
    if (!self)
        co_return;
    self->saved = false;
    emit self->changed();
}

} // namespace

// The timer is set up but not started; setState() starts it once a state arrives that isPolled()
// accepts.
WhatsAppSession::WhatsAppSession(SessionContext &model, QObject *parent)
    : QObject(parent)
    , m_model(&model)
{
    m_poll.setInterval(4000);
    connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
}

// Static, with the model passed as a guarded pointer, so it can finish after the session has gone.
// A missing model and a failed request both give none, and callers read that differently: poll()
// keeps the old state, checkPlatform() takes it as not offered, and disconnectNumber() stores it.
QCoro::Task<std::optional<WhatsAppState>> WhatsAppSession::fetchState(QPointer<SessionContext> model)
{
    if (!model)
        co_return std::nullopt;
    try {
        auto asking = model->api().whatsappState(Operations::WhatsappState::Input{});
        const auto output = co_await std::move(asking);
        co_return stateOf(output.ok().body.json().result);
    } catch (...) {
        co_return std::nullopt;
    }
}

// Reloads must not overwrite what the user is typing, so URL and session name are taken once. The
// switch is compared with the server's last value, not with the form: if the server said off and
// the user switched on without saving, a reload that still says off leaves it on, while a reload
// with a different server value replaces it.
void WhatsAppSession::settingsLoaded(bool savedEnabled, const std::optional<QString> &savedUrl,
                                     const std::optional<QString> &savedSession)
{
    if (!m_loaded) {
        m_loaded = true;
        enabled = savedEnabled;
        url = savedUrl.value_or(QString());
        session = savedSession.value_or(QStringLiteral("default"));
    } else if (savedEnabled != m_lastEnabled) {
        enabled = savedEnabled;
    }
    m_lastEnabled = savedEnabled;
}

QCoro::Task<> WhatsAppSession::checkPlatform(bool savedEnabled)
{
    QPointer<WhatsAppSession> self(this);
    const auto fetched = co_await fetchState(m_model);
    if (!self)
        co_return;
    // No answer counts as not offered, which opens the self-hosted setup below.
    platformWaha = fetched && fetched->status != u"UNAVAILABLE";
    if (savedEnabled && *platformWaha)
        setState(fetched);
    setupOpen = !*platformWaha;
    emit changed();
}

// Starting a running QTimer begins its interval again, so a changed status gets a full 4 seconds
// before the next question. With the same status and a running timer, as when just the QR code was
// renewed, the rhythm stays untouched. The comparison has to come before the move, and it counts
// going from no state to some state as a change.
void WhatsAppSession::setState(std::optional<WhatsAppState> next)
{
    const bool statusChanged =
        (state ? std::optional(state->status) : std::nullopt) != (next ? std::optional(next->status) : std::nullopt);
    state = std::move(next);
    if (statusChanged || !m_poll.isActive()) {
        if (isPolled(state))
            m_poll.start();
        else
            m_poll.stop();
    }
    emit changed();
}

QCoro::Task<> WhatsAppSession::poll()
{
    QPointer<WhatsAppSession> self(this);
    const auto fetched = co_await fetchState(m_model);
    // The state is tested again after the wait because a connect or disconnect may have replaced
    // it meanwhile; a late answer is then dropped instead of bringing the old state back. A failed
    // question leaves state and timer as they are, so the next tick tries again.
    if (!self || !fetched || !isPolled(state))
        co_return;
    // Read before setState() replaces the state, so the change is announced when the number
    // becomes connected and not for a state that was already working.
    const bool wasWorking = state && state->status == u"WORKING";
    setState(fetched);
    if (fetched->status == u"WORKING" && !wasWorking && m_model)
        m_model->announceChange({"whatsapp", "messages"});
}

void WhatsAppSession::save(bool hasStoredKey, const std::optional<QString> &outboundWebhookUrl)
{
    // The form as typed: the pane may go while the question waits, and the answer saves it all the same.
    Operations::WhatsappSave::Input input;
    input.body.payload = {enabled, url, key, session, outboundWebhookUrl.value_or(QString())};
    const QPointer<WhatsAppSession> self(this);
    const QPointer<SessionContext> model = m_model;
    if (!model || saveTrigger().running())
        return;
    // A key of nothing but blanks counts as empty here. Without a stored key there is nothing to
    // remove, so no question is asked.
    if (hasStoredKey && key.trimmed().isEmpty()
        && !PaneQuestions(*model).confirmDestructive(
            QStringLiteral("Hinterlegten API-Key entfernen?"),
            QStringLiteral("Das Feld ist leer — beim Speichern wird der hinterlegte WAHA-API-Key "
                           "gelöscht. Zum Beibehalten den Key erneut eingeben."),
            QStringLiteral("Entfernen und speichern")))
        return;
    // Events go on while the question is open, so the model may have ended or another save begun;
    // both conditions are tested again before the claim is taken.
    if (!model || saveTrigger().running())
        return;
    // Claimed before changed(), so that listeners already see the save running. sendForm() then
    // owns the claim and releases it on success and failure alike.
    auto claim = std::make_unique<UI::RunningWrite>(saveTrigger());
    if (self) {
        error.reset();
        emit changed();
    }
    sendForm(self, model, std::move(input), std::move(claim));
}

void WhatsAppSession::connectNumber()
{
    if (!m_model || isPending() || connectTrigger().running())
        return;
    auto claim = std::make_unique<UI::RunningWrite>(connectTrigger());
    emit changed();
    // The lambda captures nothing and gets everything as parameters: these are copied into the
    // coroutine's frame, whereas captures would die with the temporary lambda at the first
    // suspension.
    [](QPointer<WhatsAppSession> self, QPointer<SessionContext> model,
       std::unique_ptr<UI::RunningWrite> claim) -> QCoro::Task<> {
        std::optional<WhatsAppState> next;
        try {
            auto connecting = model->api().whatsappConnect(Operations::WhatsappConnect::Input{});
            const auto output = co_await std::move(connecting);
            next = stateOf(output.ok().body.json().result);
        } catch (...) {
            claim.reset();
            if (!self)
                co_return;
            // A failed attempt keeps the last known status, so the view does not jump, but drops
            // the QR code and adds the message: from "FAILED" comes "FAILED" with an error, from
            // no state "UNKNOWN" with one.
            next = WhatsAppState{self->state ? self->state->status : QStringLiteral("UNKNOWN"), std::nullopt,
                                 KeldoraKit::errorMessage(std::current_exception())};
            self->setState(next);
            co_return;
        }
        claim.reset();
        if (self)
            self->setState(next);
    }(this, m_model, std::move(claim));
}

void WhatsAppSession::disconnectNumber()
{
    if (isPending() || disconnectTrigger().running()) // a second press while the first runs
        return;
    // Local copies, because this session may be destroyed while the question is open; after it no
    // member is touched without testing `self`.
    const QPointer<WhatsAppSession> self(this);
    const QPointer<SessionContext> model = m_model;
    if (!model
        || !PaneQuestions(*model).confirmDestructive(
            QStringLiteral("WhatsApp trennen?"),
            QStringLiteral("Die Nummer wird abgemeldet und die Integration deaktiviert."), QStringLiteral("Trennen")))
        return;
    if (!model || disconnectTrigger().running())
        return;
    auto claim = std::make_unique<UI::RunningWrite>(disconnectTrigger());
    if (self)
        emit changed();
    [](QPointer<WhatsAppSession> self, QPointer<SessionContext> model,
       std::unique_ptr<UI::RunningWrite> claim) -> QCoro::Task<> {
        try {
            auto ending = model->api().whatsappDisconnect(Operations::WhatsappDisconnect::Input{});
            const auto output = co_await std::move(ending);
            requireAccepted(output.ok().body.json().result);
        } catch (...) {
            claim.reset();
            // The failure goes to an alert whether or not the pane is still there, and the stored
            // state stays; changed() merely lets the view see that the write ended.
            UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
            if (self)
                emit self->changed();
            co_return;
        }
        // The claim is held over this second request too, so isPending() stays true until the new
        // state is known. If the question fails, none is stored and the old connection no longer
        // shows.
        const auto fetched = co_await fetchState(model);
        claim.reset();
        if (self)
            self->setState(fetched);
    }(self, model, std::move(claim));
}

void WhatsAppSession::importHistory()
{
    if (!m_model || importTrigger().running())
        return;
    auto claim = std::make_unique<UI::RunningWrite>(importTrigger());
    // The previous outcome is cleared first, so it cannot be taken for the result of the import
    // now starting.
    imported.reset();
    emit changed();
    [](QPointer<WhatsAppSession> self, QPointer<SessionContext> model,
       std::unique_ptr<UI::RunningWrite> claim) -> QCoro::Task<> {
        ImportOutcome outcome;
        try {
            auto importing = model->api().whatsappImportHistory(Operations::WhatsappImportHistory::Input{});
            const auto output = co_await std::move(importing);
            const auto &result = output.ok().body.json().result;
            // An answer that reports a failure gets its text from importOutcome(); a request that
            // throws gets it in the catch. Both end in the same assignment below.
            outcome = importOutcome(result.ok, result.imported, result.chats, result.error);
        } catch (...) {
            outcome = {false, KeldoraKit::errorMessage(std::current_exception())};
        }
        claim.reset();
        if (self) {
            self->imported = outcome;
            emit self->changed();
        }
    }(this, m_model, std::move(claim));
}

bool WhatsAppSession::isSaving() const
{
    return saveTrigger().runsNow();
}

// Connecting and disconnecting count as one pending state, which is why connectNumber() and
// disconnectNumber() each refuse while the other runs.
bool WhatsAppSession::isPending() const
{
    return connectTrigger().runsNow() || disconnectTrigger().runsNow();
}

bool WhatsAppSession::isImporting() const
{
    return importTrigger().runsNow();
}

} // namespace Keldora
