#pragma once

#include "UI/ActivityItem.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;

namespace Keldora::UI {

// One event of the activity timeline: the kind's symbol in a tinted circle (whose centre lies on
// the timeline's line, 14 points in), the title (a link when the event's address may open), the
// subtitle cut to one line with the whole text as tooltip, and the date and time at the trailing
// edge.
class ActivityTimelineRow : public QWidget {
    Q_OBJECT

public:
    using LinkOpener = std::function<void(const QUrl &)>;

    // The side of the symbol's circle; the timeline's line runs through its centre.
    static constexpr int badgeSide = 28;

    ActivityTimelineRow(ActivityItem item, LinkOpener opener, QWidget *parent = nullptr);

    const ActivityItem &item() const { return m_item; }
    QLabel *titleLabel() const { return m_title; }
    // The subtitle line; null when the event has no subtitle or an empty one.
    QWidget *subtitleLine() const { return m_subtitle; }
    QLabel *dateLabel() const { return m_date; }

    // Opens the event's link when it may be opened; answers whether it was handed on.
    bool openLink() const;

private:
    ActivityItem m_item;
    LinkOpener m_openLink;
    QLabel *m_title = nullptr;
    QWidget *m_subtitle = nullptr;
    QLabel *m_date = nullptr;
};

} // namespace Keldora::UI
