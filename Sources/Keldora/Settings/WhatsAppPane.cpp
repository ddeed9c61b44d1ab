#include "WhatsAppPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/ServiceParts.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "Settings/WebhookRow.h"
#include "Settings/WhatsAppConnectionView.h"
#include "Settings/WhatsAppPill.h"
#include "Settings/WhatsAppSession.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"
#include "UI/ValueParts.h"
#include "UI/Color.h"

#include "KeldoraAPI/Schemas/Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Settings = Components::Schemas::Settings;
using Gateway = Settings::WhatsappPayload;

QWidget *header(UI::RemoteIconCache *icons, bool enabled, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    QLabel *title = nullptr;
    line->addWidget(providerLabel(icons, QStringLiteral("WhatsApp Business"),
                                  QStringLiteral("/icons/integrations/whatsapp.svg"), row, &title));
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);
    UI::StatusChip *beta = whatsAppPill(QStringLiteral("Beta"), whatsAppGreen, row);
    beta->setToolTip(QStringLiteral("Die Anbindung ist noch in der Testphase (Beta)"));
    line->addWidget(beta);
    line->addWidget(enabled ? whatsAppPill(QStringLiteral("Aktiv"), whatsAppGreen, row)
                            : whatsAppPill(QStringLiteral("Inaktiv"), UI::secondaryTint(*row), row));
    line->addStretch(1);
    return row;
}

QString description(const std::optional<bool> &platformWaha)
{
    return platformWaha == true
        ? QStringLiteral(
            "Verbinde deine WhatsApp-Nummer per QR-Code — Anfragen landen automatisch im WhatsApp-Postfach, Antworten "
            "gehen von dort zurück. Deine Handy-App bleibt nutzbar.")
        : QStringLiteral("Kundenanfragen per WhatsApp landen im CRM. Antworten aus dem WhatsApp-Postfach gehen "
                         "denselben Weg zurück.");
}

QString setupTitle(const std::optional<bool> &platformWaha)
{
    return platformWaha == true ? QStringLiteral("Erweiterte Einrichtung (optional) · WAHA (selbst gehostet)")
                                : QStringLiteral("Einrichtung · WAHA (selbst gehostet)");
}

QString saveTitle(const WhatsAppSession &session)
{
    if (session.saved)
        return QStringLiteral("Gespeichert");
    return session.isSaving() ? QStringLiteral("Speichern…") : QStringLiteral("Speichern");
}

// The self-hosted setup, built once: its fields write into the session, which keeps them over reloads,
// and what it shows of the stored gateway follows each value.
QWidget *setup(SessionContext &model, WhatsAppSession &session, UI::ValueParts<Settings> &parts, QWidget *parent)
{
    auto stored = std::make_shared<Gateway>();
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toggle = new QToolButton(box);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toggle, 0, Qt::AlignLeft);
    auto *content = new QWidget(box);
    auto *rows = new QFormLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *enabled = new QCheckBox(QStringLiteral("Integration aktiv"), content);
    enabled->setChecked(session.enabled);
    QObject::connect(enabled, &QCheckBox::toggled, &session, [&session](bool on) { session.enabled = on; });
    rows->addRow(QString(), enabled);
    const auto text = [&](const QString &label, QString WhatsAppSession::*member, const QString &placeholder,
                          bool secret) {
        auto *field = new QLineEdit(session.*member, content);
        field->setObjectName(label);
        field->setPlaceholderText(placeholder);
        if (secret)
            field->setEchoMode(QLineEdit::Password);
        QObject::connect(field, &QLineEdit::textEdited, &session,
                         [&session, member](const QString &typed) { session.*member = typed; });
        rows->addRow(label, field);
        return field;
    };
    text(QStringLiteral("WAHA-URL"), &WhatsAppSession::url, QStringLiteral("http://localhost:3000"), false);
    text(QStringLiteral("Session"), &WhatsAppSession::session, QStringLiteral("default"), false);
    QLineEdit *key = text(QStringLiteral("WAHA API-Key (X-Api-Key)"), &WhatsAppSession::key, {}, true);
    parts.onValue([stored, key](const Settings &settings) {
        *stored = settings.whatsapp;
        key->setPlaceholderText(stored->hasWahaApiKey ? QStringLiteral("•••••• (hinterlegt)")
                                                      : QStringLiteral("optional, je nach WAHA-Konfiguration"));
    });
    rows->addRow(parts.rebuilt(
        [](const Settings &settings) { return settings.whatsapp.inboundWebhookUrl; },
        [&model](const std::optional<QString> &link, QWidget *parent) { return new WebhookRow(model, link, parent); },
        content));
    QLabel *note = UI::captionLabel(
        QStringLiteral("Ausgang läuft automatisch direkt über WAHA (/api/sendText) — kein Zwischen-Tool nötig."),
        content);
    note->setWordWrap(true);
    rows->addRow(note);
    QLabel *error = UI::captionLabel({}, content);
    error->setWordWrap(true);
    UI::PageParts::tint(error, UI::Color::errorTint());
    rows->addRow(error);
    QHBoxLayout *saving = nullptr;
    QWidget *saveRow = lineOf(content, saving);
    QPushButton *save = UI::PageParts::button(QStringLiteral("Speichern"), {}, {}, saveRow, true);
    saving->addWidget(save);
    saving->addStretch(1);
    rows->addRow(saveRow);
    QObject::connect(save, &QPushButton::clicked, &session, [&session, stored] {
        const bool hasKey = stored->hasWahaApiKey;
        const std::optional<QString> outbound = stored->outboundWebhookUrl;
        session.save(hasKey, outbound);
    });
    layout->addWidget(content);

    const auto show = [&session, toggle, content, error, save, key, enabled] {
        toggle->setText(setupTitle(session.platformWaha));
        toggle->setArrowType(session.setupOpen ? Qt::DownArrow : Qt::RightArrow);
        toggle->setChecked(session.setupOpen);
        content->setVisible(session.setupOpen);
        error->setText(session.error.value_or(QString()));
        error->setVisible(session.error.has_value());
        save->setText(saveTitle(session));
        save->setEnabled(!session.isSaving());
        if (key->text() != session.key)
            key->setText(session.key);
        if (enabled->isChecked() != session.enabled)
            enabled->setChecked(session.enabled);
    };
    QObject::connect(toggle, &QToolButton::clicked, box, [&session, show] {
        session.setupOpen = !session.setupOpen;
        show();
    });
    QObject::connect(&session, &WhatsAppSession::changed, box, show);
    show();
    return box;
}

} // namespace

WhatsAppPane::WhatsAppPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_session(new WhatsAppSession(model, this))
{
    UI::RemoteIconCache *icons = &model.serverIcons();
    m_loader =
        fillWithSettings(*this, model, [this, &model, icons](SettingsForm &form, UI::ValueParts<Settings> &parts) {
            parts.onValue([this](const Settings &settings) {
                const Gateway &wa = settings.whatsapp;
                m_session->settingsLoaded(wa.enabled, wa.wahaUrl, wa.wahaSession);
                if (!m_checked) {
                    m_checked = true;
                    m_session->checkPlatform(wa.enabled);
                }
            });
            QVBoxLayout *top = form.addSection();
            top->addWidget(parts.rebuilt(
                [](const Settings &settings) { return settings.whatsapp.enabled; },
                [icons](bool enabled, QWidget *parent) { return header(icons, enabled, parent); }, &form));
            QLabel *about = UI::captionLabel(description(m_session->platformWaha), &form);
            about->setWordWrap(true);
            top->addWidget(about);

            QVBoxLayout *platform = form.addSection();
            auto *checking = new QProgressBar(&form);
            checking->setRange(0, 0);
            checking->setTextVisible(false);
            checking->setFixedSize(80, 6);
            QVBoxLayout *waiting = nullptr;
            QWidget *pendingCheck = UI::PageParts::column(&form, waiting, 6);
            waiting->addWidget(UI::PageParts::medium(QStringLiteral("Verbindung"), pendingCheck));
            waiting->addWidget(checking, 0, Qt::AlignHCenter);
            platform->addWidget(pendingCheck);
            auto *connection = new WhatsAppConnectionView(*m_session, &form);
            platform->addWidget(connection);
            QWidget *platformPanel = platform->parentWidget();

            form.addSection()->addWidget(setup(model, *m_session, parts, &form));

            const auto show = [this, about, pendingCheck, connection, platformPanel] {
                about->setText(description(m_session->platformWaha));
                pendingCheck->setVisible(!m_session->platformWaha.has_value());
                connection->setVisible(m_session->platformWaha == true);
                if (platformPanel)
                    platformPanel->setVisible(m_session->platformWaha != false);
            };
            connect(m_session, &WhatsAppSession::changed, &form, show);
            show();
        });
}

} // namespace Keldora
