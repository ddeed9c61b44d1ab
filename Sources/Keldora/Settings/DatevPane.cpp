#include "DatevPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/Alerts.h"
#include "UI/Perform.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Integrations.h"
#include "KeldoraAPI/Operations/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Skr = Components::Schemas::Settings::IntegrationsPayload::DatevPayload::SkrPayload;
using SentSkr = Operations::IntegrationsSaveDatev::InputBody::JsonPayload::SkrPayload;

QLineEdit *boundField(QString &text, const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setAccessibleName(name);
    QObject::connect(field, &QLineEdit::textChanged, parent, [&text](const QString &typed) { text = typed; });
    return field;
}

DatevForm formOf(const Components::Schemas::Settings &settings)
{
    const auto &datev = settings.integrations.datev;
    return DatevForm{datev.skr == Skr::_04 ? QStringLiteral("04") : QStringLiteral("03"), datev.beraterNr,
                     datev.mandantNr, QString::number(datev.sachkontenlaenge), datev.festschreibung};
}

} // namespace

DatevPane::DatevPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    m_loader = fillWithSettings(*this, model,
                                [this](SettingsForm &view, UI::ValueParts<Components::Schemas::Settings> &parts) {
                                    buildContent(view, parts);
                                });
}

void DatevPane::buildContent(SettingsForm &view, UI::ValueParts<Components::Schemas::Settings> &parts)
{
    m_form = DatevForm{};
    DatevForm &form = *m_form;
    // The server leaves a batch unlocked whatever the switch says when a booking asks to be looked at.
    QVBoxLayout *fields = view.addSection(
        {},
        QStringLiteral("Ein Buchungsstapel mit Buchungen, deren Buchungstext „manuell prüfen“ oder „ohne erkannten "
                       "Steuergrund“ nennt, wird ohne Festschreibung exportiert, damit sie nach dem Import noch "
                       "korrigiert werden können."));
    auto *skr = new QComboBox(&view);
    skr->addItem(QStringLiteral("SKR 03"), QStringLiteral("03"));
    skr->addItem(QStringLiteral("SKR 04"), QStringLiteral("04"));
    connect(skr, &QComboBox::activated, &view, [&form, skr](int index) { form.skr = skr->itemData(index).toString(); });
    fields->addWidget(labelledRow(QStringLiteral("Kontenrahmen"), skr, &view));
    QLineEdit *berater = boundField(form.berater, QStringLiteral("Berater-Nr."), &view);
    fields->addWidget(labelledRow(QStringLiteral("Berater-Nr."), berater, &view));
    QLineEdit *mandant = boundField(form.mandant, QStringLiteral("Mandanten-Nr."), &view);
    fields->addWidget(labelledRow(QStringLiteral("Mandanten-Nr."), mandant, &view));
    QLineEdit *laenge = boundField(form.laenge, QStringLiteral("Sachkontenlänge"), &view);
    fields->addWidget(labelledRow(QStringLiteral("Sachkontenlänge"), laenge, &view));
    auto *fest = new QCheckBox(QStringLiteral("Festschreibung"), &view);
    connect(fest, &QCheckBox::toggled, &view, [&form](bool on) { form.fest = on; });
    fields->addWidget(fest);
    // Filled once per workspace: reloads keep what was typed, another workspace brings its own values.
    parts.onValue([this, &form, skr, berater, mandant, laenge, fest](const Components::Schemas::Settings &settings) {
        if (m_workspace && settings.workspace.slug == *m_workspace)
            return;
        m_workspace = settings.workspace.slug;
        form = formOf(settings);
        skr->setCurrentIndex(skr->findData(form.skr));
        berater->setText(form.berater);
        mandant->setText(form.mandant);
        laenge->setText(form.laenge);
        fest->setChecked(form.fest);
    });
    auto *save = new QPushButton(QStringLiteral("Speichern"), &view);
    m_save = save;
    connect(save, &QPushButton::clicked, this, &DatevPane::save);
    fields->addWidget(save, 0, Qt::AlignLeft);

    QVBoxLayout *exports = view.addSection(QStringLiteral("Export"));
    RangeExports::add(exports, m_model, m_range,
                      {{RangeExport::datevBatch, QStringLiteral("Buchungsstapel exportieren …")},
                       {RangeExport::accountingCsv, QStringLiteral("Belege für die Buchhaltung (CSV) …")}},
                      &view);
}

void DatevPane::save()
{
    if (!m_form)
        return;
    const std::optional<qint64> length = DataExports::ledgerLength(m_form->laenge);
    if (!length) {
        UI::Alerts::refuse(QStringLiteral("Die Sachkontenlänge muss eine ganze Zahl sein (4 bis 8 Stellen)."));
        return;
    }
    Operations::IntegrationsSaveDatev::Input input;
    auto &payload = input.body.payload;
    payload.skr = m_form->skr == u"04" ? SentSkr::_04 : SentSkr::_03;
    payload.beraterNr = m_form->berater;
    payload.mandantNr = m_form->mandant;
    payload.sachkontenlaenge = *length;
    payload.festschreibung = m_form->fest;
    SessionContext &model = m_model;
    UI::perform(model, m_save.data(), [&model, input]() -> QCoro::Task<> {
        auto saving = model.api().integrationsSaveDatev(input);
        const auto output = co_await std::move(saving);
        requireAccepted(output.ok().body.json().result);
    });
}

} // namespace Keldora
