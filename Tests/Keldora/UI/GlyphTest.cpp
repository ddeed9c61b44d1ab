#include "UI/AppSymbol.h"
#include "UI/Glyph.h"
#include "UI/SymbolTable.h"

#include "Support/Printers.h"

#include <QDir>
#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace Keldora::UI;

namespace {

TEST(LucideGlyph, MatchesTheRawValueExactly)
{
    EXPECT_EQ(lucideGlyph(u"lucide.kanban"), LucideGlyph::kanban);
    EXPECT_EQ(rawValue(LucideGlyph::kanban), QStringLiteral("lucide.kanban"));
    for (const char16_t *other :
         {u"Lucide.kanban", u"lucide.Kanban", u" lucide.kanban", u"lucide.kanban ", u"kanban", u""})
        EXPECT_EQ(lucideGlyph(QStringView(other)), std::nullopt) << QStringView(other).toString().toStdString();
}

struct PathCase {
    QRectF rect;
    QList<QPointF> points; // move, line, move, line, ...
};

void PrintTo(const PathCase &c, std::ostream *out)
{
    *out << testing::PrintToString(c.rect) << " through " << testing::PrintToString(c.points);
}

class KanbanPath : public testing::TestWithParam<PathCase> {};

TEST_P(KanbanPath, ScalesFromTheTopLeftCorner)
{
    const QPainterPath path = lucidePath(LucideGlyph::kanban, GetParam().rect);
    ASSERT_EQ(path.elementCount(), GetParam().points.size());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        EXPECT_EQ(element.type, i % 2 == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement) << i;
        EXPECT_NEAR(element.x, GetParam().points[i].x(), 1e-9) << i;
        EXPECT_NEAR(element.y, GetParam().points[i].y(), 1e-9) << i;
    }
}

const QList<QPointF> designPoints{{6, 5}, {6, 16}, {12, 5}, {12, 11}, {18, 5}, {18, 19}};

QList<QPointF> transformed(qreal scale, QPointF offset)
{
    QList<QPointF> points;
    for (const QPointF &point : designPoints)
        points.append(point * scale + offset);
    return points;
}

INSTANTIATE_TEST_SUITE_P(Rectangles, KanbanPath,
                         testing::Values(PathCase{QRectF(0, 0, 24, 24), designPoints},
                                         PathCase{QRectF(0, 0, 40, 24), designPoints}, // wider: still at the left edge
                                         PathCase{QRectF(0, 0, 24, 48), designPoints}, // taller: lower half empty
                                         PathCase{QRectF(10, 20, 24, 24), transformed(1, {10, 20})},
                                         PathCase{QRectF(0, 0, 20, 20), transformed(20.0 / 24.0, {0, 0})},
                                         PathCase{QRectF(5, 5, 48, 60), transformed(2, {5, 5})}),
                         [](const auto &info) {
                             const QRectF &rect = info.param.rect;
                             return KeldoraTest::rowName(info.index,
                                                         QStringLiteral("at %1 %2 size %3x%4")
                                                             .arg(rect.x())
                                                             .arg(rect.y())
                                                             .arg(rect.width())
                                                             .arg(rect.height())
                                                             .toStdString());
                         });

TEST(AppSymbol, OwnGlyphIsStrokedInItsFrame)
{
    const AppSymbol symbol(QStringLiteral("lucide.kanban"), 16);
    EXPECT_EQ(symbol.sizeHint(), QSize(20, 20));
    EXPECT_EQ(AppSymbol::frameSide(16), 20.0);

    // Frame 20: scale 20/24, the left stroke runs down x = 5 from y = 4.2 to 13.3, 2.4 wide.
    const QImage image = AppSymbol::pixmap(QStringLiteral("lucide.kanban"), 16, Qt::red).toImage();
    ASSERT_EQ(image.size(), QSize(20, 20));
    EXPECT_EQ(image.pixelColor(5, 9), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(2, 9).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 17).alpha(), 0);
}

TEST(SymbolTable, EveryRowHasAValidIcon)
{
    const QStringList symbols = SymbolTable::symbols();
    ASSERT_FALSE(symbols.isEmpty());
    for (const QString &symbol : symbols) {
        const std::optional<QString> resource = SymbolTable::resource(symbol);
        ASSERT_TRUE(resource.has_value()) << symbol.toStdString();
        EXPECT_TRUE(QSvgRenderer(*resource).isValid()) << symbol.toStdString();
    }
    EXPECT_TRUE(QSvgRenderer(SymbolTable::fallbackResource()).isValid());
    EXPECT_EQ(symbols.size(), QSet<QString>(symbols.begin(), symbols.end()).size()) << "a symbol has two rows";
}

TEST(SymbolTable, ShipsNoIconOutsideTheTable)
{
    QSet<QString> used{SymbolTable::fallbackResource()};
    for (const QString &symbol : SymbolTable::symbols())
        used.insert(*SymbolTable::resource(symbol));
    const QStringList files = QDir(QStringLiteral(":/keldora/icons")).entryList(QDir::Files);
    EXPECT_EQ(files.size(), used.size());
    for (const QString &file : files)
        EXPECT_TRUE(used.contains(QStringLiteral(":/keldora/icons/") + file)) << file.toStdString();
}

TEST(SymbolTable, MapsTheNamesOfSidebarPaletteAndViewKit)
{
    for (const char16_t *symbol : {u"house",
                                   u"tray",
                                   u"person.crop.rectangle",
                                   u"receipt",
                                   u"calendar",
                                   u"checkmark.square",
                                   u"bolt",
                                   u"tablecells",
                                   u"doc.text",
                                   u"checkmark.shield",
                                   u"sidebar.left",
                                   u"gearshape",
                                   u"person.2",
                                   u"magnifyingglass",
                                   u"return",
                                   u"plus.rectangle",
                                   u"person.crop.circle.badge.plus",
                                   u"doc.badge.plus",
                                   u"calendar.badge.plus",
                                   u"sparkles",
                                   u"wifi.slash",
                                   u"arrow.down.app",
                                   u"apple.logo",
                                   u"exclamationmark.circle.fill",
                                   u"exclamationmark.triangle",
                                   u"arrow.down.doc",
                                   u"pencil",
                                   u"paperplane",
                                   u"message",
                                   u"signature",
                                   u"doc.plaintext",
                                   u"checkmark.circle",
                                   u"note.text",
                                   u"bold",
                                   u"italic",
                                   u"link",
                                   u"list.bullet"})
        EXPECT_TRUE(SymbolTable::resource(QStringView(symbol)).has_value())
            << QStringView(symbol).toString().toStdString();
}

// The devices of the sessions and the builder's width switch draw what they name: each a device of
// its own, never the telephone's handset or the sidebar's panel.
TEST(SymbolTable, DevicesDrawTheirDevice)
{
    const std::pair<const char16_t *, const char *> rows[] = {{u"desktopcomputer", "keldora-monitor.svg"},
                                                              {u"laptopcomputer", "keldora-laptop.svg"},
                                                              {u"iphone", "keldora-smartphone.svg"},
                                                              {u"candybarphone", "keldora-barphone.svg"},
                                                              {u"pc", "keldora-pc.svg"}};
    QSet<QString> drawn;
    for (const auto &[symbol, file] : rows) {
        const std::optional<QString> icon = SymbolTable::resource(QStringView(symbol));
        EXPECT_EQ(icon, QStringLiteral(":/keldora/icons/") + QString::fromLatin1(file))
            << QStringView(symbol).toString().toStdString();
        EXPECT_NE(icon, SymbolTable::resource(u"phone")) << QStringView(symbol).toString().toStdString();
        EXPECT_NE(icon, SymbolTable::resource(u"sidebar.left")) << QStringView(symbol).toString().toStdString();
        EXPECT_FALSE(drawn.contains(icon.value_or(QString()))) << QStringView(symbol).toString().toStdString();
        drawn.insert(icon.value_or(QString()));
    }
}

TEST(SymbolTable, UnknownNamesGetThePlaceholder)
{
    for (const char16_t *unknown : {u"no.such.symbol", u"", u"Tray", u" tray", u"lucide.kanban"}) {
        EXPECT_EQ(SymbolTable::resource(QStringView(unknown)), std::nullopt);
        EXPECT_EQ(SymbolTable::resourceOrFallback(QStringView(unknown)), SymbolTable::fallbackResource());
    }
    EXPECT_EQ(SymbolTable::resourceOrFallback(u"tray"), QStringLiteral(":/keldora/icons/inbox.svg"));
}

TEST(AppSymbol, DrawsKnownAndUnknownNamesInTheForegroundColour)
{
    for (const char *name : {"tray", "no.such.symbol", "lucide.kanban"}) {
        AppSymbol symbol(QString::fromLatin1(name), 14);
        QPalette palette = symbol.palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        symbol.setPalette(palette);
        symbol.resize(symbol.sizeHint());
        const QImage image = symbol.grab().toImage();
        bool drawn = false; // some pixel clearly blue, whatever the background
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                drawn = pixel.blue() - pixel.red() > 100 && pixel.blue() - pixel.green() > 100;
            }
        }
        EXPECT_TRUE(drawn) << name;
    }
    EXPECT_FALSE(AppSymbol::icon(QStringLiteral("no.such.symbol"), 14, Qt::black).isNull());
}

} // namespace
