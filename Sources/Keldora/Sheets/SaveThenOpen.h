#pragma once

#include "ApplicationModel/Navigation.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

class Client;

namespace Keldora {

class NavigationContext;

// Runs the save of a sheet that creates or updates a record (`save` answers a created record's id),
// announces what it wrote once it is over (the screens that show it load again) and opens a created record in `section`. The model may be gone by
// then; nothing is sent without one.
QCoro::Task<> saveThenOpen(QPointer<NavigationContext> model,
                           std::function<QCoro::Task<std::optional<qint64>>(Client &)> save, SidebarItem section,
                           Route (*route)(qint64));

} // namespace Keldora
