#pragma once

#include <QMainWindow>

namespace Keldora {

class AppModel;
class AppUpdater;
class BrowserSignIn;
class MinimumVersion;

// The program's main window: its content is the root view over the one application model.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppModel *model, MinimumVersion *minimumVersion, AppUpdater *updater, BrowserSignIn *browser,
               QWidget *parent = nullptr);
};

} // namespace Keldora
