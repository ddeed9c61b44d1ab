#include "MainWindow.h"

#include <QLabel>

namespace Keldora {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Keldora"));
    setMinimumSize(900, 600);
    auto *welcome = new QLabel(tr("Willkommen bei Keldora"), this);
    welcome->setAlignment(Qt::AlignCenter);
    setCentralWidget(welcome);
}

} // namespace Keldora
