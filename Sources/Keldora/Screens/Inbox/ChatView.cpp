#include "ChatView.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/KeyText.h"
#include "UI/SmallViews.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora {

namespace {

// The padding of a bubble beside its text, left and right, and above and below.
constexpr int bubbleSidePadding = 12;
constexpr int bubbleEndPadding = 7;
// No bubble comes closer than this to the chat's opposite edge.
constexpr int bubbleOpposite = 60;

// A bubble asks for its text on as few lines as its own line breaks make, so that it wraps only where
// the chat leaves it less than that width.
// It draws its own rounded fill: a style sheet's radius gives way to square corners on a bubble of
// one line, lower than twice the radius.
class BubbleLabel : public QLabel {
public:
    BubbleLabel(const QString &text, const QColor &fill, const QColor &under, QWidget *parent)
        : QLabel(text, parent)
        , m_fill(fill)
    {
        setContentsMargins(bubbleSidePadding, bubbleEndPadding, bubbleSidePadding, bubbleEndPadding);
        QPalette texts = palette();
        texts.setColor(QPalette::WindowText, UI::Color::textOn(fill, under));
        setPalette(texts);
    }

    static constexpr qreal cornerRadius = 16;

    // The radius its corners are drawn with: 16 points, or half its height where it is lower.
    qreal drawnRadius() const { return std::min(cornerRadius, height() / 2.0); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_fill);
            painter.drawRoundedRect(QRectF(rect()), drawnRadius(), drawnRadius());
        }
        QLabel::paintEvent(event);
    }

public:
    QSize sizeHint() const override
    {
        int widest = 0;
        for (const QString &line : text().split(u'\n'))
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        // From the text's width with the padding on, as far as the label's own layout needs to keep
        // the lines as they are.
        const int unwrapped = heightForWidth(QWIDGETSIZE_MAX);
        int narrow = widest + 2 * bubbleSidePadding - 1; // wraps, or is the least that does not
        int wide = 2 * (widest + 2 * bubbleSidePadding); // keeps the lines
        while (wide - narrow > 1) {
            const int middle = (narrow + wide) / 2;
            (heightForWidth(middle) > unwrapped ? narrow : wide) = middle;
        }
        return {wide, heightForWidth(wide)};
    }

private:
    QColor m_fill;
};

QWidget *bubbleRow(const WhatsAppView::Message &message, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const QColor under = parent->palette().color(QPalette::Window);
    const QColor fill = message.outgoing ? UI::Color::withAlpha(UI::Color::keldora(parent->palette()), 0.9)
                                         : UI::Color::withAlpha(parent->palette().placeholderText().color(), 0.15);
    auto *bubble = new BubbleLabel(message.body, fill, under, row);
    bubble->setObjectName(message.outgoing ? QStringLiteral("outgoing") : QStringLiteral("incoming"));
    bubble->setTextFormat(Qt::PlainText);
    bubble->setWordWrap(true);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (message.outgoing) {
        line->addSpacing(bubbleOpposite);
        line->addStretch();
        line->addWidget(bubble);
    } else {
        line->addWidget(bubble);
        line->addStretch();
        line->addSpacing(bubbleOpposite);
    }
    return row;
}

const QString noContact = QStringLiteral("Kein Kontakt verknüpft – Senden nicht möglich");

QString sendTip(bool hasContact)
{
    return hasContact ? UI::withKeys(QStringLiteral("Senden"), QKeySequence(Qt::Key_Return)) : noContact;
}

} // namespace

ChatView::ChatView(const WhatsAppView::Conversation &conversation, const QString &draft, bool sending, QWidget *parent)
    : QWidget(parent)
    , m_hasContact(conversation.contactId.has_value())
    , m_sending(sending)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    showMessages(conversation.messages);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(UI::divider(this));
    // Why Return sends nothing to a number that belongs to no contact, where it is pressed.
    m_noContact = UI::captionLabel(
        noContact + QStringLiteral(". Verknüpfe die Nummer mit einem Kontakt, um zu antworten."), this);
    m_noContact->setWordWrap(true);
    m_noContact->setContentsMargins(12, 8, 12, 0);
    m_noContact->setVisible(!m_hasContact);
    layout->addWidget(m_noContact);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    m_field = new QPlainTextEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Nachricht"));
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setPlainText(draft);
    m_field->moveCursor(QTextCursor::End);
    const int line = m_field->fontMetrics().lineSpacing();
    m_field->setFixedHeight(line * 2 + 8);
    m_field->installEventFilter(this);
    bar->addWidget(m_field, 1);
    m_send = new QPushButton(this);
    m_send->setFlat(true);
    m_send->setIcon(UI::AppSymbol::icon(QStringLiteral("arrow.up.circle.fill"), 20, UI::SymbolInk::brand(this)));
    m_send->setIconSize(QSize(26, 26));
    m_send->setAccessibleName(QStringLiteral("Senden"));
    m_send->setToolTip(sendTip(m_hasContact));
    bar->addWidget(m_send);
    layout->addLayout(bar);

    connect(m_field, &QPlainTextEdit::textChanged, this, [this, line] {
        const int lines = qBound(1, int(m_field->document()->size().height()), 5);
        m_field->setFixedHeight(line * qMax(2, lines) + 8);
        updateButton();
        Q_EMIT draftChanged(m_field->toPlainText());
    });
    connect(m_send, &QPushButton::clicked, this, &ChatView::sendRequested);
    updateButton();
}

void ChatView::showConversation(const WhatsAppView::Conversation &conversation, bool sending)
{
    m_hasContact = conversation.contactId.has_value();
    m_sending = sending;
    m_send->setToolTip(sendTip(m_hasContact));
    m_noContact->setVisible(!m_hasContact);
    updateButton();
    if (conversation.messages == m_messages)
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    const bool atLast = bar->value() == bar->maximum();
    showMessages(conversation.messages);
    if (atLast)
        scrollToLast();
}

void ChatView::showMessages(const QList<WhatsAppView::Message> &messages)
{
    m_messages = messages;
    auto *column = new QWidget(m_scroll);
    auto *bubbles = new QVBoxLayout(column);
    bubbles->setContentsMargins(16, 16, 16, 16);
    bubbles->setSpacing(6);
    bubbles->addStretch();
    for (const WhatsAppView::Message &message : messages)
        bubbles->addWidget(bubbleRow(message, column));
    m_scroll->setWidget(column); // deletes the bubbles shown before
}

void ChatView::scrollToLast()
{
    QTimer::singleShot(0, this,
                       [this] { m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum()); });
}

void ChatView::updateButton()
{
    m_send->setEnabled(m_hasContact && !m_sending && WhatsAppView::outgoingText(m_field->toPlainText()));
}

bool ChatView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            if (m_send->isEnabled())
                Q_EMIT sendRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChatView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scrollToLast();
}

} // namespace Keldora
