#include "SpotlightMotion.h"

#include "UI/Motion.h"

namespace Keldora::SpotlightMotion {

QEasingCurve curve()
{
    return UI::Motion::pageEnter().curve;
}

std::chrono::milliseconds closingDuration(Closing closing, bool reducesMotion)
{
    constexpr std::chrono::milliseconds quick{180};
    switch (closing) {
    case Closing::inside: return reducesMotion ? opening : quick;
    case Closing::backdrop: return quick;
    case Closing::outside: break;
    }
    return opening;
}

} // namespace Keldora::SpotlightMotion
