#include "InvoiceDetailView.h"

#include "ApplicationModel/AppModel.h"
#include "Screens/Invoices/InvoiceActions.h"
#include "Screens/Invoices/InvoiceDetailSections.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/Invoices/InvoiceText.h"
#include "UI/Loadable.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/WindowMenu.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Document = Components::Schemas::InvoiceDetail;

// The "Aktionen" menu of the document as it stands.
QMenu *actionsMenu(AppModel &model, const Document &document, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("invoiceActions"));
    for (const InvoiceRules::MenuEntry &entry : InvoiceRules::actionsMenu(document)) {
        if (entry.dividerBefore)
            menu->addSeparator();
        QAction *action = menu->addAction(UI::literalTitle(entry.label));
        action->setData(int(entry.action));
        UI::runChosenLater(*action, parent, [&model, document, parent, which = entry.action] {
            InvoiceActions::run(model, which, document, parent);
        });
    }
    return menu;
}

QWidget *toolbar(AppModel &model, const Document &document, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *title = new QLabel(InvoiceText::title(document), bar);
    title->setTextFormat(Qt::PlainText);
    row->addWidget(title);
    row->addStretch(1);
    QToolButton *pdf = UI::PageParts::toolbarButton(QStringLiteral("PDF"), QStringLiteral("doc.richtext"), QStringLiteral("PDF öffnen"), bar);
    QObject::connect(pdf, &QToolButton::clicked, bar, [&model, document] { InvoiceActions::openPdf(model, document); });
    row->addWidget(pdf);
    if (InvoiceRules::goesOut(document)) {
        QToolButton *send = UI::PageParts::toolbarButton(QStringLiteral("Senden"), QStringLiteral("paperplane"),
                                                         QStringLiteral("Beleg per E-Mail an den Kunden senden"), bar);
        send->setObjectName(QStringLiteral("sendButton"));
        QObject::connect(send, &QToolButton::clicked, bar, [&model, bar, id = document.id] { InvoiceActions::send(model, bar, id); });
        row->addWidget(send);
    }
    QToolButton *actions = UI::PageParts::toolbarButton(QStringLiteral("Aktionen"), QStringLiteral("ellipsis.circle"), QStringLiteral("Aktionen"), bar);
    actions->setObjectName(QStringLiteral("actionsButton"));
    actions->setPopupMode(QToolButton::InstantPopup);
    actions->setMenu(actionsMenu(model, document, bar));
    row->addWidget(actions);
    return bar;
}

QCoro::Task<Document> loadDocument(Client &api, qint64 id)
{
    auto loading = api.invoicesGet(Operations::InvoicesGet::Input::Body{{.id = id}});
    const auto output = co_await std::move(loading);
    co_return output.ok().body.json().result;
}

} // namespace

QWidget *invoiceDetailContent(AppModel &model, const Document &document, QWidget *parent)
{
    auto *content = new QWidget(parent);
    content->setObjectName(QStringLiteral("invoiceDetail"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar(model, document, content));
    auto *scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    auto *centred = new QHBoxLayout;
    QWidget *sections = InvoiceDetailSections::build(model, document, page);
    sections->setMaximumWidth(900);
    centred->addStretch(1);
    centred->addWidget(sections, 100);
    centred->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);
    return content;
}

InvoiceDetailView::InvoiceDetailView(AppModel &model, qint64 id, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_id(id)
    , m_loader(new UI::Loadable<Document>(
          model, [id](Client &api) { return loadDocument(api, id); },
          [this, &model](const Document &document, QWidget *host) {
              setWindowTitle(InvoiceText::title(document));
              return invoiceDetailContent(model, document, host);
          },
          QStringLiteral("InvoiceDetail"), this))
{
    setWindowTitle(QStringLiteral("Rechnung"));
    m_loader->loadAgainOnChangeOf({"invoices", "documents", "contacts", "projects", "paymentPlans"});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_loader);
}

UI::LoadableBase *InvoiceDetailView::loader() const
{
    return m_loader;
}

const Document *InvoiceDetailView::document() const
{
    return m_loader->value() ? &*m_loader->value() : nullptr;
}

} // namespace Keldora
