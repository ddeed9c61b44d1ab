#pragma once

#include <QString>

// How the sidebar's elements follow its width: between the narrow strip of icons (84 wide) and the
// smallest expanded form (240 wide) everything morphs along one `progress` from 0 to 1.
namespace Keldora::SidebarMorph {

inline constexpr qreal collapsedWidth = 84;
inline constexpr qreal smallestExpandedWidth = 240;
inline constexpr qreal largestExpandedWidth = 320;
inline constexpr qreal defaultExpandedWidth = 288;

// (width − 84) / 156 within 0 to 1; a width that gives no number counts as 0.
qreal progress(qreal width);
// The padding on either side of the section list and the bottom area.
qreal sidePadding(qreal progress);
// The width left for a row inside that padding, never below 0.
qreal rowWidth(qreal width);
// Where a row's 18 wide icon starts: centred in the narrow form, 12 from the edge expanded.
qreal rowLeadingPadding(qreal rowWidth, qreal progress);
// Where the account menu's 34 wide avatar starts: centred in the narrow form, at the edge expanded.
qreal avatarLeadingPadding(qreal rowWidth, qreal progress);

// Titles show as tooltips only while the labels are mostly hidden.
QString toolTip(const QString &title, qreal progress);
// The collapse button of the header, the expand button of the bottom area.
bool collapseButtonTakesClicks(qreal progress);
bool expandButtonTakesClicks(qreal progress);

// The text of a row's count capsule: "99+" from 100 on, the digits below; empty without a count.
QString badgeText(int badge);
// The name a screen reader speaks for a row: its title, with the unread count when there is one.
QString accessibleRowName(const QString &title, int badge);

} // namespace Keldora::SidebarMorph
