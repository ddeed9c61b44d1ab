#include "UI/HitRoom.h"

#include <QScrollArea>

namespace Keldora::UI {

QScrollArea *hitRoom(QWidget &list, int rows, int rowHeight, QWidget *parent)
{
    auto *room = new QScrollArea(parent);
    room->setObjectName(QStringLiteral("hitRoom"));
    room->setFrameShape(QFrame::NoFrame);
    room->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    room->setWidgetResizable(true);
    room->setWidget(&list);
    room->viewport()->setAutoFillBackground(false);
    list.setAutoFillBackground(false);
    room->setFixedHeight(rows * rowHeight);
    return room;
}

} // namespace Keldora::UI
