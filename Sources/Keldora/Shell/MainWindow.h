#pragma once

#include <QMainWindow>

namespace Keldora {

class AppModel;
class AppUpdater;
class BrowserSignIn;
class MinimumVersion;

namespace UI {
class RemoteIconCache;
}

// The program's main window: its content is the root view over the one application model.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `icons` gives the sign-in screen its provider logos (none: without them).
    MainWindow(AppModel *model, MinimumVersion *minimumVersion, AppUpdater *updater, BrowserSignIn *browser,
               UI::RemoteIconCache *icons = nullptr, QWidget *parent = nullptr);

    // Shows the window in front and active, out of the task bar when it was minimised.
    void bringToFront();
};

} // namespace Keldora
