#pragma once

#include "Screens/Admin/TenantList.h"

#include <QWidget>

class QLabel;

namespace Keldora {

// A key-figure tile of the console: the symbol and label above the figure, the hint below it, on a
// rounded panel; its tooltip explains the figure.
class FigureTile : public QWidget {
    Q_OBJECT

public:
    FigureTile(const TenantList::Figure &figure, QWidget *parent = nullptr);

    QLabel *valueLabel() const { return m_value; }

private:
    QLabel *m_value;
};

} // namespace Keldora
