#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <optional>

// The program's own line glyphs, drawn beside the platform's symbols.
namespace Keldora::UI {

enum class LucideGlyph { kanban };

// The glyph whose raw value is exactly `raw` ("lucide.kanban"), case-sensitive; none otherwise.
std::optional<LucideGlyph> lucideGlyph(QStringView raw);
QString rawValue(LucideGlyph glyph);

// The glyph's outline as open strokes in `rect`: designed on a 24 × 24 grid, scaled by
// min(width, height) / 24 and moved to the rectangle's top-left corner (not centred).
QPainterPath lucidePath(LucideGlyph glyph, const QRectF &rect);

} // namespace Keldora::UI
