#include "MainWindow.h"

#include "App/AppModel.h"
#include "App/RootView.h"
#include "App/UpdateRequiredView.h"
#include "Auth/LoginModel.h"
#include "Auth/LoginView.h"

#include "KeldoraKit/Config.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// What the signed-in window shows until the workspace's screens take over.
QWidget *signedInView(AppModel *model, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *greeting = new QLabel(view);
    greeting->setAlignment(Qt::AlignCenter);
    const auto render = [greeting, model] {
        greeting->setText(model->userName().isEmpty()
                              ? QStringLiteral("Willkommen bei Keldora")
                              : QStringLiteral("Willkommen bei Keldora, %1").arg(model->userName()));
    };
    render();
    QObject::connect(model, &AppModel::userNameChanged, greeting, render);
    auto *signOut = new QPushButton(QStringLiteral("Abmelden"), view);
    QObject::connect(signOut, &QPushButton::clicked, model, [model] { model->signOut(); });
    auto *layout = new QVBoxLayout(view);
    layout->addStretch();
    layout->addWidget(greeting);
    layout->addWidget(signOut, 0, Qt::AlignHCenter);
    layout->addStretch();
    return view;
}

} // namespace

MainWindow::MainWindow(AppModel *model, MinimumVersion *minimumVersion, AppUpdater *updater, BrowserSignIn *browser,
                       QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("keldora"));
    setMinimumSize(900, 600);
    resize(1280, 820);

    RootView::Screens screens;
    screens.signIn = [model, browser](QWidget *owner) -> QWidget * {
        auto *login = new LoginModel(model->auth(), browser, [model] { model->signedIn(); }, &KeldoraKit::Config::server);
        auto *view = new LoginView(login, owner);
        login->setParent(view);
        return view;
    };
    screens.main = [model](QWidget *owner) { return signedInView(model, owner); };
    screens.updateRequired = [updater](QWidget *owner, QString current, QString minimum) -> QWidget * {
        return new UpdateRequiredView(current, minimum, *updater, owner);
    };
    setCentralWidget(new RootView(model, minimumVersion, std::move(screens), this));
}

} // namespace Keldora
