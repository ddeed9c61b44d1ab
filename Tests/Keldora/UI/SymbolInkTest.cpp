// Symbols follow the appearance as texts do: an icon or a symbol widget drawn after the palette
// changed is drawn in the new palette's colour, wherever it was made and whenever; a tinted text
// keeps reading in each appearance.
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/PageParts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Keldora::UI;

namespace {

// All surface roles get the one window colour and all text roles the one text colour, so a
// contrast measured against Button holds against Window too.
QPalette palette(const QColor &window, const QColor &text, const QColor &secondary, const QColor &highlight)
{
    QPalette colors;
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::Light})
        colors.setColor(role, window);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colors.setColor(role, text);
    colors.setColor(QPalette::PlaceholderText, secondary);
    colors.setColor(QPalette::Highlight, highlight);
    return colors;
}

const QPalette light = palette(Qt::white, QColor(0x1D, 0x1D, 0x1F), QColor(0x6E, 0x6E, 0x73), QColor(0x00, 0x63, 0xE1));
const QPalette dark =
    palette(QColor(0x1E, 0x1E, 0x1E), QColor(0xF2, 0xF2, 0xF2), QColor(0x98, 0x98, 0x9D), QColor(0x0A, 0x84, 0xFF));

// The colour of the most opaque pixel (the middle of a stroke), as "#RRGGBB".
QString strokeColor(const QImage &image)
{
    // Starts at alpha 0, so the first pixel with any opacity replaces it. Antialiased edges are
    // less opaque than the middle of a stroke and lose to it; among equals the first one stays.
    QColor strongest(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > strongest.alpha())
                strongest = pixel;
        }
    }
    return Color::hex(strongest);
}

QString hex(const QColor &color)
{
    return Color::hex(color);
}

// A colour made by blending, as a painter rounds it into a pixel.
QString rounded(const QColor &color)
{
    // Rounds each channel to the nearest of 256 steps: 0.25 * 255 = 63.75 becomes 64, where
    // cutting off would give 63.
    const QColor rgb = color.toRgb();
    return hex(QColor(qRound(rgb.redF() * 255), qRound(rgb.greenF() * 255), qRound(rgb.blueF() * 255)));
}

// The colour of the pixel that stands out most against the first pixel (the surface).
QColor inkOn(const QImage &image)
{
    // The corner pixel has to be bare surface. Opacity cannot tell ink from ground in a grabbed
    // window, so contrast does; an image of one colour returns the surface itself.
    const QColor surface = image.pixelColor(0, 0);
    QColor ink = surface;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (Color::contrast(pixel, surface) > Color::contrast(ink, surface))
                ink = pixel;
        }
    }
    return ink.toRgb();
}

// The application's palette is shared by all tests of the process. Each test gets a fresh fixture,
// which notes the palette before the test body changes it and puts it back afterwards, also when
// an ASSERT ended the body early.
class ApplicationPalette : public testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(m_before); }

    const QPalette m_before = QApplication::palette();
};

struct InkCase {
    const char *name;
    // Makes the ink for the widget whose palette it shall read; null leaves the application's
    // palette.
    std::function<SymbolInk(const QWidget *)> ink;
    std::function<QColor(const QPalette &)> expected; // of the palette in force; a fixed colour ignores it
};

// Joins the palette's restoring with GetParam(), so each test below runs once per InkCase.
class IconInk : public ApplicationPalette, public testing::WithParamInterface<InkCase> {};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const InkCase &row, std::ostream *out)
{
    *out << row.name;
}

TEST_P(IconInk, IsReadAnewEachTimeTheIconIsDrawn)
{
    // Made once, before the palettes change, so the right colour can only come from reading the
    // ink when drawing. The second light pass would show a pixmap kept from the dark one.
    const QIcon icon = AppSymbol::icon(QStringLiteral("lucide.kanban"), 16, GetParam().ink(nullptr));
    for (const QPalette &colors : {light, dark, light}) {
        QApplication::setPalette(colors);
        EXPECT_EQ(strokeColor(icon.pixmap(20).toImage()), hex(GetParam().expected(colors)))
            << (Color::appearanceOf(colors) == Color::Appearance::dark ? "dark" : "light");
    }
}

TEST_P(IconInk, IsReadFromTheWidgetItNamesWhileItLives)
{
    // The application is light and the widget dark, so the colour drawn tells which of the two
    // palettes was read.
    QApplication::setPalette(light);
    auto widget = std::make_unique<QWidget>();
    widget->setPalette(dark);
    const QIcon icon = AppSymbol::icon(QStringLiteral("lucide.kanban"), 16, GetParam().ink(widget.get()));
    EXPECT_EQ(strokeColor(icon.pixmap(20).toImage()), hex(GetParam().expected(dark)));
    widget->setPalette(light);
    EXPECT_EQ(strokeColor(icon.pixmap(20).toImage()), hex(GetParam().expected(light)));
    // Dark again before the widget goes: had it stayed light, the last check could not tell the
    // application's palette from the widget's last one. The icon outlives the widget, so its ink
    // must cope with the widget's end.
    widget->setPalette(dark);
    widget.reset();
    EXPECT_EQ(strokeColor(icon.pixmap(20).toImage()), hex(GetParam().expected(light)))
        << "the application's, once gone";
}

// Four kinds of ink, each run through both tests above. The last argument puts the kind's name
// into the test's name, so names must be unique and made of letters, digits or underscores. "own"
// has a fixed colour and expects the same one under either palette.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IconInk,
    testing::Values(InkCase{"role", [](const QWidget *on) { return SymbolInk(QPalette::ButtonText, on); },
                            [](const QPalette &colors) { return colors.color(QPalette::ButtonText); }},
                    InkCase{"brand", [](const QWidget *on) { return SymbolInk::brand(on); },
                            [](const QPalette &colors) { return Color::keldora(colors); }},
                    InkCase{"onBrand", [](const QWidget *on) { return SymbolInk::onBrand(on); },
                            [](const QPalette &colors) { return Color::textOn(Color::keldora(colors)); }},
                    InkCase{"own", [](const QWidget *) { return SymbolInk(QColor(0xC0, 0x39, 0x2B)); },
                            [](const QPalette &) { return QColor(0xC0, 0x39, 0x2B); }}),
    [](const testing::TestParamInfo<InkCase> &info) { return std::string(info.param.name); });

TEST_F(ApplicationPalette, ASelectableIconReadsOnTheSelectionOfEachAppearance)
{
    const QIcon icon = AppSymbol::selectableIcon(QStringLiteral("lucide.kanban"), 16, QPalette::PlaceholderText);
    for (const QPalette &colors : {light, dark}) {
        QApplication::setPalette(colors);
        EXPECT_EQ(strokeColor(icon.pixmap(20).toImage()),
                  rounded(SymbolInk::ofRole(colors, QPalette::PlaceholderText)));
        // A selected row lies on the highlight, so this mode is held against the text colour for
        // Highlight, not against the role's ink.
        EXPECT_EQ(strokeColor(icon.pixmap(20, QIcon::Selected).toImage()),
                  hex(Color::textOn(colors.color(QPalette::Highlight))));
    }
}

// The pixels of a button and of a symbol widget made in the light appearance, after it turned dark.
TEST_F(ApplicationPalette, ShownSymbolsTakeTheNewAppearanceFromPixels)
{
    QApplication::setPalette(light);
    QWidget window;
    window.setAutoFillBackground(true);
    window.resize(120, 40);
    auto *button = new QPushButton(&window);
    // A flat button draws no raised panel, which inkOn could otherwise take for the ink.
    button->setFlat(true);
    button->setIcon(AppSymbol::icon(QStringLiteral("lucide.kanban"), 16, {QPalette::ButtonText, button}));
    button->setIconSize(QSize(20, 20));
    button->setGeometry(0, 0, 40, 40);
    auto *symbol = new AppSymbol(QStringLiteral("lucide.kanban"), 16, &window);
    symbol->setInk(SymbolInk::brand());
    symbol->setGeometry(60, 0, 40, 40);
    // Fills the symbol's own rectangle with its palette's window colour, the surface that inkOn
    // reads at the corner.
    symbol->setAutoFillBackground(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setPalette(dark);
    // The new palette may reach the widgets only through events, so the grab waits for it. The
    // light window is white and the dark one #1E1E1E, so the condition cannot hold too early.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return symbol->palette().color(QPalette::Window) == dark.color(QPalette::Window); }));
    const QImage picture = window.grab().toImage();
    // Cuts 4 pixels off each side to keep the button's edge out. The 20-pixel icon, centred in 40,
    // spans 10 to 30 and stays whole within 4 to 36.
    const QColor buttonInk = inkOn(picture.copy(button->geometry().adjusted(4, 4, -4, -4)));
    EXPECT_GE(Color::contrast(buttonInk, dark.color(QPalette::Button)), Color::readableContrast)
        << Color::hex(buttonInk).toStdString();
    EXPECT_EQ(hex(inkOn(picture.copy(symbol->geometry()))), hex(Color::keldora(dark)));
}

// A warning's red, given once in the light appearance, and what it reads as on the window.
TEST_F(ApplicationPalette, ATintKeepsReadingInEachAppearance)
{
    QApplication::setPalette(light);
    QLabel label(QStringLiteral("Fehler"));
    const QColor red(0xA8, 0x1C, 0x1C);
    PageParts::tint(&label, red);
    EXPECT_EQ(hex(label.palette().color(QPalette::WindowText)), hex(red)) << "reads on white as it is";
    // Dark comes first, a real change from the light start; the return to light shows that the
    // tint is worked out again from the red given, with no new call.
    for (const QPalette &colors : {dark, light}) {
        QApplication::setPalette(colors);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return label.palette().color(QPalette::Window) == colors.color(QPalette::Window); }));
        const QColor shown = label.palette().color(QPalette::WindowText);
        EXPECT_GE(Color::contrast(shown, colors.color(QPalette::Window)), Color::readableContrast)
            << hex(shown).toStdString();
        // The tint may get lighter or darker but must stay red: 0.02 of the colour circle is 7.2
        // degrees. A grey or white has no hue, hueF() gives -1, and the check fails.
        EXPECT_NEAR(shown.hueF(), red.hueF(), 0.02);
    }
    // The loop ended in light, so this is white on a white window, a contrast of 1; the label can
    // only pass if the tint moves away from the colour given.
    PageParts::tint(&label, Qt::white);
    EXPECT_GE(Color::contrast(label.palette().color(QPalette::WindowText), Qt::white), Color::readableContrast)
        << "a second tint replaces the first";
}

} // namespace
