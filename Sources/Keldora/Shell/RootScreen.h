#pragma once

#include "ApplicationModel/AppModel.h"

#include <QString>

#include <optional>

namespace Keldora {

// What a main window shows: the update gate hides everything else; otherwise the session status
// decides.
enum class RootScreen { updateRequired, loading, signIn, main, offline };

RootScreen chooseRootScreen(bool updateRequired, const std::optional<QString> &minimum, AppModel::Status status);

} // namespace Keldora
