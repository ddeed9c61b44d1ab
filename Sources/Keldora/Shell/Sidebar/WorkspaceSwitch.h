#pragma once

#include <QCoroTask>

namespace Keldora {

class AppModel;

// Switches the session to the linked account `userId`: asks the server for its token pair
// ("accounts.switch"), adopts it and lets the model start over in the new workspace. A failure shows
// an alert with the error's message and changes nothing else; it is not reported.
QCoro::Task<> switchWorkspace(AppModel &model, qint64 userId);

} // namespace Keldora
