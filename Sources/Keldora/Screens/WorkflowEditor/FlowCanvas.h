#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

namespace Keldora {

class WorkflowEditorModel;

// The flow of one automation, painted: a dot grid, the trigger node and, for each step, a connector
// and the step's node. A click selects a node (the background selects the trigger); a step node
// dragged onto another takes that step's place.
class FlowCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int nodeWidth = 280;
    static constexpr int indent = 24;
    static constexpr int padding = 40;
    static constexpr int arrowHeight = 34;

    explicit FlowCanvas(WorkflowEditorModel &editor, QWidget *parent = nullptr);

    // The node's frame: none for the trigger, else the step's index.
    QRect nodeRect(std::optional<int> step) const;
    // The node under a point: the trigger (none inside), a step, or the background (nothing at all).
    std::optional<std::optional<int>> nodeAt(const QPoint &point) const;

    // A dropped text at a point: only a step node takes it (the trigger and the background refuse).
    bool dropText(const QString &text, const QPoint &point);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;

private:
    int nodeHeight() const;
    void paintDots(QPainter &painter) const;
    void paintNode(QPainter &painter, const QRect &frame, const QString &title, const QString &subtitle,
                   const QString &symbol, bool trigger, bool selected) const;
    void paintArrow(QPainter &painter, int centreX, int top) const;
    QString subtitleOf(std::optional<int> step) const;
    // Lets the moved steps glide from where they stood into their new places.
    void animateMove(int source, int target);

    WorkflowEditorModel &m_editor;
    QList<int> m_glideFrom; // per step, how far above (negative: below) its place it starts
    qreal m_glide = 1; // 0 where the move starts, 1 when every step stands in its place
    std::optional<QPoint> m_pressAt;
    std::optional<int> m_pressedStep;
};

} // namespace Keldora
