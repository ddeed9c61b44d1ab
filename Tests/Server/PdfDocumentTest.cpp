// The stand-in's PDF files: what is added is laid out on as many pages as it needs, and the text
// can be read back out of the file.
#include "Pdf/PdfDocument.h"

#include "Support/PdfReader.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using KeldoraServer::PdfDocument;

namespace {

// Counts page objects by searching the raw bytes of the file, so it works only while the page
// dictionaries are written uncompressed and with one space between key and value.
qsizetype pageCount(const QByteArray &pdf)
{
    // The character after the name matters: a bare "/Type /Page" would also match "/Type /Pages",
    // the node of the page tree, and a one-page file would count as two. The three endings exclude
    // one another, so no page is counted twice.
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>");
}

// Puts a heading, a paragraph with a line break, a table and a note into one document and checks
// the frame of the file as well as its length.
TEST(PdfDocument, AShortDocumentIsOnePageOfPdf)
{
    PdfDocument document(QStringLiteral("Rechnung RE-2026-0001"));
    document.heading(QStringLiteral("Positionen"));
    document.paragraph(QStringLiteral("Vielen Dank für Ihren Auftrag.\nZahlbar innerhalb von 14 Tagen."));
    // Each column is given as title, width and, for figures such as the amount, true. The second
    // argument is a list of rows with one cell per column, hence the doubled braces around a
    // single row.
    document.table({{QStringLiteral("Leistung"), 3}, {QStringLiteral("Betrag"), 1, true}},
                   {{QStringLiteral("Hochzeitsreportage"), QStringLiteral("2.400,00 €")}});
    document.note(QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."));
    const QByteArray pdf = document.render();
    // Asserted rather than expected, because counting pages in something that is not a PDF would
    // tell nothing.
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // Trimmed first, since a line end may follow the end marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pageCount(pdf), 1);
}

// Checks that a table is carried on across page breaks instead of running off the first page.
TEST(PdfDocument, ALongTableFlowsOntoFurtherPages)
{
    PdfDocument document(QStringLiteral("Buchungsliste"));
    QList<QStringList> rows;
    for (int i = 0; i < 200; ++i)
        rows.append({QString::number(i), QStringLiteral("Position %1").arg(i)});
    document.table({{QStringLiteral("Nr."), 1}, {QStringLiteral("Text"), 4}}, rows);
    // Only a lower bound, because the exact number depends on the height of a row in the font
    // used. Three pages or fewer would mean at least 67 of the 200 rows on one page.
    EXPECT_GT(pageCount(document.render()), 3);
}

// A narrow column still fits the widest word of its title, in every font family: "Pos." is never
// broken into "P-" and "os.".
TEST(PdfDocument, ANarrowColumnKeepsEachWordOfItsTitleWhole)
{
    // Glyph widths differ between the families, so a column that is wide enough in one can be too
    // narrow in another.
    for (const char *family : {"Sans", "Serif", "Monospace"}) {
        PdfDocument document(QStringLiteral("Rechnung RE-2026-0001"));
        document.setFontFamily(QString::fromLatin1(family));
        document.table({{QStringLiteral("Pos."), 0.5},
                        {QStringLiteral("Bezeichnung"), 4},
                        {QStringLiteral("Menge"), 1, true},
                        {QStringLiteral("Einzelpreis brutto"), 1.5, true},
                        {QStringLiteral("Betrag"), 1.5, true}},
                       {{QStringLiteral("12"), QStringLiteral("Hochzeitsreportage"), QStringLiteral("1"),
                         QStringLiteral("2.400,00 €"), QStringLiteral("2.400,00 €")}});
        const KeldoraTest::PdfReading pdf = KeldoraTest::readPdf(document.render());
        // Ends the whole test at the first file that cannot be read, so the families after it are
        // not tried.
        ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
        // Splitting at white space makes the search below compare whole words: "Pos." broken into
        // "P-" and "os." leaves no entry equal to "Pos.".
        const QStringList words = pdf.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The two words of "Einzelpreis brutto" are looked for separately, since the title may
        // wrap between them. The amount stands without its "€" because the split has parted the
        // two.
        for (const char *word : {"Pos.", "Bezeichnung", "Menge", "Einzelpreis", "brutto", "Betrag", "12", "2.400,00"})
            EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << family << ": " << word << "\n"
                                                                   << pdf.text.toStdString();
    }
}

// An amount is never broken, however many digits it has and whatever the font: each figure column is
// as wide as its widest cell, and every amount reads back whole on its line.
TEST(PdfDocument, AmountsStayWholeOnTheirLine)
{
    // The longest amount has to stay last, as the table of instalments below takes amounts.last().
    // No amount is part of another, otherwise the counts below would mix them up.
    const QStringList amounts{QStringLiteral("12.345,67 €"), QStringLiteral("-123.456,78 €"),
                              QStringLiteral("1.234.567,89 €"), QStringLiteral("10.000.000.000,00 €")};
    for (const char *family : {"Sans", "Serif", "Monospace"}) {
        SCOPED_TRACE(family);
        PdfDocument document(QStringLiteral("Rechnung RE-2026-0001"));
        document.setFontFamily(QString::fromLatin1(family));
        QList<QStringList> rows;
        QList<QStringList> totals;
        for (const QString &amount : amounts) {
            // The long description competes with the figures for the width of the line, so the
            // figure columns are tested under pressure. The amount fills two neighbouring columns.
            rows.append({QStringLiteral("1"), QStringLiteral("Hochzeitsreportage mit zwei Fotografen und Album"),
                         QStringLiteral("1.000,5"), amount, amount});
            totals.append({QStringLiteral("Gesamtbetrag"), amount});
        }
        document.table({{QStringLiteral("Pos."), 0.5},
                        {QStringLiteral("Bezeichnung"), 4},
                        {QStringLiteral("Menge"), 1, true},
                        {QStringLiteral("Einzelpreis brutto"), 1.5, true},
                        {QStringLiteral("Betrag"), 1.5, true}},
                       rows);
        // Columns without titles, as for a block of totals under the positions.
        document.table({{QString(), 5}, {QString(), 1.5, true}}, totals);
        document.table(
            {{QStringLiteral("Rate"), 2}, {QStringLiteral("Fällig am"), 2}, {QStringLiteral("Betrag"), 2, true}},
            {{QStringLiteral("1. Rate"), QStringLiteral("01.02.2031"), amounts.last()}});
        const KeldoraTest::PdfReading pdf = KeldoraTest::readPdf(document.render());
        ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
        const QStringList lines = pdf.text.split(u'\n');
        for (const QString &amount : amounts) {
            // Twice in its row of positions, once in the totals.
            const qsizetype whole =
                std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(amount); });
            // Lines are counted, not occurrences: the row of positions holds the amount twice but
            // is one line, and the totals give the second. The last amount has a further line in
            // the table of instalments.
            EXPECT_GE(whole, 2) << amount.toStdString() << "\n" << pdf.text.toStdString();
            // chopped(2) takes off the space and the "€". The digits "12.345,67" must be found as
            // often as "12.345,67 €"; if one "€" slipped to the next line, the first count would
            // be 3 and the second 2.
            EXPECT_EQ(pdf.text.count(amount.chopped(2)), pdf.text.count(amount)) << amount.toStdString() << " broken\n"
                                                                                 << pdf.text.toStdString();
        }
        // The quantity stands once in each row of positions, and there is one row per amount, so
        // four are expected.
        EXPECT_EQ(pdf.text.count(QStringLiteral("1.000,5")), amounts.size());
    }
}

// The words of the PDF's line that begins with `first`, left to right.
QList<KeldoraTest::PdfWord> lineOf(const KeldoraTest::PdfReading &pdf, const QString &first)
{
    // Compares the whole word, so `first` must be a single word as the reader splits them. Without
    // a match `start` is the end, the loop below does not run and the result is empty.
    const auto start = std::find_if(pdf.words.cbegin(), pdf.words.cend(),
                                    [&](const KeldoraTest::PdfWord &word) { return word.text == first; });
    QList<KeldoraTest::PdfWord> line;
    for (auto word = start; word != pdf.words.cend(); ++word) {
        // The centres may differ by a little less than 2, so that words of one line with boxes of
        // slightly different height still belong together.
        if (std::abs(word->box.center().y() - start->box.center().y()) < 2)
            line.append(*word);
    }
    // Callers go by position in the line, which the order of the reader's words need not follow.
    std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
    return line;
}

// A final invoice's table of deducted deposits and its cancellation's: each day stays whole beside the
// figures, and neighbouring figures stand well apart, whatever the font; with the widest amounts a
// document holds, where the line has no room for all of that, the figures still stay whole.
TEST(PdfDocument, DaysStayWholeAndNeighbouringFiguresApart)
{
    const QString day = QStringLiteral("23.06.2026");
    const struct {
        const char *name;
        QStringList deposit;
        QStringList rest;
        // True unless a table says otherwise. Only the one with the widest amounts turns it off,
        // which drops the checks of the day and the gaps but not those of the figures.
        bool roomForAll = true;
    } tables[] = {
        {"a final invoice",
         {QStringLiteral("RE-2026-000123"), day, QStringLiteral("-1.008,40 €"), QStringLiteral("-191,60 €"),
          QStringLiteral("-1.200,00 €")},
         {QStringLiteral("Zu"), QString(), QStringLiteral("1.008,40 €"), QStringLiteral("191,60 €"),
          QStringLiteral("1.200,00 €")}},
        {"its cancellation",
         {QStringLiteral("RE-2026-000123"), day, QStringLiteral("1.200,00 €"), QStringLiteral("1.200,00 €"),
          QStringLiteral("1.200,00 €")},
         {QStringLiteral("Zu"), QString(), QStringLiteral("-1.200,00 €"), QStringLiteral("-1.200,00 €"),
          QStringLiteral("-1.200,00 €")}},
        {"the widest amounts a document holds",
         {QStringLiteral("RE-2026-000123"), day, QStringLiteral("-8.403.361.344,54 €"),
          QStringLiteral("-1.596.638.655,46 €"), QStringLiteral("-10.000.000.000,00 €")},
         {QStringLiteral("Zu"), QString(), QStringLiteral("8.403.361.344,54 €"), QStringLiteral("1.596.638.655,46 €"),
          QStringLiteral("10.000.000.000,00 €")},
         false},
    };
    for (const char *family : {"Sans", "Serif", "Monospace"}) {
        for (const auto &table : tables) {
            // The first operand has to be a std::string, since two C strings cannot be joined with
            // +.
            SCOPED_TRACE(std::string(family) + ", " + table.name);
            PdfDocument document(QStringLiteral("Schlussrechnung RE-2026-0002"));
            document.setFontFamily(QString::fromLatin1(family));
            document.table({{QStringLiteral("Anzahlungsrechnung"), 5},
                            {QStringLiteral("Datum"), 2},
                            {QStringLiteral("Netto"), 1.5, true},
                            {QStringLiteral("USt"), 1.5, true},
                            {QStringLiteral("Brutto"), 1.5, true}},
                           {table.deposit, table.rest});
            const KeldoraTest::PdfReading pdf = KeldoraTest::readPdf(document.render());
            ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
            for (const QStringList &row : {table.deposit, table.rest}) {
                // The first two cells are the label and the day, so the figures start at index 2.
                for (const QString &figure : row.mid(2))
                    EXPECT_TRUE(pdf.text.contains(figure)) << figure.toStdString() << "\n" << pdf.text.toStdString();
            }
            if (!table.roomForAll)
                continue;
            // value(1) gives an empty word when the line has fewer than two, so a missing day
            // fails the comparison instead of reading past the end. A day broken after "23.06."
            // fails too.
            EXPECT_EQ(lineOf(pdf, QStringLiteral("RE-2026-000123")).value(1).text, day) << pdf.text.toStdString();
            for (const QStringList &row : {table.deposit, table.rest}) {
                // For the second row the line reads "Zu", "1.008,40", "€", "191,60", "€",
                // "1.200,00", "€", as its day is empty.
                const QList<KeldoraTest::PdfWord> line = lineOf(pdf, row.first());
                // The last word of a figure ("€") and the first of the next.
                for (qsizetype i = 1; i + 1 < line.size(); ++i) {
                    // Leaves only the step from one figure to the next, such as "€" to "191,60".
                    // The narrow space between digits and their own "€" is not measured, and the
                    // last "€" has no neighbour.
                    if (line[i].text != u"€" || line[i + 1].text == u"€")
                        continue;
                    EXPECT_GE(line[i + 1].box.left() - line[i].box.right(), 12)
                        << line[i].text.toStdString() << " | " << line[i + 1].text.toStdString() << "\n"
                        << pdf.text.toStdString();
                }
            }
        }
    }
}

// Every word of a final invoice's deposit table lies whole in its cell, its title's too: short and
// long amounts, one deposit and several, in every font; no word is hyphenated or broken.
TEST(PdfDocument, EveryWordOfTheDepositTableLiesWholeInItsCell)
{
    // Builds a row with the same day throughout. The cells go through fromUtf8 because "€" takes
    // several bytes in UTF-8, which fromLatin1 would turn into separate characters.
    const auto deposit = [](const char *number, const char *net, const char *tax, const char *gross) {
        return QStringList{QString::fromUtf8(number), QStringLiteral("23.06.2026"), QString::fromUtf8(net),
                           QString::fromUtf8(tax), QString::fromUtf8(gross)};
    };
    const struct {
        const char *name;
        QList<QStringList> rows;
    } tables[] = {
        {"one deposit, short amounts",
         {deposit("AR-1", "-8,40 €", "-1,60 €", "-10,00 €"), deposit("Zu zahlen", "8,40 €", "1,60 €", "10,00 €")}},
        {"several deposits, short amounts",
         {deposit("RE-2026-000123", "-1.008,40 €", "-191,60 €", "-1.200,00 €"),
          deposit("RE-2026-000124", "-840,34 €", "-159,66 €", "-1.000,00 €"),
          deposit("(Entwurf)", "-84,03 €", "-15,97 €", "-100,00 €"),
          deposit("Zu zahlen", "3.000,00 €", "570,00 €", "3.570,00 €")}},
        {"one deposit, the widest amounts",
         {deposit("RE-2026-000123", "-8.403.361.344,54 €", "-1.596.638.655,46 €", "-10.000.000.000,00 €"),
          deposit("Zu zahlen", "8.403.361.344,54 €", "1.596.638.655,46 €", "10.000.000.000,00 €")}},
        {"several deposits, the widest amounts",
         {deposit("RE-2026-000123", "-8.403.361.344,54 €", "-1.596.638.655,46 €", "-10.000.000.000,00 €"),
          deposit("RE-2026-000124", "-840,34 €", "-159,66 €", "-1.000,00 €"),
          deposit("Zu zahlen", "-8.403.360.000,00 €", "-1.596.638.400,00 €", "-9.999.998.400,00 €")}},
    };
    for (const char *family : {"Sans", "Serif", "Monospace"}) {
        for (const auto &table : tables) {
            SCOPED_TRACE(std::string(family) + ", " + table.name);
            PdfDocument document(QStringLiteral("Schlussrechnung RE-2026-0002"));
            document.setFontFamily(QString::fromLatin1(family));
            // Kept in a variable because the titles are needed again below as expected words.
            const QList<PdfDocument::Column> columns{{QStringLiteral("Anzahlungsrechnung"), 5},
                                                     {QStringLiteral("Datum"), 2},
                                                     {QStringLiteral("Netto"), 1.5, true},
                                                     {QStringLiteral("USt"), 1.5, true},
                                                     {QStringLiteral("Brutto"), 1.5, true}};
            document.table(columns, table.rows);
            const KeldoraTest::PdfReading pdf = KeldoraTest::readPdf(document.render());
            ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
            QStringList read;
            for (const KeldoraTest::PdfWord &word : pdf.words)
                read.append(word.text);
            QStringList words;
            for (const PdfDocument::Column &column : columns)
                words.append(column.title);
            for (const QStringList &row : table.rows) {
                // Cells are split like the reader's words: "Zu zahlen" becomes "Zu" and "zahlen",
                // "-8,40 €" becomes "-8,40" and "€". The titles need no split, each being one
                // word.
                for (const QString &cell : row)
                    words += cell.split(u' ', Qt::SkipEmptyParts);
            }
            for (const QString &word : words)
                EXPECT_TRUE(read.contains(word)) << word.toStdString() << "\n" << pdf.text.toStdString();
            // The title row is one line: every title beside the first.
            if (read.contains(columns.first().title)) {
                // Holds because each title is one word: five columns give five words at the same
                // height, and a title that wrapped or sat lower would be missing. When the first
                // title itself was not read whole, the loop above has already failed, so this
                // check is skipped.
                EXPECT_EQ(lineOf(pdf, columns.first().title).size(), columns.size()) << pdf.text.toStdString();
            }
        }
    }
}

// Covers bytes that are no image and an empty array. Neither may keep the document from being
// rendered, even with nothing else added to it.
TEST(PdfDocument, AnImageThatDoesNotReadIsLeftOut)
{
    PdfDocument document(QStringLiteral("Vertrag"));
    document.image(QByteArray("no png"), 200);
    document.image(QByteArray(), 200);
    EXPECT_TRUE(document.render().startsWith("%PDF-"));
}

} // namespace
