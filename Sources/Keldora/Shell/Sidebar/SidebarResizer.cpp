#include "SidebarResizer.h"

#include "Shell/Sidebar/SidebarMorph.h"
#include "UI/Motion.h"

#include <QEvent>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace Keldora {

namespace {

using namespace SidebarMorph;

const QString expandedWidthKey = QStringLiteral("sidebar.expandedWidth");
constexpr int animationMilliseconds = 200;
constexpr qreal leastAnimatedDistance = 1;
constexpr qreal widthTolerance = 0.5;

} // namespace

SidebarResizer::SidebarResizer(QObject *parent)
    : QObject(parent)
{
}

template <class Change>
void SidebarResizer::enforcing(Change change)
{
    const bool previous = m_enforcing;
    m_enforcing = true;
    change();
    m_enforcing = previous;
}

void SidebarResizer::attach(QWidget &from, bool collapsed)
{
    QWidget *view = &from;
    while (view && !qobject_cast<QSplitter *>(view))
        view = view->parentWidget();
    if (!view)
        return;
    if (m_splitView) {
        m_splitView->removeEventFilter(this);
        if (QSplitterHandle *handle = m_splitView->handle(1))
            handle->removeEventFilter(this);
    }
    m_splitView = static_cast<QSplitter *>(view);
    m_item = m_splitView->count() > 0 ? m_splitView->widget(0) : nullptr;
    if (m_item)
        m_splitView->setCollapsible(0, false);
    set(collapsed, false);
    // A changed limit of the column posts a layout request to the splitter; so does anything else
    // that rearranges it.
    if (m_item)
        m_splitView->installEventFilter(this);
    // A drag of the handle is the user's choice of a width.
    if (QSplitterHandle *handle = m_splitView->handle(1))
        handle->installEventFilter(this);
}

void SidebarResizer::set(bool collapsed, bool animated)
{
    if (!m_splitView || !m_item)
        return;
    enforcing([&] {
        m_splitView->setCollapsible(0, false);
        stopAnimation();
        const qreal stored = QSettings().value(expandedWidthKey, 0.0).toDouble();
        m_targetCollapsed = collapsed;
        m_from = m_item->width();
        m_to = collapsed ? collapsedWidth : expandedWidth(stored);
        if (animated && !UI::Motion::reducesMotion() && std::abs(m_to - m_from) >= leastAnimatedDistance) {
            pin(m_from);
            m_link = new QVariantAnimation(this);
            m_link->setDuration(animationMilliseconds);
            m_link->setStartValue(0.0);
            m_link->setEndValue(1.0);
            connect(m_link, &QVariantAnimation::valueChanged, this,
                    [this](const QVariant &share) { step(share.toDouble()); });
            m_link->start();
        } else {
            pin(m_to);
            lock();
        }
    });
}

void SidebarResizer::step(qreal elapsedShare)
{
    if (!m_splitView || !m_item) {
        stopAnimation();
        return;
    }
    const qreal share = std::min(elapsedShare, qreal(1));
    pin(m_from + (m_to - m_from) * cssEase(share));
    if (share >= 1) {
        stopAnimation();
        lock();
    }
}

void SidebarResizer::stopAnimation()
{
    if (!m_link)
        return;
    QVariantAnimation *link = std::exchange(m_link, nullptr);
    link->disconnect(this);
    link->stop();
    link->deleteLater(); // it may be delivering the frame that ends it
}

void SidebarResizer::pin(qreal width)
{
    if (!m_splitView || !m_item)
        return;
    const int pixels = qRound(width);
    enforcing([&] {
        // The order keeps the minimum from ever exceeding the maximum.
        if (m_item->maximumWidth() <= pixels) {
            m_item->setMaximumWidth(pixels);
            m_item->setMinimumWidth(pixels);
        } else {
            m_item->setMinimumWidth(pixels);
            m_item->setMaximumWidth(pixels);
        }
        QList<int> sizes = m_splitView->sizes();
        if (sizes.size() >= 2) {
            sizes[1] += sizes[0] - pixels;
            sizes[0] = pixels;
            m_splitView->setSizes(sizes);
        }
    });
}

void SidebarResizer::lock()
{
    if (!m_splitView || !m_item)
        return;
    enforcing([&] {
        m_splitView->setCollapsible(0, false);
        if (m_targetCollapsed) {
            m_item->setMinimumWidth(int(collapsedWidth));
            m_item->setMaximumWidth(int(collapsedWidth));
        } else {
            m_item->setMinimumWidth(int(smallestExpandedWidth));
            m_item->setMaximumWidth(int(largestExpandedWidth));
        }
    });
}

void SidebarResizer::enforceLimits()
{
    if (m_link || m_enforcing || !m_splitView || !m_item)
        return;
    const int minimum = int(m_targetCollapsed ? collapsedWidth : smallestExpandedWidth);
    const int maximum = int(m_targetCollapsed ? collapsedWidth : largestExpandedWidth);
    if (m_splitView->isCollapsible(0) || m_item->minimumWidth() != minimum || m_item->maximumWidth() != maximum)
        lock();
}

bool SidebarResizer::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the split view is destroyed, other events still reach this filter, and
    // comparing with the pointer would take the half-destroyed object for a split view.
    if (event->type() == QEvent::LayoutRequest && watched == m_splitView)
        enforceLimits();
    if (m_splitView && watched == m_splitView->handle(1)) {
        if (event->type() == QEvent::MouseButtonPress)
            m_dragging = true;
        else if (event->type() == QEvent::MouseButtonRelease && std::exchange(m_dragging, false) && m_item
                 && !m_targetCollapsed)
            m_to = m_item->width();
    }
    return QObject::eventFilter(watched, event);
}

void SidebarResizer::sync()
{
    if (!m_splitView || m_link || !m_item)
        return;
    switch (syncAction(m_targetCollapsed, m_item->width())) {
    case SyncAction::keep: return;
    case SyncAction::remember:
        // A width that no drag chose goes back to the one the column keeps.
        if (!m_dragging) {
            if (std::abs(m_item->width() - m_to) > widthTolerance)
                QTimer::singleShot(0, this, [this, collapsed = m_targetCollapsed] { set(collapsed, false); });
            return;
        }
        // Every resize comes here, also one of the window's height alone: write a new width only.
        if (m_item->width() != m_rememberedWidth) {
            m_rememberedWidth = m_item->width();
            QSettings().setValue(expandedWidthKey, qreal(m_rememberedWidth));
        }
        return;
    case SyncAction::correct:
        QTimer::singleShot(0, this, [this, collapsed = m_targetCollapsed] { set(collapsed, false); });
        return;
    }
}

qreal SidebarResizer::cssEase(qreal t)
{
    const auto coordinate = [](qreal s, qreal first, qreal second) {
        return 3 * (1 - s) * (1 - s) * s * first + 3 * (1 - s) * s * s * second + s * s * s;
    };
    qreal s = t;
    qreal lower = 0;
    qreal upper = 1;
    for (int iteration = 0; iteration < 24; ++iteration) {
        const qreal x = coordinate(s, 0.25, 0.25);
        if (std::abs(x - t) < 0.0005)
            break;
        if (x < t)
            lower = s;
        else
            upper = s;
        s = (lower + upper) / 2;
    }
    return coordinate(s, 0.1, 1.0);
}

qreal SidebarResizer::expandedWidth(qreal stored)
{
    const qreal wanted = stored > 0 ? stored : defaultExpandedWidth; // NaN is not greater than 0
    return std::clamp(wanted, smallestExpandedWidth, largestExpandedWidth);
}

SidebarResizer::SyncAction SidebarResizer::syncAction(bool collapsed, qreal measured)
{
    if (collapsed)
        return std::abs(measured - collapsedWidth) <= widthTolerance ? SyncAction::keep : SyncAction::correct;
    if (measured >= smallestExpandedWidth - widthTolerance && measured <= largestExpandedWidth + widthTolerance)
        return SyncAction::remember;
    return SyncAction::correct;
}

} // namespace Keldora
