#pragma once

#include "KeldoraAPI/Schemas/PaymentPlan.h"

namespace KeldoraServer {

// Refuses, with the editor's German message, a payment plan that is wrong whatever the offer it is
// used on: no step or more than six, a percent step outside 1 to 99, percent steps of more than 100
// together, an amount step of 0 or less or beyond every price's bound, a
// term outside 0 to 90 days, days outside 0 to 365 on any rule, a date on any rule that is no day,
// a rule "date" without a real day or on a day outside the years every billing date keeps to, and a
// label of more than one line.
void requirePlanShape(const Components::Schemas::PaymentPlan &plan);

} // namespace KeldoraServer
