#include "MainWindow.h"

#include "Shell/AppCommands.h"
#include "ApplicationModel/AppModel.h"
#include "Shell/MainView.h"
#include "Shell/RootView.h"
#include "Shell/UpdateRequiredView.h"
#include "ApplicationModel/AppUpdater.h"
#include "UI/Alerts.h"
#include "Auth/LoginModel.h"
#include "Auth/LoginView.h"

#include "KeldoraKit/Config.h"

#include <QMenuBar>
#include <QScreen>

namespace Keldora {

MainWindow::MainWindow(AppModel *model, MinimumVersion *minimumVersion, AppUpdater *updater, BrowserSignIn *browser,
                       UI::RemoteIconCache *icons, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("keldora"));
    setMinimumSize(900, 600);
    // The default size, within the room the screen leaves for windows, as the sheets open.
    const QSize preferred(1280, 820);
    resize(preferred.boundedTo(screen() ? screen()->availableSize() : preferred).expandedTo(minimumSize()));

    RootView::Screens screens;
    screens.signIn = [model, browser, icons](QWidget *owner) -> QWidget * {
        auto *login = new LoginModel(
            model->auth(), browser, [model] { model->signedIn(); }, &KeldoraKit::Config::server);
        if (const std::optional<QString> &why = model->signedOutBecause())
            login->tell(*why);
        auto *view = new LoginView(login, icons, owner);
        login->setParent(view);
        return view;
    };
    screens.main = [model](QWidget *owner) { return new MainView(*model, owner); };
    screens.updateRequired = [updater](QWidget *owner, QString current, QString minimum) -> QWidget * {
        return new UpdateRequiredView(current, minimum, *updater, owner);
    };
    setCentralWidget(new RootView(model, minimumVersion, std::move(screens), this));
    new AppCommands(*model, *updater, *menuBar());
    connect(updater, &AppUpdater::told, this,
            [](const QString &title, const QString &text) { UI::Alerts::show(title, text); });
}

void MainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

} // namespace Keldora
