#include "WheelTurns.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

namespace KeldoraTest {

namespace {

QString nameOf(const QWidget &control)
{
    if (!control.accessibleName().isEmpty())
        return control.accessibleName();
    if (!control.objectName().isEmpty())
        return control.objectName();
    return QString::fromUtf8(control.metaObject()->className());
}

QString valueOf(const QWidget &control)
{
    if (const auto *picker = qobject_cast<const QComboBox *>(&control))
        return QString::number(picker->currentIndex()) + u' ' + picker->currentText();
    return static_cast<const QAbstractSpinBox &>(control).text();
}

QAbstractScrollArea *scrollAreaAround(const QWidget &control)
{
    for (QWidget *parent = control.parentWidget(); parent;
         parent = parent->isWindow() ? nullptr : parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent))
            return area;
    }
    return nullptr;
}

} // namespace

void turnTheWheelOver(QWidget &control)
{
    const QPoint at = control.rect().center();
    QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&control, &wheel);
}

testing::AssertionResult wheelChangesNothing(QWidget &root, const QString &form, int &checked)
{
    QStringList faults;
    QList<QWidget *> controls;
    for (QComboBox *picker : root.findChildren<QComboBox *>())
        controls.append(picker);
    for (QAbstractSpinBox *box : root.findChildren<QAbstractSpinBox *>())
        controls.append(box);
    for (QWidget *control : controls) {
        if (!control->isVisibleTo(&root) || !control->isEnabled())
            continue;
        ++checked;
        const QString name = form + u'/' + nameOf(*control);
        control->clearFocus();
        QAbstractScrollArea *area = scrollAreaAround(*control);
        QScrollBar *bar = area ? area->verticalScrollBar() : nullptr;
        if (bar)
            bar->setValue(bar->minimum());
        const QString before = valueOf(*control);
        turnTheWheelOver(*control);
        if (valueOf(*control) != before)
            faults.append(name + QStringLiteral(": ") + before + QStringLiteral(" became ") + valueOf(*control));
        if (bar && bar->maximum() > bar->minimum() && bar->value() == bar->minimum())
            faults.append(name + QStringLiteral(": the form did not scroll"));
        if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            faults.append(name + QStringLiteral(": the wheel gives it the focus"));
    }
    if (faults.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << faults.join(u'\n').toStdString();
}

} // namespace KeldoraTest
