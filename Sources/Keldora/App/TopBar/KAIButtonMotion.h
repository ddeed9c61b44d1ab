#pragma once

namespace Keldora {

// Whether the assistant button's face turns, or the first reason it stands still.
enum class KAIButtonMotion { turns, hidden, windowInactive, reducedMotion, windowAtRest };

struct KAIButtonSituation {
    bool shown = false;         // the button is on screen
    bool windowActive = false;  // its window is the active one
    bool reducesMotion = false; // the desktop asks for less motion
    bool windowAtRest = false;  // nobody has used its window for a while
};

// The face turns only while the button is on screen in the active window, motion is on and the window
// is in use; a window at rest would otherwise compose itself anew for every frame.
KAIButtonMotion kaiButtonMotion(const KAIButtonSituation &situation);

// The motion in words for the program's log: "turns", "stands still: window inactive" and so on.
const char *describe(KAIButtonMotion motion);

} // namespace Keldora
