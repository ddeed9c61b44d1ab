#pragma once

#include <QStringList>

class QProcessEnvironment;
class QWidget;

namespace Keldora::UI {

namespace WebViews {
class Factory;
}

// The web views' library (keldora-web, see WebViews.h), opened by the first call and kept open for
// the life of the process: beside the installed program, else, for a program that runs in the build
// tree, where this build made it. None when it is missing or cannot be opened, or when the engine
// would refuse to start (see webEngineRefusal); the reason goes to the log.
WebViews::Factory *webModule();
// Why the web engine cannot start in a process with these facts, in German; empty when it can. The
// engine ends a process that runs as root (in a container, say) unless its sandbox is switched off
// ("QTWEBENGINE_DISABLE_SANDBOX", or "--no-sandbox" among "QTWEBENGINE_CHROMIUM_FLAGS").
QString webEngineRefusal(bool root, const QProcessEnvironment &environment);
// The same for this process.
QString webEngineRefusal();
// Where a program in `programFolder` looks for the library: beside it as installed, and the library
// `built` in the build tree only when the program itself lies in `buildTree`, so that an installed
// program never opens code from a build folder.
QStringList webModulePaths(const QString &programFolder, const QString &buildTree, const QString &built);
// Opens the first of `paths` that is such a library, none when no one is.
WebViews::Factory *openWebModule(const QStringList &paths);

// Puts `content`, a web view of the library, into `host` to fill it (a view that scrolls itself, for
// the wheel rule), or where there is none the notice that the content cannot be shown: `refusal` where
// there is one, else that the library is missing.
void showWebContent(QWidget &host, QWidget *content, const QString &refusal = webEngineRefusal());

} // namespace Keldora::UI
