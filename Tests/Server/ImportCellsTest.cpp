// Reading the cells of an imported table: amounts and lists as spreadsheets write them.
#include "Handlers/ImportCells.h"
#include "Support/Printers.h"

#include <gtest/gtest.h>

using namespace KeldoraServer;

namespace {

TEST(ImportCells, AmountsInCents)
{
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"1.234,56 €", 123456}, {"1234.56", 123456}, {"EUR 2.900", 290000}, {"2.900,-", 290000},
        {"450", 45000},         {"3,5", 350},        {"1,234,567", 123456700}, {"gratis", std::nullopt},
        {"", std::nullopt},     {"-20", std::nullopt}};
    for (const auto &[text, cents] : cases)
        EXPECT_EQ(parsedCents(QString::fromUtf8(text)), cents) << text;
}

TEST(ImportCells, RowsReadThroughTheMapping)
{
    const QList<QString> cells{QStringLiteral(" Anna Keller "), QString(), QStringLiteral("Hochzeit, 2026 ,,")};
    const QMap<QString, qint64> mapping{{QStringLiteral("name"), 0}, {QStringLiteral("email"), 1},
                                        {QStringLiteral("tags"), 2},  {QStringLiteral("phone"), 7},
                                        {QStringLiteral("source"), -1}};
    const ImportRow row(cells, mapping);
    EXPECT_EQ(row.value(QStringLiteral("name")), QStringLiteral("Anna Keller"));
    EXPECT_FALSE(row.value(QStringLiteral("email"))) << "blank";
    EXPECT_FALSE(row.value(QStringLiteral("phone"))) << "beyond the row";
    EXPECT_FALSE(row.value(QStringLiteral("source"))) << "not imported";
    EXPECT_FALSE(row.value(QStringLiteral("address"))) << "not mapped";
    EXPECT_EQ(parsedList(*row.value(QStringLiteral("tags"))), (QList<QString>{QStringLiteral("Hochzeit"), QStringLiteral("2026")}));
    EXPECT_EQ(parsedYesNo(QStringLiteral(" Ja ")), true);
    EXPECT_EQ(parsedYesNo(QStringLiteral("vielleicht")), std::nullopt);
}

} // namespace
