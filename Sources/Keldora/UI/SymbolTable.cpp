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
    // Account menu and help entries.
    Row{u"chevron.up.chevron.down", u"chevrons-up-down"},
    Row{u"plus.circle", u"circle-plus"},
    Row{u"person.crop.circle", u"circle-user"},
    Row{u"circle.lefthalf.filled", u"contrast"},
    Row{u"sun.max", u"sun"},
    Row{u"moon", u"moon"},
    Row{u"questionmark.circle", u"circle-question-mark"},
    Row{u"rectangle.portrait.and.arrow.right", u"log-out"},
    Row{u"info.circle", u"info"},
    Row{u"lightbulb", u"lightbulb"},
    Row{u"keyboard", u"keyboard"},
    // Command palette.
    Row{u"magnifyingglass", u"search"},
    Row{u"return", u"corner-down-left"},
    Row{u"plus.rectangle", u"square-plus"},
    Row{u"person.crop.circle.badge.plus", u"user-round-plus"},
    Row{u"doc.badge.plus", u"file-plus"},
    Row{u"doc.badge.arrow.up", u"file-up"},
    Row{u"calendar.badge.plus", u"calendar-plus"},
    // Toolbar, notification bell, banner strip and sync status pill.
    Row{u"text.magnifyingglass", u"text-search"},
    Row{u"plus", u"plus"},
    Row{u"rectangle.split.3x1", u"columns-3"},
    Row{u"bell", u"bell"},
    Row{u"bell.badge", u"bell-dot"},
    Row{u"bell.slash", u"bell-off"},
    Row{u"envelope", u"mail"},
    Row{u"exclamationmark.triangle.fill", u"triangle-alert"},
    Row{u"info.circle.fill", u"info"},
    Row{u"xmark", u"x"},
    Row{u"icloud.slash", u"cloud-off"},
    Row{u"arrow.triangle.2.circlepath", u"refresh-cw"},
    Row{u"checkmark.icloud", u"cloud-check"},
    Row{u"exclamationmark.icloud", u"cloud-alert"},
    // Quick search.
    Row{u"folder", u"folder"},
    Row{u"person", u"user"},
    // The platform's console.
    Row{u"building.2", u"building-2"},
    // Support launcher and news panel.
    Row{u"bubble.left.and.bubble.right.fill", u"messages-square"},
    Row{u"arrow.up.right.square", u"square-arrow-out-up-right"},
    // Calendar and tasks.
    Row{u"chevron.left", u"chevron-left"},
    Row{u"chevron.right", u"chevron-right"},
    Row{u"sidebar.trailing", u"panel-right"},
    Row{u"lock", u"lock"},
    // Offers and invoices.
    Row{u"lock.fill", u"lock"},
    Row{u"calendar.badge.clock", u"calendar"},
    Row{u"slider.horizontal.3", u"settings"},
    Row{u"checklist", u"list-checks"},
    // The inbox, the reader and the composer.
    Row{u"trash", u"trash-2"},
    Row{u"paperclip", u"paperclip"},
    Row{u"envelope.open", u"mail-open"},
    Row{u"envelope.badge", u"mails"},
    Row{u"arrowshape.turn.up.left", u"reply"},
    Row{u"arrowshape.turn.up.right", u"forward"},
    Row{u"person.badge.plus", u"user-round-plus"},
    Row{u"eye.slash", u"eye-off"},
    Row{u"square.and.pencil", u"square-pen"},
    Row{u"arrow.up.circle.fill", u"circle-arrow-up"},
    Row{u"line.3.horizontal.decrease.circle", u"list-filter"},
    // The contact page (icons of our own, drawn in the same style).
    Row{u"ellipsis.circle", u"keldora-circle-ellipsis"},
    Row{u"safari", u"keldora-compass"},
    Row{u"phone", u"keldora-phone"},
    Row{u"arrow.down.left.circle", u"keldora-circle-arrow-down-left"},
    // A project's page: header, stage menu, notices, tabs and their rows.
    Row{u"chevron.down", u"chevron-down"},
    Row{u"circle.fill", u"circle"},
    Row{u"checkmark", u"check"},
    Row{u"tag", u"tag"},
    Row{u"mappin.and.ellipse", u"map-pin"},
    Row{u"eurosign", u"euro"},
    // The dashboard and its statistics.
    Row{u"rectangle.3.group", u"columns-3"},
    Row{u"square.grid.2x2", u"layout-grid"},
    Row{u"calendar.badge.checkmark", u"calendar-check"},
    Row{u"chart.line.uptrend.xyaxis", u"trending-up"},
    Row{u"arrow.right.circle", u"circle-arrow-right"},
    Row{u"chevron.up", u"chevron-up"},
    Row{u"square", u"square"},
    Row{u"circle", u"circle"},
    Row{u"rectangle", u"rectangle-horizontal"},
    Row{u"eye", u"eye"},
    Row{u"eurosign.circle", u"circle-euro"},
    Row{u"chart.bar.xaxis", u"chart-column"},
    Row{u"square.and.arrow.up", u"share"},
    Row{u"arrow.triangle.merge", u"merge"},
    Row{u"minus.circle", u"circle-minus"},
    Row{u"photo", u"image"},
    Row{u"doc", u"file"},
    Row{u"doc.richtext", u"file-type"},
    Row{u"arrow.up.doc", u"file-up"},
    Row{u"tray.and.arrow.down", u"download"},
    Row{u"arrow.down.left", u"arrow-down-left"},
    Row{u"arrow.up.right", u"arrow-up-right"},
    Row{u"pin.fill", u"pin"},
    Row{u"bolt.fill", u"zap"},
    Row{u"checkmark.circle.fill", u"circle-check"},
    Row{u"xmark.circle.fill", u"circle-x"},
    Row{u"line.3.horizontal", u"menu"},
    // Projects overview.
    Row{u"square.and.arrow.down", u"import"},
    Row{u"calendar.day.timeline.left", u"calendar-range"},
    Row{u"chart.bar.doc.horizontal", u"chart-gantt"},
    // The assistant: its tabs, action cards, source chips and buttons.
    Row{u"text.bubble", u"message-circle"},
    Row{u"pencil.line", u"pencil"},
    Row{u"flowchart", u"merge"},
    Row{u"play", u"forward"},
    Row{u"arrow.left.arrow.right", u"chevrons-up-down"},
    Row{u"exclamationmark.circle", u"circle-alert"},
    Row{u"person.text.rectangle", u"contact"},
    Row{u"arrow.counterclockwise", u"refresh-cw"},
    Row{u"arrow.up", u"circle-arrow-up"},
    // The form designer's field kinds and alignment.
    Row{u"character.cursor.ibeam", u"keldora-text-cursor"},
    Row{u"number", u"keldora-hash"},
    Row{u"text.alignleft", u"keldora-align-left"},
    Row{u"text.aligncenter", u"keldora-align-center"},
    Row{u"text.alignright", u"keldora-align-right"},
    Row{u"chevron.down.square", u"keldora-select-box"},
    Row{u"smallcircle.filled.circle", u"keldora-radio-dot"},
    Row{u"textformat.size", u"keldora-heading"},
    Row{u"paragraphsign", u"keldora-pilcrow"},
    Row{u"minus", u"keldora-minus"},
    Row{u"chevron.left.forwardslash.chevron.right", u"keldora-code"},
    // The settings window: its panes and the signed-in devices.
    Row{u"lock.shield", u"shield-check"},
    Row{u"person.3", u"users"},
    Row{u"list.bullet.rectangle", u"list"},
    Row{u"shippingbox", u"receipt"},
    Row{u"clock", u"calendar-plus"},
    Row{u"paintpalette", u"contrast"},
    Row{u"globe", u"link"},
    Row{u"puzzlepiece.extension", u"zap"},
    Row{u"books.vertical", u"euro"},
    Row{u"arrow.up.arrow.down.square", u"import"},
    Row{u"person.crop.circle.badge.questionmark", u"circle-question-mark"},
    Row{u"iphone", u"keldora-smartphone"},
    Row{u"candybarphone", u"keldora-barphone"},
    Row{u"laptopcomputer", u"keldora-laptop"},
    Row{u"pc", u"keldora-pc"},
    Row{u"desktopcomputer", u"keldora-monitor"},
    // The WhatsApp connection's buttons (the signature editor's source mode is the form designer's "code").
    Row{u"powerplug", u"zap"},
    Row{u"clock.arrow.circlepath", u"refresh-cw"},
    // Templates and the document builder's blocks (headings, text, dividers and HTML share the form
    // designer's symbols above).
    Row{u"scroll", u"notepad-text"},
    Row{u"curlybraces", u"braces"},
    Row{u"rectangle.split.1x2", u"rectangle-horizontal"},
    Row{u"textformat.size.larger", u"file-type"},
    Row{u"percent", u"circle-euro"},
    Row{u"quote.opening", u"message-circle"},
    Row{u"chart.bar", u"chart-column"},
    Row{u"star", u"sparkles"},
    Row{u"photo.on.rectangle", u"image"},
    Row{u"photo.stack", u"image"},
    Row{u"rectangle.split.2x1", u"columns-3"},
    Row{u"play.rectangle", u"circle-arrow-right"},
    Row{u"face.smiling", u"sparkles"},
    Row{u"capsule", u"rectangle-horizontal"},
    Row{u"arrow.up.and.down", u"chevrons-up-down"},
    Row{u"ipad", u"square"},
    Row{u"plus.square.on.square", u"square-plus"},
    Row{u"cursorarrow.click.2", u"square-dashed"},
    Row{u"rectangle.stack.badge.plus", u"square-plus"},
    Row{u"doc.on.clipboard", u"file-down"},
    // The automations: step kinds of the flow editor, the forms hub's questionnaires.
    Row{u"arrow.triangle.branch", u"split"},
    Row{u"hourglass", u"hourglass"},
    Row{u"arrow.right", u"arrow-right"},
    Row{u"list.clipboard", u"clipboard-list"},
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
