#include "WheelTurns.h"

#include "Support/MouseChoice.h"
#include "UI/WheelRule.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <utility>

namespace KeldoraTest {

namespace {

QString nameOf(const QWidget &part)
{
    const QString kind = QString::fromUtf8(part.metaObject()->className());
    if (!part.accessibleName().isEmpty())
        return part.accessibleName() + QStringLiteral(" (") + kind + u')';
    if (!part.objectName().isEmpty())
        return part.objectName() + QStringLiteral(" (") + kind + u')';
    return kind;
}

QWidget *outward(const QWidget &widget)
{
    return widget.isWindow() ? nullptr : widget.parentWidget();
}

// The scroll area whose content `part` is; none for a part of no scroll area's content, and for a
// scroll area's own parts (itself, its viewport, its scroll bars), which `ownPart` tells.
QAbstractScrollArea *contentOf(QWidget &part, bool &ownPart)
{
    ownPart = false;
    const QWidget *inner = nullptr;
    for (QWidget *around = &part; around; inner = around, around = outward(*around)) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(around)) {
            ownPart = !inner || inner != area->viewport() || inner == &part;
            return ownPart ? nullptr : area;
        }
    }
    return nullptr;
}

// What a widget announces a change of, beyond what every widget has (its place, size, title): a
// picker's choice, a slider's value, a tab bar's tab, a field's text or date, …
using Announced = QList<std::pair<QByteArray, QVariant>>;

Announced announced(const QWidget &widget)
{
    Announced values;
    const QMetaObject &kind = *widget.metaObject();
    for (int index = QWidget::staticMetaObject.propertyCount(); index < kind.propertyCount(); ++index) {
        const QMetaProperty property = kind.property(index);
        if (property.isReadable() && property.hasNotifySignal())
            values.append({property.name(), property.read(&widget)});
    }
    return values;
}

// Values of a kind without an equality of its own count as the same where they read the same.
bool same(const QVariant &one, const QVariant &other)
{
    return one == other || (one.metaType() == other.metaType() && one.toString() == other.toString());
}

bool same(const Announced &one, const Announced &other)
{
    if (one.size() != other.size())
        return false;
    for (qsizetype index = 0; index < one.size(); ++index) {
        if (!same(one.at(index).second, other.at(index).second))
            return false;
    }
    return true;
}

// `part` and the widgets around it up to `root`, each with what it announces.
QList<std::pair<QPointer<QWidget>, Announced>> around(QWidget &part, const QWidget &root)
{
    QList<std::pair<QPointer<QWidget>, Announced>> widgets;
    for (QWidget *widget = &part; widget; widget = widget == &root ? nullptr : outward(*widget))
        widgets.append({widget, announced(*widget)});
    return widgets;
}

QString changesIn(const QList<std::pair<QPointer<QWidget>, Announced>> &before)
{
    QStringList changes;
    for (const auto &[widget, values] : before) {
        if (!widget)
            continue;
        const Announced now = announced(*widget);
        for (qsizetype index = 0; index < values.size() && index < now.size(); ++index) {
            if (!same(values.at(index).second, now.at(index).second)) {
                changes.append(nameOf(*widget) + u'.' + QString::fromLatin1(values.at(index).first)
                               + QStringLiteral(" ") + values.at(index).second.toString() + QStringLiteral(" became ")
                               + now.at(index).second.toString());
            }
        }
    }
    return changes.join(QStringLiteral(", "));
}

// Every scroll bar shown in the windows behind the one of `root`, with its value; a popup (a picker's list
// that a choice opens and scrolls, a window of its own inside a window behind) lies over it, not behind.
QList<std::pair<QPointer<QScrollBar>, int>> barsBehind(const QWidget &root)
{
    QList<std::pair<QPointer<QScrollBar>, int>> bars;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window == root.window() || window->windowType() == Qt::Popup)
            continue;
        for (QScrollBar *bar : window->findChildren<QScrollBar *>()) {
            if (bar->window() != root.window() && bar->window()->windowType() != Qt::Popup)
                bars.append({bar, bar->value()});
        }
    }
    return bars;
}

// A notch of the wheel over `control`, down unless `up`, handed to the control itself, past every
// event filter (the program's wheel rule among them).
void turnPastTheRule(QWidget &control, bool up)
{
    const QPoint at = control.rect().center();
    QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    static_cast<QObject &>(control).event(&wheel);
}

// Whether the wheel steps `part` by its own handling of the wheel, as it would without the wheel
// rule: turned down and back up at once, its signals held meanwhile so that nothing around it learns
// of the step.
bool steppedByTheWheel(QWidget &part)
{
    const Announced before = announced(part);
    const QSignalBlocker held(part);
    turnPastTheRule(part, false);
    if (same(announced(part), before))
        return false;
    turnPastTheRule(part, true);
    return true;
}

} // namespace

void turnTheWheelOver(QWidget &control, bool up)
{
    const QPoint at = control.rect().center();
    QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&control, &wheel);
}

testing::AssertionResult wheelChangesNothing(QWidget &root, const QString &form, int &checked)
{
    QStringList faults;
    // The focus that a click gives is the active window's.
    root.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(root.window()))
        return testing::AssertionFailure() << form.toStdString() << ": its window is not active";
    const auto behind = barsBehind(root);
    QList<QPointer<QWidget>> parts;
    for (QWidget *part : root.findChildren<QWidget *>())
        parts.append(part);
    for (const QPointer<QWidget> &part : std::as_const(parts)) {
        if (!part || !part->isVisibleTo(&root) || !part->isEnabled())
            continue;
        bool ownPart = false;
        QAbstractScrollArea *area = contentOf(*part, ownPart);
        if (ownPart || Keldora::UI::scrollsItself(*part))
            continue;
        const QString name = form + u'/' + nameOf(*part);
        // A control is turned right after a value was chosen in it with the mouse, which leaves the focus
        // on it; any other part without the focus (a spin box's line hands it on to its box).
        const bool control = steppedByTheWheel(*part);
        if (control) {
            KeldoraTest::chooseWithTheMouse(*part);
            if (!part)
                continue;
            ++checked;
        } else {
            part->clearFocus();
        }
        QScrollBar *bar = area ? area->verticalScrollBar() : nullptr;
        if (bar)
            bar->setValue(bar->minimum());
        const auto before = around(*part, root);
        turnTheWheelOver(*part);
        if (const QString changes = changesIn(before); !changes.isEmpty())
            faults.append(name + QStringLiteral(": ") + changes);
        if (!part)
            continue;
        if (bar && bar->maximum() > bar->minimum() && bar->value() == bar->minimum())
            faults.append(name + QStringLiteral(": the form did not scroll"));
        if ((part->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            faults.append(name + QStringLiteral(": the wheel gives it the focus"));
    }
    for (const auto &[bar, value] : behind) {
        if (bar && bar->value() != value)
            faults.append(form + QStringLiteral(": a scroll bar in a window behind it moved, in ")
                          + nameOf(*bar->window()));
    }
    if (faults.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << faults.join(u'\n').toStdString();
}

} // namespace KeldoraTest
