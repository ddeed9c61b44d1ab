#pragma once

#include "UI/ShownRecord.h"
#include "UI/ValueParts.h"
#include "UI/ValueView.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QWidget>

#include <memory>

namespace Keldora {

class NavigationContext;

namespace UI {
class LoadableBase;
template <class T>
class Loadable;
} // namespace UI

// The detail of one offer or invoice, loaded with invoices.get and again after every successful
// change: header, lock note, plan reference, payment plan, instalments, positions with totals,
// payments; "PDF", "Senden" (for a document that may go out) and "Aktionen" in its bar. A document
// that went is said to be gone at once, its page withdrawn.
class InvoiceDetailView : public QWidget {
    Q_OBJECT

public:
    InvoiceDetailView(NavigationContext &model, qint64 id, QWidget *parent = nullptr);

    qint64 id() const { return m_id; }
    UI::LoadableBase *loader() const;
    // The document on screen; null before the first load.
    const Components::Schemas::InvoiceDetail *document() const;

private:
    NavigationContext &m_model;
    qint64 m_id;
    UI::Loadable<Components::Schemas::InvoiceDetail> *m_loader;
    std::unique_ptr<UI::ShownRecord> m_shown;
};

// The view of one loaded document, built on the first and handed each newer one: its bar sets its
// title in place and makes its menu's entries anew only when they change, so that an open menu stays
// open, and each section is built anew only when what it shows changed.
class InvoiceDetailContent final : public QWidget, public UI::ValueView<Components::Schemas::InvoiceDetail> {
    Q_OBJECT

public:
    explicit InvoiceDetailContent(NavigationContext &model, QWidget *parent = nullptr);

    void showValue(const Components::Schemas::InvoiceDetail &document) override;
    // The document last shown, which the bar's buttons and menu act on.
    const Components::Schemas::InvoiceDetail &document() const { return m_document; }

Q_SIGNALS:
    void documentShown();

private:
    Components::Schemas::InvoiceDetail m_document;
    UI::ValueParts<Components::Schemas::InvoiceDetail> m_parts;
};

} // namespace Keldora
