#include "UntypedCharacters.h"

#include <algorithm>

namespace KeldoraKit {

bool isUntypedCharacter(char32_t codePoint)
{
    return (codePoint < 0x20 && codePoint != U'\t' && codePoint != U'\n' && codePoint != U'\r') || codePoint == 0x7F;
}

bool holdsUntypedCharacter(QStringView text)
{
    // Every such character is in the basic plane, so UTF-16 units can be tested one by one.
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) { return isUntypedCharacter(unit.unicode()); });
}

} // namespace KeldoraKit
