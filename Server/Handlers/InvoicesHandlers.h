#pragma once

namespace KeldoraServer {

class RpcRegistry;

// Reading, saving and deleting offers and invoices.
void addInvoicesHandlers(RpcRegistry &registry);
// Finalising, sending, cancelling, converting and accepting them.
void addInvoiceLifecycleHandlers(RpcRegistry &registry);
// Payments, instalments, deposits and the hand-over to accounting.
void addInvoicePaymentHandlers(RpcRegistry &registry);
// The studio's payment-plan settings.
void addPaymentPlanHandlers(RpcRegistry &registry);
// The product catalogue.
void addProductsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
