#pragma once

namespace Components::Schemas {
struct InvoiceDetail;
}

class QWidget;

namespace Keldora {

class AppModel;

// The sections of an offer or invoice's detail, top to bottom, each only where it applies: header,
// lock note, plan reference, payment plan with its start button, instalments, positions with the
// totals, payments.
namespace InvoiceDetailSections {

QWidget *build(AppModel &model, const Components::Schemas::InvoiceDetail &document, QWidget *parent);

} // namespace InvoiceDetailSections

} // namespace Keldora
