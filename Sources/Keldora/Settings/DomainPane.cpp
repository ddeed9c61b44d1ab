#include "DomainPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/ValueParts.h"
#include "UI/Perform.h"

#include "KeldoraKit/Config.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Domain.h"
#include "KeldoraAPI/Operations/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

DomainPane::DomainPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    m_loader = fillWithSettings(*this, model,
                                [this](SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts) {
                                    addContent(form);
                                    parts.onValue([this](const Components::Schemas::Settings &settings) {
                                        // What was typed belongs to its workspace; until then the field shows the stored domain.
                                        if (settings.workspace.slug != m_workspace) {
                                            m_workspace = settings.workspace.slug;
                                            m_domain.reset();
                                            m_save->setEnabled(false);
                                        }
                                        const QString stored = settings.workspace.customDomain.value_or(QString());
                                        if (!m_domain && m_field->text() != stored)
                                            m_field->setText(stored);
                                    });
                                });
    model.onChangeOf({"domain"}, this, [this] { loadStatus(++m_generation); });
    loadStatus(++m_generation);
}

QLineEdit *DomainPane::domainField() const
{
    return m_field;
}

QPushButton *DomainPane::saveButton() const
{
    return m_save;
}

QLabel *DomainPane::statusLabel() const
{
    return m_statusLabel;
}

QLabel *DomainPane::dnsLabel() const
{
    return m_dnsLabel;
}

QPushButton *DomainPane::provisionButton() const
{
    return m_provision;
}

QString DomainPane::cnameHost()
{
    const QString host = KeldoraKit::Config::server().host(QUrl::FullyEncoded);
    return host.isEmpty() ? KeldoraKit::Config::defaultServer().host(QUrl::FullyEncoded) : host;
}

QString DomainPane::statusLabel(const std::optional<QString> &status)
{
    if (status == u"none")
        return QStringLiteral("Keine Domain");
    if (status == u"pending")
        return QStringLiteral("Wartet auf DNS");
    if (status == u"active")
        return QStringLiteral("Aktiv ✓");
    if (status == u"unconfigured")
        return QStringLiteral("Automatik nicht eingerichtet");
    return QStringLiteral("…");
}

void DomainPane::addContent(SettingsForm &form)
{
    QVBoxLayout *domain = form.addSection(
        {}, QStringLiteral("Leer lassen und speichern entfernt die Domain. DNS: CNAME auf %1.").arg(cnameHost()));
    m_field = new QLineEdit(&form);
    m_field->setPlaceholderText(QStringLiteral("kunden.dein-studio.de"));
    m_field->setMinimumWidth(textFieldWidth);
    domain->addWidget(labelledRow(QStringLiteral("Domain"), m_field, &form));
    m_save = new QPushButton(QStringLiteral("Speichern"), &form);
    m_save->setEnabled(false);
    domain->addWidget(m_save, 0, Qt::AlignLeft);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_domain = text;
        m_save->setEnabled(true);
    });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_domain)
            return;
        const QString sent = *m_domain;
        SessionContext &model = m_model;
        UI::perform(model, m_save.data(), [&model, sent]() -> QCoro::Task<> {
            Operations::DomainSet::Input input;
            input.body.payload.domain = sent;
            auto setting = model.api().domainSet(std::move(input));
            const auto output = co_await std::move(setting);
            requireAccepted(output.ok().body.json().result);
        });
    });

    QVBoxLayout *status = form.addSection(QStringLiteral("Status"));
    m_statusLabel = new QLabel(&form);
    m_statusLabel->setTextFormat(Qt::PlainText);
    status->addWidget(labelledRow(QStringLiteral("Status"), m_statusLabel, &form));
    m_dnsLabel = new QLabel(&form);
    m_dnsRow = labelledRow(QStringLiteral("DNS zeigt auf keldora"), m_dnsLabel, &form);
    status->addWidget(m_dnsRow);
    m_provision = new QPushButton(QStringLiteral("Jetzt einrichten"), &form);
    status->addWidget(m_provision, 0, Qt::AlignLeft);
    connect(m_provision, &QPushButton::clicked, this, [this] {
        SessionContext &model = m_model;
        UI::perform(model, m_provision.data(), [&model]() -> QCoro::Task<> {
            auto provisioning = model.api().domainProvision(Operations::DomainProvision::Input::Body{});
            const auto output = co_await std::move(provisioning);
            requireAccepted(output.ok().body.json().result);
        });
    });
    showStatus();
}

QCoro::Task<> DomainPane::loadStatus(quint64 generation)
{
    const QPointer<DomainPane> self(this);
    std::optional<QString> status;
    std::optional<bool> dnsOk;
    try {
        auto loading = m_model.api().domainStatus(Operations::DomainStatus::Input::Body{});
        const auto output = co_await std::move(loading);
        const auto &result = output.ok().body.json().result;
        status = KeldoraAPI::rawValue(result.status);
        dnsOk = result.dnsOk;
    } catch (...) {
        // A failed load shows "…" until the next one.
    }
    if (!self || generation != m_generation)
        co_return;
    m_status = status;
    m_dnsOk = dnsOk;
    showStatus();
}

void DomainPane::showStatus()
{
    if (!m_statusLabel)
        return;
    m_statusLabel->setText(statusLabel(m_status));
    const bool pending = m_status == u"pending";
    m_dnsRow->setVisible(pending);
    m_provision->setVisible(pending);
    m_dnsLabel->setText(m_dnsOk == true ? QStringLiteral("Ja") : QStringLiteral("Noch nicht"));
}

} // namespace Keldora
