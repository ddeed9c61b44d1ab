#pragma once

#include <QtGlobal>

#include <functional>

class QLabel;
class QMenu;
class QString;
class QWidget;

namespace Keldora {

// A stage's or category's row: its colour dot, its label (with a caption under it when `caption`
// is not empty) and its actions button, whose menu is handed back in `menu`; `captionView` is set only
// where there is a caption.
QWidget *catalogueRow(const QString &color, const QString &label, const QString &caption, const QString &menuTip,
                      QMenu *&menu, QWidget *parent, QLabel **labelView = nullptr, QLabel **captionView = nullptr);
// "Bearbeiten …", then "Nach oben" and "Nach unten" where the row can move (-1 up, 1 down).
void addEditAndMoves(QMenu *menu, qsizetype index, qsizetype count, const std::function<void()> &edit,
                     const std::function<void(int direction)> &move);

} // namespace Keldora
