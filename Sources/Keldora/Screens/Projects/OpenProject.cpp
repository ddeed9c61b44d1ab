#include "OpenProject.h"

#include "ApplicationModel/AppModel.h"

namespace Keldora {

void openProject(AppModel &model, qint64 id)
{
    QList<Route> path = model.path();
    path.append(Route::project(id));
    model.setPath(std::move(path));
}

} // namespace Keldora
