#include "PartSwap.h"

#include <QLayout>
#include <QWidget>

namespace Keldora::UI {

namespace {

// The controls under `part` that take the focus, in the order they were made.
QList<QWidget *> focusable(const QWidget &part)
{
    QList<QWidget *> controls;
    for (QWidget *each : part.findChildren<QWidget *>()) {
        if (each->focusPolicy() != Qt::NoFocus)
            controls.append(each);
    }
    return controls;
}

// Gives the focus held in `part` to the control of `fresh` made at the same place, else to `fresh`
// itself, so that it does not move on to whatever follows `part`.
void carryFocus(const QWidget &part, QWidget &fresh)
{
    QWidget *focused = part.window()->focusWidget();
    if (!focused || !part.isAncestorOf(focused))
        return;
    const QList<QWidget *> controls = focusable(fresh);
    const qsizetype place = focusable(part).indexOf(focused);
    QWidget *heir = place >= 0 && place < controls.size() ? controls.at(place) : &fresh;
    heir->setFocus(Qt::OtherFocusReason);
}

} // namespace

void replacePart(QLayout &layout, QWidget *part, QWidget *fresh)
{
    delete layout.replaceWidget(part, fresh);
    showAsLaidOut(*fresh);
    carryFocus(*part, *fresh);
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
}

QWidget *noPart(QWidget *parent)
{
    auto *none = new QWidget(parent);
    none->hide();
    return none;
}

void showAsLaidOut(QWidget &widget)
{
    if (!(widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide)))
        widget.show();
}

} // namespace Keldora::UI
