#pragma once

#include <QList>
#include <QString>

// Blanks and trimming as the import reads them: a blank is the tab or a space separator (the space,
// the no-break space, ...); line breaks are not blanks.
namespace KeldoraKit::ImportText {

bool isBlank(char32_t codePoint);
QString trimmed(const QString &text);
// Whether every cell is empty or blanks only.
bool isBlankRow(const QList<QString> &cells);

} // namespace KeldoraKit::ImportText
