#pragma once

#include "Support/QStringPrinter.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

namespace KeldoraTest {

using ImportRows = QList<QList<QString>>;

// A row of cells or titles from UTF-8 literals.
inline QList<QString> texts(std::initializer_list<const char *> list)
{
    QList<QString> result;
    for (const char *text : list)
        result.append(QString::fromUtf8(text));
    return result;
}

// Files of the test's own, in a folder that goes with it.
class ImportFiles {
public:
    // Writes `bytes` as the file `name` and answers its path.
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QString path(const char *name) const { return m_folder.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir m_folder;
};

} // namespace KeldoraTest
