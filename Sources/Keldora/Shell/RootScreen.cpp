#include "RootScreen.h"

namespace Keldora {

RootScreen chooseRootScreen(bool updateRequired, const std::optional<QString> &minimum, AppModel::Status status)
{
    if (updateRequired && minimum)
        return RootScreen::updateRequired;
    switch (status) {
    case AppModel::Status::loading: return RootScreen::loading;
    case AppModel::Status::signedOut: return RootScreen::signIn;
    case AppModel::Status::signedIn: return RootScreen::main;
    case AppModel::Status::offline: return RootScreen::offline;
    }
    return RootScreen::loading;
}

} // namespace Keldora
