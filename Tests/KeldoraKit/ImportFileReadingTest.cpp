// Reading import files: spreadsheets written by an independent writer (ImportFixtures/make-fixtures.py),
// the text encodings, the choice between the two readers, and untrusted files refused within the limits.
#include "KeldoraKit/ImportTable/ImportFailure.h"
#include "KeldoraKit/ImportTable/ImportTable.h"
#include "KeldoraKit/ImportTable/XLSXReader.h"
#include "KeldoraKit/ImportTable/XlsxArchive.h"
#include "KeldoraKit/ImportTable/ZipModule.h"

#include "ImportTestSupport.h"
#include "ZipPackage.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace KeldoraKit;

namespace {

using Rows = KeldoraTest::ImportRows;
using KeldoraTest::texts;

QString fixture(const char *name)
{
    return QStringLiteral(KELDORA_IMPORT_FIXTURES "/") + QString::fromUtf8(name);
}

class ImportFiles : public testing::Test, protected KeldoraTest::ImportFiles {
protected:
    QString copyOf(const char *fixtureName, const char *name)
    {
        QFile source(fixture(fixtureName));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        return write(name, source.readAll());
    }
};

TEST(XLSXReader, CellsAndFormats)
{
    const ImportTable table = ImportTable::read(fixture("cells-and-formats.xlsx"));
    // Shared strings (one item rich text with a phonetic run), truth values, a built-in and a custom
    // date format, a format whose d and y stand in a literal, a time-only custom format, a gap at B1,
    // a missing row 3 and a data row wider than the titles.
    EXPECT_EQ(table.headers, texts({"Name", "", "Aktiv", "Datum", "Termin", "Betrag", "Tage", ""}));
    EXPECT_EQ(table.rows,
              (Rows{texts({" Jörg Müller ", "Straße 1", "WAHR", "01.01.2024", "01.01.2024", "1234,5", "3", ""}),
                    texts({"Anna", "", "FALSCH", "28.02.1900", "-0,5", "", "", "weit rechts"})}));
}

// Number cells give their own value in the form the amount reader takes as that number; text cells
// stay as typed. The fixture is LibreOffice's (made-by-office.sh); the other program's binary form of
// 1234.56 and other number cells are written here.
TEST(XLSXReader, NumberCellsGiveTheirOwnValue)
{
    const ImportTable office = ImportTable::read(fixture("projects-office.xlsx"));
    QList<QString> prices;
    for (const QList<QString> &row : office.rows)
        prices.append(row.value(3));
    EXPECT_EQ(prices, texts({"1234,56", "890", "1,234", "auf Anfrage", "1.234,50 €"}));

    const std::pair<const char *, const char *> cells[] = {
        {R"(<c r="A2"><v>1234.5599999999999</v></c>)", "1234,56"},
        {R"(<c r="A2" t="n"><v>0.30000000000000004</v></c>)", "0,30000000000000004"},
        {R"(<c r="A2"><v>-2</v></c>)", "-2"},
        {R"(<c r="A2"><v>1E-3</v></c>)", "0,001"},
        {R"(<c r="A2" t="str"><v>1.5</v></c>)", "1.5"},
        {R"(<c r="A2"><v>keine</v></c>)", "keine"}};
    for (const auto &[cell, text] : cells) {
        KeldoraTest::ZipPackage package;
        package.store(
            QStringLiteral("xl/worksheets/sheet1.xml"),
            QByteArray(R"(<worksheet><sheetData><row><c r="A1" t="inlineStr"><is><t>Preis</t></is></c></row><row>)")
                + cell + "</row></sheetData></worksheet>");
        const ImportTable table = XLSXReader::read(package.bytes());
        ASSERT_EQ(table.rows.size(), 1) << cell;
        EXPECT_EQ(table.rows.first(), texts({text})) << cell;
    }
}

TEST(XLSXReader, FirstSheetInNaturalOrderAndInlineStrings)
{
    // sheet2.xml and sheet10.xml, no shared strings: number 2 is read.
    EXPECT_EQ(ImportTable::read(fixture("sheet-order.xlsx")), (ImportTable{texts({"Blatt zwei"}), {}}));
    const ImportTable projects = ImportTable::read(fixture("projects.xlsx"));
    EXPECT_EQ(projects.headers, texts({"Projektname", "Kunde", "E-Mail", "Datum", "Ort", "Preis"}));
    ASSERT_EQ(projects.rows.size(), 2);
    EXPECT_EQ(projects.rows[1],
              texts({"Porträt Özdemir", "Can Özdemir", "can@example.org", "03.09.2027", "Bonn", "350"}));
}

TEST(XLSXReader, SerialDatesColumnsAndOrder)
{
    const std::pair<const char *, const char *> dates[] = {
        {"45292", "01.01.2024"}, {"45292.75", "01.01.2024"}, {"60", "28.02.1900"}, {"61", "01.03.1900"},
        {"0", "30.12.1899"},     {"-0.5", "29.12.1899"},     {"abc", "abc"},       {"1e400", "1e400"},
    };
    for (const auto &[value, shown] : dates)
        EXPECT_EQ(XLSXReader::formatSerialDate(QString::fromUtf8(value)), QString::fromUtf8(shown)) << value;

    const std::pair<const char *, std::optional<qint64>> references[] = {
        {"A1", 0},
        {"Z9", 25},
        {"AA3", 26},
        {"BC12", 54},
        {"XFD1", 16383},
        {"XFE1", std::nullopt},
        {"a1", std::nullopt},
        {"1A", std::nullopt},
        {"AAAAAAAAAAAAAAAAAAAA1", std::nullopt},
    };
    for (const auto &[reference, column] : references)
        EXPECT_EQ(XLSXReader::column(QString::fromUtf8(reference)), column) << reference;

    EXPECT_TRUE(XLSXReader::naturalLess(QStringLiteral("xl/worksheets/sheet2.xml"),
                                        QStringLiteral("xl/worksheets/sheet10.xml")));
    EXPECT_TRUE(XLSXReader::naturalLess(QStringLiteral("xl/worksheets/Sheet1.xml"),
                                        QStringLiteral("xl/worksheets/sheet2.xml")));
    EXPECT_FALSE(XLSXReader::naturalLess(QStringLiteral("sheet010"), QStringLiteral("sheet9")));
}

TEST(XLSXReader, PartsReadOnTheirOwn)
{
    // A shared-string position outside the table and a style beyond the list read as empty and plain.
    const QList<QString> shared{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const QByteArray sheet =
        R"(<worksheet><sheetData><row><c r="A1" t="s"><v>3</v></c><c r="B1" t="s"><v>-1</v></c>)"
        R"(<c r="C1" t="s"><v>2</v></c><c r="C1" s="x"><v>7</v></c><c t="str"><v>Formel</v></c></row>)"
        R"(<row><c r="B2" s="1"><v>45292</v></c></row><row><c r="A3"><v>1</v></sheetData>)";
    EXPECT_EQ(XLSXReader::sheetRows(sheet, shared, {1}),
              (Rows{texts({"", "", "7", "Formel"}), texts({"", "01.01.2024"})}))
        << "a later cell of the same column wins; the broken end is dropped";
    const QByteArray styles =
        R"(<styleSheet><numFmts><numFmt numFmtId="170" formatCode="&quot;day&quot; yy"/>)"
        R"(<numFmt numFmtId="171" formatCode="&quot;d&quot; 0.0"/></numFmts><cellXfs>)"
        R"(<xf numFmtId="0"/><xf numFmtId="20"/><xf numFmtId="170"/><xf numFmtId="171"/><xf/></cellXfs></styleSheet>)";
    EXPECT_EQ(XLSXReader::dateStyles(styles), (QSet<qint64>{1})) << "the built-in time format counts as a date";

    // Rows of one cell at the sheet's last column: refused once the cells pass the limit.
    QByteArray wide = "<worksheet><sheetData>";
    for (int row = 0; row < 130; ++row)
        wide += R"(<row><c r="XFD1"><v>1</v></c></row>)";
    EXPECT_THROW(XLSXReader::sheetRows(wide + "</sheetData></worksheet>", {}, {}), ImportFailure);
}

TEST_F(ImportFiles, TextEncodings)
{
    const ImportTable expected{texts({"Name", "Ort"}), {texts({"Jörg €", "Köln"})}};
    EXPECT_EQ(ImportTable::read(write("utf8.csv", "Name;Ort\nJ\xC3\xB6rg \xE2\x82\xAC;K\xC3\xB6ln\n")), expected);
    EXPECT_EQ(ImportTable::read(write("bom.csv", "\xEF\xBB\xBFName;Ort\nJ\xC3\xB6rg \xE2\x82\xAC;K\xC3\xB6ln\n")),
              expected);
    EXPECT_EQ(ImportTable::read(write("windows.csv", "Name;Ort\nJ\xF6rg \x80;K\xF6ln\n")), expected);
    // A byte the code page leaves unassigned in text that is no UTF-8 either: nothing to read.
    EXPECT_EQ(ImportTable::read(write("neither.csv", "Name\n\xF6\x81\n")), ImportTable{});
    EXPECT_EQ(ImportTable::read(write("empty.csv", "")), ImportTable{});
}

TEST_F(ImportFiles, TheFirstBytesChooseTheReader)
{
    EXPECT_EQ(ImportTable::read(write("tabelle.xlsx", "Name,Ort\nAnna,Bonn\n")),
              (ImportTable{texts({"Name", "Ort"}), {texts({"Anna", "Bonn"})}}));
    EXPECT_EQ(ImportTable::read(copyOf("sheet-order.xlsx", "tabelle.csv")), (ImportTable{texts({"Blatt zwei"}), {}}));
    EXPECT_THROW(ImportTable::read(write("kaputt.csv", "PK\x03\x04 keine Tabelle")), XLSXReader::Failure);
    EXPECT_THROW(ImportTable::read(fixture("no-worksheet.xlsx")), XLSXReader::Failure);
}

TEST_F(ImportFiles, UntrustedFilesAreRefusedWithAReason)
{
    QString oversized = write("gross.csv", "Name\n");
    QFile grow(oversized);
    ASSERT_TRUE(grow.resize(20 * 1024 * 1024 + 1));
    const std::pair<QString, const char *> refused[] = {
        {oversized, "Die Datei ist zu groß: Importiert werden Dateien bis 20 MB."},
        {fixture("zip-bomb.xlsx"),
         "Die Excel-Datei ist entpackt zu groß oder ungewöhnlich stark gepackt und wird nicht gelesen."},
        {fixture("deep-nesting.xlsx"), "Die Excel-Datei ist zu tief verschachtelt und wird nicht gelesen."},
        {path("fehlt.csv"), "Die Datei konnte nicht geöffnet werden."},
    };
    for (const auto &[path, reason] : refused) {
        try {
            ImportTable::read(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const ImportFailure &failure) {
            EXPECT_EQ(failure.message(), QString::fromUtf8(reason));
        }
    }
}

// The cell limit counts cells as they arrive: one row of more empty cells than a table may hold is
// refused at the cell past the limit, before the row ends. The row here never ends (the part breaks
// off after it), so a count made only at a row's end would let the table through.
TEST(XLSXReader, CountsCellsAsTheyArrive)
{
    // With the title row's one cell: one past the limit, and exactly at it.
    const std::pair<qsizetype, bool> cases[] = {{2'000'000, true}, {1'999'999, false}};
    for (const auto &[count, refused] : cases) {
        KeldoraTest::ZipPackage package;
        package.store(
            QStringLiteral("xl/worksheets/sheet1.xml"),
            QByteArray(R"(<worksheet><sheetData><row><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row><row>)")
                + QByteArray("<c/>").repeated(count) + "<kaputt");
        try {
            const ImportTable table = XLSXReader::read(package.bytes());
            EXPECT_FALSE(refused) << count << " cells read";
            EXPECT_EQ(table.headers, texts({"Name"}));
        } catch (const ImportFailure &failure) {
            EXPECT_TRUE(refused) << count;
            EXPECT_EQ(failure.message(), QStringLiteral("Die Tabelle ist zu groß für einen Import.")) << count;
        }
    }
}

// The least a spreadsheet needs to be read: a worksheet of one cell.
const QByteArray oneCellSheet =
    R"(<worksheet><sheetData><row><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row></sheetData></worksheet>)";

KeldoraTest::ZipPackage sheetWithParts(int parts)
{
    KeldoraTest::ZipPackage package;
    package.store(QStringLiteral("xl/worksheets/sheet1.xml"), oneCellSheet);
    for (int part = 1; part < parts; ++part)
        package.store(QStringLiteral("xl/media/bild%1.png").arg(part), {});
    return package;
}

// Eleven parts of 10 MiB beside the sheet, each packed about 1 to 30 (noise and long runs of zeros):
// no part is suspicious on its own, but 110 MiB unpack in all.
KeldoraTest::ZipPackage sheetUnpackingPastTheTotal()
{
    QByteArray part;
    QRandomGenerator noise(7);
    while (part.size() < 10 * 1024 * 1024) {
        QByteArray block(1024, Qt::Uninitialized);
        noise.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        part += block + QByteArray(40 * 1024, '\0');
    }
    part.truncate(10 * 1024 * 1024);
    KeldoraTest::ZipPackage package;
    package.store(QStringLiteral("xl/worksheets/sheet1.xml"), oneCellSheet);
    package.deflate(QStringLiteral("xl/media/film0.bin"), part);
    for (int copy = 1; copy < 11; ++copy)
        package.repeat(QStringLiteral("xl/media/film%1.bin").arg(copy));
    return package;
}

KeldoraTest::ZipPackage sheetLargerThanDeclared(bool deflated)
{
    KeldoraTest::ZipPackage package;
    if (deflated)
        package.deflate(QStringLiteral("xl/worksheets/sheet1.xml"), oneCellSheet, 40);
    else
        package.store(QStringLiteral("xl/worksheets/sheet1.xml"), oneCellSheet, 40);
    return package;
}

TEST_F(ImportFiles, PackagesPastTheLimitsAreRefused)
{
    const QString tooManyParts = QStringLiteral("Die Excel-Datei enthält zu viele Teile und wird nicht gelesen.");
    const QString tooLarge =
        QStringLiteral("Die Excel-Datei ist entpackt zu groß oder ungewöhnlich stark gepackt und wird nicht gelesen.");
    const struct {
        const char *what;
        KeldoraTest::ZipPackage package;
        std::optional<QString> refusal;
    } cases[] = {
        {"10,000 parts in all", sheetWithParts(10'000), std::nullopt},
        {"10,001 parts", sheetWithParts(10'001), tooManyParts},
        {"110 MiB unpacked in parts packed 1 to 30", sheetUnpackingPastTheTotal(), tooLarge},
        {"a stored sheet larger than its directory says", sheetLargerThanDeclared(false), tooLarge},
        {"a packed sheet larger than its directory says", sheetLargerThanDeclared(true), tooLarge},
    };
    for (const auto &[what, package, refusal] : cases) {
        const QString file = write("paket.xlsx", package.bytes());
        try {
            const ImportTable table = ImportTable::read(file);
            EXPECT_FALSE(refusal) << what << ": read";
            EXPECT_EQ(table, (ImportTable{texts({"Name"}), {}})) << what;
        } catch (const ImportFailure &failure) {
            EXPECT_EQ(failure.message(), refusal.value_or(QString())) << what;
        } catch (const XLSXReader::Failure &) {
            ADD_FAILURE() << what << ": no spreadsheet";
        }
    }
}

// The zip reading is a library the program opens the first time it reads a spreadsheet: where it
// cannot be opened, every spreadsheet is refused with a reason.
TEST(ZipModule, WithoutItsLibraryASpreadsheetIsRefusedWithAReason)
{
    QFile spreadsheet(fixture("projects.xlsx"));
    ASSERT_TRUE(spreadsheet.open(QIODevice::ReadOnly));
    const QByteArray bytes = spreadsheet.readAll();
    try {
        const XlsxArchive archive(bytes, nullptr);
        ADD_FAILURE() << "read without the zip library";
    } catch (const ImportFailure &failure) {
        EXPECT_EQ(failure.message(),
                  QStringLiteral("Excel-Dateien können nicht gelesen werden, weil ein Teil von "
                                 "Keldora fehlt oder beschädigt ist. Eine erneute Installation "
                                 "von Keldora behebt das."));
    }
    ASSERT_NE(zipModule(), nullptr) << "the build's own library";
    EXPECT_TRUE(XlsxArchive(bytes, zipModule()).entries().contains(QStringLiteral("xl/worksheets/sheet1.xml")));
}

TEST_F(ImportFiles, AStoppedReadEnds)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(ImportTable::read(fixture("projects.xlsx"), stop.get_token()), ImportCancelled);
    EXPECT_THROW(ImportTable::read(write("a.csv", "a\n"), stop.get_token()), ImportCancelled);
}

} // namespace
