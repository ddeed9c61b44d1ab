#include "BoardColumnView.h"

#include "Screens/Projects/BoardCardDelegate.h"
#include "Screens/Projects/BoardColumnModel.h"
#include "Screens/Projects/PipelineBoardModel.h"
#include "Screens/Projects/ProjectPainting.h"
#include "UI/ScreenContext.h"
#include "UI/Color.h"
#include "UI/Menu.h"
#include "UI/ViewPlace.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

namespace Keldora {

namespace {

constexpr int cardSpacing = 4; // around each card: 8 between cards, 8 to the edge with the margin
constexpr int dragWidth = 240;

} // namespace

BoardColumnView::BoardColumnView(PipelineBoardModel &board, BoardColumnModel &column, BoardCardDelegate &delegate,
                                 std::function<void(qint64)> open, QWidget *parent)
    : QListView(parent)
    , m_board(board)
    , m_column(column)
    , m_delegate(delegate)
    , m_open(std::move(open))
{
    setModel(&column);
    setItemDelegate(&delegate);
    setFrameShape(QFrame::NoFrame);
    setSpacing(cardSpacing);
    setViewportMargins(cardSpacing, cardSpacing, cardSpacing, cardSpacing);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::Batched);
    setBatchSize(40);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A card drags only while it is selected; the cards never show it.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    setMinimumHeight(120);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A card moved or a reload keeps the card at the top of the column by its project.
    UI::keepPlaceAcrossResets(*this, BoardColumnModel::idRole);

    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_open(index.data(BoardColumnModel::idRole).toLongLong());
    });
    connect(this, &QListView::customContextMenuRequested, this, [this](QPoint point) {
        const QModelIndex index = indexAt(point);
        if (!index.isValid())
            return;
        const qint64 id = index.data(BoardColumnModel::idRole).toLongLong();
        // The entry opens the card's project also after a reload built the board anew.
        UI::Menu *menu = UI::windowMenu(*this);
        if (UI::ScreenContext *context = m_board.context())
            menu->shows(*context, {QStringLiteral("projects"), id});
        menu->entry(QStringLiteral("Öffnen"), menu, [open = m_open, id] { open(id); });
        menu->popup(viewport()->mapToGlobal(point));
    });
    connect(&board, &PipelineBoardModel::targetChanged, viewport(), qOverload<>(&QWidget::update));
}

bool BoardColumnView::isDropTarget() const
{
    return m_board.target() == m_column.stage();
}

void BoardColumnView::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor brand = UI::Color::keldora(palette());
        const bool target = isDropTarget();
        // The whole card area, margins included, in the viewport's coordinates.
        const QRectF area = QRectF(viewport()->rect()).adjusted(-cardSpacing, -cardSpacing, cardSpacing, cardSpacing);
        painter.setPen(target ? QPen(brand, 1.5) : QPen(Qt::NoPen));
        painter.setBrush(target ? UI::Color::withAlpha(brand, 0.06)
                                : UI::Color::withAlpha(palette().color(QPalette::WindowText), 0.07));
        painter.drawRoundedRect(area.adjusted(0.75, 0.75, -0.75, -0.75), 16, 16);
        if (m_column.rowCount() == 0) {
            painter.setPen(ProjectPainting::secondaryText(palette()));
            painter.setFont(ProjectPainting::fontsOf(font()).caption);
            const int line = fontMetrics().height();
            painter.drawText(QRect(0, 24, viewport()->width(), line + 4), Qt::AlignCenter,
                             target ? QStringLiteral("Hier ablegen") : QStringLiteral("Keine Projekte"));
        }
    }
    QListView::paintEvent(event);
}

void BoardColumnView::resizeEvent(QResizeEvent *event)
{
    m_delegate.setCardWidth(viewport()->width() - 2 * cardSpacing);
    QListView::resizeEvent(event);
}

void BoardColumnView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(m_column.mimeData({index}));
    const ProjectRow &project = m_column.project(index.row());
    const int height = BoardCardDelegate::cardHeight(project, font());
    const qreal ratio = devicePixelRatioF();
    QPixmap image(QSize(dragWidth + 12, height + 12) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate((dragWidth + 12) / 2.0, (height + 12) / 2.0);
        painter.rotate(1);
        painter.translate(-dragWidth / 2.0, -height / 2.0);
        m_delegate.paintProject(painter, QRect(0, 0, dragWidth, height), project, font(), palette(), false);
    }
    drag->setPixmap(image);
    drag->setHotSpot(QPoint((dragWidth + 12) / 2, (height + 12) / 2));
    drag->exec(supportedActions, Qt::MoveAction);
}

void BoardColumnView::dragEnterEvent(QDragEnterEvent *event)
{
    m_board.enter(m_column.stage());
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BoardColumnView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BoardColumnView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_board.leave(m_column.stage());
    event->accept();
}

void BoardColumnView::dropEvent(QDropEvent *event)
{
    m_board.leave(m_column.stage());
    const QMimeData *mime = event->mimeData();
    const QStringList texts = mime->hasText() ? QStringList{mime->text()} : QStringList{};
    if (m_board.drop(texts, m_column.stage()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace Keldora
