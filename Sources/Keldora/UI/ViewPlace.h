#pragma once

#include <functional>
#include <optional>

class QAbstractItemView;
class QString;
class QWidget;

namespace Keldora::UI {

// Where the user scrolled to is kept by what is shown there, not by pixels: the anchor is the record
// or section at the top of the viewport (named by the content) and how far into it the top lies.

// Names what `content` shows (a dashboard, a record's page, a tab of it). A scroll place is carried
// only into content that shows the same; other content starts at its top. Unnamed content counts as
// showing the same as other unnamed content.
void setShownThing(QWidget &content, const QString &key);
// Names a record's row or a section that a scroll place can be anchored to, unique within its content.
void setPlaceAnchor(QWidget &part, const QString &key);
// The key `setPlaceAnchor` gave `part`; empty for none.
QString placeAnchorKey(const QWidget &part);
// An item view's rows are anchored by the record id they hold under `idRole`.
void setRowAnchors(QAbstractItemView &view, int idRole);
// The role `setRowAnchors` named for `view`, if any.
std::optional<int> rowAnchorRole(const QAbstractItemView &view);

// A screen's content replaced by one built from a newer value keeps the places scrolled to: the n-th
// scroll area of `fresh` (itself first, when it is one) shows at its top the anchor that the n-th of
// `old` showed, as soon as it is laid out and until the user scrolls it. An anchor that is gone gives
// way to its nearest neighbour, and without one the area starts at its top; content without anchors
// keeps the old offset. Content that shows another thing starts at its top.
void keepScrollPlaces(QWidget &old, QWidget &fresh);

// The same for content that changes in place (a content built once, handed a newer value): each of
// its scroll areas that outlasts `change` and shows the same thing keeps the anchor at its top, and
// one that shows another thing afterwards starts at its top.
void keepScrollPlacesThrough(QWidget &content, const std::function<void()> &change);

// Keeps an item view's place across each reset of its model: the current row, the selected rows and
// the row at the top, found again by the record id under `idRole`.
void keepPlaceAcrossResets(QAbstractItemView &view, int idRole);

} // namespace Keldora::UI
