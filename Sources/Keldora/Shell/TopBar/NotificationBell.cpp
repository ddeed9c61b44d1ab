#include "NotificationBell.h"

#include "Shell/TopBar/NotificationBellModel.h"
#include "Shell/TopBar/NotificationPopover.h"
#include "UI/AppSymbol.h"
#include "UI/Popover.h"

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
        if (NotificationPopover *shown = popover())
            shown->setFeed(m_model->feed());
    });
    connect(this, &QToolButton::clicked, this, &NotificationBell::toggle);
}

NotificationPopover *NotificationBell::popover() const
{
    return m_popover ? static_cast<NotificationPopover *>(m_popover->content()) : nullptr;
}

void NotificationBell::showSymbol()
{
    setIcon(UI::AppSymbol::icon(NotificationRules::bellSymbol(m_model->feed()), 16, {QPalette::ButtonText, this}));
}

void NotificationBell::toggle()
{
    if (m_popover && m_popover->isVisible()) {
        m_popover->close();
        return;
    }
    auto *content = new NotificationPopover;
    content->setFeed(m_model->feed());
    m_popover = new UI::Popover(*this, UI::Popover::Side::below, NotificationPopover::fixedSize, content);
    connect(content, &NotificationPopover::markAllReadClicked, m_model, &NotificationBellModel::markAllRead);
    connect(content, &NotificationPopover::itemChosen, this, [this](const NotificationRules::Item &item) {
        m_popover->close();
        m_model->open(item);
    });
    connect(m_popover, &UI::Popover::closed, m_popover, &QObject::deleteLater);
    m_popover->open();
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
