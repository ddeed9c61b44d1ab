#include "PartSwap.h"

#include <QLayout>
#include <QWidget>

namespace Keldora::UI {

void replacePart(QLayout &layout, QWidget *part, QWidget *fresh)
{
    delete layout.replaceWidget(part, fresh);
    showAsLaidOut(*fresh);
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
}

void showAsLaidOut(QWidget &widget)
{
    if (!(widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide)))
        widget.show();
}

} // namespace Keldora::UI
