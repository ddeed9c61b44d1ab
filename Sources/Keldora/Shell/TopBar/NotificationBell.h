#pragma once

#include <QPointer>
#include <QToolButton>

namespace Keldora {

class AppModel;
class DockBadge;
class NotificationBellModel;
class NotificationPopover;

namespace UI {
class Popover;
}

// "Mitteilungen" in the bar: a bell that shows whether anything is unread, loads the feed while it
// is on screen, and toggles the popover with the feed's entries.
class NotificationBell : public QToolButton {
    Q_OBJECT

public:
    NotificationBell(AppModel &model, DockBadge &badge, QWidget *parent = nullptr);

    NotificationBellModel *model() const { return m_model; }
    // The open popover, or null while it is closed.
    NotificationPopover *popover() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void toggle();
    void showSymbol();

    NotificationBellModel *m_model;
    QPointer<UI::Popover> m_popover;
};

} // namespace Keldora
