#include "DatevPane.h"

#include "ApplicationModel/AppModel.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/Alerts.h"
#include "UI/Perform.h"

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

} // namespace

DatevPane::DatevPane(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    m_loader = fillWithSettings(*this, model, [this](const Components::Schemas::Settings &settings, QWidget *host) {
        return buildContent(settings, host);
    });
}

QWidget *DatevPane::buildContent(const Components::Schemas::Settings &settings, QWidget *parent)
{
    // Filled once per workspace: reloads keep what was typed, another workspace brings its own values.
    if (!m_form || settings.workspace.slug != m_workspace) {
        m_workspace = settings.workspace.slug;
        const auto &datev = settings.integrations.datev;
        m_form = DatevForm{datev.skr == Skr::_04 ? QStringLiteral("04") : QStringLiteral("03"), datev.beraterNr,
                           datev.mandantNr, QString::number(datev.sachkontenlaenge), datev.festschreibung};
    }
    DatevForm &form = *m_form;
    auto *view = new SettingsForm(parent);
    QVBoxLayout *fields = view->addSection();
    auto *skr = new QComboBox(view);
    skr->addItem(QStringLiteral("SKR 03"), QStringLiteral("03"));
    skr->addItem(QStringLiteral("SKR 04"), QStringLiteral("04"));
    skr->setCurrentIndex(skr->findData(form.skr));
    connect(skr, &QComboBox::activated, view, [&form, skr](int index) { form.skr = skr->itemData(index).toString(); });
    fields->addWidget(labelledRow(QStringLiteral("Kontenrahmen"), skr, view));
    fields->addWidget(labelledRow(QStringLiteral("Berater-Nr."), boundField(form.berater, QStringLiteral("Berater-Nr."), view), view));
    fields->addWidget(labelledRow(QStringLiteral("Mandanten-Nr."), boundField(form.mandant, QStringLiteral("Mandanten-Nr."), view), view));
    fields->addWidget(labelledRow(QStringLiteral("Sachkontenlänge"), boundField(form.laenge, QStringLiteral("Sachkontenlänge"), view), view));
    auto *fest = new QCheckBox(QStringLiteral("Festschreibung"), view);
    fest->setChecked(form.fest);
    connect(fest, &QCheckBox::toggled, view, [&form](bool on) { form.fest = on; });
    fields->addWidget(fest);
    auto *save = new QPushButton(QStringLiteral("Speichern"), view);
    m_save = save;
    connect(save, &QPushButton::clicked, this, &DatevPane::save);
    fields->addWidget(save, 0, Qt::AlignLeft);

    QVBoxLayout *exports = view->addSection(QStringLiteral("Export"));
    RangeExports::add(exports, m_model, m_range,
                      {{RangeExport::datevBatch, QStringLiteral("Buchungsstapel exportieren …")},
                       {RangeExport::accountingCsv, QStringLiteral("Belege für die Buchhaltung (CSV) …")}},
                      view);
    return view;
}

void DatevPane::save()
{
    if (!m_form)
        return;
    const std::optional<qint64> length = DataExports::ledgerLength(m_form->laenge);
    if (!length) {
        UI::Alerts::show(QStringLiteral("Nicht möglich"),
                         QStringLiteral("Die Sachkontenlänge muss eine ganze Zahl sein (4 bis 8 Stellen)."));
        return;
    }
    Operations::IntegrationsSaveDatev::Input input;
    auto &payload = input.body.payload;
    payload.skr = m_form->skr == u"04" ? SentSkr::_04 : SentSkr::_03;
    payload.beraterNr = m_form->berater;
    payload.mandantNr = m_form->mandant;
    payload.sachkontenlaenge = *length;
    payload.festschreibung = m_form->fest;
    AppModel &model = m_model;
    UI::perform(model, m_save.data(), [&model, input]() -> QCoro::Task<> {
        auto saving = model.api().integrationsSaveDatev(input);
        const auto output = co_await std::move(saving);
        requireAccepted(output.ok().body.json().result);
    });
}

} // namespace Keldora
