#pragma once

#include "KeldoraKit/PaymentPlan.h"

#include <QDate>
#include <QStringList>

// Instalments of an invoice paid in instalments: spreading an amount over them, and what is wrong
// with a list of them.
namespace KeldoraKit::PaymentPlanMath {

// `count` (within 2 to 24) instalments of equal whole cents, the remainder on the last one, due from
// `firstDue` (today when it is no ISO day) every `intervalDays` days, or monthly on the same day
// number when the interval is below 1; a day beyond its month carries into the next.
QList<Installment> buildInstallments(qint64 totalCents, qint64 count, const QString &firstDue, qint64 intervalDays,
                                     QDate today);

// The German messages of what is wrong with the instalments of an invoice of `payableCents` whose
// first instalment may not be due before `earliestDue`; empty when nothing is.
QStringList validateInstallments(const QList<Installment> &installments, qint64 payableCents,
                                 const std::optional<QString> &earliestDue);

} // namespace KeldoraKit::PaymentPlanMath
