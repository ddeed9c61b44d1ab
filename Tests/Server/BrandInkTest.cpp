// The brand on what customers read: a document's title and headings in the brand where it reads on
// the paper, else darkened just enough, and the text on the brand's fill.
#include "Public/BrandInk.h"

#include <gtest/gtest.h>

#include <utility>

using namespace KeldoraServer;

namespace {

struct TitleCase {
    const char *brand;
    bool kept; // reads on white as it is
};

class DocumentTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(DocumentTitle, ReadsOnThePaperInTheBrandsHue)
{
    const auto brand = BrandInk::parse(QString::fromLatin1(GetParam().brand));
    ASSERT_TRUE(brand);
    const BrandInk::Rgb title = BrandInk::textColour(*brand);
    EXPECT_GE(BrandInk::contrast(title, BrandInk::white), BrandInk::readable);
    EXPECT_EQ(BrandInk::hex(title) == BrandInk::hex(*brand), GetParam().kept) << BrandInk::hex(title).toStdString();
    // The hue is kept: the components keep their order.
    EXPECT_EQ(brand->red >= brand->green, title.red >= title.green);
    EXPECT_EQ(brand->green >= brand->blue, title.green >= title.blue);
}

// A light yellow, the program's brown (3.66:1), a dark blue, white itself, and a grey just at the
// limit (#767676, 4.54:1) and one step lighter (#777777, 4.48:1).
INSTANTIATE_TEST_SUITE_P(Brands, DocumentTitle,
                         testing::Values(TitleCase{"#FFE680", false}, TitleCase{"#A87E47", false},
                                         TitleCase{"1F3A5F", true}, TitleCase{"#fff", false},
                                         TitleCase{"#767676", true}, TitleCase{"#777777", false}));

TEST(BrandInk, TheTextOnTheBrandReadsOrIsTheBetterOfTheTwo)
{
    for (const char *fill : {"#FFE680", "#A87E47", "#1F3A5F", "#767676", "#777777", "#000", "#fff"}) {
        const auto brand = BrandInk::parse(QString::fromLatin1(fill));
        ASSERT_TRUE(brand) << fill;
        const BrandInk::Rgb text = BrandInk::textOn(*brand);
        const double other = BrandInk::contrast(
            BrandInk::hex(text) == BrandInk::hex(BrandInk::white) ? BrandInk::nearBlack : BrandInk::white, *brand);
        EXPECT_TRUE(BrandInk::contrast(text, *brand) >= BrandInk::readable || BrandInk::contrast(text, *brand) >= other)
            << fill;
    }
    // White as long as it reads (#767676, 4.54:1), the near black on the brown and the light yellow.
    for (const auto &[fill, text] : {std::pair{u"#767676", BrandInk::white},
                                     {u"#1F3A5F", BrandInk::white},
                                     {u"#A87E47", BrandInk::nearBlack},
                                     {u"#FFE680", BrandInk::nearBlack}})
        EXPECT_EQ(BrandInk::hex(BrandInk::textOn(*BrandInk::parse(fill))), BrandInk::hex(text));
}

TEST(BrandInk, ReadsOnlyAColourText)
{
    for (const char16_t *text : {u"", u"#", u"#12", u"#1234", u"#12345g", u"#1234567", u"rot"})
        EXPECT_FALSE(BrandInk::parse(text)) << QString::fromUtf16(text).toStdString();
}

} // namespace
