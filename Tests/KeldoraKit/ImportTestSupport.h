#pragma once

#include "KeldoraKit/ImportTable/ImportTable.h"
#include "Support/Printers.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

namespace KeldoraKit {

inline void PrintTo(const ImportTable &table, std::ostream *out)
{
    *out << "titles " << testing::PrintToString(table.headers) << ", rows " << testing::PrintToString(table.rows);
}

} // namespace KeldoraKit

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
