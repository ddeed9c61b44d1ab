#pragma once

namespace Keldora::Statistics {

namespace ChartViews {
class Factory;
}

// The charts' library (keldora-charts, see ChartViews.h), opened by the first call and kept open for
// the life of the process: beside the installed program, else, for a program that runs in the build
// tree, where this build made it. None when it is missing or cannot be opened; the reason goes to the
// log.
ChartViews::Factory *chartsModule();

} // namespace Keldora::Statistics
