#pragma once

#include <QEasingCurve>
#include <QObject>

#include <chrono>

namespace Keldora::UI::Motion {

// The entrance of fresh content and the lift of a hovered card, shared by every view that moves.
struct Animation {
    QEasingCurve curve;
    std::chrono::milliseconds duration;
};

const Animation &pageEnter();
const Animation &hover();

// The user's wish for still content, as the desktop tells it (the application keeps it following the
// desktop's settings); motion is on until the desktop asks for less. With it, nothing moves,
// counts or shimmers; only the hover shadow still fades.
bool reducesMotion();
void setReducesMotion(bool reduces);

// Tells whoever keeps moving of a change of that wish.
class Changes : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void changed();
};
Changes &changes();

} // namespace Keldora::UI::Motion
