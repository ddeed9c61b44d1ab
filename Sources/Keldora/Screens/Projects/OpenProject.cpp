#include "OpenProject.h"

#include "ApplicationModel/NavigationContext.h"

namespace Keldora {

void openProject(NavigationContext &model, qint64 id)
{
    QList<Route> path = model.path();
    path.append(Route::project(id));
    model.setPath(std::move(path));
}

} // namespace Keldora
