#pragma once

#include <QGuiApplication>
#include <QStyleHints>

namespace KeldoraTest {

// Sets the desktop's double-click interval (in milliseconds) for the life of the guard, and puts
// back what it found afterwards.
class DoubleClickScope {
public:
    explicit DoubleClickScope(int interval) { set(interval); }
    ~DoubleClickScope() { set(m_before); }
    DoubleClickScope(const DoubleClickScope &) = delete;
    DoubleClickScope &operator=(const DoubleClickScope &) = delete;

private:
    static void set(int interval) { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval); }

    int m_before = QGuiApplication::styleHints()->mouseDoubleClickInterval();
};

} // namespace KeldoraTest
