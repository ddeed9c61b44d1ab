/*
 * Holds the colour functions and the status chip to fixed values and contrast limits. A table of
 * hex texts pins how channels are read, and two tests pin the brand colour, by appearance and by a
 * widget's palette. The tests for fills and chips lay a fill over what lies beneath with
 * Color::blended and measure text against the result with Color::contrast. That measure is itself
 * pinned at both ends of its scale by the last checks. The tests share no state, so each can run
 * alone.
 */
#include "UI/Color.h"
#include "UI/StatusChip.h"

#include "Support/FieldPrinter.h"
#include "Support/Printers.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Keldora::UI;

namespace {

// A hex text and the channels expected from it, 0 to 255. Alpha has no field, as every row expects
// an opaque colour.
struct HexCase {
    const char *text;
    int red;
    int green;
    int blue;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HexCase; otherwise a failing row is printed as raw bytes.
void PrintTo(const HexCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"text", "red", "green", "blue"}, row.text, row.red, row.green, row.blue);
}

class FromHex : public testing::TestWithParam<HexCase> {};

TEST_P(FromHex, ReadsLikeTheTextScanner)
{
    const QColor color = Color::fromHex(QString::fromUtf8(GetParam().text));
    // QColor's comparison includes the colour model, so a colour held as HSV would differ from its
    // RGB form even with the same channels.
    EXPECT_EQ(color, color.toRgb()) << "the colour is held as RGB";
    EXPECT_EQ(color.red(), GetParam().red);
    EXPECT_EQ(color.green(), GetParam().green);
    EXPECT_EQ(color.blue(), GetParam().blue);
    // Holds for eight digits too: the AA of "#AABBCCDD" is dropped, not taken as alpha.
    EXPECT_EQ(color.alpha(), 255);
}

// Three digits are doubled, so "#abc" gives AA, BB, CC. Other lengths are read as one number whose
// lowest byte is blue: "#12" gives blue 18. Reading ends at the first character that is no hex
// digit, so "#12g456" also gives 18 and "#f#f#f" gives 15, while hashes at the ends of "##fff##"
// do no harm. Blanks are skipped before digits but not before a hash. The overlong row expects
// white: a number merely cut to its low bytes would end in F0, blue 240.
INSTANTIATE_TEST_SUITE_P(Texts, FromHex,
                         testing::Values(HexCase{"#A87E47", 168, 126, 71}, HexCase{"A87E47", 168, 126, 71},
                                         HexCase{"#a87e47", 168, 126, 71}, HexCase{"#abc", 170, 187, 204},
                                         HexCase{"#ABC", 170, 187, 204}, HexCase{"#aabbcc", 170, 187, 204},
                                         HexCase{"#fff", 255, 255, 255}, HexCase{"#000", 0, 0, 0}, HexCase{"", 0, 0, 0},
                                         HexCase{"#", 0, 0, 0}, HexCase{"#zzzzzz", 0, 0, 0}, HexCase{"#12", 0, 0, 18},
                                         HexCase{"#AABBCCDD", 0xBB, 0xCC, 0xDD}, HexCase{"##fff##", 255, 255, 255},
                                         HexCase{" #fff", 0, 0, 0}, HexCase{"  a87e47", 168, 126, 71},
                                         HexCase{"0xA87E47", 168, 126, 71}, HexCase{"#12g456", 0, 0, 0x12},
                                         HexCase{"#f#f#f", 0, 0, 15}, HexCase{"#fffffffffffffffffffff0", 255, 255, 255},
                                         HexCase{"#äbc", 0, 0, 0}),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a leading hash is handed on as a word, which tells
                             // "#A87E47" from "A87E47".
                             return KeldoraTest::rowName(info.index,
                                                         std::string(info.param.text).starts_with('#')
                                                             ? std::string("hash ") + info.param.text
                                                             : info.param.text);
                         });

TEST(BrandColour, HasALightAndADarkVariant)
{
    EXPECT_EQ(Color::keldora(Color::Appearance::light), QColor(168, 126, 71));
    EXPECT_EQ(Color::keldora(Color::Appearance::dark), QColor(198, 155, 99));
    EXPECT_EQ(Color::keldora(Color::Appearance::light).name(), QStringLiteral("#a87e47"));
}

// Setting a role without a colour group sets it for active, inactive and disabled alike, so the
// result does not hang on a window's state.
QPalette paletteOf(const QColor &window, const QColor &text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

TEST(BrandColour, FollowsThePaletteOfEachWindow)
{
    QWidget darkWindow;
    darkWindow.setPalette(paletteOf(QColor(30, 30, 30), QColor(240, 240, 240)));
    QWidget lightWindow;
    lightWindow.setPalette(paletteOf(QColor(245, 245, 245), QColor(20, 20, 20)));

    // The windows are never shown; light text on a dark window, 240 on 30, is enough to count as
    // dark.
    EXPECT_EQ(Color::appearanceOf(darkWindow.palette()), Color::Appearance::dark);
    EXPECT_EQ(Color::appearanceOf(lightWindow.palette()), Color::Appearance::light);
    EXPECT_EQ(Color::keldora(darkWindow.palette()), QColor(198, 155, 99));
    EXPECT_EQ(Color::keldora(lightWindow.palette()), QColor(168, 126, 71));
    // A palette that tells nothing apart counts as light.
    EXPECT_EQ(Color::keldora(paletteOf(Qt::gray, Qt::gray)), QColor(168, 126, 71));
}

// The text on a fill is chosen for the fill as it is drawn, a translucent one over what lies beneath:
// white where white reaches 4.5:1, else black. Its secondary text is toned towards the fill only where
// the toned text still reads at 7:1; where it would read between 4.5 and 7, it is the text itself.
TEST(TextOnFills, IsChosenForTheFillAsDrawn)
{
    const QColor darkBase(0x1f, 0x1f, 0x21);
    // The two greys 116 and 120 straddle the switch from white to black: on 120 white reaches only
    // 4.42:1, while black reaches about 4.76:1.
    const struct {
        const char *name;
        QColor fill;
        // Matters only for the translucent rows, as an opaque fill covers it. Black at alpha 31
        // over white, for example, is drawn as grey 224.
        QColor under;
        QColor text;
        bool toned; // the secondary text
    } fills[] = {
        {"a dark fill", QColor(0x20, 0x20, 0x20), Qt::white, Qt::white, true},
        {"white at 4.67:1", QColor(116, 116, 116), Qt::white, Qt::white, false},
        {"white at 4.42:1", QColor(120, 120, 120), Qt::white, Qt::black, false},
        {"a light fill", QColor(0xf5, 0xc5, 0x42), Qt::white, Qt::black, true},
        {"the toned text at 7.39:1", QColor(56, 56, 56), Qt::white, Qt::white, true},
        {"the toned text at 6.67:1", QColor(64, 64, 64), Qt::white, Qt::white, false},
        {"the toned text at 4.86:1", QColor(88, 88, 88), Qt::white, Qt::white, false},
        {"a bubble of translucent white in the dark appearance", QColor(255, 255, 255, 10), darkBase, Qt::white, true},
        {"a translucent shade in the light appearance", QColor(0, 0, 0, 31), Qt::white, Qt::black, true},
    };
    for (const auto &row : fills) {
        SCOPED_TRACE(row.name);
        // Contrast needs the opaque colour in view; the bubble's own white at alpha 10 would say
        // nothing about it.
        const QColor surface = Color::blended(row.fill, row.under);
        EXPECT_EQ(Color::textOn(row.fill, row.under), row.text);
        const QColor secondary = Color::secondaryTextOn(row.fill, row.under);
        if (row.toned) {
            EXPECT_NE(secondary, row.text);
            EXPECT_GE(Color::contrast(secondary, surface), 7);
        } else {
            EXPECT_EQ(secondary, row.text);
        }
    }
}

// Every chip's text reads on its capsule (WCAG's 4.5:1) on the window, a field and a card in the light and the dark appearance, for the
// colours the studio's stages and categories carry; a tint that reads already keeps its colour.
TEST(ChipText, ReadsOnItsCapsuleInBothAppearances)
{
    const struct {
        const char *name;
        QColor window;
        QColor base;
        QColor card;
    } appearances[] = {{"light", QColor(0xef, 0xef, 0xef), Qt::white, QColor(0xf7, 0xf7, 0xf7)},
                       {"dark", QColor(0x1f, 0x1f, 0x21), QColor(0x2a, 0x2a, 0x2d), QColor(0x32, 0x32, 0x35)}};
    // White and black are the extremes, each almost or wholly lost on one of the appearances
    // unless the text colour is moved away from the tint.
    const char *const tints[] = {"#94A3B8", "#6366F1", "#0EA5E9", "#F59E0B", "#10B981", "#64748B", "#EF4444",
                                 "#EC4899", "#8B5CF6", "#22C55E", "#0F766E", "#FFFFFF", "#000000"};
    for (const auto &appearance : appearances) {
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, appearance.window);
        palette.setColor(QPalette::Base, appearance.base);
        palette.setColor(QPalette::AlternateBase, appearance.card);
        // Set before any chip is made, since a child widget takes its palette from its parent.
        window.setPalette(palette);
        for (const char *tint : tints) {
            for (const bool filled : {true, false}) {
                // Lives for one round and is destroyed before its parent window, which Qt then no
                // longer counts as its owner.
                StatusChip chip(QStringLiteral("Sonstiges"), Color::fromHex(QString::fromLatin1(tint)), filled,
                                &window);
                const QColor text = chip.palette().color(QPalette::WindowText);
                // The chip has one text colour for all three surfaces, so the same colour must
                // pass on each of them.
                for (const QColor &under : {appearance.window, appearance.base, appearance.card}) {
                    EXPECT_GE(Color::contrast(text, Color::blended(chip.fillColor(), under)), Color::readableContrast)
                        << appearance.name << " " << tint << (filled ? " filled" : " outlined");
                }
            }
        }
    }
    const QColor dark = Color::fromHex(u"#0B5F59");
    // This tint stands at about 7.5:1 on white, so it must come back exactly as given.
    EXPECT_EQ(Color::readable(dark, {Qt::white}), dark);
    // The ends of the WCAG scale: (1 + 0.05) / (0 + 0.05) = 21 for black and white, and 1 for a
    // colour against itself.
    EXPECT_NEAR(Color::contrast(Qt::black, Qt::white), 21, 0.01);
    EXPECT_NEAR(Color::contrast(Qt::white, Qt::white), 1, 0.01);
}

} // namespace
