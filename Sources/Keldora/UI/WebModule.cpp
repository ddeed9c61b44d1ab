/*
 * Finds and opens the web views' library, and puts either a web view or a notice into a host
 * widget. webModule asks webEngineRefusal before it touches the library, then hands the paths from
 * webModulePaths to openWebModule and keeps the outcome for the process. showWebContent takes the
 * content and the refusal text separately, so a missing library and a refusing engine give
 * different notices.
 */
#include "UI/WebModule.h"

#include "UI/ContentUnavailable.h"
#include "UI/WebViews.h"
#include "UI/WheelRule.h"

#include "KeldoraKit/LateLibrary.h"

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
    return KeldoraKit::LateLibrary::opened<WebViews::Entry>(paths, WebViews::entryPoint, "The web views' library");
}

QStringList webModulePaths(const QString &programFolder, const QString &buildTree, const QString &built)
{
    return KeldoraKit::LateLibrary::paths(programFolder, QStringLiteral(KELDORA_WEB_MODULE_INSTALLED), buildTree,
                                          built);
}

QString webEngineRefusal(bool root, const QProcessEnvironment &environment)
{
    // The flags are compared as whole words between spaces: "--disable-gpu --no-sandbox" splits
    // into two parts and the second matches, while "--no-sandbox-x" would not. Of the other
    // variable only the presence counts.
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
    // The initialiser runs once, even when several threads call, and a null result is kept too: a
    // library installed later is found only after a restart.
    static WebViews::Factory *const factory = [] {
        if (!webEngineRefusal().isEmpty()) {
            qCWarning(lcWebModule) << "The web views stay off: the program runs as root and the web engine's sandbox "
                                      "is on, which the engine refuses";
            // The cast gives both returns of the lambda the same type, which the deduction of its
            // return type requires.
            return static_cast<WebViews::Factory *>(nullptr);
        }
        return openWebModule(webModulePaths(KeldoraKit::LateLibrary::programFolder(),
                                            QStringLiteral(KELDORA_BUILD_TREE),
                                            QStringLiteral(KELDORA_WEB_MODULE_BUILT)));
    }();
    return factory;
}

void showWebContent(QWidget &host, QWidget *content, const QString &refusal)
{
    // A widget takes only one layout, so the host must come without one, and each host is filled
    // once.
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
