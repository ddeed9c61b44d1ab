#include "LateLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace KeldoraKit::LateLibrary {

namespace {

Q_LOGGING_CATEGORY(lcLateLibrary, "keldora.late-library")

} // namespace

QString missingReason(const QString &whatFails)
{
    return whatFails
        + QStringLiteral(", weil ein Teil von Keldora fehlt oder beschädigt ist. Eine erneute "
                         "Installation von Keldora behebt das.");
}

QString programFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
}

QStringList paths(const QString &programFolder, const QString &installed, const QString &buildTree,
                  const QString &built)
{
    QStringList found{QDir(programFolder).filePath(installed)};
    const QString tree = QDir::cleanPath(buildTree) + u'/';
    if ((QDir::cleanPath(programFolder) + u'/').startsWith(tree))
        found.append(built);
    return found;
}

QFunctionPointer open(const QStringList &paths, const char *entryPoint, const char *library)
{
    QStringList failures;
    for (const QString &path : paths) {
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            failures.append(library.errorString());
            continue;
        }
        if (const QFunctionPointer entry = library.resolve(entryPoint))
            return entry;
        failures.append(QStringLiteral("%1 has no function %2").arg(path, QLatin1StringView(entryPoint)));
    }
    qCWarning(lcLateLibrary).noquote() << library << "cannot be opened:" << failures.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace KeldoraKit::LateLibrary
