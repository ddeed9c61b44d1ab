// The main of every test program: one application object, so that event loops, timers and the
// network work, then GoogleTest.
#include <QApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // The mail view's web engine shares its contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Keldora"));
    QApplication::setApplicationName(QStringLiteral("KeldoraTests"));
    // A test's presses are separate actions, as a person's with a pause between them; a test of a
    // double click sets the interval it needs (`DoubleClickScope`).
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
