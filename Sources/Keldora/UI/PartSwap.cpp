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

} // namespace

std::optional<qsizetype> focusPlace(const QWidget &part)
{
    QWidget *focused = part.window()->focusWidget();
    if (!focused || !part.isAncestorOf(focused))
        return std::nullopt;
    return focusable(part).indexOf(focused);
}

void focusAt(QWidget &fresh, std::optional<qsizetype> place)
{
    if (!place)
        return;
    const QList<QWidget *> controls = focusable(fresh);
    QWidget *heir = *place >= 0 && *place < controls.size() ? controls.at(*place) : &fresh;
    heir->setFocus(Qt::OtherFocusReason);
}

void replacePart(QLayout &layout, QWidget *part, QWidget *fresh)
{
    delete layout.replaceWidget(part, fresh);
    showAsLaidOut(*fresh);
    focusAt(*fresh, focusPlace(*part));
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
