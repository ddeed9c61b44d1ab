/*
 * Starts the Qt application and runs the main window until the event loop ends.
 */
#include "App/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Set before the window exists, because a default `QSettings` finds its storage by these
    // names.
    QApplication::setOrganizationName(QStringLiteral("Keldora"));
    QApplication::setApplicationName(QStringLiteral("Keldora"));
    QApplication::setApplicationVersion(QStringLiteral(KELDORA_VERSION));

    Keldora::MainWindow window;
    window.show();
    return app.exec();
}
