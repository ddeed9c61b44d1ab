#include "Screens/Statistics/ChartsModule.h"

#include "Screens/Statistics/ChartViews.h"

#include "KeldoraKit/LateLibrary.h"

namespace Keldora::Statistics {

ChartViews::Factory *chartsModule()
{
    using namespace KeldoraKit;
    static ChartViews::Factory *const factory = LateLibrary::opened<ChartViews::Entry>(
        LateLibrary::paths(LateLibrary::programFolder(), QStringLiteral(KELDORA_CHARTS_MODULE_INSTALLED),
                           QStringLiteral(KELDORA_BUILD_TREE), QStringLiteral(KELDORA_CHARTS_MODULE_BUILT)),
        ChartViews::entryPoint, "The charts' library");
    return factory;
}

} // namespace Keldora::Statistics
