#pragma once

// Where a window shows text a person reads: each enabled label, button, field (its text or, while
// empty, its placeholder), text area, combo box, tab bar and list, table or tree cell in sight.
// Disabled controls are left out, as the contrast rules exempt them.
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace KeldoraTest {

struct ShownText {
    const QWidget *widget = nullptr;
    QRect where; // in the window's coordinates, the part in sight
    QString text; // what it shows, to name it
    bool large = false; // 18 pt or more, 14 pt or more in bold: 3:1 reads
};

QList<ShownText> shownTexts(const QWidget &window);

// The widget's place among its ancestors up to `window`: their object names, else their class names.
QString widgetPath(const QWidget &widget, const QWidget &window);

} // namespace KeldoraTest
