#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/AppUpdater.h"
#include "Shell/DesktopMotion.h"
#include "Shell/InstanceChannel.h"
#include "Shell/MainWindow.h"
#include "Shell/MemoryRelease.h"
#include "ApplicationModel/MinimumVersion.h"
#include "Shell/Sidebar/Appearance.h"
#include "ApplicationModel/SpotlightIndex.h"
#include "Auth/BrowserSignIn.h"
#include "Desktop/ApplicationObject.h"
#include "Desktop/DesktopActions.h"
#include "Desktop/DesktopService.h"
#include "Desktop/SearchIndexRefresh.h"
#include "UI/AppStyle.h"
#include "UI/Desktop.h"
#include "UI/QtTranslations.h"
#include "UI/RemoteIconCache.h"
#include "UI/SheetHost.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/ConnectivityStatus.h"
#include "KeldoraKit/OfflineStore.h"
#include "KeldoraKit/ReadAheadTokenStore.h"
#include "KeldoraKit/StartupTrace.h"
#include "KeldoraKit/TokenStore.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFontDatabase>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QThreadPool>
#include <QUrl>

using namespace Keldora;
using namespace KeldoraKit;

namespace {

// The desktop entry's action the program was started for ("--action=new-inquiry"), or none.
QString requestedAction(const QStringList &arguments)
{
    const QString prefix = QStringLiteral("--action=");
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return QString();
}

// Hands an action to the program that runs already, through its service on the session bus.
bool sendActionToRunning(const QString &action)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Desktop::DesktopService::serviceName, Desktop::ApplicationObject::path,
                                       QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
    call << action << QVariantList() << QVariantMap();
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

} // namespace

int main(int argc, char *argv[])
{
    MemoryRelease::limitRetention();
    // The web engine insists on contexts shared with the widgets, yet its views are composed in
    // software and nothing else draws with OpenGL: on X the shared context would load the system's
    // OpenGL driver at start for nothing (with a software driver, 55 MiB).
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt's own views read the system's locale once, as the application object is made.
    UI::useGermanSystemLocale();
    QApplication app(argc, argv);
    StartupTrace::mark("application object");
    // The first image read loads every image format plug-in (the window's menu bar reads one); they
    // load beside the window's building.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    // Reading the desktop's font configuration costs the start several milliseconds: it is read
    // beside the window's building, which waits for it only when it first measures a text.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    // Connecting to the session bus waits on its daemon; the connection is made beside the window's
    // building and is there when the desktop's settings and services need it.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
    QApplication::setOrganizationName(QStringLiteral("Keldora"));
    QApplication::setApplicationName(QStringLiteral("Keldora"));
    QApplication::setApplicationVersion(QStringLiteral(KELDORA_VERSION));
    QApplication::setDesktopFileName(Config::applicationId);
    // A second start hands what it was started with (the browser sign-in's answer, when the desktop's
    // URL handler started it) to the program that is running already, which comes to the front.
    InstanceChannel channel;
    const QStringList arguments = QApplication::arguments();
    const QString callback =
        arguments.size() > 1 && arguments.at(1).startsWith(Config::callbackScheme + u':') ? arguments.at(1) : QString();
    const QString action = requestedAction(arguments);
    if (!channel.listen()) {
        if (action.isEmpty() || !sendActionToRunning(action))
            channel.sendToRunning(callback);
        return 0;
    }
    StartupTrace::mark("single instance checked");
    // The stored session is read on the keyring's thread while the window is built: the signed-in
    // window waits for that read, so it starts before the translations and the style; a second start,
    // which only hands over, never touches the keyring.
    const auto tokens = std::make_shared<ReadAheadTokenStore>(
        std::make_shared<KeychainTokenStore>(Config::applicationId, Config::server()));
    UI::useGermanLocale();
    UI::installGermanQtTranslations(app);
    UI::installAppStyle();
    StartupTrace::mark("translations and style");

    QNetworkAccessManager network;
    BrowserSignIn browser;

    const auto auth =
        std::make_shared<AuthClient>(Config::apiBase(), tokens, DeviceInfo::current(), networkSend(&network));
    AppModel model(AppModel::Services{auth, &network, Config::apiBase(), &OfflineStore::shared(),
                                      &ConnectivityStatus::shared(), &SpotlightIndex::shared(), nullptr});
    MemoryRelease memoryRelease(model);
    StartupTrace::mark("application model");
    MinimumVersion minimumVersion(&network);
    AppUpdater updater(&network, AppUpdater::buildFeed(), &UI::Desktop::start);

    UI::RemoteIconCache icons(&network, UI::RemoteIconCache::defaultFolder());
    MainWindow window(&model, &minimumVersion, &updater, &browser, &icons);
    UI::setMainWindow(window);
    StartupTrace::mark("window built");
    QObject::connect(&channel, &InstanceChannel::received, &window, [&browser, &window](const QString &message) {
        if (!message.isEmpty())
            browser.deliver(QUrl(message));
        window.bringToFront();
    });
    // The desktop, its search and its assistants reach the program on the session bus; the search
    // index follows every sign-in and is emptied at sign-out.
    Desktop::DesktopService desktop(
        model, [&window] { window.bringToFront(); }, [&browser](const QUrl &url) { browser.deliver(url); });
    desktop.indexRefresh().install(SpotlightIndex::shared());
    desktop.publish(QDBusConnection::sessionBus());
    StartupTrace::mark("desktop service published");
    if (!action.isEmpty())
        Desktop::runDesktopAction(desktop.host(), action);
    Appearance::applyStored();
    DesktopMotion::shared();
    window.show();
    StartupTrace::mark("window shown");
    return app.exec();
}
