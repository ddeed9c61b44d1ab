// Reading the cells of an imported table: amounts and lists as spreadsheets write them.
#include "Handlers/CustomFieldChecks.h"
#include "Handlers/ImportCells.h"
#include "Support/Printers.h"

#include "KeldoraAPI/Schemas/FieldDefinition.h"

#include <gtest/gtest.h>

using namespace KeldoraServer;

namespace {

TEST(ImportCells, AmountsInCents)
{
    const std::pair<const char *, std::optional<qint64>> cases[] = {{"1.234,56 €", 123456},
                                                                    {"1234.56", 123456},
                                                                    {"EUR 2.900", 290000},
                                                                    {"2.900,-", 290000},
                                                                    {"450", 45000},
                                                                    {"3,5", 350},
                                                                    {"1,234,567", 123456700},
                                                                    {"gratis", std::nullopt},
                                                                    {"", std::nullopt},
                                                                    {"-20", std::nullopt},
                                                                    {"12,345", std::nullopt},
                                                                    {"0,125", std::nullopt},
                                                                    {"12.345", 1234500},
                                                                    {"1,234.567", std::nullopt},
                                                                    {"\uFF11\uFF12", std::nullopt},
                                                                    {"1e15", std::nullopt}};
    for (const auto &[text, cents] : cases)
        EXPECT_EQ(parsedCents(QString::fromUtf8(text)), cents) << text;
}

// More decimals than cents: a decimal comma with more than two digits after it, or a decimal point
// after a thousands comma; the same digits grouped by points or commas alone are thousands.
TEST(ImportCells, AmountsWithMoreThanCents)
{
    const std::pair<const char *, bool> cases[] = {
        {"12,345", true},      {"0,125", true},    {"1.234,567", true}, {"12,3456", true},    {"1,234.567", true},
        {"12,34", false},      {"12,3", false},    {"12.345", false},   {"1,234,567", false}, {"1.234.567", false},
        {"1.234,56 €", false}, {"2.900,-", false}, {"450", false},      {"", false},
    };
    for (const auto &[text, beyond] : cases)
        EXPECT_EQ(hasMoreThanCents(QString::fromUtf8(text)), beyond) << text;
}

TEST(ImportCells, RowsReadThroughTheMapping)
{
    const QList<QString> cells{QStringLiteral(" Anna Keller "), QString(), QStringLiteral("Hochzeit, 2026 ,,")};
    const QMap<QString, qint64> mapping{{QStringLiteral("name"), 0},
                                        {QStringLiteral("email"), 1},
                                        {QStringLiteral("tags"), 2},
                                        {QStringLiteral("phone"), 7},
                                        {QStringLiteral("source"), -1}};
    const ImportRow row(cells, mapping);
    EXPECT_EQ(row.value(QStringLiteral("name")), QStringLiteral("Anna Keller"));
    EXPECT_FALSE(row.value(QStringLiteral("email"))) << "blank";
    EXPECT_FALSE(row.value(QStringLiteral("phone"))) << "beyond the row";
    EXPECT_FALSE(row.value(QStringLiteral("source"))) << "not imported";
    EXPECT_FALSE(row.value(QStringLiteral("address"))) << "not mapped";
    EXPECT_EQ(parsedList(*row.value(QStringLiteral("tags"))),
              (QList<QString>{QStringLiteral("Hochzeit"), QStringLiteral("2026")}));
    EXPECT_EQ(parsedYesNo(QStringLiteral(" Ja ")), true);
    EXPECT_EQ(parsedYesNo(QStringLiteral("vielleicht")), std::nullopt);
}

// A written text as the value of a custom field of each type: a blank one, or one of spaces, clears
// every field but a text field, which keeps it; a number is read as the program reads one, "0"
// included, and a text that is none stays a text for the check to refuse.
TEST(ImportCells, CustomFieldValuesOfWrittenTexts)
{
    using Definition = Components::Schemas::FieldDefinition;
    using Type = Definition::_TypePayload;
    using KeldoraAPI::JSONValue;
    const struct {
        Type type;
        const char *text;
        JSONValue value;
    } rows[] = {
        {Type::number, "", JSONValue()},
        {Type::number, "  ", JSONValue()},
        {Type::number, "0", JSONValue::number(0)},
        {Type::number, "1.500", JSONValue::number(1500)},
        {Type::number, "12,5", JSONValue::number(12.5)},
        {Type::number, "viele", JSONValue::string(QStringLiteral("viele"))},
        {Type::date, "", JSONValue()},
        {Type::date, "13.6.2027", JSONValue::string(QStringLiteral("2027-06-13"))},
        {Type::checkbox, " ", JSONValue()},
        {Type::checkbox, "nein", JSONValue::boolean(false)},
        {Type::select, "", JSONValue()},
        {Type::text, "", JSONValue::string(QString())},
        {Type::text, " ", JSONValue::string(QStringLiteral(" "))},
    };
    for (const auto &row : rows) {
        const Definition field{
            {.id = 1, .key = QStringLiteral("feld"), .label = QStringLiteral("Feld"), ._type = row.type}};
        EXPECT_EQ(customFieldValueOf(field, QString::fromUtf8(row.text)), row.value)
            << KeldoraAPI::rawValue(row.type).toStdString() << " \"" << row.text << '"';
    }
}

} // namespace
