#include "Installments.h"

#include "CentsArithmetic.h"
#include "InvoiceMathText.h"
#include "PlanCalendar.h"

#include <algorithm>
#include <cmath>

namespace KeldoraKit::PaymentPlanMath {

QList<Installment> buildInstallments(qint64 totalCents, qint64 count, const QString &firstDue, qint64 intervalDays,
                                     QDate today)
{
    const qint64 n = std::clamp<qint64>(count, 2, 24);
    // At most the whole: per × (n - 1) stays within the total's range.
    const qint64 per = Cents::halfUp(std::floor(static_cast<double>(totalCents) / static_cast<double>(n)));
    // Beyond any day the calendar holds anyway; keeps day + i × interval within 64 bits.
    const qint64 interval = std::min<qint64>(intervalDays, 1'000'000'000);
    const QString start = isISODate(firstDue) ? firstDue : isoDate(today);
    const qint64 year = start.left(4).toLongLong();
    const qint64 month = start.mid(5, 2).toLongLong();
    const qint64 day = start.mid(8, 2).toLongLong();

    QList<Installment> installments;
    for (qint64 i = 0; i < n; ++i) {
        const std::optional<QDate> due =
            interval >= 1 ? resolvedDay(year, month, day + i * interval) : resolvedDay(year, month + i, day);
        const qint64 amount = i == n - 1 ? totalCents - per * (n - 1) : per;
        installments.append({amount, isoDate(due.value_or(today))});
    }
    return installments;
}

QStringList validateInstallments(const QList<Installment> &installments, qint64 payableCents,
                                 const std::optional<QString> &earliestDue)
{
    const auto any = [&](auto test) { return std::any_of(installments.begin(), installments.end(), test); };
    QStringList messages;
    if (installments.size() == 1)
        messages.append(QStringLiteral("Ein Ratenplan braucht mindestens zwei Raten."));
    if (any([](const Installment &rate) { return rate.amountCents < 1; }))
        messages.append(QStringLiteral("Jede Rate muss größer als 0 € sein."));
    if (any([](const Installment &rate) { return rate.dueDate.isEmpty(); }))
        messages.append(QStringLiteral("Jede Rate braucht ein Fälligkeitsdatum."));
    bool descending = false;
    for (qsizetype i = 1; i < installments.size(); ++i) {
        const QString &before = installments.at(i - 1).dueDate;
        const QString &due = installments.at(i).dueDate;
        descending = descending || (!before.isEmpty() && !due.isEmpty() && due < before);
    }
    if (descending)
        messages.append(QStringLiteral("Die Raten müssen zeitlich aufsteigend fällig sein."));
    if (earliestDue && !earliestDue->isEmpty()
        && any([&](const Installment &rate) { return !rate.dueDate.isEmpty() && rate.dueDate < *earliestDue; }))
        messages.append(QStringLiteral("Eine Rate liegt vor dem Rechnungsdatum — bitte die Fälligkeiten anpassen."));
    if (installments.size() >= 2) {
        qint64 sum = 0;
        for (const Installment &rate : installments)
            sum = Cents::plus(sum, rate.amountCents);
        if (sum != payableCents) {
            const auto euros = [](qint64 cents) { return InvoiceMath::groupedCentsText(cents) + QStringLiteral(" €"); };
            messages.append(QStringLiteral("Die Raten (%1) müssen genau den Rechnungsbetrag (%2) ergeben.")
                                .arg(euros(sum), euros(payableCents)));
        }
    }
    return messages;
}

} // namespace KeldoraKit::PaymentPlanMath
