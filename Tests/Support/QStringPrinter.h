#pragma once

#include <QString>

#include <ostream>

// Lets test failures show a QString as its text rather than as bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
