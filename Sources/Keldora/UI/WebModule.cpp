#include "UI/WebModule.h"

#include "UI/ContentUnavailable.h"
#include "UI/WebViews.h"
#include "UI/WheelRule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QVBoxLayout>

#include <unistd.h>

namespace Keldora::UI {

namespace {

Q_LOGGING_CATEGORY(lcWebModule, "keldora.ui.web")

} // namespace

WebViews::Factory *openWebModule(const QStringList &paths)
{
    QStringList failures;
    for (const QString &path : paths) {
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            failures.append(library.errorString());
            continue;
        }
        if (const auto entry = reinterpret_cast<WebViews::Entry>(library.resolve(WebViews::entryPoint)))
            return entry();
        failures.append(QStringLiteral("%1 has no function %2").arg(path, QLatin1StringView(WebViews::entryPoint)));
    }
    qCWarning(lcWebModule).noquote() << "The web views' library cannot be opened:"
                                     << failures.join(QStringLiteral("; "));
    return nullptr;
}

QStringList webModulePaths(const QString &programFolder, const QString &buildTree, const QString &built)
{
    QStringList paths{QDir(programFolder).filePath(QStringLiteral(KELDORA_WEB_MODULE_INSTALLED))};
    const QString tree = QDir::cleanPath(buildTree) + u'/';
    if ((QDir::cleanPath(programFolder) + u'/').startsWith(tree))
        paths.append(built);
    return paths;
}

QString webEngineRefusal(bool root, const QProcessEnvironment &environment)
{
    if (!root || environment.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"))
        || environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")).split(u' ').contains(u"--no-sandbox"))
        return QString();
    return QStringLiteral(
        "Keldora läuft als Administrator (root). Als root startet die Anzeige für Webinhalte nur "
        "ohne ihre Sandbox, die das System vor fremden Seiten schützt, und Keldora schaltet sie nicht "
        "von selbst ab. Starte Keldora als gewöhnlicher Benutzer – oder, wo es keinen gibt wie in "
        "einem Container, mit der Umgebungsvariablen QTWEBENGINE_DISABLE_SANDBOX=1.");
}

QString webEngineRefusal()
{
    return webEngineRefusal(geteuid() == 0, QProcessEnvironment::systemEnvironment());
}

WebViews::Factory *webModule()
{
    static WebViews::Factory *const factory = [] {
        if (!webEngineRefusal().isEmpty()) {
            qCWarning(lcWebModule) << "The web views stay off: the program runs as root and the web engine's sandbox "
                                      "is on, which the engine refuses";
            return static_cast<WebViews::Factory *>(nullptr);
        }
        return openWebModule(webModulePaths(QCoreApplication::applicationDirPath(), QStringLiteral(KELDORA_BUILD_TREE),
                                            QStringLiteral(KELDORA_WEB_MODULE_BUILT)));
    }();
    return factory;
}

void showWebContent(QWidget &host, QWidget *content, const QString &refusal)
{
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content) {
        layout->addWidget(content);
        host.setFocusProxy(content);
        markScrollsItself(*content);
        return;
    }
    const QString reason = !refusal.isEmpty() ? refusal
                                              : QStringLiteral("Die Anzeige für Webinhalte fehlt oder ist beschädigt. "
                                                               "Eine erneute Installation von Keldora behebt das.");
    layout->addWidget(new ContentUnavailable({QStringLiteral("exclamationmark.triangle"),
                                              QStringLiteral("Inhalt kann nicht angezeigt werden"), reason, QString()},
                                             &host));
}

} // namespace Keldora::UI
