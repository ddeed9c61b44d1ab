/*
 * Shows one dashboard widget as a tile in edit mode, with buttons for order, width and visibility,
 * and lets it be dragged onto another tile. The constructor reads the layout once and the tile
 * does not update itself: changes go to DashboardModel, after which the grid is built anew. A drag
 * carries the widget id as text from mouseMoveEvent() to the target tile's dropEvent(), where
 * takeDrop() checks it and queues the move. Code that runs after a model change must therefore not
 * count on the tile still existing.
 */
#include "EditTile.h"

#include "Screens/Dashboard/DashboardModel.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/StatusChip.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace Keldora {

namespace {

// With an empty text the button shows its icon alone, and the tooltip is then the only wording it
// has.
QToolButton *tileButton(const QString &symbol, const QString &text, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(UI::AppSymbol::icon(symbol, 12, {QPalette::ButtonText, parent}));
    button->setText(text);
    button->setToolTip(tooltip);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

// m_hidden is computed from m_id, so m_id has to be declared first in the class: members are
// initialised in the order of declaration.
EditTile::EditTile(DashboardModel &model, DashboardWidget widget, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_id(widgetId(widget))
    , m_hidden(model.layout().isHidden(m_id))
{
    const DashboardLayout &layout = model.layout();
    const qsizetype position = layout.order.indexOf(m_id);
    const bool half = layout.isHalf(m_id);
    setObjectName(m_id);
    setAcceptDrops(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    // The handle is just a sign. Dragging is handled by the tile itself, so the title and the free
    // space between can be dragged as well.
    auto *handle = new UI::AppSymbol(QStringLiteral("line.3.horizontal"), 13, this);
    QPalette grey = handle->palette();
    grey.setColor(QPalette::WindowText, UI::secondaryTint(*this));
    handle->setPalette(grey);
    handle->setToolTip(QStringLiteral("Ziehen zum Sortieren"));
    row->addWidget(handle);
    auto *title = new QLabel(widgetTitle(widget), this);
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);
    row->addWidget(title);
    row->addStretch(1);
    m_earlier = tileButton(QStringLiteral("chevron.up"), QString(), QStringLiteral("Nach vorne"), this);
    m_earlier->setEnabled(position > 0);
    m_later = tileButton(QStringLiteral("chevron.down"), QString(), QStringLiteral("Nach hinten"), this);
    // The ends of the order switch off the arrow that leads nowhere: among five widgets, position
    // 0 disables the first arrow and position 4 the second, as 4 < 4 is false.
    m_later->setEnabled(position < layout.order.size() - 1);
    m_width = tileButton(half ? QStringLiteral("square") : QStringLiteral("rectangle"),
                         half ? QStringLiteral("Halb") : QStringLiteral("Voll"),
                         half ? QStringLiteral("Halbe Breite") : QStringLiteral("Volle Breite"), this);
    // A hidden widget takes up no width, so its width can be changed only after it is shown again.
    m_width->setEnabled(!m_hidden);
    // Icon and text name the present state, while the tooltip names what a click will do.
    m_visibility = tileButton(m_hidden ? QStringLiteral("eye.slash") : QStringLiteral("eye"),
                              m_hidden ? QStringLiteral("Ausgeblendet") : QStringLiteral("Sichtbar"),
                              m_hidden ? QStringLiteral("Einblenden") : QStringLiteral("Ausblenden"), this);
    for (QToolButton *button : {m_earlier, m_later, m_width, m_visibility})
        row->addWidget(button);
    // The model's change rebuilds the grid and with it this tile: each action is the last thing it does.
    connect(m_earlier, &QToolButton::clicked, this, [this] { m_model.move(m_id, -1); });
    connect(m_later, &QToolButton::clicked, this, [this] { m_model.move(m_id, 1); });
    connect(m_width, &QToolButton::clicked, this, [this] { m_model.toggle(DashboardLayout::Set::half, m_id); });
    connect(m_visibility, &QToolButton::clicked, this, [this] { m_model.toggle(DashboardLayout::Set::hidden, m_id); });
    if (m_hidden) {
        // The effect fades the whole tile with its buttons but does not disable them, so a hidden
        // widget can still be moved or shown again. The tile takes ownership of the effect.
        auto *fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    }
}

void EditTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and drawn centred on the path. Insetting by half of that keeps the outer
    // half from being clipped: on a tile 100 wide the left line covers 0 to 2 and the right one 98
    // to 100.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(frame, 12, 12);
    painter.fillPath(shape, palette().color(QPalette::AlternateBase));
    const QColor line = m_hidden ? UI::secondaryTint(*this) : UI::Color::keldora(palette());
    QPen dashed(UI::Color::withAlpha(line, 0.4), 2);
    dashed.setDashPattern({3, 2}); // 6 and 4 points at a width of 2
    painter.setPen(dashed);
    painter.drawPath(shape);
}

void EditTile::mousePressEvent(QMouseEvent *event)
{
    // The start point from which mouseMoveEvent() measures the distance.
    m_pressed = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void EditTile::mouseMoveEvent(QMouseEvent *event)
{
    // Keeps a slightly shaky click from becoming a drag. The distance is the sum of both axes:
    // with a start distance of 10, moving 6 across and 5 down makes 11 and starts it.
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance())
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(m_id);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    // Blocks until the drag ends while events go on being delivered, so a drop may already have
    // changed the layout when it returns. It is the last step for that reason: nothing after it
    // needs the tile.
    drag->exec(Qt::MoveAction);
}

void EditTile::dragEnterEvent(QDragEnterEvent *event)
{
    // Any text is let in here, even from another application; whether it is the id of a widget is
    // decided at the drop.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

// Refuses an empty text, the tile's own id and ids that the layout does not know. True means that
// the move is queued, not that it is done. The queued call holds copies of both ids and the model
// instead of this tile, and Qt discards it if the model is destroyed first.
bool EditTile::takeDrop(const QString &dragged)
{
    if (dragged.isEmpty() || dragged == m_id || !m_model.layout().order.contains(dragged))
        return false;
    // The model's change rebuilds the grid and this tile with it: it comes after the drop is settled.
    QMetaObject::invokeMethod(
        &m_model, [&model = m_model, dragged, target = m_id] { model.drop(dragged, target); }, Qt::QueuedConnection);
    return true;
}

void EditTile::dropEvent(QDropEvent *event)
{
    // A refused drop is ignored explicitly, so the drag's source is not told that a move took
    // place.
    if (takeDrop(event->mimeData()->text()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace Keldora
