#pragma once

#include "Support/QStringPrinter.h"

#include <QList>
#include <QString>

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

} // namespace KeldoraTest
