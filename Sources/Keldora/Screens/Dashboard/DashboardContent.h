#pragma once

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace Keldora {

class DashboardModel;

// The dashboard of one loaded record: the greeting and the date, the setup checklist and the
// conflicts when they apply, then the statistics of a statistics dashboard or the widget grid in the
// model's layout (edit tiles in edit mode).
class DashboardContent : public QScrollArea {
    Q_OBJECT

public:
    explicit DashboardContent(DashboardModel &model, QWidget *parent = nullptr);

    QWidget *grid() const { return m_grid; }

private:
    void rebuildGrid();
    QWidget *card(int widget, QWidget *parent) const;

    DashboardModel &m_model;
    QVBoxLayout *m_stack;
    QPointer<QWidget> m_grid;
};

} // namespace Keldora
