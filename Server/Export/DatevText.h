#pragma once

#include <QString>

namespace KeldoraServer {

// A text as a DATEV booking batch can hold it, in Windows-1252: what the code page has stays as it
// is (after composing letters with their accents), a letter beyond it is written as its base
// letter ("Ł" as "L", "ő" as "o"), a lone combining mark is left out, and anything else that the
// code page cannot write becomes "?".
QString datevText(const QString &text);

// A text field of a DATEV batch before it is cut to its length: outside text kept as text as every CSV
// export keeps it (no control characters, no formula), with tabs and line ends written as blanks, then
// mapped as above.
QString datevFieldText(const QString &text);
// The same cut to the field's `length` in characters.
QString datevField(const QString &text, qsizetype length);

// The lengths of the batch's text fields.
inline constexpr qsizetype datevVoucherLength = 36; // Belegfeld 1
inline constexpr qsizetype datevTextLength = 60; // Buchungstext

} // namespace KeldoraServer
