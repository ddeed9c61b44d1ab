#pragma once

namespace Components::Schemas {
struct InvoiceDetail;
}

class QWidget;

namespace Keldora {

class NavigationContext;

namespace UI {
template <class T>
class ValueParts;
}

// The sections of an offer or invoice's detail, top to bottom, each only where it applies: header,
// lock note, plan reference, payment plan with its start button, instalments, positions with the
// totals, payments. Built once, each section handed its share of every newer document by `parts` and
// built anew only when that changed; `shown` is the document as it stands, which a button acts on.
namespace InvoiceDetailSections {

QWidget *build(NavigationContext &model, UI::ValueParts<Components::Schemas::InvoiceDetail> &parts,
               const Components::Schemas::InvoiceDetail &shown, QWidget *parent);

} // namespace InvoiceDetailSections

} // namespace Keldora
