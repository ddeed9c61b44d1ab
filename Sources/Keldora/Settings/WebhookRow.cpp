#include "WebhookRow.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/ServiceParts.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsActions.h"
#include "UI/Clipboard.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Whatsapp.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

WebhookRow::WebhookRow(SessionContext &model, const std::optional<QString> &link, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_link(UI::PageParts::selectableText(link.value_or(QStringLiteral("—")), this))
    , m_copy(UI::PageParts::button(QStringLiteral("Kopieren"), {},
                                   QStringLiteral("Webhook-URL in die Zwischenablage kopieren"), this))
    , m_renew(UI::PageParts::symbolButton(
          QStringLiteral("arrow.triangle.2.circlepath"),
          QStringLiteral("Neuen geheimen Link erzeugen – der bisherige funktioniert danach nicht mehr"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(UI::captionLabel(QStringLiteral("Diese Webhook-URL in WAHA eintragen (Event „message“)"), this));
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(font().pointSizeF() * 0.85);
    m_link->setFont(mono);
    m_link->setWordWrap(true);
    auto *box = new UI::PageParts::Panel(6, UI::PageParts::Panel::Style::outlined, this);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(8, 6, 8, 6);
    m_link->setParent(box);
    boxLayout->addWidget(m_link);
    line->addWidget(box, 1, Qt::AlignTop);
    m_copy->setEnabled(link.has_value());
    if (link)
        connect(m_copy, &QPushButton::clicked, this, [this, text = *link] { UI::copyWithNotice(m_copy, text, 1600); });
    line->addWidget(m_copy, 0, Qt::AlignTop);
    m_renew->setAccessibleName(QStringLiteral("Webhook-Link neu erzeugen"));
    connect(m_renew, &QToolButton::clicked, this, &WebhookRow::regenerate);
    line->addWidget(m_renew, 0, Qt::AlignTop);
    layout->addLayout(line);
}

void WebhookRow::regenerate()
{
    // A reload while the question waits builds the pane's rows anew, this one with them.
    SessionContext &model = m_model;
    if (!PaneQuestions(model).confirmDestructive(QStringLiteral("Neuen Link erzeugen?"),
                                                 QStringLiteral("Der bisherige Link funktioniert danach nicht mehr."),
                                                 QStringLiteral("Erzeugen")))
        return;
    performAccepted(model, QStringLiteral("whatsapp.regenerateToken"), [](Client &api) {
        return api.whatsappRegenerateToken(Operations::WhatsappRegenerateToken::Input{});
    });
}

} // namespace Keldora
