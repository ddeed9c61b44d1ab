#pragma once

#include <QString>
#include <QStringView>

// Measures and trims of plain text that fields and searches share.
namespace Keldora::UI {

// The number of user-perceived characters (grapheme clusters) of `text`: "é" written as "e" and a
// combining accent counts once, so does an emoji of several code points.
qsizetype characterCount(QStringView text);

// `text` without the blanks and tabs at both ends; line breaks stay.
QString trimmedSpacesAndTabs(const QString &text);

} // namespace Keldora::UI
