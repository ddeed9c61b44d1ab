#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The one table from the platform symbol names that screens pass (such as "tray" or
// "exclamationmark.triangle") to the SVG icons compiled into the program (Lucide, ISC licence,
// icons/LICENSE). The program's own glyphs ("lucide.kanban") are drawn by Glyph.h, not looked up here.
namespace Keldora::UI::SymbolTable {

// The resource path of the icon for `symbol` (":/keldora/icons/inbox.svg"); none when the table
// has no row for it.
std::optional<QString> resource(QStringView symbol);

// The icon drawn for a name the table does not know: a dashed square, so a missing row shows.
QString fallbackResource();

// The resource for `symbol`, or the fallback; an unknown name is logged once per process.
QString resourceOrFallback(QStringView symbol);

// Every symbol name of the table, in table order.
QStringList symbols();

} // namespace Keldora::UI::SymbolTable
