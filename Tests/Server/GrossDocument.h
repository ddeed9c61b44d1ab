#pragma once

#include "KeldoraAPI/Operations/Invoices.h"

namespace KeldoraTest {

// An offer or invoice of one line at a gross price, 19 %, for the demo's first project, whose customer
// has an address, on the day of its wedding.
inline Operations::InvoicesSave::Input::Body::JsonPayload
grossDocument(Operations::InvoicesSave::Input::Body::JsonPayload::_TypePayload type, qint64 grossCents)
{
    using Save = Operations::InvoicesSave::Input::Body::JsonPayload;
    return {.projectId = 1,
            ._type = type,
            .taxRate = 19,
            .pricingMode = Save::PricingModePayload::brutto,
            .discountKind = Save::DiscountKindPayload::none,
            .discountValue = 0,
            .serviceDate = QStringLiteral("2025-08-16"),
            .items = {{QStringLiteral("Hochzeitsreportage"), std::nullopt, 1000, grossCents}}};
}

// A plan of one deposit of 30 % at acceptance, the rest by hand.
inline Operations::InvoicesSave::Input::Body::JsonPayload::PaymentPlanPayload thirtyPercentAtAcceptance()
{
    using Plan = Operations::InvoicesSave::Input::Body::JsonPayload::PaymentPlanPayload;
    return {.steps = {{QStringLiteral("Anzahlung"),
                       Plan::StepsPayloadPayload::KindPayload::percent,
                       30,
                       {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::acceptance}}},
            .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::manual}},
            .termDays = 14};
}

} // namespace KeldoraTest
