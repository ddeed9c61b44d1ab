// The text of an invoice's payment code as a banking app reads it: each line of the EPC QR code, the
// name and the remittance text at their limit and one past, the smallest and the largest amount and one
// beyond each, a missing or malformed BIC, and what no bank would carry out.
#include "Public/EpcPayload.h"

#include <gtest/gtest.h>

using namespace KeldoraServer;

namespace {

const QString iban = QStringLiteral("DE89370400440532013000");

CreditTransfer transfer()
{
    return {.beneficiary = QStringLiteral("Studio Lichtblick"),
            .iban = iban,
            .bic = QStringLiteral("GENODEF1LGB"),
            .cents = 123456,
            .remittance = QStringLiteral("RE-2026-0007")};
}

// The code's text for a transfer changed by `change`, its lines as read; none when no code is made.
std::optional<QStringList> linesOf(void (*change)(CreditTransfer &))
{
    CreditTransfer changed = transfer();
    change(changed);
    const std::optional<QByteArray> payload = epcPayload(changed);
    if (!payload)
        return std::nullopt;
    return QString::fromUtf8(*payload).split(u'\n');
}

QStringList codeWith(const QString &bic, const QString &name, const QString &amount, const QString &remittance)
{
    return {QStringLiteral("BCD"),
            QStringLiteral("002"),
            QStringLiteral("1"),
            QStringLiteral("SCT"),
            bic,
            name,
            iban,
            amount,
            QString(),
            QString(),
            remittance};
}

struct Case {
    const char *name;
    void (*change)(CreditTransfer &);
    std::optional<QStringList> lines;
};

const QString holder = QStringLiteral("Studio Lichtblick");
const QString bic = QStringLiteral("GENODEF1LGB");
const QString number = QStringLiteral("RE-2026-0007");
const QString amount = QStringLiteral("EUR1234.56");
// 70 characters, the last beyond the plane of two-byte ones: cut by characters, never within one.
const QString seventy = QString(69, u'a') + QString::fromUtf8("\xF0\x9F\x93\xB7");

const Case cases[] = {
    {"the whole transfer", [](CreditTransfer &) {}, codeWith(bic, holder, amount, number)},
    {"a name of 70 characters", [](CreditTransfer &t) { t.beneficiary = seventy; },
     codeWith(bic, seventy, amount, number)},
    {"a name of 71 characters is cut to 70", [](CreditTransfer &t) { t.beneficiary = seventy + u'b'; },
     codeWith(bic, seventy, amount, number)},
    {"a name over two lines is one line",
     [](CreditTransfer &t) { t.beneficiary = QStringLiteral("Studio\nLichtblick"); },
     codeWith(bic, holder, amount, number)},
    {"no name", [](CreditTransfer &t) { t.beneficiary = QStringLiteral("  "); }, std::nullopt},
    {"0,01 €", [](CreditTransfer &t) { t.cents = 1; }, codeWith(bic, holder, QStringLiteral("EUR0.01"), number)},
    {"whole euros", [](CreditTransfer &t) { t.cents = 1200; },
     codeWith(bic, holder, QStringLiteral("EUR12.00"), number)},
    {"999.999.999,99 €", [](CreditTransfer &t) { t.cents = 99'999'999'999; },
     codeWith(bic, holder, QStringLiteral("EUR999999999.99"), number)},
    {"a cent beyond the largest amount", [](CreditTransfer &t) { t.cents = 100'000'000'000; }, std::nullopt},
    {"nothing to pay", [](CreditTransfer &t) { t.cents = 0; }, std::nullopt},
    {"a credit", [](CreditTransfer &t) { t.cents = -500; }, std::nullopt},
    {"no BIC", [](CreditTransfer &t) { t.bic.clear(); }, codeWith(QString(), holder, amount, number)},
    {"a BIC of eight letters, written small", [](CreditTransfer &t) { t.bic = QStringLiteral("genodef1"); },
     codeWith(QStringLiteral("GENODEF1"), holder, amount, number)},
    {"a BIC that is none is left out", [](CreditTransfer &t) { t.bic = QStringLiteral("GENO"); },
     codeWith(QString(), holder, amount, number)},
    {"an IBAN written in groups", [](CreditTransfer &t) { t.iban = QStringLiteral("de89 3704 0044 0532 0130 00"); },
     codeWith(bic, holder, amount, number)},
    {"no IBAN", [](CreditTransfer &t) { t.iban.clear(); }, std::nullopt},
    {"an IBAN whose check digits fail", [](CreditTransfer &t) { t.iban = QStringLiteral("DE88370400440532013000"); },
     std::nullopt},
    {"a remittance text of 140 characters", [](CreditTransfer &t) { t.remittance = QString(140, u'7'); },
     codeWith(bic, holder, amount, QString(140, u'7'))},
    {"a remittance text of 141 characters is cut to 140", [](CreditTransfer &t) { t.remittance = QString(141, u'7'); },
     codeWith(bic, holder, amount, QString(140, u'7'))},
};

TEST(EpcPayload, EachTransferGivesTheLinesABankingAppReads)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QStringList> lines = linesOf(c.change);
        ASSERT_EQ(lines.has_value(), c.lines.has_value());
        if (lines) {
            EXPECT_EQ(*lines, *c.lines);
        }
    }
}

TEST(EpcPayload, TheTextIsUtf8WithoutALineAfterTheLast)
{
    CreditTransfer umlaut = transfer();
    umlaut.beneficiary = QStringLiteral("Atelier Jäger");
    const QByteArray payload = epcPayload(umlaut).value_or(QByteArray());
    EXPECT_TRUE(payload.contains("Atelier J\xc3\xa4ger\n")) << payload.toStdString();
    EXPECT_TRUE(payload.endsWith("\n\n\nRE-2026-0007")) << "no purpose, no structured reference";
}

} // namespace
