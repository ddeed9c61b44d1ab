#pragma once

#include <QtGlobal>

// How much of an untrusted file the import reads before it refuses it.
namespace KeldoraKit::ImportLimits {

inline constexpr qint64 fileBytes = 20 * 1024 * 1024;
inline constexpr qint64 unpackedBytes = 100 * 1024 * 1024;
inline constexpr qint64 compressionRatio = 100;
inline constexpr qint64 archiveEntries = 10'000;
inline constexpr int xmlDepth = 64;
// Cells of a spreadsheet after its rows were filled up to a common width.
inline constexpr qint64 tableCells = 2'000'000;
// The widest sheet the format allows (column XFD).
inline constexpr qint64 sheetColumns = 16'384;

} // namespace KeldoraKit::ImportLimits
