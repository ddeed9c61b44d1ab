#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QWidget;

namespace Keldora::UI {

// Whether anyone has used a widget's window lately. The window comes to rest once `delay` passes
// without input in it (pointer, wheel, keys, touch, pen); the next input there, or `wake()`, ends
// the rest. At rest it keeps no timer running.
class WindowRest : public QObject {
    Q_OBJECT

public:
    WindowRest(const QWidget &widget, std::chrono::milliseconds delay, QObject *parent = nullptr);

    bool atRest() const { return m_atRest; }
    // Counts as input: the window is in use from now on.
    void wake();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inWindow(QObject *watched) const;
    void settle();

    const QWidget &m_widget;
    std::chrono::milliseconds m_delay;
    QElapsedTimer m_sinceInput;
    QTimer m_settle;
    bool m_atRest = false;
};

} // namespace Keldora::UI
