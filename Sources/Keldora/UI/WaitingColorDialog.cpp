#include "WaitingColorDialog.h"

#include "UI/SheetHost.h"
#include "UI/WaitingDialog.h"

#include <QColorDialog>

namespace Keldora::UI {

std::optional<QColor> chosenColor(QWidget *opener, const QColor &initial, const QString &title)
{
    QColorDialog dialog(initial, dialogParent(opener));
    dialog.setWindowTitle(title);
    if (execOutsideAnyClaim(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace Keldora::UI
