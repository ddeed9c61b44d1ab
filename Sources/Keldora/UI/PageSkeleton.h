#pragma once

#include <QWidget>

namespace Keldora::UI {

// The placeholder of a page while its first data loads: a title bar, four tiles and six rows of
// skeleton blocks. Assistive technology reads it as one element, "Lädt …".
class PageSkeleton : public QWidget {
    Q_OBJECT

public:
    explicit PageSkeleton(QWidget *parent = nullptr);
};

} // namespace Keldora::UI
