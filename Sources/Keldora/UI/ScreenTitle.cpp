/*
 * Makes a label bold and 1.3 times its current point size, so 10 points become 13.
 */
#include "ScreenTitle.h"

#include <QLabel>

namespace Keldora::UI {

QLabel *screenTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Markup in the text shows as typed.
    label->setTextFormat(Qt::PlainText);
    return asScreenTitle(label);
}

QLabel *asScreenTitle(QLabel *label)
{
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace Keldora::UI
