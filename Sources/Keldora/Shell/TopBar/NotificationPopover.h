#pragma once

#include "Shell/TopBar/NotificationRules.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace Keldora::UI {
class ContentUnavailable;
}

namespace Keldora {

// What the bell's popover (360 × 440) shows: the header "Mitteilungen" with "Alle gelesen", and the
// feed's entries in server order, or "Keine Mitteilungen" while there are none.
class NotificationPopover : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize fixedSize{360, 440};

    explicit NotificationPopover(QWidget *parent = nullptr);

    void setFeed(const std::optional<NotificationRules::Feed> &feed);

    QListWidget *list() const { return m_list; }
    QPushButton *markAllReadButton() const { return m_markAllRead; }
    // Whether "Keine Mitteilungen" shows in place of the list.
    bool showsEmptyState() const;

Q_SIGNALS:
    void markAllReadClicked();
    void itemChosen(const Keldora::NotificationRules::Item &item);

private:
    QPushButton *m_markAllRead;
    QListWidget *m_list;
    UI::ContentUnavailable *m_empty;
    QStackedWidget *m_stack;
    QList<NotificationRules::Item> m_items;
};

} // namespace Keldora
