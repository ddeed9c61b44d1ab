#include "InvoiceAmounts.h"

#include "KeldoraKit/CentsArithmetic.h"
#include "KeldoraKit/InvoiceMathText.h"

namespace Keldora::InvoiceAmounts {

namespace {

const QChar euro(0x20AC);

QString without(QString text, QChar sign)
{
    return text.remove(sign);
}

template <class Reading>
std::optional<Reading> askUntilRead(const Ask &ask, const QString &title, const QString &message, QString text,
                                    Reading (*read)(const QString &))
{
    QString shown = message;
    for (;;) {
        const std::optional<QString> typed = ask(title, shown, text);
        if (!typed)
            return std::nullopt;
        Reading reading = read(*typed);
        if (reading.refusal.isEmpty())
            return reading;
        text = *typed;
        shown = message + QLatin1Char('\n') + reading.refusal;
    }
}

} // namespace

Payment payment(const QString &text)
{
    const std::optional<qint64> cents = KeldoraKit::InvoiceMath::readCents(without(text, euro));
    if (!cents)
        return {0, QStringLiteral("„%1“ ist kein Betrag.").arg(text.trimmed())};
    if (*cents < 1)
        return {0, QStringLiteral("Bitte einen Betrag von mindestens 0,01 € angeben.")};
    return {*cents, {}};
}

Deposit deposit(const QString &text)
{
    const QString compact = without(text, QLatin1Char(' '));
    if (compact.contains(euro)) {
        const std::optional<qint64> cents = KeldoraKit::InvoiceMath::readCents(without(compact, euro));
        if (!cents || *cents < 1)
            return {std::nullopt, std::nullopt, QStringLiteral("Ungültiger Betrag.")};
        return {std::nullopt, cents, {}};
    }
    const std::optional<double> number = KeldoraKit::InvoiceMath::read(without(compact, QLatin1Char('%')));
    const std::optional<qint64> percent = number ? KeldoraKit::Cents::nearest(*number) : std::nullopt;
    if (!percent || *percent < 1 || *percent > 100)
        return {std::nullopt, std::nullopt, QStringLiteral("Bitte 1–100 Prozent angeben.")};
    return {percent, std::nullopt, {}};
}

std::optional<Payment> askPayment(const Ask &ask, const QString &title, const QString &message, const QString &initial)
{
    return askUntilRead(ask, title, message, initial, &payment);
}

std::optional<Deposit> askDeposit(const Ask &ask, const QString &title, const QString &message, const QString &initial)
{
    return askUntilRead(ask, title, message, initial, &deposit);
}

} // namespace Keldora::InvoiceAmounts
