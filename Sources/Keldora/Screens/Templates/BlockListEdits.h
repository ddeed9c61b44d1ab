#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <optional>

// The document builder's changes to its list of top-level blocks; each answers what becomes selected.
namespace Keldora::Templates::BlockListEdits {

// The position of the first top-level block with the id.
std::optional<qsizetype> indexOf(const Blocks &blocks, const std::optional<QString> &id);
// Inserts after the selected block, or at the end; the new block's id.
QString insert(Blocks &blocks, const std::optional<QString> &selected, Block block);
// Swaps the block at `index` with its neighbour `delta` away; false when that lies outside.
bool move(Blocks &blocks, qsizetype index, int delta);
// A copy with fresh ids right after the block at `index`; the copy's id.
QString duplicate(Blocks &blocks, qsizetype index);
// Moves the block named by a dragged "doc:<index>" onto position `target`; false for a text that
// names no other block of the list.
bool drop(Blocks &blocks, const QString &payload, qsizetype target);
// Appends copies of a preset's blocks with fresh ids; the first one's id, none for an empty preset.
std::optional<QString> appendPreset(Blocks &blocks, const Blocks &preset);
// The text a dragged row carries.
QString dragPayload(qsizetype index);

} // namespace Keldora::Templates::BlockListEdits
