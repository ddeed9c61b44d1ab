#include "SidebarView.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/Sidebar/AccountMenu.h"
#include "Shell/Sidebar/BrandButton.h"
#include "Shell/Sidebar/SectionList.h"
#include "Shell/Sidebar/SidebarInk.h"
#include "Shell/Sidebar/SidebarMorph.h"
#include "Shell/Sidebar/SidebarResizer.h"
#include "Shell/Sidebar/UnreadCount.h"
#include "UI/AppSymbol.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace Keldora {

namespace {

const QString collapsedKey = QStringLiteral("sidebar.collapsed");

QToolButton *sidebarToggle(const QString &toolTip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    button->setIcon(UI::AppSymbol::icon(QStringLiteral("sidebar.left"), 14, {QPalette::PlaceholderText, parent}));
    button->setGraphicsEffect(new QGraphicsOpacityEffect(button));
    return button;
}

void setOpacity(QWidget &widget, qreal opacity)
{
    static_cast<QGraphicsOpacityEffect *>(widget.graphicsEffect())->setOpacity(opacity);
}

// A toggle that is mostly faded out takes no clicks and is not announced.
void setReachable(QToolButton &button, bool reachable)
{
    button.setEnabled(reachable);
    button.setAccessibleName(reachable ? button.toolTip() : QString());
}

} // namespace

SidebarView::SidebarView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_resizer(new SidebarResizer(this))
    , m_unread(new UnreadCount(model, this))
    , m_sections(new SectionList(model, this))
    , m_collapsed(QSettings().value(collapsedKey, false).toBool())
{
    setMinimumWidth(int(SidebarMorph::collapsedWidth));
    setMaximumWidth(int(SidebarMorph::largestExpandedWidth));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(scroll);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_sections);
    m_emptyArea = new QWidget(content);
    m_emptyArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_emptyArea->installEventFilter(this);
    contentLayout->addWidget(m_emptyArea, 1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // after the scroll area has turned it on

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    auto *dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(12, 0, 12, 0);
    dividerRow->addWidget(divider);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader(model));
    layout->addWidget(scroll, 1);
    layout->addLayout(dividerRow);
    layout->addWidget(makeBottom(model));

    connect(m_sections, &SectionList::settingsRequested, this, &SidebarView::settingsRequested);
    connect(m_account, &AccountMenu::settingsRequested, this, &SidebarView::settingsRequested);
    connect(m_unread, &UnreadCount::changed, this, [this] { m_sections->setUnread(m_unread->count()); });
    applyWidth(sizeHint().width());
}

QWidget *SidebarView::makeHeader(AppModel &model)
{
    auto *header = new QWidget(this);
    m_headerLayout = new QHBoxLayout(header);
    m_brand = new BrandButton(header);
    connect(m_brand, &QAbstractButton::clicked, &model, [&model] {
        model.setSection(SidebarItem::dashboard);
        model.setPath({});
    });
    m_collapse = sidebarToggle(QStringLiteral("Sidebar einklappen"), header);
    m_collapse->setFixedHeight(36);
    connect(m_collapse, &QToolButton::clicked, this, &SidebarView::toggleCollapsed);
    m_headerLayout->addWidget(m_brand, 1);
    m_headerLayout->addWidget(m_collapse);
    return header;
}

QWidget *SidebarView::makeBottom(AppModel &model)
{
    auto *bottom = new QWidget(this);
    m_bottomLayout = new QVBoxLayout(bottom);
    m_bottomLayout->setSpacing(4);
    m_expand = sidebarToggle(QStringLiteral("Sidebar ausklappen"), bottom);
    m_expand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_expand, &QToolButton::clicked, this, &SidebarView::toggleCollapsed);
    m_account = new AccountMenu(model, bottom);
    m_bottomLayout->addWidget(m_expand);
    m_bottomLayout->addWidget(m_account);
    return bottom;
}

QAbstractButton *SidebarView::brandButton() const
{
    return m_brand;
}

QSize SidebarView::sizeHint() const
{
    return {int(SidebarMorph::defaultExpandedWidth), QWidget::sizeHint().height()};
}

void SidebarView::toggleCollapsed()
{
    m_collapsed = !m_collapsed;
    QSettings().setValue(collapsedKey, m_collapsed);
    m_resizer->set(m_collapsed, true);
}

void SidebarView::applyWidth(qreal width)
{
    using namespace SidebarMorph;
    const qreal t = SidebarMorph::progress(width);
    const qreal row = rowWidth(width);
    m_progress = t;

    const int headerSide = qRound(8 + 8 * t);
    m_headerLayout->setContentsMargins(headerSide, 4, headerSide, 10);
    m_headerLayout->setSpacing(qRound(8 * t));
    m_brand->setProgress(t);
    m_collapse->setFixedWidth(qRound(22 * t));
    setOpacity(*m_collapse, t);
    setReachable(*m_collapse, collapseButtonTakesClicks(t));

    m_sections->setMorph(t, row);

    const int side = qRound(sidePadding(t));
    m_bottomLayout->setContentsMargins(side, 10, side, 10);
    m_expand->setFixedHeight(qRound(32 * (1 - t)));
    setOpacity(*m_expand, 1 - t);
    setReachable(*m_expand, expandButtonTakesClicks(t));
    m_account->setMorph(t, row);
}

void SidebarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth(width());
    m_resizer->sync();
}

void SidebarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_unread->start();
    // Once the sidebar sits in its window, find the splitter that hosts it and take over its width.
    if (!std::exchange(m_attached, true))
        QTimer::singleShot(0, this, [this] { m_resizer->attach(*this, m_collapsed); });
}

bool SidebarView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_emptyArea && event->type() == QEvent::MouseButtonRelease
        && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton)
        toggleCollapsed();
    return QWidget::eventFilter(watched, event);
}

} // namespace Keldora
