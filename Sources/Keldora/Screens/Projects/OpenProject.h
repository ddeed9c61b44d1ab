#pragma once

#include <QtGlobal>

namespace Keldora {

class NavigationContext;

// Shows the project's page over the current screen: the project's route goes onto the path.
void openProject(NavigationContext &model, qint64 id);

} // namespace Keldora
