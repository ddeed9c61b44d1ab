/*
 * Shows the state of one `AIStream` as a framed box: a waiting line, the answer, an error,
 * proposed actions, sources and a footer of buttons. The constructor builds the fixed parts once,
 * and `refresh` then fills, shows or hides them whenever the stream reports a change. The action
 * cards are the exception, created and deleted by `refresh` together with their `ActionRuns`.
 * Session and stream are held by reference and must outlive the box. Two helpers build the
 * matching action button and text area.
 */
#include "AIResultBox.h"

#include "Screens/Assistant/AIActionCards.h"
#include "Screens/Assistant/AIAnswerViews.h"
#include "Screens/Assistant/AIKit.h"
#include "Screens/Assistant/AISession.h"
#include "Screens/Assistant/AIStream.h"

#include "KeldoraKit/KeldoAI/KeldoAIActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Keldora {

using Status = KeldoraKit::KeldoAI::StreamState::Status;

AIResultBox::AIResultBox(AISession &session, AIStream &stream, bool markdown, const QString &thinking,
                         std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_stream(stream)
    , m_markdown(markdown)
{
    const AIKit::Palette &kai = AIKit::palette(parent);
    setObjectName(QStringLiteral("resultBox"));
    // A QWidget subclass does not paint its style sheet background without this attribute. The
    // "#resultBox" selector keeps the frame off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#resultBox { background: rgba(%1, %2, %3, 0.3); border: 1px solid %4; border-radius: 14px; }")
            .arg(kai.muted.red())
            .arg(kai.muted.green())
            .arg(kai.muted.blue())
            .arg(kai.border.name()));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);
    m_thinking = AIKit::thinking(thinking, this);
    m_column->addWidget(m_thinking);
    // Exactly one of `m_markdownView` and `m_plain` is created; `shownText` and `refresh` choose
    // by testing the former.
    if (markdown) {
        m_markdownView = new AIMarkdownView(QString(), session.openLink(), this);
        m_column->addWidget(m_markdownView);
    } else {
        m_plain = new QLabel(this);
        m_plain->setObjectName(QStringLiteral("answer"));
        m_plain->setTextFormat(Qt::PlainText);
        m_plain->setWordWrap(true);
        m_plain->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_plain->setStyleSheet(QStringLiteral("font-size: 14px; color: %1;").arg(kai.foreground.name()));
        m_column->addWidget(m_plain);
    }
    m_pulse = new AIKit::KeldoMark(14, kai.primary, true, this);
    m_column->addWidget(m_pulse);
    m_error = errorNote(QString(), this);
    m_column->addWidget(m_error);
    // Holds the cards' place between error and sources, since the cards are created later.
    m_cardsSlot = new QWidget(this);
    auto *slotLayout = new QVBoxLayout(m_cardsSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_cardsSlot);
    m_sources = new SourceChips(session.openLink(), this);
    m_column->addWidget(m_sources);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    m_stop = AIKit::button(QStringLiteral("Stoppen"), AIKit::Variant::outline, AIKit::Size::sm, this);
    m_copy = new CopyButton(this);
    m_retry = AIKit::button(QStringLiteral("Neu erzeugen"), AIKit::Variant::ghost, AIKit::Size::sm, this,
                            QStringLiteral("arrow.counterclockwise"));
    auto *disclaimer = new QLabel(QStringLiteral("KI-generiert · bitte prüfen"), this);
    disclaimer->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(kai.mutedForeground.name()));
    footer->addWidget(m_stop);
    footer->addWidget(m_copy);
    footer->addWidget(m_retry);
    footer->addStretch();
    footer->addWidget(disclaimer);
    m_column->addLayout(footer);

    connect(m_stop, &QPushButton::clicked, &m_stream, &AIStream::stop);
    // `retry` is called without a test, so it must hold a function.
    connect(m_retry, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    connect(&m_stream, &AIStream::changed, this, &AIResultBox::refresh);
    // The stream may already have a state before its first signal, so the box draws it right away.
    refresh();
}

// In markdown mode this is the markdown source without the actions split off, not the generated
// HTML.
QString AIResultBox::shownText() const
{
    return m_markdownView ? m_markdownView->markdown() : m_plain->text();
}

void AIResultBox::refresh()
{
    const auto &state = m_stream.state();
    setVisible(state.status() != Status::idle);
    // An idle stream just hides the box; its contents stay as last drawn.
    if (state.status() == Status::idle)
        return;
    const KeldoraKit::KeldoAI::SplitAnswer split = KeldoraKit::KeldoAI::splitActions(state.text());
    m_thinking->setVisible(state.status() == Status::loading);
    if (m_markdownView) {
        m_markdownView->setMarkdown(state.text().isEmpty() ? QString() : split.text);
    } else {
        // The plain variant shows the whole text, with nothing split off.
        m_plain->setText(state.text());
        m_plain->setVisible(!state.text().isEmpty());
    }
    m_pulse->setVisible(state.status() == Status::streaming);
    m_error->setText(state.error().value_or(QString()));
    m_error->setVisible(state.error().has_value());

    // Cards wait for the finished answer, as a list of actions may still be growing while text
    // streams in.
    const bool showCards = m_markdown && state.status() == Status::done && !split.actions.isEmpty();
    // `m_cardsText` is the answer the cards were built from. A further signal for the same
    // finished answer keeps them and their verdicts; another text, or a refresh in any state but
    // done, discards both.
    if (!showCards || m_cardsText != state.text()) {
        // The cards go first because they draw from the runs. `exchange` clears the pointer, which
        // the creation test below relies on.
        delete std::exchange(m_cards, nullptr);
        delete std::exchange(m_runs, nullptr);
        m_cardsText.clear();
    }
    if (showCards && !m_cards) {
        m_runs = new ActionRuns(m_session.model(), split.actions, this);
        m_cards = new AIActionCards(*m_runs, m_session.openLink(), m_cardsSlot);
        m_cardsSlot->layout()->addWidget(m_cards);
        m_cardsText = state.text();
    }
    // A hidden slot takes no room, whereas an empty visible one would still add the column's
    // spacing.
    m_cardsSlot->setVisible(m_cards != nullptr);
    m_sources->setSources(state.sources());

    // Stop and the other two buttons exclude each other: stop shows while the stream is busy, copy
    // and retry once it is not, copy just if there is text.
    m_stop->setVisible(state.busy());
    m_copy->setVisible(!state.busy() && !state.text().isEmpty());
    // In markdown mode the copy leaves out the actions, matching what the view shows.
    m_copy->setCopiedText(m_markdown ? split.text : state.text());
    m_retry->setVisible(!state.busy());
}

QPushButton *keldoActionButton(const QString &title, QWidget *parent)
{
    QPushButton *button = AIKit::button(title, AIKit::Variant::primary, AIKit::Size::md, parent);
    // Sized in device pixels for a sharp icon: at a ratio of 2 the pixmap has 32 by 32 pixels,
    // while the painter still works in 16 by 16 units.
    QPixmap mark(QSize(16, 16) * button->devicePixelRatioF());
    mark.setDevicePixelRatio(button->devicePixelRatioF());
    // A new pixmap's content is undefined, so it must be cleared before painting.
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(AIKit::markPath(QRectF(0, 0, 16, 16)), AIKit::palette(parent).primaryForeground);
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    button->setIcon(QIcon(mark));
    button->setIconSize(QSize(16, 16));
    return button;
}

QPlainTextEdit *aiTextArea(const QString &placeholder, int rows, QWidget *parent)
{
    auto *area = new QPlainTextEdit(parent);
    area->setPlaceholderText(placeholder);
    area->setMinimumHeight(rows * 20 + 24);
    // The maximum must not fall below the minimum. Three rows give 84 to 160; seven give 164 for
    // both, which fixes the height.
    area->setMaximumHeight(std::max(rows * 20 + 24, 160));
    // Tab moves on to the next widget instead of inserting a tab character.
    area->setTabChangesFocus(true);
    AIKit::styleField(*area, QStringLiteral("QPlainTextEdit"));
    return area;
}

} // namespace Keldora
