#include "ContactMessageRow.h"

#include "UI/AppSymbol.h"
#include "UI/Format.h"
#include "UI/MailView.h"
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

ContactMessageRow::ContactMessageRow(UI::ScreenContext &context, Message message, QWidget *parent)
    : QFrame(parent)
    , m_context(&context)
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
    auto *subject = new QLabel(subjectText(m_message.subject), m_header);
    subject->setObjectName(QStringLiteral("subject"));
    subject->setTextFormat(Qt::PlainText);
    QFont medium = subject->font();
    medium.setWeight(QFont::Medium);
    subject->setFont(medium);
    subject->setToolTip(UI::plainToolTip(m_message.subject));
    texts->addWidget(subject);
    texts->addWidget(UI::captionLabel(dateLine(m_message.incoming, m_message.sentAt), m_header));
    row->addLayout(texts, 1);
    auto *chip = new UI::StatusChip(m_message.status, UI::secondaryTint(*this), false, m_header);
    chip->setToolTip(QStringLiteral("Versandstatus"));
    row->addWidget(chip);
    m_chevron = new QToolButton(m_header);
    m_chevron->setAutoRaise(true);
    connect(m_chevron, &QToolButton::clicked, this, [this] { setOpen(!m_open); });
    row->addWidget(m_chevron);
    m_layout->addWidget(m_header);
    setOpen(false);
}

void ContactMessageRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_header->geometry().contains(event->position().toPoint()))
        setOpen(!m_open);
    QFrame::mouseReleaseEvent(event);
}

void ContactMessageRow::setOpen(bool open)
{
    m_open = open;
    m_chevron->setIcon(UI::AppSymbol::icon(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 11,
                                           UI::secondaryTint(*this)));
    m_chevron->setToolTip(open ? QStringLiteral("Zuklappen") : QStringLiteral("Aufklappen"));
    if (!open && m_loading) {
        // Abandoned: the body stays unloaded, so the next opening asks again.
        ++m_loadRun;
        m_loading = false;
    }
    if (open && !m_html && !m_loading)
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
        m_html = std::move(html);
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
    }
    if (!m_open)
        return;
    m_area = new QWidget(this);
    auto *lines = new QVBoxLayout(m_area);
    lines->setContentsMargins(0, 0, 0, 0);
    if (m_html) {
        auto *view = new UI::MailView(&KeldoraKit::MailHTML::document, m_area);
        view->setFixedHeight(280);
        view->setMailHtml(*m_html);
        lines->addWidget(view);
    } else if (m_error) {
        auto *failed = new QLabel(*m_error, m_area);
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
    if (const std::optional<QString> tracking = trackingLine(m_message.incoming, m_message.openCount))
        lines->addWidget(UI::captionLabel(*tracking, m_area));
    m_layout->addWidget(m_area);
}

} // namespace Keldora
