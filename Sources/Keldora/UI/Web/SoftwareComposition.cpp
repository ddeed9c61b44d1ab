// The web views are composed in software, as pictures that the window paints like any widget's.
// Composed through OpenGL instead, a web view makes its window compose every frame of any widget in
// it, the whole window each time, for as long as the window lives: the assistant button's animation
// alone then cost most of a processor core where OpenGL is drawn in software. The engine takes the
// setting when it starts, so it is made as the library loads, before the first web view.
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

void composeInSoftware()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(composeInSoftware)
