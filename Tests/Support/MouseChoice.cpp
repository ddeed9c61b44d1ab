#include "MouseChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

namespace KeldoraTest {

void chooseWithTheMouse(QWidget &control)
{
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
    if (auto *picker = qobject_cast<QComboBox *>(&control)) {
        // The click opens the list of a picker that is not typed in; one that is takes it in its field.
        if (!picker->view()->isVisible())
            picker->showPopup();
        QTest::keyClick(picker->view(), Qt::Key_Down);
        QTest::keyClick(picker->view(), Qt::Key_Return);
    }
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace KeldoraTest
