#include "AskPanel.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIActionCards.h"
#include "Screens/Assistant/AIAnswerViews.h"
#include "Screens/Assistant/AIKit.h"
#include "Screens/Assistant/AISession.h"
#include "Screens/Assistant/AIStream.h"
#include "UI/FlowLayout.h"
#include "UI/PageEnter.h"

#include "KeldoraKit/KeldoAI/KeldoAIActions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using KeldoraKit::KeldoAI::Turn;
using Status = KeldoraKit::KeldoAI::StreamState::Status;

const QStringList suggestionTexts{
    QStringLiteral("Was steht diese Woche an?"),
    QStringLiteral("Welche Rechnungen sind überfällig?"),
    QStringLiteral("Welche Anfragen habe ich noch nicht beantwortet?"),
    QStringLiteral("Leg mir Aufgaben für meine offenen Anfragen an"),
    QStringLiteral("Erstelle eine Automatisierung: Follow-up-Entwurf, wenn 3 Tage keine Antwort kommt"),
};

QWidget *questionBubble(const QString &question, QWidget *parent)
{
    const AIKit::Palette &kai = AIKit::palette(parent);
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(94);
    layout->addStretch();
    auto *bubble = new QLabel(question, row);
    bubble->setObjectName(QStringLiteral("question"));
    bubble->setTextFormat(Qt::PlainText);
    bubble->setWordWrap(true);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bubble->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding: 8px 14px; font-size: 14px;"
                                         " border-top-left-radius: 18px; border-top-right-radius: 18px;"
                                         " border-bottom-left-radius: 18px; border-bottom-right-radius: 8px; }")
                              .arg(kai.primary.name(), kai.primaryForeground.name()));
    // Wide enough for its text on one line, up to the room the row leaves.
    QFont font = bubble->font();
    font.setPixelSize(14);
    bubble->setMinimumWidth(std::min(QFontMetrics(font).horizontalAdvance(question) + 32, 480));
    layout->addWidget(bubble);
    return row;
}

QWidget *answerView(AISession &session, const Turn &turn, QWidget *parent)
{
    const KeldoraKit::KeldoAI::SplitAnswer split = KeldoraKit::KeldoAI::splitActions(turn.content);
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new AIMarkdownView(split.text, session.openLink(), view));
    column->addWidget(new AIActionCards(session.actionRuns(turn.id, split.actions), session.openLink(), view));
    auto *sources = new SourceChips(session.openLink(), view);
    sources->setSources(turn.sources);
    column->addWidget(sources);
    auto *copy = new CopyButton(view);
    copy->setCopiedText(split.text);
    column->addWidget(copy, 0, Qt::AlignLeft);
    return view;
}

} // namespace

AskPanel::AskPanel(AISession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_stream(new AIStream(session.model(), this))
{
    const AIKit::Palette &kai = AIKit::palette(parent);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("conversation"));
    content->setStyleSheet(QStringLiteral("#conversation { background: %1; }").arg(kai.popover.name()));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(16);
    m_empty = emptyState();
    column->addWidget(m_empty);
    m_turnsColumn = new QVBoxLayout;
    m_turnsColumn->setSpacing(16);
    column->addLayout(m_turnsColumn);

    m_live = new QWidget(content);
    auto *live = new QVBoxLayout(m_live);
    live->setContentsMargins(0, 0, 0, 0);
    live->setSpacing(8);
    m_liveThinking = AIKit::thinking(QStringLiteral("Durchsuche deinen Workspace …"), m_live);
    m_liveText = new AIMarkdownView(QString(), session.openLink(), m_live);
    m_livePulse = new AIKit::KeldoMark(14, kai.primary, true, m_live);
    m_liveError = errorNote(QString(), m_live);
    live->addWidget(m_liveThinking);
    live->addWidget(m_liveText);
    live->addWidget(m_livePulse);
    live->addWidget(m_liveError);
    column->addWidget(m_live);
    column->addStretch();
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll, 1);

    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(kai.border.name()));
    outer->addWidget(divider);

    auto *composer = new QHBoxLayout;
    composer->setContentsMargins(20, 12, 20, 12);
    composer->setSpacing(8);
    m_newConversation = AIKit::button(QString(), AIKit::Variant::ghost, AIKit::Size::icon, this,
                                      QStringLiteral("arrow.counterclockwise"));
    m_newConversation->setToolTip(QStringLiteral("Neue Unterhaltung"));
    m_newConversation->setAccessibleName(QStringLiteral("Neue Unterhaltung"));
    m_input = new QPlainTextEdit(this);
    m_input->setPlaceholderText(QStringLiteral("Frage stellen, z. B. „Wann ist das Shooting von Familie Meier?“"));
    m_input->setTabChangesFocus(true);
    AIKit::styleField(*m_input, QStringLiteral("QPlainTextEdit"));
    m_input->installEventFilter(this);
    m_send = AIKit::button(QString(), AIKit::Variant::primary, AIKit::Size::icon, this, QStringLiteral("arrow.up"));
    m_send->setToolTip(QStringLiteral("Senden"));
    m_send->setAccessibleName(QStringLiteral("Senden"));
    m_stop = AIKit::button(QStringLiteral("■"), AIKit::Variant::outline, AIKit::Size::icon, this);
    m_stop->setToolTip(QStringLiteral("Stoppen"));
    m_stop->setAccessibleName(QStringLiteral("Stoppen"));
    composer->addWidget(m_newConversation, 0, Qt::AlignBottom);
    composer->addWidget(m_input, 1);
    composer->addWidget(m_send, 0, Qt::AlignBottom);
    composer->addWidget(m_stop, 0, Qt::AlignBottom);
    outer->addLayout(composer);

    connect(m_newConversation, &QPushButton::clicked, this, [this] {
        m_stream->reset();
        m_session.clearTurns();
    });
    connect(m_send, &QPushButton::clicked, this, [this] { ask(m_input->toPlainText()); });
    connect(m_stop, &QPushButton::clicked, m_stream, &AIStream::stop);
    connect(m_input, &QPlainTextEdit::textChanged, this, &AskPanel::refresh);
    // The conversation keeps to its end while it grows, until the user scrolls.
    QScrollBar *scrollBar = m_scroll->verticalScrollBar();
    connect(scrollBar, &QScrollBar::rangeChanged, this, [this, scrollBar](int, int maximum) {
        if (m_followsBottom)
            scrollBar->setValue(maximum);
    });
    connect(scrollBar, &QScrollBar::actionTriggered, this, [this] { m_followsBottom = false; });
    connect(m_stream, &AIStream::changed, this, [this] {
        refresh();
        scrollToBottom();
    });
    connect(&m_session, &AISession::turnsChanged, this, [this] {
        syncTurns();
        refresh();
        scrollToBottom();
    });
    syncTurns();
    refresh();
}

AskPanel::~AskPanel()
{
    m_stream->reset();
}

QWidget *AskPanel::emptyState()
{
    const AIKit::Palette &kai = AIKit::palette(this);
    auto *empty = new QWidget(this);
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(16);
    auto *intro = new QLabel(
        QStringLiteral("Frag mich alles zu deinem Workspace — Kunden, Projekte, Nachrichten, Termine, Aufgaben und "
                       "Rechnungen. Ich kann auch Aufgaben anlegen, Status ändern und Automatisierungen erstellen "
                       "oder starten — du bestätigst jede Aktion mit einem Klick."),
        empty);
    intro->setWordWrap(true);
    intro->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kai.mutedForeground.name()));
    column->addWidget(intro);
    auto *chips = new QWidget(empty);
    auto *flow = new UI::FlowLayout(8, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &text : suggestionTexts) {
        QPushButton *chip = AIKit::chip(text, {}, chips);
        chip->setCheckable(false);
        connect(chip, &QPushButton::clicked, this, [this, text] { ask(text); });
        flow->addWidget(chip);
        m_suggestions.append(chip);
    }
    column->addWidget(chips);
    return empty;
}

void AskPanel::ask(const QString &question)
{
    const QString trimmed = question.trimmed();
    if (trimmed.isEmpty() || m_stream->state().busy())
        return;
    const KeldoraAPI::JSONValue body = KeldoraKit::KeldoAI::askRequest(trimmed, m_session.turns());
    m_session.appendTurn({QUuid::createUuid(), QStringLiteral("user"), trimmed, {}});
    m_input->clear();
    [](QPointer<AskPanel> self, AIStream *stream, KeldoraAPI::JSONValue body) -> QCoro::Task<> {
        auto running = stream->run(std::move(body));
        const std::optional<KeldoraKit::KeldoAI::Reply> reply = co_await std::move(running);
        if (!self || !reply)
            co_return;
        self->m_session.appendTurn({QUuid::createUuid(), QStringLiteral("assistant"), reply->text, reply->sources});
        stream->reset();
    }(this, m_stream, body);
}

void AskPanel::syncTurns()
{
    const QList<Turn> &turns = m_session.turns();
    QSet<QUuid> present;
    for (const Turn &turn : turns)
        present.insert(turn.id);
    for (auto it = m_turnViews.begin(); it != m_turnViews.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_turnViews.erase(it);
    }
    for (qsizetype position = 0; position < turns.size(); ++position) {
        const Turn &turn = turns.at(position);
        if (m_turnViews.contains(turn.id))
            continue;
        QWidget *view = turn.role == u"user" ? questionBubble(turn.content, this) : answerView(m_session, turn, this);
        m_turnsColumn->addWidget(view);
        m_turnViews.insert(turn.id, view);
        // Every turn after the first enters 0.03 s late.
        if (position == 0)
            UI::pageEnter(view);
        else
            QTimer::singleShot(30, view, [view] { UI::pageEnter(view); });
    }
}

void AskPanel::refresh()
{
    const auto &state = m_stream->state();
    m_empty->setVisible(m_session.turns().isEmpty() && state.status() == Status::idle);
    const bool live = state.busy() || state.status() == Status::error;
    m_live->setVisible(live);
    m_liveThinking->setVisible(state.status() == Status::loading);
    m_liveText->setMarkdown(live && !state.text().isEmpty() ? KeldoraKit::KeldoAI::splitActions(state.text()).text
                                                            : QString());
    m_livePulse->setVisible(state.status() == Status::streaming);
    m_liveError->setText(state.error().value_or(QString()));
    m_liveError->setVisible(live && state.error().has_value());
    m_newConversation->setVisible(!m_session.turns().isEmpty());
    m_stop->setVisible(state.busy());
    m_send->setVisible(!state.busy());
    m_send->setEnabled(!m_input->toPlainText().trimmed().isEmpty());
    // The field grows from one to five lines and scrolls beyond.
    const int lines = std::clamp(m_input->document()->blockCount(), 1, 5);
    m_input->setFixedHeight(24 + lines * m_input->fontMetrics().lineSpacing());
}

void AskPanel::scrollToBottom()
{
    m_followsBottom = true;
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

bool AskPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier) {
                m_input->setPlainText(m_input->toPlainText() + u'\n');
                m_input->moveCursor(QTextCursor::End);
            } else {
                ask(m_input->toPlainText());
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AskPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_input->setFocus();
}

} // namespace Keldora
