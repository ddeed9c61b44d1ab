#pragma once

#include "UI/NoteDrafts.h"

namespace Keldora {

// What a contact's page keeps while it is on screen, over every reload that rebuilds its content.
// A page opened anew starts without it.
struct ContactPageState {
    UI::NoteDrafts notes;
};

} // namespace Keldora
