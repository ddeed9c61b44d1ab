#include "UI/ElidedButton.h"
#include "UI/ElidedLabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using Keldora::UI::ElidedButton;
using Keldora::UI::ElidedLabel;

namespace {

const QString longText = QStringLiteral("Anfrage <b>Hochzeit</b> & Empfang im Schlossgarten mit Abendessen");

// A label given exactly its line's width shows it whole without a tool tip; a pixel less, it ends in
// "…" and its tool tip shows the whole text as it stands, markup and all.
TEST(ElidedLabel, EndsInAnEllipsisOnlyWhereTheLineDoesNotFit)
{
    ElidedLabel label(longText);
    label.show();
    const int whole = label.sizeHint().width();
    const struct {
        int width;
        bool elided;
    } cases[] = {{whole + 40, false}, {whole, false}, {whole - 1, true}, {60, true}};
    for (const auto &row : cases) {
        label.resize(row.width, label.sizeHint().height());
        EXPECT_EQ(label.isElided(), row.elided) << row.width;
        EXPECT_EQ(label.text().endsWith(u'…'), row.elided) << label.text().toStdString();
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), row.width);
        EXPECT_EQ(label.toolTip().isEmpty(), !row.elided) << row.width;
        if (row.elided) {
            EXPECT_TRUE(label.toolTip().contains(QStringLiteral("&lt;b&gt;Hochzeit&lt;/b&gt; &amp; Empfang")))
                << label.toolTip().toStdString();
        }
    }
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.fullText(), longText);
}

// In a row beside a date, a long text never widens the window: the row asks for little, and the
// text shrinks to what is left while the date keeps its whole width.
TEST(ElidedLabel, NeverWidensWhatHoldsIt)
{
    QWidget row;
    auto *line = new QHBoxLayout(&row);
    auto *text = new ElidedLabel(longText + longText + longText, &row);
    auto *date = new QLabel(QStringLiteral("28.12.2026, 09:15"), &row);
    line->addWidget(text, 1);
    line->addWidget(date);
    EXPECT_LT(row.minimumSizeHint().width(), 300);
    row.resize(400, row.sizeHint().height());
    row.show();
    line->activate();
    EXPECT_EQ(row.width(), 400);
    EXPECT_GE(date->width(), date->sizeHint().width());
    EXPECT_TRUE(text->isElided());
    EXPECT_LE(text->geometry().right(), date->geometry().left());
}

// Before it was given a size, a label shows its text whole; a line break of the text becomes a space
// on the one line; a new text is elided at once.
TEST(ElidedLabel, ShowsTheTextOnOneLine)
{
    const ElidedLabel fresh(longText);
    EXPECT_EQ(fresh.text(), longText);
    ElidedLabel label(QStringLiteral("Erste Zeile\nzweite Zeile"));
    label.show();
    label.resize(label.sizeHint());
    EXPECT_EQ(label.text(), QStringLiteral("Erste Zeile zweite Zeile"));
    EXPECT_FALSE(label.isElided());
    label.setFullText(longText);
    EXPECT_TRUE(label.isElided());
    EXPECT_TRUE(label.text().endsWith(u'…'));
}

// A button's title from outside shows its "&" as it came, whole where it fits and ending in "…" where
// it does not; its tool tip holds the title whole.
TEST(ElidedButton, ShortensItsTitleOnlyWhereItDoesNotFit)
{
    ElidedButton button(longText);
    button.show();
    button.resize(button.sizeHint());
    EXPECT_FALSE(button.isElided());
    EXPECT_EQ(button.text(), QString(longText).replace(u'&', QStringLiteral("&&")));
    button.resize(button.sizeHint().width() / 2, button.height());
    EXPECT_TRUE(button.isElided());
    EXPECT_TRUE(button.text().endsWith(u'…')) << button.text().toStdString();
    EXPECT_LT(button.minimumSizeHint().width(), button.width());
    EXPECT_TRUE(button.toolTip().contains(QStringLiteral("&lt;b&gt;Hochzeit&lt;/b&gt; &amp; Empfang")));
}

} // namespace
