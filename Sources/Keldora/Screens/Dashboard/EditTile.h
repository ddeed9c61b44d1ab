#pragma once

#include "Screens/Dashboard/DashboardLayout.h"

#include <QPoint>
#include <QWidget>

class QToolButton;

namespace Keldora {

class DashboardModel;

// A widget's tile in edit mode: the handle to drag it by, its title, the buttons that move it
// earlier or later, switch its width and hide or show it. Every tile takes another tile's id
// dropped on it as plain text.
class EditTile : public QWidget {
    Q_OBJECT

public:
    EditTile(DashboardModel &model, DashboardWidget widget, QWidget *parent = nullptr);

    QToolButton *earlier() const { return m_earlier; }
    QToolButton *later() const { return m_later; }
    QToolButton *width() const { return m_width; }
    QToolButton *visibility() const { return m_visibility; }
    // Takes the widget with the dragged id to this tile's place; false when the drop is refused.
    bool takeDrop(const QString &dragged);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DashboardModel &m_model;
    QString m_id;
    bool m_hidden;
    QPoint m_pressed;
    QToolButton *m_earlier;
    QToolButton *m_later;
    QToolButton *m_width;
    QToolButton *m_visibility;
};

} // namespace Keldora
