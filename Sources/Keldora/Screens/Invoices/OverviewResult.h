#pragma once

#include "KeldoraAPI/Operations/Invoices/InvoicesOverview.h"

namespace Keldora {

// What invoices.overview gives the section: offers, invoices, the open sum and the catalogue.
using OverviewResult = Operations::InvoicesOverview::OutputOk::Body::JsonPayload::ResultPayload;
using CataloguePackage = OverviewResult::PackagesPayloadPayload;

} // namespace Keldora
