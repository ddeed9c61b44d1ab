#pragma once

#include <QAction>

namespace Keldora {

class AppUpdater;

// The menu command "Nach Updates suchen …", placed after the about item: starts the check the user
// asked for; disabled while the updater cannot start one, so always without a controller.
class UpdateCommands : public QAction {
    Q_OBJECT

public:
    explicit UpdateCommands(AppUpdater &updater, QObject *parent = nullptr);
};

} // namespace Keldora
