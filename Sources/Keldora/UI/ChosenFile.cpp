#include "ChosenFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

namespace Keldora::UI {

namespace {

Q_LOGGING_CATEGORY(lcChosenFile, "keldora.ui.files")

} // namespace

std::optional<QString> saveChosenFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    qCWarning(lcChosenFile).noquote() << "Cannot write" << path << "-" << file.errorString();
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden. Bitte einen anderen Ort wählen.")
        .arg(QFileInfo(path).fileName());
}

QString usersFolder()
{
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString proposedSavePath(const QString &name)
{
    return QDir(usersFolder()).filePath(name);
}

} // namespace Keldora::UI
