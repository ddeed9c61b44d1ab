/*
 * Shows a bell whose symbol follows the notification feed, and opens a popover with that feed
 * below it. The model is started when the bell is shown and stopped when it is hidden; a changed
 * feed redraws the symbol and updates an existing popover. Opening makes a new popover, wires its
 * clicks to the model and deletes it after it has closed.
 */
#include "NotificationBell.h"

#include "App/TopBar/NotificationBellModel.h"
#include "App/TopBar/NotificationPopover.h"
#include "UI/AppSymbol.h"

#include <QScreen>

#include <algorithm>

namespace Keldora {

NotificationBell::NotificationBell(AppModel &model, DockBadge &badge, QWidget *parent)
    : QToolButton(parent)
    , m_model(new NotificationBellModel(model, badge, NotificationBellModel::defaultInterval, this))
{
    setText(QStringLiteral("Mitteilungen"));
    setToolTip(QStringLiteral("Mitteilungen"));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(true);
    showSymbol();
    connect(m_model, &NotificationBellModel::feedChanged, this, [this] {
        showSymbol();
        if (m_popover)
            m_popover->setFeed(m_model->feed());
    });
    connect(this, &QToolButton::clicked, this, &NotificationBell::toggle);
}

NotificationPopover *NotificationBell::popover() const
{
    return m_popover;
}

void NotificationBell::showSymbol()
{
    setIcon(UI::AppSymbol::icon(NotificationRules::bellSymbol(m_model->feed()), 16, palette().color(QPalette::ButtonText)));
}

void NotificationBell::toggle()
{
    // With the popover in sight a click closes it instead of opening another.
    if (m_popover && m_popover->isVisible()) {
        m_popover->close();
        return;
    }
    m_popover = new NotificationPopover(this);
    m_popover->setFeed(m_model->feed());
    connect(m_popover, &NotificationPopover::markAllReadClicked, m_model, &NotificationBellModel::markAllRead);
    connect(m_popover, &NotificationPopover::itemChosen, m_model, &NotificationBellModel::open);
    // Captures this popover rather than reading the member later, which may by then hold a newer
    // one. `deleteLater` is needed because the popover is still sending its signal.
    connect(m_popover, &NotificationPopover::closed, this, [popover = m_popover] {
        if (popover)
            popover->deleteLater();
    });

    // Hanging below the bell, kept on the bell's screen.
    const QSize size = NotificationPopover::fixedSize;
    // Centres the popover under the bell: widths of 32 and 300 give 16 - 150 = -134 from the
    // bell's left edge.
    QPoint topLeft = mapToGlobal(QPoint(width() / 2 - size.width() / 2, height()));
    if (const QScreen *shown = screen()) {
        const QRect available = shown->availableGeometry();
        // The inner maximum keeps the bounds in order, which `std::clamp` requires; on a screen
        // narrower than the popover the left edge wins.
        topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - size.width())));
    }
    m_popover->move(topLeft);
    m_popover->show();
}

void NotificationBell::showEvent(QShowEvent *event)
{
    QToolButton::showEvent(event);
    m_model->start();
}

void NotificationBell::hideEvent(QHideEvent *event)
{
    m_model->stop();
    QToolButton::hideEvent(event);
}

} // namespace Keldora
