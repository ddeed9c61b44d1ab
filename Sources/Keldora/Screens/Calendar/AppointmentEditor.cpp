#include "AppointmentEditor.h"

#include "UI/Alerts.h"
#include "UI/DayPicker.h"
#include "UI/KeptNotice.h"
#include "UI/Perform.h"
#include "UI/ScreenContext.h"
#include "UI/SmallViews.h"
#include "UI/TypedDateEntry.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Calendar/CalendarEvents.h"
#include "KeldoraKit/CalendarMath.h"

#include "KeldoraKit/FailureText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora {

namespace {

const QString endsBeforeText = QStringLiteral("Das Ende muss nach dem Beginn liegen.");

// The clock time the fields show of `instant`: the program's clock, whatever zone the instant came in.
QTime shownTime(const QDateTime &instant)
{
    return KeldoraKit::CalendarMath::clockTime(instant, KeldoraKit::CalendarMath::Clock::local).time();
}

} // namespace

AppointmentEditor::AppointmentEditor(UI::ScreenContext &context, AppointmentDraft draft, QWidget *parent)
    : QDialog(parent)
    , m_context(&context)
    , m_draft(std::move(draft))
    , m_title(new QLineEdit(m_draft.title, this))
    , m_location(new QLineEdit(m_draft.location, this))
    , m_allDay(new QCheckBox(QStringLiteral("Ganztägig"), this))
    , m_start(UI::momentPicker(m_draft.start, this))
    , m_end(UI::momentPicker(m_draft.end, this))
    , m_startClock(*m_start, KeldoraKit::CalendarMath::Clock::local, m_draft.start, m_draft.start)
    , m_endClock(*m_end, KeldoraKit::CalendarMath::Clock::local, m_draft.end, m_draft.end)
    , m_startTime(m_draft.allDay ? QTime(10, 0) : shownTime(m_draft.start))
    , m_endTime(m_draft.allDay ? QTime(12, 0) : shownTime(m_draft.end))
    , m_kind(new QComboBox(this))
{
    setWindowTitle(m_draft.existingId ? QStringLiteral("Termin") : QStringLiteral("Neuer Termin"));
    setFixedWidth(460);
    auto *fields = new QWidget(this);
    auto *form = new QFormLayout(fields);
    if (m_draft.readOnly) {
        auto *note = new QLabel(
            QStringLiteral("Importierter Termin — Änderungen bitte im ursprünglichen Kalender vornehmen."), fields);
        note->setWordWrap(true);
        note->setForegroundRole(QPalette::PlaceholderText);
        form->addRow(note);
    }
    form->addRow(QStringLiteral("Titel"), m_title);
    form->addRow(QStringLiteral("Ort"), m_location);
    m_allDay->setChecked(m_draft.allDay);
    form->addRow(QString(), m_allDay);
    form->addRow(QStringLiteral("Beginn"), m_start);
    form->addRow(QStringLiteral("Ende"), m_end);
    // Its room kept, so that the sheet keeps its height as it comes and goes, also for the moment the
    // times come back when "Ganztägig" is switched off.
    m_clockRefusal = new UI::KeptNotice(fields, {endsBeforeText});
    m_clockRefusal->setForegroundRole(QPalette::PlaceholderText);
    m_clockRefusal->addTo(*form);
    for (const AppointmentKind &kind : appointmentKinds())
        m_kind->addItem(kind.label, kind.wireValue);
    m_kind->setCurrentIndex(std::max(0, m_kind->findData(m_draft.kind)));
    form->addRow(QStringLiteral("Art"), m_kind);
    if (!m_draft.existingId) {
        m_notes = new QPlainTextEdit(m_draft.notes, fields);
        const int line = m_notes->fontMetrics().lineSpacing();
        m_notes->setMinimumHeight(3 * line + 12);
        m_notes->setMaximumHeight(6 * line + 12);
        form->addRow(QStringLiteral("Notizen"), m_notes);
    }
    fields->setEnabled(!m_draft.readOnly);
    showDateParts();

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 12, 12, 12);
    if (m_draft.existingId && !m_draft.readOnly) {
        m_delete = new QPushButton(QStringLiteral("Löschen"), this);
        buttons->addWidget(m_delete);
        connect(m_delete, &QPushButton::clicked, this, &AppointmentEditor::remove);
    }
    buttons->addStretch(1);
    auto *cancel = new QPushButton(m_draft.readOnly ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (!m_draft.readOnly) {
        m_save = new QPushButton(QStringLiteral("Sichern"), this);
        m_save->setDefault(true);
        buttons->addWidget(m_save);
        connect(m_save, &QPushButton::clicked, this, &AppointmentEditor::save);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fields);
    // One of the studio's appointments may go: the notice keeps its room, so that the buttons stay put.
    const bool followed = m_draft.existingId && !m_draft.readOnly;
    m_goneNotice = followed ? UI::goneNoticeKeepingRoom(QStringLiteral("appointments"), this) : UI::goneNotice(this);
    m_goneNotice->setContentsMargins(12, 8, 12, 0);
    layout->addWidget(m_goneNotice);
    layout->addLayout(buttons);
    if (followed)
        followAppointment(context, *cancel);

    const auto edited = [this] {
        readFields();
        showSaveState();
    };
    connect(m_title, &QLineEdit::textChanged, this, edited);
    connect(m_location, &QLineEdit::textChanged, this, edited);
    connect(m_allDay, &QCheckBox::toggled, this, [this, edited] {
        switchAllDay();
        edited();
    });
    connect(m_start, &QDateTimeEdit::dateTimeChanged, this, [this, edited] {
        moveEndWithStart();
        edited();
    });
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, edited);
    for (QDateTimeEdit *field : {m_start, m_end})
        connect(field, &QDateTimeEdit::editingFinished, this, edited);
    connect(m_kind, &QComboBox::currentIndexChanged, this, edited);
    if (m_notes)
        connect(m_notes, &QPlainTextEdit::textChanged, this, edited);
    edited();
}

namespace {

// Whether the appointment is still there, read among the entries around the days it was on when the
// sheet opened; one that is no longer listed there went.
UI::RemovedRecords::Probe readAmongItsDays(QDateTime start, QDateTime end)
{
    return [start, end](Client &api, UI::RemovedRecords &removed, const UI::RecordRef &record) -> QCoro::Task<> {
        const QPointer<UI::RemovedRecords> source(&removed);
        const UI::RecordRef appointment = record;
        Operations::CalendarEvents::Input input;
        input.body.payload = {.from = KeldoraKit::CalendarMath::instantText(start.addDays(-1)),
                              .to = KeldoraKit::CalendarMath::instantText(end.addDays(1))};
        auto reading = api.calendarEvents(std::move(input));
        const auto output = co_await std::move(reading);
        const auto &events = output.ok().body.json().result.events;
        const bool listed =
            std::any_of(events.cbegin(), events.cend(), [&](const auto &event) { return event.id == appointment.id; });
        if (!listed && source)
            source->remove({appointment});
    };
}

} // namespace

void AppointmentEditor::followAppointment(UI::ScreenContext &context, QPushButton &cancel)
{
    UI::keepThroughRemoval(cancel);
    m_shown = std::make_unique<UI::ShownRecord>(
        context, *this, UI::RecordRef{QStringLiteral("appointments"), *m_draft.existingId}, [this] {
            UI::sayGone(*m_goneNotice, m_shown->record());
            showSaveState();
            UI::withdraw(*this);
        });
    m_shown->readBy(readAmongItsDays(m_draft.start, m_draft.end));
}

void AppointmentEditor::readFields()
{
    m_draft.title = m_title->text();
    m_draft.location = m_location->text();
    m_draft.allDay = m_allDay->isChecked();
    // An all-day appointment's ends stand for their days; a timed one takes no clock time that the
    // program's clock skips. Neither takes a typed text that names no day.
    const auto read = [this](const UI::ClockField &clock, const QDateTimeEdit &field) {
        return m_draft.allDay && UI::typedTextRefusal(field).isEmpty() ? std::optional(field.date().startOfDay())
                                                                       : clock.picked();
    };
    const std::optional<QDateTime> start = read(m_startClock, *m_start);
    const std::optional<QDateTime> end = read(m_endClock, *m_end);
    m_draft.start = start.value_or(m_draft.start);
    m_draft.end = end.value_or(m_draft.end);
    m_clockRefused = !start || !end;
    const bool endsBefore = !m_clockRefused && !m_draft.endsAfterStart();
    m_clockRefusal->say(!start           ? m_startClock.refusal()
                            : !end       ? m_endClock.refusal()
                            : endsBefore ? endsBeforeText
                                         : QString());
    m_draft.kind = m_kind->currentData().toString();
    if (m_notes)
        m_draft.notes = m_notes->toPlainText();
}

// A start moved takes the end along: the appointment keeps its length, an all-day one its days.
void AppointmentEditor::moveEndWithStart()
{
    const QDateTime start = m_draft.start;
    const QDateTime end = m_draft.end;
    readFields();
    if (m_draft.start == start || !start.isValid() || !end.isValid())
        return;
    if (m_draft.allDay)
        m_endClock.show(QDateTime(m_draft.start.date().addDays(start.date().daysTo(end.date())), QTime(0, 0)));
    else
        m_endClock.show(m_draft.start.addMSecs(start.msecsTo(end)));
}

// Switched on, the days stay and the clock times as shown are kept aside; switched off, they come back
// on the days the fields show.
void AppointmentEditor::switchAllDay()
{
    if (m_allDay->isChecked()) {
        m_startTime = shownTime(m_draft.start);
        m_endTime = shownTime(m_draft.end);
        showDateParts();
        return;
    }
    showDateParts();
    const QDate first = m_start->date();
    const QDate last = m_end->date();
    m_startClock.show(KeldoraKit::CalendarMath::onDay(first, m_startTime));
    m_endClock.show(KeldoraKit::CalendarMath::onDay(last, m_endTime));
}

void AppointmentEditor::showDateParts()
{
    // Only what the pickers offer changes; the times themselves stay as they are.
    const QString format = m_allDay->isChecked() ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm");
    m_start->setDisplayFormat(format);
    m_end->setDisplayFormat(format);
}

bool AppointmentEditor::busy() const
{
    return UI::Trigger(m_save).runsNow() || UI::Trigger(m_delete).runsNow();
}

void AppointmentEditor::showSaveState()
{
    if (m_save)
        m_save->setEnabled(m_draft.isValid() && !m_clockRefused && !(m_shown && m_shown->isGone()) && !busy());
}

void AppointmentEditor::save()
{
    readFields();
    if (!m_context || !m_draft.isValid() || m_clockRefused || busy() || UI::Trigger(m_save).running()
        || UI::alertRefusedTypedDate(*this))
        return;
    auto claim = std::make_unique<UI::RunningWrite>(m_save);
    run(std::move(claim), saveAppointment(m_context->api(), m_draft));
}

void AppointmentEditor::remove()
{
    if (!m_context || !m_draft.existingId || busy() || UI::Trigger(m_delete).running())
        return;
    auto claim = std::make_unique<UI::RunningWrite>(m_delete);
    run(std::move(claim), deleteAppointment(m_context->api(), *m_draft.existingId));
}

QCoro::Task<> AppointmentEditor::run(std::unique_ptr<UI::RunningWrite> claim, QCoro::Task<> call)
{
    // The call is not tied to the sheet: closed meanwhile, a success still makes the screens reload.
    const QPointer<AppointmentEditor> self(this);
    const QPointer<UI::ScreenContext> context = m_context;
    showSaveState();
    std::exception_ptr failure;
    {
        // What the call changed is announced before the editor closes.
        const UI::ScreenContext::ChangeHold hold(context);
        try {
            co_await std::move(call);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure) {
        claim.reset();
        if (self) {
            self->accept();
            self->showSaveState();
        }
        co_return;
    }
    if (!self)
        co_return;
    // The failure is shown under the claim: once the user closed it, the next press is a retry.
    UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
    claim.reset();
    if (self)
        self->showSaveState();
}

} // namespace Keldora
