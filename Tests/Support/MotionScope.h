#pragma once

#include <QApplication>

namespace KeldoraTest {

// Turns the desktop's animations on or off for the life of the guard, and puts them back afterwards.
class MotionScope {
public:
    explicit MotionScope(bool animations) : m_before(QApplication::isEffectEnabled(Qt::UI_General))
    {
        allow(animations);
    }
    ~MotionScope() { allow(m_before); }
    MotionScope(const MotionScope &) = delete;
    MotionScope &operator=(const MotionScope &) = delete;

    // Changes the setting within the guard's life; the guard still puts back what it found.
    static void allow(bool animations) { QApplication::setEffectEnabled(Qt::UI_General, animations); }

private:
    bool m_before;
};

} // namespace KeldoraTest
