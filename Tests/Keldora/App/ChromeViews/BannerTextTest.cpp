// The shown text of a platform banner's HTML and the look of its variant.
#include "Support/QStringPrinter.h"

#include "App/ChromeViews/BannerText.h"

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

TEST(BannerText, ReducesHtmlToItsWords)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"<p><b>Wartung</b>&nbsp;heute&nbsp;Nacht</p>", u"Wartung heute Nacht"},
        {u"Neu: <a href=\"https://x.example/?a=1&amp;b=2\">Rechnungen</a> &amp; Angebote", u"Neu: Rechnungen & Angebote"},
        {u"&amp;nbsp;", u"&nbsp;"}, // "&amp;" is decoded after "&nbsp;"
        {u"&lt;b&gt; &quot;x&quot; &#169;", u"&lt;b&gt; &quot;x&quot; &#169;"},
        {u"<p>  </p>\n<br/>\t", u""},
        {u"a < b", u"a < b"}, // no later ">"
        {u"eins<br>zwei", u"eins zwei"},
        {u"\tzeile\r\n\n zwei \t", u"zeile zwei"},
        {u"", u""},
    };
    for (const auto &[html, shown] : cases)
        EXPECT_EQ(bannerText(QString::fromUtf16(html)), QStringView(shown)) << QString::fromUtf16(html).toStdString();
}

TEST(BannerText, OnlyTheExactWarningWarns)
{
    EXPECT_EQ(bannerKind(u"warning"), BannerKind::warning);
    for (const QStringView variant : {u"info", u"success", u"", u"Warning", u"warning ", u"error"})
        EXPECT_EQ(bannerKind(variant), BannerKind::info) << variant.toString().toStdString();
}

} // namespace
