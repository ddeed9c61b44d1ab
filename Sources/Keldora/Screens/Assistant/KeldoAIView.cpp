#include "KeldoAIView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIAnswerViews.h"
#include "Screens/Assistant/AIKit.h"
#include "Screens/Assistant/AISession.h"
#include "Screens/Assistant/AISummaryPanel.h"
#include "Screens/Assistant/AIWritePanel.h"
#include "Screens/Assistant/AskPanel.h"
#include "UI/AppSymbol.h"
#include "UI/Desktop.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Ai.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

struct TabRow {
    KeldoAIView::Tab tab;
    QString label;
    QString symbol;
};

const QList<TabRow> tabRows{
    {KeldoAIView::Tab::ask, QStringLiteral("Fragen"), QStringLiteral("magnifyingglass")},
    {KeldoAIView::Tab::summary, QStringLiteral("Zusammenfassen"), QStringLiteral("text.bubble")},
    {KeldoAIView::Tab::write, QStringLiteral("Schreiben"), QStringLiteral("pencil.line")},
};

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AIKit::palette(parent).border.name()));
    return line;
}

} // namespace

KeldoAIView::KeldoAIView(NavigationContext &model, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
    , m_session(new AISession(
          model, [this](const QString &href) { openLink(href); }, this))
    , m_tabs(new QButtonGroup(this))
    , m_openExternal(&UI::Desktop::open)
{
    const AIKit::Palette &kai = AIKit::palette(parent);
    setWindowTitle(QStringLiteral("Keldo AI"));
    const int room = parent ? parent->window()->height() - 40 : 780;
    setFixedSize(672, std::clamp(room, 520, 780));
    setObjectName(QStringLiteral("keldoAI"));
    setStyleSheet(QStringLiteral("#keldoAI { background: %1; } QLabel { color: %2; }")
                      .arg(kai.popover.name(), kai.foreground.name()));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 16, 20, 16);
    header->setSpacing(12);
    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(4);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    titleLine->addWidget(new AIKit::KeldoMark(24, kai.primary, false, this));
    auto *title = new QLabel(QStringLiteral("Keldo AI"), this);
    QFont titleFont(QStringLiteral("Helvetica Neue"));
    titleFont.setPixelSize(17);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.17);
    title->setFont(titleFont);
    titleLine->addWidget(title);
    titleLine->addStretch();
    titleBlock->addLayout(titleLine);
    auto *subtitle =
        new QLabel(QStringLiteral("Dein KI-Assistent in keldora — suchen, zusammenfassen und schreiben"), this);
    subtitle->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(kai.mutedForeground.name()));
    titleBlock->addWidget(subtitle);
    header->addLayout(titleBlock, 1);
    QPushButton *close =
        AIKit::button(QString(), AIKit::Variant::ghost, AIKit::Size::iconSm, this, QStringLiteral("xmark"));
    close->setToolTip(QStringLiteral("Schließen"));
    close->setAccessibleName(QStringLiteral("Schließen"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(divider(this));

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("tabBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(36);
    bar->setStyleSheet(
        QStringLiteral("#tabBar { background: %1; border-radius: 18px; }"
                       "#tabBar QPushButton { border: none; border-radius: 14px; background: transparent; color: %2;"
                       " font-size: 14px; font-weight: 500; padding: 0 8px; }"
                       "#tabBar QPushButton:hover { color: %3; }"
                       "#tabBar QPushButton:checked { background: %4; color: %3; border-bottom: 2px solid %5; }")
            .arg(kai.muted.name(),
                 QColor(kai.foreground.red(), kai.foreground.green(), kai.foreground.blue(), 153).name(QColor::HexArgb),
                 kai.foreground.name(), kai.background.name(), kai.primary.name()));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    barLayout->setSpacing(0);
    for (const TabRow &row : tabRows) {
        auto *trigger = new QPushButton(UI::AppSymbol::icon(row.symbol, 12, kai.foreground), row.label, bar);
        trigger->setCheckable(true);
        trigger->setAutoDefault(false);
        trigger->setCursor(Qt::PointingHandCursor);
        trigger->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_tabs->addButton(trigger, int(row.tab));
        barLayout->addWidget(trigger);
    }
    auto *barFrame = new QHBoxLayout;
    barFrame->setContentsMargins(20, 10, 20, 10);
    barFrame->addWidget(bar);
    column->addLayout(barFrame);
    column->addWidget(divider(this));

    m_panelSlot = new QVBoxLayout;
    m_panelSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_panelSlot, 1);

    connect(m_tabs, &QButtonGroup::idClicked, this, [this](int id) { setTab(Tab(id)); });
    setTab(Tab::ask);
    presetTarget();
}

// The panel goes first: it still reads the session while it ends its request.
KeldoAIView::~KeldoAIView()
{
    delete m_panel;
}

void KeldoAIView::setTab(Tab tab)
{
    m_tab = tab;
    m_tabs->button(int(tab))->setChecked(true);
    delete std::exchange(m_panel, nullptr);
    switch (tab) {
    case Tab::ask: m_panel = new AskPanel(*m_session, this); break;
    case Tab::summary: m_panel = new AISummaryPanel(*m_session, this); break;
    case Tab::write: m_panel = new AIWritePanel(*m_session, this); break;
    }
    m_panelSlot->addWidget(m_panel);
}

void KeldoAIView::openLink(const QString &href)
{
    followAnswerLink(m_model, href, m_openExternal, [this] { accept(); });
}

QCoro::Task<> KeldoAIView::presetTarget()
{
    if (m_model.path().isEmpty() || m_model.path().last().kind == Route::Kind::invoice)
        co_return;
    const Route route = m_model.path().last();
    const bool project = route.kind == Route::Kind::project;
    using Label = Operations::AiTargetLabel::Input::Body::JsonPayload;
    const QPointer<KeldoAIView> self(this);
    std::optional<QString> title;
    try {
        auto asking = m_model.api().aiTargetLabel(Operations::AiTargetLabel::Input::Body{
            {._type = project ? Label::_TypePayload::project : Label::_TypePayload::contact, .id = route.id}});
        const auto output = co_await std::move(asking);
        title = output.ok().body.json().result;
    } catch (...) {
        title.reset(); // the panel stays as it was
    }
    if (!self || !title || title->isEmpty())
        co_return;
    m_session->setTarget(
        KeldoraKit::KeldoAI::Target{project ? QStringLiteral("project") : QStringLiteral("contact"), route.id, *title});
    if (m_tab == Tab::ask && m_session->turns().isEmpty())
        setTab(Tab::summary);
}

} // namespace Keldora
