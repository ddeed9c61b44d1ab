#include "CaldavSection.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/CalendarRules.h"
#include "Settings/ServiceParts.h"
#include "Settings/SettingsActions.h"
#include "UI/Alerts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Caldav.h"
#include "KeldoraKit/FailureText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

namespace Keldora {

namespace {

QCoro::Task<> testConnection(QPointer<SessionContext> model, std::shared_ptr<CaldavForm> form)
{
    if (!model)
        co_return;
    Operations::CaldavTest::OutputOk::Body::JsonPayload::ResultPayload result;
    try {
        Operations::CaldavTest::Input input;
        input.body.payload = {form->server, form->user, form->password};
        auto testing = model->api().caldavTest(std::move(input));
        const auto output = co_await std::move(testing);
        result = output.ok().body.json().result;
    } catch (...) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
        co_return;
    }
    form->calendars.clear();
    for (const auto &calendar : result.calendars.value_or(decltype(result.calendars)::value_type{}))
        form->calendars.append({calendar.name, calendar.url});
    if (form->showCalendars)
        form->showCalendars();
    showResult(result.ok, CaldavForm::testDetail(result.ok, result.error, form->calendars.size()),
               QStringLiteral("Verbindung ok"));
}

} // namespace

CaldavSection::CaldavSection(SessionContext &model, std::shared_ptr<CaldavForm> form, bool hasAccount, bool hasPassword,
                             QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_form(std::move(form))
    , m_server(new QLineEdit(m_form->server, this))
    , m_user(new QLineEdit(m_form->user, this))
    , m_password(new QLineEdit(m_form->password, this))
    , m_calendar(new QStackedWidget(this))
    , m_calendarField(new QLineEdit(m_form->calendar, m_calendar))
    , m_calendarPicker(new QComboBox(m_calendar))
    , m_enabled(new QCheckBox(QStringLiteral("Aktiv"), this))
    , m_test(new QPushButton(QStringLiteral("Verbindung testen"), this))
    , m_save(new QPushButton(QStringLiteral("Speichern"), this))
{
    auto *rows = new QFormLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    m_server->setPlaceholderText(QStringLiteral("https://caldav.icloud.com"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(hasPassword ? QStringLiteral("•••••• (unverändert)")
                                               : QStringLiteral("App-spezifisches Kennwort"));
    m_calendar->addWidget(m_calendarField);
    m_calendar->addWidget(m_calendarPicker);
    m_enabled->setChecked(m_form->enabled);
    rows->addRow(QStringLiteral("Server"), m_server);
    rows->addRow(QStringLiteral("Benutzer"), m_user);
    rows->addRow(QStringLiteral("Kennwort"), m_password);
    rows->addRow(QStringLiteral("Kalender"), m_calendar);
    rows->addRow(QString(), m_enabled);

    auto *buttons = new QWidget(this);
    auto *line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(m_test);
    line->addWidget(m_save);
    if (hasAccount) {
        auto *sync = new QPushButton(QStringLiteral("Jetzt abgleichen"), buttons);
        connect(sync, &QPushButton::clicked, this, [this, sync] {
            performAccepted(m_model, sync,
                            [](Client &api) { return api.caldavSyncNow(Operations::CaldavSyncNow::Input{}); });
        });
        line->addWidget(sync);
    }
    line->addStretch(1);
    rows->addRow(buttons);

    const auto edits = [this](QLineEdit *field, QString CaldavForm::*member) {
        connect(field, &QLineEdit::textChanged, this, [this, member](const QString &text) {
            m_form.get()->*member = text;
            showButtons();
        });
    };
    edits(m_server, &CaldavForm::server);
    edits(m_user, &CaldavForm::user);
    edits(m_password, &CaldavForm::password);
    edits(m_calendarField, &CaldavForm::calendar);
    connect(m_calendarPicker, &QComboBox::activated, this, [this] {
        m_form->calendar = m_calendarPicker->currentData().toString();
        m_calendarField->setText(m_form->calendar);
    });
    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) { m_form->enabled = on; });
    connect(m_test, &QPushButton::clicked, this, &CaldavSection::test);
    connect(m_save, &QPushButton::clicked, this, &CaldavSection::save);
    m_form->showCalendars = [section = QPointer<CaldavSection>(this)] {
        if (section)
            section->showCalendars();
    };
    showCalendars();
    showButtons();
}

void CaldavSection::test()
{
    testConnection(&m_model, m_form);
}

void CaldavSection::save()
{
    performAccepted(m_model, m_save, [body = m_form->body()](Client &api) {
        Operations::CaldavSave::Input input;
        input.body.payload = body;
        return api.caldavSave(std::move(input));
    });
}

void CaldavSection::showCalendars()
{
    m_calendarPicker->clear();
    for (const OfferedCalendar &calendar : std::as_const(m_form->calendars))
        m_calendarPicker->addItem(calendar.name, calendar.url);
    m_calendarPicker->setCurrentIndex(m_calendarPicker->findData(m_form->calendar));
    m_calendar->setCurrentWidget(m_form->calendars.isEmpty() ? static_cast<QWidget *>(m_calendarField)
                                                             : m_calendarPicker);
    if (auto *rows = qobject_cast<QFormLayout *>(layout()); rows && rows->labelForField(m_calendar)) {
        if (auto *label = qobject_cast<QLabel *>(rows->labelForField(m_calendar)))
            label->setText(m_form->calendars.isEmpty() ? QStringLiteral("Kalender-URL") : QStringLiteral("Kalender"));
    }
}

void CaldavSection::showButtons()
{
    m_test->setEnabled(m_form->canTest());
    m_save->setEnabled(m_form->canSave());
}

} // namespace Keldora
