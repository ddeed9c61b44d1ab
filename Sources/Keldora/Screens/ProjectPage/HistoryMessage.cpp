#include "HistoryMessage.h"

#include "Screens/Contacts/ContactMessageRow.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "UI/PageParts.h"
#include "UI/AppSymbol.h"
#include "UI/MailView.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraKit/Mail/MailHTML.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QString directionSymbol(const HistoryMessage::Message &message)
{
    if (message.whatsapp)
        return QStringLiteral("message");
    return message.incoming ? QStringLiteral("arrow.down.left") : QStringLiteral("arrow.up.right");
}

QString directionTip(const HistoryMessage::Message &message)
{
    if (message.whatsapp)
        return QStringLiteral("WhatsApp");
    return message.incoming ? QStringLiteral("Eingegangen") : QStringLiteral("Gesendet");
}

} // namespace

HistoryMessage::HistoryMessage(ProjectPageActions &actions, Message message, QWidget *parent)
    : Panel(12, Style::outlined, parent)
    , m_actions(actions)
    , m_message(std::move(message))
    , m_chevron(new QToolButton(this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("historyMessage"));
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(8);
    auto *header = new QWidget(this);
    m_header = header;
    header->setCursor(Qt::PointingHandCursor);
    header->installEventFilter(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *direction = new UI::AppSymbol(directionSymbol(m_message), 13, header);
    UI::PageParts::tint(direction, m_message.incoming ? QColor(0x30, 0xA4, 0x6C) : UI::secondaryTint(*this));
    direction->setToolTip(directionTip(m_message));
    row->addWidget(direction);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *subject = UI::PageParts::medium(ContactMessageRow::subjectText(m_message.subject), header);
    subject->setWordWrap(false);
    subject->setToolTip(UI::plainToolTip(m_message.subject));
    texts->addWidget(subject);
    texts->addWidget(UI::PageParts::caption(ContactMessageRow::dateLine(m_message.incoming, m_message.when), header));
    row->addLayout(texts, 1);
    auto *chip = new UI::StatusChip(m_message.status, UI::secondaryTint(*this), false, header);
    chip->setToolTip(QStringLiteral("Versandstatus"));
    row->addWidget(chip);
    m_chevron->setAutoRaise(true);
    row->addWidget(m_chevron);
    m_layout->addWidget(header);
    connect(m_chevron, &QToolButton::clicked, this, [this] { setOpen(!isOpen()); });
    showBody();
}

bool HistoryMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && m_header->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        setOpen(!isOpen());
        return true;
    }
    return Panel::eventFilter(watched, event);
}

bool HistoryMessage::isOpen() const
{
    return m_actions.state().messages.isOpen(m_message.id);
}

void HistoryMessage::setOpen(bool open)
{
    m_actions.state().messages.setOpen(m_message.id, open);
    showBody();
}

void HistoryMessage::showBody()
{
    const bool open = isOpen();
    m_chevron->setIcon(UI::AppSymbol::icon(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 11,
                                           {QPalette::PlaceholderText, this}));
    m_chevron->setToolTip(open ? QStringLiteral("Zuklappen") : QStringLiteral("Aufklappen"));
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->deleteLater();
        m_body = nullptr;
    }
    if (!open)
        return;
    m_body = new QWidget(this);
    auto *lines = new QVBoxLayout(m_body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    const bool remote = m_actions.state().messages.remoteImagesAllowed(m_message.id);
    if (!remote && KeldoraKit::MailHTML::hasRemoteImages(m_message.html)) {
        auto *blocked = new QWidget(m_body);
        blocked->setObjectName(QStringLiteral("blockedImages"));
        auto *row = new QHBoxLayout(blocked);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new UI::AppSymbol(QStringLiteral("eye.slash"), 10, blocked));
        row->addWidget(UI::PageParts::caption(
            QStringLiteral("Externe Bilder wurden zum Schutz vor Tracking blockiert."), blocked));
        QPushButton *load = UI::PageParts::linkButton(QStringLiteral("Laden"),
                                                      QStringLiteral("Externe Bilder dieser E-Mail laden"), blocked);
        connect(load, &QPushButton::clicked, this, [this] {
            m_actions.state().messages.allowRemoteImages(m_message.id);
            showBody();
        });
        row->addWidget(load);
        row->addStretch(1);
        lines->addWidget(blocked);
    }
    auto *view = new UI::MailView(&KeldoraKit::MailHTML::document, m_body);
    view->setFixedHeight(260);
    view->setAllowRemoteImages(remote);
    view->setMailHtml(m_message.html);
    lines->addWidget(view);
    if (!m_message.attachments.isEmpty()) {
        auto *files = new QHBoxLayout;
        for (const auto &[id, name] : m_message.attachments) {
            QPushButton *save =
                UI::PageParts::button(name, QStringLiteral("paperclip"), QStringLiteral("Herunterladen"), m_body);
            connect(save, &QPushButton::clicked, this, [this, id, name] { m_actions.saveAttachment(id, name); });
            files->addWidget(save);
        }
        files->addStretch(1);
        lines->addLayout(files);
    }
    if (!m_message.whatsapp) {
        if (const std::optional<QString> opened =
                ContactMessageRow::trackingLine(m_message.incoming, m_message.openCount))
            lines->addWidget(UI::PageParts::caption(*opened, m_body));
    }
    m_layout->addWidget(m_body);
}

} // namespace Keldora
