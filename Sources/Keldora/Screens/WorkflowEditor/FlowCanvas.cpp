#include "Screens/WorkflowEditor/FlowCanvas.h"

#include "Screens/WorkflowEditor/WorkflowCatalog.h"
#include "Screens/WorkflowEditor/WorkflowEditorModel.h"
#include "Screens/WorkflowEditor/WorkflowSubtitles.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Motion.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraKit/JSONReadings.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

namespace Keldora {

namespace {

constexpr int gridPitch = 18;
constexpr int gridStart = 9;
constexpr qreal dotSide = 1.6;

// The node's two lines: the title in the body size, semibold; the subtitle a point smaller.
QFont titleFontOf(QFont font)
{
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont subtitleFontOf(QFont font)
{
    font.setPointSizeF(font.pointSizeF() - 1);
    return font;
}

} // namespace

FlowCanvas::FlowCanvas(WorkflowEditorModel &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Ablauf des Workflows"));
    connect(&editor, &WorkflowEditorModel::draftChanged, this, [this] {
        updateGeometry();
        update();
    });
}

int FlowCanvas::nodeHeight() const
{
    const QFontMetrics title(titleFontOf(font()));
    const QFontMetrics subtitle(subtitleFontOf(font()));
    return std::max(28, title.height() + 1 + subtitle.height()) + 20;
}

QRect FlowCanvas::nodeRect(std::optional<int> step) const
{
    const int column = nodeWidth + indent;
    const int left = std::max(padding, (width() - column) / 2);
    if (!step)
        return {left, padding, nodeWidth, nodeHeight()};
    const int top = padding + nodeHeight() + *step * (arrowHeight + nodeHeight()) + arrowHeight;
    return {left + indent, top, nodeWidth, nodeHeight()};
}

std::optional<std::optional<int>> FlowCanvas::nodeAt(const QPoint &point) const
{
    if (nodeRect(std::nullopt).contains(point))
        return std::optional<std::optional<int>>(std::in_place, std::nullopt);
    for (int step = 0; step < m_editor.draft().actions.size(); ++step) {
        if (nodeRect(step).contains(point))
            return std::optional<std::optional<int>>(std::in_place, step);
    }
    return std::nullopt;
}

QSize FlowCanvas::sizeHint() const
{
    const int steps = int(m_editor.draft().actions.size());
    return {nodeWidth + indent + 2 * padding, 2 * padding + nodeHeight() + steps * (arrowHeight + nodeHeight())};
}

QSize FlowCanvas::minimumSizeHint() const
{
    return sizeHint();
}

QString FlowCanvas::subtitleOf(std::optional<int> step) const
{
    if (!step)
        return triggerSubtitle(m_editor.draft(), m_editor.options());
    return actionSubtitle(m_editor.draft().actions.at(*step), m_editor.options());
}

void FlowCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor secondary = UI::secondaryTint(*this);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.setClipPath(frame);
    painter.fillRect(rect(), UI::Color::withAlpha(secondary, 0.05));
    paintDots(painter);
    painter.setClipping(false);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);

    const WorkflowDraft &draft = m_editor.draft();
    const std::optional<int> selected = m_editor.selectedStep();
    paintNode(painter, nodeRect(std::nullopt), QStringLiteral("Wenn: ") + WorkflowCatalog::triggerLabel(draft.trigger),
              subtitleOf(std::nullopt), QStringLiteral("bolt.fill"), true, !m_editor.selectedStep());
    for (int step = 0; step < draft.actions.size(); ++step) {
        QRect node = nodeRect(step);
        paintArrow(painter, node.center().x(), node.top() - arrowHeight);
        if (step < m_glideFrom.size())
            node.translate(0, qRound(m_glideFrom.at(step) * (1 - m_glide)));
        const QString type = KeldoraKit::stringValue(draft.actions.at(step), QStringLiteral("type"));
        paintNode(painter, node, WorkflowCatalog::actionLabel(type), subtitleOf(step),
                  WorkflowCatalog::actionSymbol(type), false, selected == step);
    }
}

void FlowCanvas::paintDots(QPainter &painter) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::Color::withAlpha(UI::secondaryTint(*this), 0.25));
    for (int y = gridStart; y < height(); y += gridPitch) {
        for (int x = gridStart; x < width(); x += gridPitch)
            painter.drawEllipse(QRectF(x, y, dotSide, dotSide));
    }
}

void FlowCanvas::paintNode(QPainter &painter, const QRect &frame, const QString &title, const QString &subtitle,
                           const QString &symbol, bool trigger, bool selected) const
{
    const QColor brand = UI::Color::keldora(palette());
    const QColor secondary = UI::secondaryTint(*this);
    const QRectF card = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 15));
    painter.drawRoundedRect(card.translated(0, 1), 12, 12);
    // Both on the control background, so that the dots do not show through; the trigger tinted over it.
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(card, 12, 12);
    if (trigger) {
        painter.setBrush(UI::Color::withAlpha(brand, 0.08));
        painter.drawRoundedRect(card, 12, 12);
    }
    painter.setBrush(Qt::NoBrush);
    const qreal line = selected ? 2 : 1;
    const QColor border = selected ? brand : UI::Color::withAlpha(trigger ? brand : secondary, trigger ? 0.4 : 0.25);
    painter.setPen(QPen(border, line));
    painter.drawRoundedRect(card.adjusted(line / 2, line / 2, -line / 2, -line / 2), 12, 12);

    const QRectF tile(frame.left() + 14, frame.center().y() - 14 + 0.5, 28, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trigger ? brand : UI::Color::withAlpha(brand, 0.12));
    painter.drawRoundedRect(tile, 8, 8);
    const qreal side = UI::AppSymbol::frameSide(10);
    UI::AppSymbol::paint(painter, symbol, 10,
                         QRectF(tile.center().x() - side / 2, tile.center().y() - side / 2, side, side),
                         trigger ? UI::Color::textOn(brand) : brand);

    const int textLeft = int(tile.right()) + 10;
    const int textWidth = frame.right() - 14 - textLeft;
    const QFont titleFont = titleFontOf(font());
    const QFont subtitleFont = subtitleFontOf(font());
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const int textHeight = titleMetrics.height() + (subtitle.isEmpty() ? 0 : 1 + subtitleMetrics.height());
    int top = frame.center().y() - textHeight / 2;
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(titleFont);
    painter.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title, Qt::ElideRight, textWidth));
    if (!subtitle.isEmpty()) {
        top += titleMetrics.height() + 1;
        painter.setPen(secondary);
        painter.setFont(subtitleFont);
        painter.drawText(QRect(textLeft, top, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         subtitleMetrics.elidedText(subtitle, Qt::ElideRight, textWidth));
    }
}

void FlowCanvas::paintArrow(QPainter &painter, int centreX, int top) const
{
    const QColor brand = UI::Color::keldora(palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::Color::withAlpha(brand, 0.5));
    painter.drawRect(QRectF(centreX - 0.75, top + 2, 1.5, 22));
    painter.setBrush(UI::Color::withAlpha(brand, 0.6));
    const qreal head = top + 25;
    painter.drawPolygon(
        QPolygonF({QPointF(centreX - 4.5, head), QPointF(centreX + 4.5, head), QPointF(centreX, head + 6)}));
}

void FlowCanvas::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    const auto node = nodeAt(*m_pressAt);
    m_pressedStep = node ? *node : std::nullopt;
    QWidget::mousePressEvent(event);
}

void FlowCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt || !m_pressedStep || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    const int step = *m_pressedStep;
    m_pressAt.reset();
    m_pressedStep.reset();
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(WorkflowEditorModel::dragText(step));
    drag->setMimeData(data);
    drag->setPixmap(grab(nodeRect(step)));
    drag->exec(Qt::MoveAction);
}

void FlowCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressAt) {
        const auto node = nodeAt(event->position().toPoint());
        m_editor.select(node ? *node : std::nullopt); // the background selects the trigger
    }
    m_pressAt.reset();
    m_pressedStep.reset();
    QWidget::mouseReleaseEvent(event);
}

void FlowCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void FlowCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    const auto node = nodeAt(event->position().toPoint());
    if (node && *node)
        event->acceptProposedAction(); // only step nodes take a drop
    else
        event->ignore();
}

bool FlowCanvas::dropText(const QString &text, const QPoint &point)
{
    const auto node = nodeAt(point);
    const auto source = node && *node ? m_editor.dropStep(text, **node) : std::nullopt;
    if (source)
        animateMove(*source, **node);
    return source.has_value();
}

void FlowCanvas::animateMove(int source, int target)
{
    if (UI::Motion::reducesMotion())
        return;
    const int pitch = arrowHeight + nodeHeight();
    QList<int> order; // the former index of the step now at each place
    for (int step = 0; step < m_editor.draft().actions.size(); ++step)
        order.append(step);
    order.move(source, target);
    m_glideFrom.clear();
    for (int place = 0; place < order.size(); ++place)
        m_glideFrom.append((order.at(place) - place) * pitch);
    auto *glide = new QVariantAnimation(this);
    glide->setStartValue(0.0);
    glide->setEndValue(1.0);
    glide->setDuration(500);
    glide->setEasingCurve(QEasingCurve(QEasingCurve::OutBack)); // a spring's small overshoot
    connect(glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_glide = value.toReal();
        update();
    });
    connect(glide, &QVariantAnimation::finished, this, [this] {
        m_glide = 1;
        m_glideFrom.clear();
        update();
    });
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void FlowCanvas::dropEvent(QDropEvent *event)
{
    if (dropText(event->mimeData()->text(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool FlowCanvas::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const auto node = nodeAt(help->pos());
    if (!node) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QString hint = *node ? QStringLiteral("Klicken zum Konfigurieren, ziehen zum Sortieren")
                               : QStringLiteral("Auslöser – klicken zum Konfigurieren");
    const QString subtitle = subtitleOf(*node);
    // The subtitle's line shows the whole subtitle, the rest of the node what a click does.
    const bool onSubtitle = !subtitle.isEmpty() && help->pos().y() > nodeRect(*node).center().y();
    QToolTip::showText(help->globalPos(), onSubtitle ? UI::plainToolTip(subtitle) : hint, this, nodeRect(*node));
    return true;
}

} // namespace Keldora
