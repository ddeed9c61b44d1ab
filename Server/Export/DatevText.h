#pragma once

#include <QString>

namespace KeldoraServer {

// A text as a DATEV booking batch can hold it, in Windows-1252: what the code page has stays as it
// is (after composing letters with their accents), a letter beyond it is written as its base
// letter ("Ł" as "L", "ő" as "o"), a lone combining mark is left out, and anything else that the
// code page cannot write becomes "?".
QString datevText(const QString &text);

} // namespace KeldoraServer
