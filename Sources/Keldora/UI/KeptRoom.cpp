#include "KeptRoom.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

namespace Keldora::UI {

KeptRoom::KeptRoom(QSize size, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("keptRoom"));
    setFixedSize(size);
    // Any pointer motion tells whether the pointer is still in the room.
    qApp->installEventFilter(this);
}

KeptRoom *KeptRoom::inPlaceOf(QWidget &part, QBoxLayout &layout)
{
    const int index = layout.indexOf(&part);
    if (index < 0 || !part.isVisible() || !part.underMouse())
        return nullptr;
    auto *room = new KeptRoom(part.size(), layout.parentWidget());
    layout.insertWidget(index, room);
    return room;
}

bool KeptRoom::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!rect().contains(mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint())))
            leave();
        break;
    case QEvent::Leave:
        // The pointer left the window.
        if (watched == window())
            leave();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void KeptRoom::leave()
{
    qApp->removeEventFilter(this);
    hide();
    deleteLater();
}

void keepRoomWhileHidden(QWidget &part)
{
    QSizePolicy policy = part.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part.setSizePolicy(policy);
}

namespace {

// The part of a form's row that holds its field, made the first time the row hides: a form gives a
// hidden field no room, a box keeps it.
QWidget *holderOf(QFormLayout &form, QWidget &field)
{
    static const char *const holderName = "keptRowHolder";
    QWidget *parent = field.parentWidget();
    if (parent && parent->objectName() == QLatin1String(holderName))
        return parent;
    auto *holder = new QWidget(form.parentWidget());
    holder->setObjectName(QLatin1String(holderName));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    delete form.replaceWidget(&field, holder);
    layout->addWidget(&field);
    keepRoomWhileHidden(field);
    holder->setVisible(true);
    return holder;
}

} // namespace

void keepRowRoomWhileHidden(QFormLayout &form, QWidget &field)
{
    holderOf(form, field);
}

void showRowKeepingRoom(QFormLayout &form, QWidget &field, bool shown)
{
    QWidget *holder = holderOf(form, field);
    field.setVisible(shown);
    if (QWidget *label = form.labelForField(holder)) {
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect());
        if (!fade) {
            fade = new QGraphicsOpacityEffect(label);
            label->setGraphicsEffect(fade);
        }
        fade->setOpacity(shown ? 1 : 0);
    }
}

QWidget *rowLabel(const QFormLayout &form, QWidget &field)
{
    if (QWidget *label = form.labelForField(&field))
        return label;
    return field.parentWidget() ? form.labelForField(field.parentWidget()) : nullptr;
}

} // namespace Keldora::UI
