#pragma once

#include <QStringView>

namespace Keldora::UI {

// The number of user-perceived characters (grapheme clusters) of `text`: "é" written as "e" and a
// combining accent counts once, so does an emoji of several code points.
qsizetype characterCount(QStringView text);

} // namespace Keldora::UI
