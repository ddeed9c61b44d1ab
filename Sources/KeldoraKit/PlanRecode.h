#pragma once

// Carrying payment plans between the kit's types and the API's records, whose JSON forms are the
// same. Include it in a source only: it brings the coding templates.
#include "KeldoraKit/PaymentPlan.h"

#include "KeldoraAPI/Runtime/Codable.h"

#include <exception>

namespace KeldoraKit::PaymentPlanMath {

// `value` written as JSON and read back as a `To`; none when either step fails.
template <class To, class From>
std::optional<To> recode(const From &value)
{
    try {
        return KeldoraAPI::decodeJson<To>(KeldoraAPI::encodeJson(value));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace KeldoraKit::PaymentPlanMath

namespace KeldoraKit {

// A plan as the API sends it (`Components::Schemas::PaymentPlan` or an operation's own record);
// none when there is none or it holds what this program does not know. Not cleaned.
template <class ApiPlan>
std::optional<PaymentPlan> planFromApi(const std::optional<ApiPlan> &plan)
{
    if (!plan)
        return std::nullopt;
    return PaymentPlanMath::recode<PaymentPlan>(*plan);
}

} // namespace KeldoraKit
