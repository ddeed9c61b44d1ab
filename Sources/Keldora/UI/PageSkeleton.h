#pragma once

#include <QWidget>

namespace Keldora::UI {

// The placeholder of a page while its first data loads: a few quiet bars where text will stand.
class PageSkeleton : public QWidget {
    Q_OBJECT

public:
    explicit PageSkeleton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Keldora::UI
