#pragma once

#include <QWidget>

namespace Components::Schemas {
struct InvoiceDetail;
}

namespace Keldora {

class AppModel;

namespace UI {
class LoadableBase;
template <class T>
class Loadable;
} // namespace UI

// The detail of one offer or invoice, loaded with invoices.get and again after every successful
// change: header, lock note, plan reference, payment plan, instalments, positions with totals,
// payments; "PDF", "Senden" (for a document that may go out) and "Aktionen" in its bar.
class InvoiceDetailView : public QWidget {
    Q_OBJECT

public:
    InvoiceDetailView(AppModel &model, qint64 id, QWidget *parent = nullptr);

    qint64 id() const { return m_id; }
    UI::LoadableBase *loader() const;
    // The document on screen; null before the first load.
    const Components::Schemas::InvoiceDetail *document() const;

private:
    AppModel &m_model;
    qint64 m_id;
    UI::Loadable<Components::Schemas::InvoiceDetail> *m_loader;
};

// The view of one loaded document.
QWidget *invoiceDetailContent(AppModel &model, const Components::Schemas::InvoiceDetail &document, QWidget *parent);

} // namespace Keldora
