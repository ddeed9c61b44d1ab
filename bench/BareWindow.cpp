// The yardstick of the start-up benchmark: a bare Qt Widgets window that prints a line when it is
// first painted, as the program does for its main view.
#include <QApplication>
#include <QMainWindow>

#include <cstdio>

namespace {

class BareWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!m_painted) {
            m_painted = true;
            std::puts("bare window shown");
            std::fflush(stdout);
        }
        QMainWindow::paintEvent(event);
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(1280, 820);
    window.show();
    return app.exec();
}
