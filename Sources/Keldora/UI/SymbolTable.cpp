#include "UI/SymbolTable.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <array>
#include <string_view>

Q_LOGGING_CATEGORY(lcSymbols, "keldora.ui.symbols")

namespace Keldora::UI::SymbolTable {

namespace {

struct Row {
    std::u16string_view symbol;
    std::u16string_view icon; // file name under icons/, without ".svg"
};

// Platform symbol name -> Lucide icon of the closest shape.
constexpr std::array rows{
    // States, errors and the sign-in screen.
    Row{u"wifi.slash", u"wifi-off"},
    Row{u"arrow.down.app", u"square-arrow-down"},
    Row{u"apple.logo", u"apple"},
    Row{u"exclamationmark.circle.fill", u"circle-alert"},
    Row{u"exclamationmark.triangle", u"triangle-alert"},
    // File drop, note body, rich text field.
    Row{u"arrow.down.doc", u"file-down"},
    Row{u"pencil", u"pencil"},
    Row{u"bold", u"bold"},
    Row{u"italic", u"italic"},
    Row{u"link", u"link"},
    Row{u"list.bullet", u"list"},
    // Activity timeline.
    Row{u"sparkles", u"sparkles"},
    Row{u"paperplane", u"send"},
    Row{u"tray", u"inbox"},
    Row{u"message", u"message-circle"},
    Row{u"doc.text", u"file-text"},
    Row{u"signature", u"signature"},
    Row{u"doc.plaintext", u"notepad-text"},
    Row{u"checkmark.circle", u"circle-check"},
    Row{u"calendar", u"calendar"},
    Row{u"bolt", u"zap"},
    Row{u"note.text", u"sticky-note"},
    // Sidebar sections and rows.
    Row{u"house", u"house"},
    Row{u"person.crop.rectangle", u"contact"},
    Row{u"receipt", u"receipt"},
    Row{u"checkmark.square", u"square-check"},
    Row{u"tablecells", u"table"},
    Row{u"checkmark.shield", u"shield-check"},
    Row{u"sidebar.left", u"panel-left"},
    Row{u"gearshape", u"settings"},
    Row{u"person.2", u"users"},
    // Command palette.
    Row{u"magnifyingglass", u"search"},
    Row{u"return", u"corner-down-left"},
    Row{u"plus.rectangle", u"square-plus"},
    Row{u"person.crop.circle.badge.plus", u"user-round-plus"},
    Row{u"doc.badge.plus", u"file-plus"},
    Row{u"calendar.badge.plus", u"calendar-plus"},
    // Support launcher and news panel.
    Row{u"xmark", u"x"},
    Row{u"bubble.left.and.bubble.right.fill", u"messages-square"},
    Row{u"arrow.up.right.square", u"square-arrow-out-up-right"},
};

QString path(std::u16string_view icon)
{
    return QStringLiteral(":/keldora/icons/%1.svg").arg(QStringView(icon));
}

} // namespace

std::optional<QString> resource(QStringView symbol)
{
    for (const Row &row : rows) {
        if (QStringView(row.symbol) == symbol)
            return path(row.icon);
    }
    return std::nullopt;
}

QString fallbackResource()
{
    return path(u"square-dashed");
}

QString resourceOrFallback(QStringView symbol)
{
    if (std::optional<QString> found = resource(symbol))
        return *std::move(found);
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (!reported.contains(symbol.toString())) {
        reported.insert(symbol.toString());
        qCWarning(lcSymbols) << "No icon for the symbol" << symbol << "- drawing the placeholder";
    }
    return fallbackResource();
}

QStringList symbols()
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row &row : rows)
        names.append(QStringView(row.symbol).toString());
    return names;
}

} // namespace Keldora::UI::SymbolTable
