#include "UI/WheelRule.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace Keldora::UI {

namespace {

constexpr char scrollsItselfMark[] = "keldoraScrollsItself";

QWidget *outward(const QWidget &widget)
{
    return widget.isWindow() ? nullptr : widget.parentWidget();
}

// Where the wheel over `widget` goes: nowhere else (`keeps`), to the scroll area `area` around it, or
// nowhere at all (neither).
struct WheelWay {
    bool keeps = false;
    QAbstractScrollArea *area = nullptr;
};

WheelWay wayOf(QWidget &widget)
{
    // A popup (a picker's list, a menu, a calendar) scrolls and chooses as it does.
    if (widget.window()->windowType() == Qt::Popup)
        return {true};
    // The focus counts for nothing: a picker or stepper chosen with the mouse keeps it, and the next
    // notch, meant for the page, would change what was just chosen.
    const QWidget *inner = nullptr;
    for (QWidget *part = &widget; part; inner = part, part = outward(*part)) {
        if (part->property(scrollsItselfMark).toBool())
            return {true};
        auto *area = qobject_cast<QAbstractScrollArea *>(part);
        if (!area)
            continue;
        // The area itself, its scroll bars and its viewport scroll as ever.
        if (!inner || inner != area->viewport() || inner == &widget)
            return {true};
        // Content of the area.
        return {false, area};
    }
    return {};
}

class WheelRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            // The wheel would give the focus first and then step the value.
            if (auto *widget = qobject_cast<QWidget *>(watched);
                widget && (widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        const WheelWay way = wayOf(*widget);
        if (way.keeps)
            return false;
        if (way.area) {
            const QPoint turned = static_cast<QWheelEvent *>(event)->angleDelta();
            QCoreApplication::sendEvent(std::abs(turned.x()) > std::abs(turned.y()) ? way.area->horizontalScrollBar()
                                                                                    : way.area->verticalScrollBar(),
                                        event);
        }
        return true;
    }
};

} // namespace

void installWheelRule()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->installEventFilter(new WheelRule(app));
}

void markScrollsItself(QWidget &view)
{
    view.setProperty(scrollsItselfMark, true);
}

bool scrollsItself(const QWidget &widget)
{
    for (const QWidget *part = &widget; part; part = outward(*part)) {
        if (part->property(scrollsItselfMark).toBool())
            return true;
    }
    return false;
}

} // namespace Keldora::UI
