#pragma once

#include <QString>

class QFont;

namespace Keldora::UI {

// Whether a font of this machine draws `text` in `font` or one of its fallbacks, every character a
// glyph of its own rather than the empty box.
bool fontDraws(const QFont &font, const QString &text);
// `text` without the characters that no font of this machine draws (an emoji where there is no emoji
// font, say), each with the space before it.
QString drawableText(const QString &text, const QFont &font);

} // namespace Keldora::UI
