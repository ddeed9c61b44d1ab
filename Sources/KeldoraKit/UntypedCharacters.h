#pragma once

#include <QStringView>

// The characters no one types: the control characters below U+0020 but tab, line feed and carriage
// return, and DEL. A text a person sent never holds one; a file's text drops them as it is read.
namespace KeldoraKit {

bool isUntypedCharacter(char32_t codePoint);
bool holdsUntypedCharacter(QStringView text);

} // namespace KeldoraKit
