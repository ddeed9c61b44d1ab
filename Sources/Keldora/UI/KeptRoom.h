#pragma once

#include <QWidget>

class QBoxLayout;
class QFormLayout;

namespace Keldora::UI {

// The room a part that went leaves while the pointer rests on it: blank, as large as the part was, and
// gone once the pointer leaves it, so that what lay below does not move under the pointer (the second
// click of a double click on a close button lands on nothing). A part that goes with the pointer
// elsewhere leaves no room.
class KeptRoom final : public QWidget {
    Q_OBJECT

public:
    // Puts a room at `part`'s place in `layout` when the pointer lies on `part`, before `part` leaves
    // the layout; null when it does not.
    static KeptRoom *inPlaceOf(QWidget &part, QBoxLayout &layout);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeptRoom(QSize size, QWidget *parent);
    void leave();
};

// A part that a choice shows keeps its room while hidden, so that nothing around it moves as it comes
// and goes (in a box or grid layout; a form's rows take `showRowKeepingRoom`).
void keepRoomWhileHidden(QWidget &part);
// The row of `field` in `form` keeps its room while the field is hidden.
void keepRowRoomWhileHidden(QFormLayout &form, QWidget &field);
// Shows or hides the row of `field` in `form` while it keeps its room: the field is held in a part of
// its size that stays, its label stays as wide and only fades, so that neither the rows below nor the
// column of labels move.
void showRowKeepingRoom(QFormLayout &form, QWidget &field, bool shown);
// The label of `field`'s row, also once `showRowKeepingRoom` holds the field.
QWidget *rowLabel(const QFormLayout &form, QWidget &field);

} // namespace Keldora::UI
