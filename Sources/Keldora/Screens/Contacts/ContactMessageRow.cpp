#include "ContactMessageRow.h"

#include "UI/AppSymbol.h"
#include "UI/ElidedLabel.h"
#include "UI/Format.h"
#include "UI/MailView.h"
#include "UI/OpenMessages.h"
#include "UI/ScreenContext.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Mail/MailHTML.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

QString ContactMessageRow::subjectText(const QString &subject)
{
    return subject.isEmpty() ? QStringLiteral("(ohne Betreff)") : subject;
}

QString ContactMessageRow::dateLine(bool incoming, const QDateTime &when)
{
    return (incoming ? QStringLiteral("Eingegangen") : QStringLiteral("Gesendet")) + QStringLiteral(" · ")
        + UI::Format::dateTime(when);
}

std::optional<QString> ContactMessageRow::trackingLine(bool incoming, qint64 openCount)
{
    if (incoming)
        return std::nullopt;
    return openCount >= 1 ? QStringLiteral("%1× geöffnet").arg(openCount)
                          : QStringLiteral("vom Empfänger noch nicht geöffnet");
}

ContactMessageRow::ContactMessageRow(UI::ScreenContext &context, UI::OpenMessages &kept, Message message,
                                     QWidget *parent)
    : QFrame(parent)
    , m_context(&context)
    , m_kept(kept)
    , m_message(std::move(message))
{
    setFrameShape(QFrame::StyledPanel);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(8);

    m_header = new QWidget(this);
    m_header->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QColor directionColor = m_message.incoming ? QColor(0x34, 0xA8, 0x53) : UI::secondaryTint(*this);
    auto *direction = new UI::AppSymbol(
        m_message.incoming ? QStringLiteral("arrow.down.left") : QStringLiteral("arrow.up.right"), 13, m_header);
    QPalette tinted = direction->palette();
    tinted.setColor(QPalette::WindowText, directionColor);
    direction->setPalette(tinted);
    direction->setToolTip(m_message.incoming ? QStringLiteral("Eingegangen") : QStringLiteral("Gesendet"));
    row->addWidget(direction);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_subject = new UI::ElidedLabel(QString(), m_header);
    m_subject->setObjectName(QStringLiteral("subject"));
    QFont medium = m_subject->font();
    medium.setWeight(QFont::Medium);
    m_subject->setFont(medium);
    texts->addWidget(m_subject);
    m_date = UI::captionLabel(QString(), m_header);
    texts->addWidget(m_date);
    row->addLayout(texts, 1);
    m_status = new UI::StatusChip(m_message.status, UI::secondaryTint(*this), false, m_header);
    m_status->setToolTip(QStringLiteral("Versandstatus"));
    row->addWidget(m_status);
    m_chevron = new QToolButton(m_header);
    m_chevron->setAutoRaise(true);
    connect(m_chevron, &QToolButton::clicked, this, [this] { setOpen(!isOpen()); });
    row->addWidget(m_chevron);
    m_layout->addWidget(m_header);
    showHeader();
    setOpen(isOpen());
}

void ContactMessageRow::showValue(const Message &message)
{
    m_message = message;
    showHeader();
    if (m_tracking) {
        if (const std::optional<QString> tracking = trackingLine(m_message.incoming, m_message.openCount))
            m_tracking->setText(*tracking);
    }
}

void ContactMessageRow::showHeader()
{
    m_subject->setFullText(subjectText(m_message.subject));
    m_date->setText(dateLine(m_message.incoming, m_message.sentAt));
    m_status->setText(m_message.status);
}

bool ContactMessageRow::isOpen() const
{
    return m_kept.isOpen(m_message.id);
}

std::optional<QString> ContactMessageRow::html() const
{
    return m_kept.body(m_message.id);
}

void ContactMessageRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_header->geometry().contains(event->position().toPoint()))
        setOpen(!isOpen());
    QFrame::mouseReleaseEvent(event);
}

void ContactMessageRow::setOpen(bool open)
{
    m_kept.setOpen(m_message.id, open);
    m_chevron->setIcon(UI::AppSymbol::icon(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 11,
                                           {QPalette::PlaceholderText, this}));
    m_chevron->setToolTip(open ? QStringLiteral("Zuklappen") : QStringLiteral("Aufklappen"));
    if (!open && m_loading) {
        // Abandoned: the body stays unloaded, so the next opening asks again.
        ++m_loadRun;
        m_loading = false;
    }
    if (open && !html() && !m_loading)
        loadBody();
    showBody();
}

QCoro::Task<> ContactMessageRow::loadBody()
{
    if (!m_context)
        co_return;
    const QPointer<ContactMessageRow> self(this);
    const quint64 run = ++m_loadRun;
    m_loading = true;
    m_error.reset();
    std::optional<QString> html;
    std::exception_ptr failure;
    try {
        Operations::MessagesGet::Input input;
        input.body.payload = {.id = m_message.id};
        auto reading = m_context->api().messagesGet(std::move(input));
        const auto output = co_await std::move(reading);
        const auto &result = output.ok().body.json().result;
        html = result.bodyHtml ? *result.bodyHtml : KeldoraKit::MailHTML::fromText(result.body);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || run != m_loadRun)
        co_return;
    m_loading = false;
    if (html)
        m_kept.keepBody(m_message.id, *html);
    else
        m_error = KeldoraKit::errorMessage(failure);
    showBody();
    Q_EMIT bodyChanged();
}

void ContactMessageRow::showBody()
{
    if (m_area) {
        m_layout->removeWidget(m_area);
        m_area->deleteLater();
        m_area = nullptr;
        m_tracking = nullptr;
    }
    if (!isOpen())
        return;
    m_area = new QWidget(this);
    auto *lines = new QVBoxLayout(m_area);
    lines->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<QString> body = html()) {
        auto *view = new UI::MailView(&KeldoraKit::MailHTML::document, m_area);
        view->setFixedHeight(280);
        view->setMailHtml(*body);
        lines->addWidget(view);
    } else if (m_error) {
        QLabel *failed = UI::plainLabel(*m_error, m_area);
        failed->setObjectName(QStringLiteral("bodyError"));
        failed->setWordWrap(true);
        failed->setForegroundRole(QPalette::PlaceholderText);
        lines->addWidget(failed);
    } else {
        auto *progress = new QProgressBar(m_area);
        progress->setRange(0, 0);
        progress->setMaximumWidth(160);
        lines->addWidget(progress, 0, Qt::AlignHCenter);
    }
    if (const std::optional<QString> tracking = trackingLine(m_message.incoming, m_message.openCount)) {
        m_tracking = UI::captionLabel(*tracking, m_area);
        lines->addWidget(m_tracking);
    }
    m_layout->addWidget(m_area);
}

} // namespace Keldora
