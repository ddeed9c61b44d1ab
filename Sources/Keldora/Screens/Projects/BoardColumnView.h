#pragma once

#include <QListView>

#include <functional>

namespace Keldora {

class BoardCardDelegate;
class BoardColumnModel;
class PipelineBoardModel;

// The card area of one board column: its cards, lazily laid out by the list view, dragged as the
// project's id; the column's drop zone, highlighted while a drag is over it; "Keine Projekte", or
// "Hier ablegen" under a drag, while it is empty. A double click or "Öffnen" opens a card's project.
class BoardColumnView : public QListView {
    Q_OBJECT

public:
    BoardColumnView(PipelineBoardModel &board, BoardColumnModel &column, BoardCardDelegate &delegate,
                    std::function<void(qint64)> open, QWidget *parent = nullptr);

    bool isDropTarget() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    PipelineBoardModel &m_board;
    BoardColumnModel &m_column;
    BoardCardDelegate &m_delegate;
    std::function<void(qint64)> m_open;
};

} // namespace Keldora
