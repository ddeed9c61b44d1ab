/*
 * Edits the workspace's payment plan defaults: an optional standard plan and two switches for how
 * due instalments are handled. The plan lives in members that the editor updates, while the two
 * switches are read from their boxes when saving. Every edit, load and save ends in showState(),
 * which derives the visible page, the button and the messages from the current state. Loads are
 * numbered so that only the latest counts, and m_dirty keeps a reload from overwriting unsaved
 * edits.
 */
#include "PaymentPlansPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/CatalogueRules.h"
#include "Settings/SettingsForm.h"
#include "Sheets/PaymentPlanViews/PaymentPlanEditor.h"
#include "UI/Perform.h"
#include "UI/ContentUnavailable.h"
#include "UI/DayPicker.h"
#include "UI/PageParts.h"
#include "UI/Color.h"

#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/PlanRecode.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/PaymentPlans.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QString autoIssueText(bool on)
{
    return on ? QStringLiteral("Am Termin wird die Rechnung festgeschrieben und an den Kunden gesendet.")
              : QStringLiteral("Am Termin bleibt die Rechnung ein Entwurf — du wirst zur Freigabe benachrichtigt.");
}

} // namespace

PaymentPlansPane::PaymentPlansPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_stack(new QStackedLayout(this))
    , m_unavailable(new UI::ContentUnavailable(
          {QStringLiteral("exclamationmark.triangle"), QStringLiteral("Nicht verfügbar"), {}, {}}, this))
{
    // The order of these three pages is fixed: showState() picks them by index, 0 for progress, 1
    // for the failure and 2 for the form.
    m_stack->addWidget(progressView(this));
    m_stack->addWidget(m_unavailable);
    m_stack->addWidget(buildForm());
    // The form has to be built by now, since a load ends in showState(), which uses its widgets.
    // Raising the number first makes any load still waiting out of date.
    load(++m_generation);
    model.onChangeOf({"paymentPlans"}, this, [this] { load(++m_generation); });
    // The tax also goes into errors(), so the button and messages are worked out again along with
    // the editor.
    connect(&model, &SessionContext::taxChanged, this, [this] {
        m_editor->setTax(m_model.tax());
        showState();
    });
    showState();
}

QStringList PaymentPlansPane::errors() const
{
    return planDefaultsErrors(m_useDefault, m_plan, m_model.tax());
}

QWidget *PaymentPlansPane::buildForm()
{
    auto *form = new SettingsForm(this);
    QVBoxLayout *plan = form->addSection(
        QStringLiteral("Standard-Zahlungsplan"),
        QStringLiteral(
            "Neue Angebote starten mit diesem Plan; im Angebot je Vorgang änderbar. Leistungen können unter "
            "„Leistungen“ einen eigenen Plan haben — er wird beim Einfügen übernommen, wenn das Angebot noch "
            "keinen hat."));
    m_defaultToggle = new QCheckBox(QStringLiteral("Standardplan für neue Angebote"), form);
    m_editor = new PaymentPlanEditor(m_plan, std::nullopt, m_model.tax(), form);
    plan->addWidget(m_defaultToggle);
    plan->addWidget(m_editor);
    connect(m_defaultToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_useDefault = on;
        edited();
    });
    connect(m_editor, &PaymentPlanEditor::planChanged, this, [this] {
        // m_plan is the copy that the checks and the save use, so it has to follow each change in
        // the editor.
        m_plan = m_editor->plan();
        edited();
    });

    QVBoxLayout *flow = form->addSection(QStringLiteral("Ablauf"));
    m_autoIssue = new QCheckBox(QStringLiteral("Fällige Plan-Rechnungen automatisch stellen und senden"), form);
    m_autoIssueText = UI::PageParts::caption({}, form);
    m_remind = new QCheckBox(QStringLiteral("Kunden an fällige Raten erinnern"), form);
    flow->addWidget(m_autoIssue);
    flow->addWidget(m_autoIssueText);
    flow->addWidget(m_remind);
    flow->addWidget(UI::PageParts::caption(QStringLiteral("Per E-Mail bei Rechnungen mit Ratenzahlung."), form));
    // Both start values are set before the connections below, so they do not mark the pane as
    // edited.
    m_autoIssue->setChecked(true);
    m_remind->setChecked(true);
    connect(m_autoIssue, &QCheckBox::toggled, this, [this](bool) { edited(); });
    connect(m_remind, &QCheckBox::toggled, this, [this](bool) { edited(); });

    QVBoxLayout *saving = form->addSection();
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(form, line);
    m_save = new QPushButton(row);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &PaymentPlansPane::save);
    m_savedLabel = new QLabel(QStringLiteral("✓ Gespeichert"), row);
    UI::PageParts::tint(m_savedLabel, QColor(0x2E, 0x9E, 0x4F));
    line->addWidget(m_save);
    line->addWidget(m_savedLabel);
    line->addStretch(1);
    saving->addWidget(row);
    m_errors = UI::PageParts::secondary({}, form);
    UI::PageParts::tint(m_errors, UI::Color::errorTint());
    saving->addWidget(m_errors);
    return form;
}

void PaymentPlansPane::edited()
{
    m_dirty = true;
    showState();
}

void PaymentPlansPane::showState()
{
    // A failure wins over everything else, even when values were loaded before; the form is then
    // only covered and keeps its inputs.
    m_stack->setCurrentIndex(m_loadError ? 1 : !m_loaded ? 0 : 2);
    if (m_loadError)
        m_unavailable->setDescription(*m_loadError);
    // Without this block, setting the box below would emit toggled, run edited() and mark a value
    // from the server as an unsaved edit.
    const QSignalBlocker blockDefault(m_defaultToggle);
    const QSignalBlocker blockIssue(m_autoIssue);
    const QSignalBlocker blockRemind(m_remind);
    m_defaultToggle->setChecked(m_useDefault);
    m_editor->setVisible(m_useDefault);
    m_autoIssueText->setText(autoIssueText(m_autoIssue->isChecked()));
    const bool saving = UI::Trigger(m_save).runsNow();
    m_save->setText(saving ? QStringLiteral("… Speichern") : QStringLiteral("Speichern"));
    const QStringList problems = errors();
    // Saving needs a plan without problems and no save under way, so a second click cannot start
    // another one.
    m_save->setEnabled(!saving && problems.isEmpty());
    m_savedLabel->setVisible(m_saved);
    // The editor shows the plan's own messages; a plan without any step it cannot show.
    m_errors->setText(m_useDefault && m_plan.steps.isEmpty() ? problems.join(QLatin1Char('\n')) : QString());
    m_errors->setVisible(!m_errors->text().isEmpty());
    Q_EMIT stateChanged();
}

QCoro::Task<> PaymentPlansPane::load(quint64 generation)
{
    // The pane may be deleted while the request waits, so its members are touched again only after
    // the check below.
    const QPointer<PaymentPlansPane> self(this);
    std::exception_ptr failure;
    std::optional<Components::Schemas::PaymentPlanSettings> settings;
    try {
        auto loading = m_model.api().paymentPlansSettings(Operations::PaymentPlansSettings::Input::Body{});
        const auto output = co_await std::move(loading);
        settings = output.ok().body.json().result;
    } catch (...) {
        // The failure is kept and handled further down, so that the check for a deleted pane or a
        // newer load covers both outcomes.
        failure = std::current_exception();
    }
    // If a change arrives while load 1 waits, load 2 raises m_generation to 2 and the answer to
    // load 1 is dropped, whichever comes first. self is tested first because m_generation belongs
    // to the pane.
    if (!self || generation != m_generation)
        co_return;
    if (failure) {
        m_loadError = KeldoraKit::errorMessage(failure);
        showState();
        co_return;
    }
    // Clears an earlier failure even when the new values are not taken over, so the form with its
    // edits comes back.
    m_loadError.reset();
    // Unsaved edits stay: the values come in again with the first reload after the save.
    if (!m_dirty || !m_loaded) {
        // No stored plan turns the switch off; the editor still gets the standard plan, as a start
        // for when the user turns it on.
        const std::optional<KeldoraKit::PaymentPlan> plan = KeldoraKit::planFromApi(settings->defaultPlan);
        m_useDefault = plan.has_value();
        m_plan = plan.value_or(KeldoraKit::PaymentPlan::standard());
        m_editor->setPlan(m_plan);
        m_autoIssue->setChecked(settings->autoIssue);
        m_remind->setChecked(settings->remindCustomers);
        // Must come after the two setChecked calls: a changed value emits toggled, and edited()
        // sets m_dirty.
        m_dirty = false;
        m_loaded = true;
    }
    showState();
}

void PaymentPlansPane::save()
{
    // A typed day of the plan that names no day is said, and the plan is not saved with the day it had.
    if (!errors().isEmpty() || UI::Trigger(m_save).running() || (m_useDefault && UI::alertRefusedTypedDate(*m_editor)))
        return;
    Operations::PaymentPlansSaveSettings::Input input;
    using Body = Operations::PaymentPlansSaveSettings::InputBody::JsonPayload;
    // With the switch off, or when normalizing leaves no plan, defaultPlan stays unset in the
    // request.
    if (m_useDefault) {
        if (const std::optional<KeldoraKit::PaymentPlan> cleaned = m_plan.normalized())
            input.body.payload.defaultPlan = KeldoraKit::PaymentPlanMath::recode<Body::DefaultPlanPayload>(*cleaned);
    }
    input.body.payload.autoIssue = m_autoIssue->isChecked();
    input.body.payload.remindCustomers = m_remind->isChecked();
    const QPointer<PaymentPlansPane> self(this);
    const auto showSaving = [self] {
        if (self)
            self->showState();
    };
    // The task holds the api pointer and its own copy of the input, and reaches the pane only
    // through self, so the request can finish after the pane is gone.
    const bool runs = UI::perform(
        m_model, m_save,
        [api = &m_model.api(), input, self]() -> QCoro::Task<> {
            // Hides the sign of an earlier save; if this one throws, it stays hidden and m_dirty
            // is left as it was.
            if (self)
                self->m_saved = false;
            auto saving = api->paymentPlansSaveSettings(input);
            (co_await std::move(saving)).ok();
            // Tested again because the pane may have been deleted during the wait.
            if (self) {
                self->m_saved = true;
                // From here on the next load may replace the inputs with the server's values.
                self->m_dirty = false;
            }
        },
        showSaving);
    // Shows the running save on the button at once; when nothing was started, there is nothing new
    // to show.
    if (runs)
        showSaving();
}

} // namespace Keldora
