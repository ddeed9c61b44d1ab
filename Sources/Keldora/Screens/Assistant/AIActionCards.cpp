#include "AIActionCards.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIKit.h"
#include "UI/AppSymbol.h"
#include "UI/Perform.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/KeldoAI/KeldoAIActions.h"
#include "KeldoraKit/KeldoAI/KeldoAIMarkdown.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

const QString failedText = QStringLiteral("Die Aktion ist fehlgeschlagen.");

// The verdict {"result": {"ok", "message", "href"?}}; none for any other shape.
std::optional<ActionRuns::CardState> verdict(const QByteArray &reply)
{
    const QJsonValue result = QJsonDocument::fromJson(reply).object().value(u"result");
    const QJsonValue ok = result.toObject().value(u"ok");
    const QJsonValue message = result.toObject().value(u"message");
    const QJsonValue href = result.toObject().value(u"href");
    if (!result.isObject() || !ok.isBool() || !message.isString()
        || !(href.isString() || href.isNull() || href.isUndefined()))
        return std::nullopt;
    return ActionRuns::CardState{ok.toBool() ? ActionRuns::Status::done : ActionRuns::Status::error, ok.toBool(),
                                 message.toString(), href.isString() ? std::optional(href.toString()) : std::nullopt};
}

QLabel *label(const QString &text, const QString &style, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    result->setStyleSheet(style);
    return result;
}

} // namespace

ActionRuns::ActionRuns(NavigationContext &model, QList<JSONObject> actions, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_actions(std::move(actions))
    , m_name(UI::uniqueTriggerName(QStringLiteral("ai.execute")))
{
}

QString ActionRuns::runName(qsizetype index) const
{
    return m_name + u':' + QString::number(index);
}

ActionRuns::CardState ActionRuns::state(qsizetype index) const
{
    if (UI::Trigger(runName(index)).runsNow())
        return {Status::running, false, std::nullopt, std::nullopt};
    return m_states.value(index);
}

qsizetype ActionRuns::pending() const
{
    qsizetype count = 0;
    for (qsizetype index = 0; index < m_actions.size(); ++index) {
        const Status status = state(index).status;
        count += status == Status::idle || status == Status::error ? 1 : 0;
    }
    return count;
}

bool ActionRuns::busy() const
{
    for (qsizetype index = 0; index < m_actions.size(); ++index) {
        if (UI::Trigger(runName(index)).runsNow())
            return true;
    }
    return false;
}

void ActionRuns::setState(qsizetype index, CardState state)
{
    m_states.insert(index, std::move(state));
    Q_EMIT changed();
}

QCoro::Task<> ActionRuns::runOne(qsizetype index)
{
    if (index < 0 || index >= m_actions.size())
        co_return;
    if (state(index).status == Status::done || UI::Trigger(runName(index)).running())
        co_return;
    std::optional<UI::RunningWrite> claim(std::in_place, UI::Trigger(runName(index)));
    Q_EMIT changed();
    const QPointer<ActionRuns> self(this);
    std::optional<CardState> result;
    // What the action changed is announced before its card shows it done.
    std::optional<UI::ScreenContext::ChangeHold> hold(std::in_place, m_model);
    try {
        auto calling = m_model.auth()->rpcRaw(QStringLiteral("ai.execute"), JSONValue::object(m_actions.at(index)),
                                              KeldoraKit::Config::apiBase());
        result = verdict(co_await std::move(calling));
    } catch (...) {
        result.reset();
    }
    hold.reset();
    claim.reset();
    if (self)
        setState(index, result.value_or(CardState{Status::error, false, failedText, std::nullopt}));
}

QCoro::Task<> ActionRuns::runAll()
{
    const QPointer<ActionRuns> self(this);
    for (qsizetype index = 0; self && index < m_actions.size(); ++index) {
        const Status status = state(index).status;
        if (status == Status::idle || status == Status::error)
            co_await runOne(index);
    }
}

AIActionCards::AIActionCards(ActionRuns &runs, LinkHandler openLink, QWidget *parent)
    : QWidget(parent)
    , m_runs(&runs)
    , m_openLink(std::move(openLink))
{
    setObjectName(QStringLiteral("actionCards"));
    setAttribute(Qt::WA_StyledBackground);
    const AIKit::Palette &kai = AIKit::palette(parent);
    setStyleSheet(
        QStringLiteral("#actionCards { background: rgba(%1, %2, %3, 0.04); border: 1px solid rgba(%1, %2, %3, 0.25);"
                       " border-radius: 14px; }")
            .arg(kai.primary.red())
            .arg(kai.primary.green())
            .arg(kai.primary.blue()));
    setVisible(!m_runs->actions().isEmpty());
    // Queued: a card is drawn anew after the click on its own button has been handled.
    connect(m_runs, &ActionRuns::changed, this, &AIActionCards::refresh, Qt::QueuedConnection);
    refresh();
}

QPushButton *AIActionCards::runButton(qsizetype index) const
{
    if (index < 0 || index >= m_cards.size())
        return nullptr;
    return m_cards.at(index)->findChild<QPushButton *>(QStringLiteral("run"));
}

void AIActionCards::refresh()
{
    const AIKit::Palette &kai = AIKit::palette(this);
    delete layout();
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    m_cards.clear();
    m_runAll = nullptr;
    const QList<JSONObject> &actions = m_runs->actions();
    if (actions.isEmpty())
        return;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->addWidget(
        label(actions.size() == 1 ? QStringLiteral("Vorgeschlagene Aktion") : QStringLiteral("Vorgeschlagene Aktionen"),
              QStringLiteral("color: %1; font-size: 12px; font-weight: 500;").arg(kai.primary.name()), this));
    header->addStretch();
    if (actions.size() >= 2 && m_runs->pending() >= 1) {
        m_runAll = AIKit::button(QStringLiteral("Alle ausführen"), AIKit::Variant::outline, AIKit::Size::xs, this,
                                 QStringLiteral("play"));
        m_runAll->setEnabled(!m_runs->busy());
        connect(m_runAll, &QPushButton::clicked, m_runs, [runs = m_runs] { runs->runAll(); });
        header->addWidget(m_runAll);
    }
    column->addLayout(header);

    for (qsizetype index = 0; index < actions.size(); ++index) {
        const ActionRuns::CardState state = m_runs->state(index);
        const KeldoraKit::KeldoAI::ActionDescription wording = KeldoraKit::KeldoAI::describe(actions.at(index));
        auto *card = new QWidget(this);
        card->setObjectName(QStringLiteral("card"));
        card->setAttribute(Qt::WA_StyledBackground);
        const QString border = state.status == ActionRuns::Status::error ? QStringLiteral("rgba(%1, %2, %3, 0.4)")
                                                                               .arg(kai.destructive.red())
                                                                               .arg(kai.destructive.green())
                                                                               .arg(kai.destructive.blue())
            : state.status == ActionRuns::Status::done ? QStringLiteral("rgba(16, 185, 129, 0.4)")
                                                       : kai.border.name();
        card->setStyleSheet(QStringLiteral("#card { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                .arg(kai.background.name(), border));
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(12);

        auto *icon = new QLabel(card);
        icon->setFixedSize(28, 28);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(UI::AppSymbol::pixmap(KeldoraKit::KeldoAI::symbol(actions.at(index)), 12, kai.primary,
                                              devicePixelRatioF()));
        icon->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 0.1); border-radius: 14px;")
                                .arg(kai.primary.red())
                                .arg(kai.primary.green())
                                .arg(kai.primary.blue()));
        row->addWidget(icon, 0, Qt::AlignTop);

        auto *text = new QVBoxLayout;
        text->setSpacing(0);
        QLabel *title =
            label(wording.title,
                  QStringLiteral("font-size: 14px; font-weight: 500; color: %1;").arg(kai.foreground.name()), card);
        title->setWordWrap(true);
        text->addWidget(title);
        const QString muted = QStringLiteral("font-size: 12px; color: %1;").arg(kai.mutedForeground.name());
        if (!wording.detail.isEmpty())
            text->addWidget(label(wording.detail, muted, card));
        for (const QString &step : wording.steps)
            text->addWidget(label(QStringLiteral("• ") + step, muted + QStringLiteral(" padding-left: 6px;"), card));
        if (state.message) {
            auto *verdictRow = new QHBoxLayout;
            verdictRow->setSpacing(4);
            const QColor colour = state.ok ? kai.success : kai.destructive;
            auto *mark = new QLabel(card);
            mark->setPixmap(
                UI::AppSymbol::pixmap(state.ok ? QStringLiteral("checkmark") : QStringLiteral("exclamationmark.circle"),
                                      10, colour, devicePixelRatioF()));
            verdictRow->addWidget(mark);
            QLabel *message =
                label(*state.message, QStringLiteral("font-size: 12px; color: %1;").arg(colour.name()), card);
            message->setObjectName(QStringLiteral("verdict"));
            message->setWordWrap(true);
            verdictRow->addWidget(message, 1);
            if (state.href
                && KeldoraKit::KeldoAI::linkTarget(*state.href).kind != KeldoraKit::KeldoAI::AILink::Kind::none) {
                auto *open = new QPushButton(QStringLiteral("Öffnen ›"), card);
                open->setObjectName(QStringLiteral("open"));
                open->setFlat(true);
                open->setCursor(Qt::PointingHandCursor);
                open->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; font-size: 12px; "
                                                   "text-decoration: underline; padding-left: 4px; }")
                                        .arg(colour.name()));
                connect(open, &QPushButton::clicked, this, [this, href = *state.href] { m_openLink(href); });
                verdictRow->addWidget(open);
            }
            text->addSpacing(4);
            text->addLayout(verdictRow);
        }
        row->addLayout(text, 1);

        if (state.status != ActionRuns::Status::done) {
            const bool running = state.status == ActionRuns::Status::running;
            QPushButton *run =
                AIKit::button(running                                         ? QStringLiteral("…")
                                  : state.status == ActionRuns::Status::error ? QStringLiteral("Erneut")
                                                                              : QStringLiteral("Ausführen"),
                              AIKit::Variant::primary, AIKit::Size::sm, card);
            run->setObjectName(QStringLiteral("run"));
            run->setEnabled(!running);
            connect(run, &QPushButton::clicked, m_runs, [runs = m_runs, index] { runs->runOne(index); });
            row->addWidget(run, 0, Qt::AlignTop);
        }
        column->addWidget(card);
        m_cards.append(card);
    }
}

} // namespace Keldora
