#include "UI/WebModule.h"

#include "UI/ContentUnavailable.h"
#include "UI/WebViews.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>
#include <QVBoxLayout>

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
    qCWarning(lcWebModule).noquote() << "The web views' library cannot be opened:" << failures.join(QStringLiteral("; "));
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

WebViews::Factory *webModule()
{
    static WebViews::Factory *const factory = openWebModule(webModulePaths(QCoreApplication::applicationDirPath(),
                                                                           QStringLiteral(KELDORA_BUILD_TREE),
                                                                           QStringLiteral(KELDORA_WEB_MODULE_BUILT)));
    return factory;
}

void showWebContent(QWidget &host, QWidget *content)
{
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content) {
        layout->addWidget(content);
        host.setFocusProxy(content);
        return;
    }
    layout->addWidget(new ContentUnavailable({QStringLiteral("exclamationmark.triangle"),
                                              QStringLiteral("Inhalt kann nicht angezeigt werden"),
                                              QStringLiteral("Die Anzeige für Webinhalte fehlt oder ist beschädigt. "
                                                             "Eine erneute Installation von Keldora behebt das."),
                                              QString()},
                                             &host));
}

} // namespace Keldora::UI
