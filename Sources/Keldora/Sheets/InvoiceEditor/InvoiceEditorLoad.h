#pragma once

#include "Sheets/InvoiceEditor/InvoiceEditorDraft.h"

#include <QCoroTask>

class Client;

namespace Components::Schemas {
struct InvoiceDetail;
}

namespace Keldora {

// What the editor offers to pick: the active products, then the services with their package's plan;
// the customers with their projects.
struct EditorChoices {
    QList<CatalogEntry> catalog;
    QList<EditorContact> contacts;
};

// Each fails as its call does.
QCoro::Task<EditorChoices> loadEditorChoices(Client &api);
QCoro::Task<Components::Schemas::InvoiceDetail> loadEditorDocument(Client &api, qint64 id);
// The studio's default plan; none when it has none or it cannot be read.
QCoro::Task<std::optional<KeldoraKit::PaymentPlan>> loadDefaultPlan(Client &api);

// A stored document in the draft: every field it edits, prices and quantities as editable texts, a
// rate outside the country's presets as a rate of its own.
void adoptDocument(InvoiceEditorDraft &draft, const Components::Schemas::InvoiceDetail &document);
// A new document: kind, project and customer from the request, rate and pricing from the studio, the
// default plan.
void startNewDocument(InvoiceEditorDraft &draft, std::optional<KeldoraKit::PaymentPlan> defaultPlan);

} // namespace Keldora
