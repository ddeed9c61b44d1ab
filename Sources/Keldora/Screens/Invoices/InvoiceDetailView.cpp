#include "InvoiceDetailView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Invoices/InvoiceActions.h"
#include "Screens/Invoices/InvoiceDetailSections.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/Invoices/InvoiceText.h"
#include "UI/ElidedLabel.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/PartSwap.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Document = Components::Schemas::InvoiceDetail;

// The "Aktionen" menu for the document as it stands; its entries are made anew only when they read
// otherwise, so that an open menu stays open, and each acts on a copy of the document shown when it is
// chosen.
class ActionsMenu final : public UI::Menu, public UI::ValueView<Document> {
public:
    ActionsMenu(NavigationContext &model, const InvoiceDetailContent &content, QWidget *bar)
        : UI::Menu(bar)
        , m_model(model)
        , m_content(content)
        , m_bar(bar)
    {
        setObjectName(QStringLiteral("invoiceActions"));
    }

    void showValue(const Document &document) override
    {
        QList<InvoiceRules::MenuEntry> entries = InvoiceRules::actionsMenu(document);
        if (entries == m_entries)
            return;
        m_entries = std::move(entries);
        clear();
        for (const InvoiceRules::MenuEntry &entry : m_entries) {
            if (entry.dividerBefore)
                addSeparator();
            QAction *action = this->entry(UI::literalTitle(entry.label), m_bar,
                                          [&model = m_model, &content = m_content, bar = m_bar, which = entry.action] {
                                              const Document chosen = content.document();
                                              InvoiceActions::run(model, which, chosen, bar);
                                          });
            action->setData(int(entry.action));
        }
    }

private:
    NavigationContext &m_model;
    const InvoiceDetailContent &m_content;
    QWidget *m_bar;
    QList<InvoiceRules::MenuEntry> m_entries;
};

QWidget *toolbar(NavigationContext &model, const InvoiceDetailContent &content, UI::ValueParts<Document> &parts,
                 QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *title = new QLabel(bar);
    title->setTextFormat(Qt::PlainText);
    parts.onValue([title](const Document &document) { title->setText(InvoiceText::title(document)); });
    row->addWidget(title);
    // Whether a sent offer holds changes its customer has not got: in the bar's free room, which it
    // takes for every document, so that nothing moves when it speaks.
    auto *unsent = new UI::ElidedLabel(QString(), bar);
    unsent->setObjectName(QStringLiteral("unsentChanges"));
    unsent->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    unsent->setForegroundRole(QPalette::PlaceholderText);
    parts.onValue([unsent](const Document &document) { unsent->setText(InvoiceText::unsentChanges(document)); });
    row->addWidget(unsent, 1);
    QToolButton *pdf = UI::PageParts::toolbarButton(QStringLiteral("PDF"), QStringLiteral("doc.richtext"),
                                                    QStringLiteral("PDF öffnen"), bar);
    QObject::connect(pdf, &QToolButton::clicked, bar, [&model, &content] {
        const Document shown = content.document(); // a reload may replace the page while it asks
        InvoiceActions::openPdf(model, shown);
    });
    row->addWidget(pdf);
    row->addWidget(parts.rebuilt(
        InvoiceRules::goesOut,
        [&model, &content, bar](bool goesOut, QWidget *parent) -> QWidget * {
            if (!goesOut)
                return UI::noPart(parent);
            QToolButton *send =
                UI::PageParts::toolbarButton(QStringLiteral("Senden"), QStringLiteral("paperplane"),
                                             QStringLiteral("Beleg per E-Mail an den Kunden senden"), parent);
            send->setObjectName(QStringLiteral("sendButton"));
            QObject::connect(send, &QToolButton::clicked, bar,
                             [&model, &content, bar] { InvoiceActions::send(model, bar, content.document().id); });
            return send;
        },
        bar));
    QToolButton *actions = UI::PageParts::toolbarButton(QStringLiteral("Aktionen"), QStringLiteral("ellipsis.circle"),
                                                        QStringLiteral("Aktionen"), bar);
    actions->setObjectName(QStringLiteral("actionsButton"));
    actions->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new ActionsMenu(model, content, bar);
    parts.onValue([menu](const Document &document) { menu->showValue(document); });
    actions->setMenu(menu);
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

InvoiceDetailContent::InvoiceDetailContent(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("invoiceDetail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar(model, *this, m_parts, this));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    auto *centred = new QHBoxLayout;
    QWidget *sections = InvoiceDetailSections::build(model, m_parts, m_document, page);
    sections->setMaximumWidth(900);
    centred->addStretch(1);
    centred->addWidget(sections, 100);
    centred->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);
}

void InvoiceDetailContent::showValue(const Document &document)
{
    m_document = document;
    m_parts.showValue(m_document);
    Q_EMIT documentShown();
}

InvoiceDetailView::InvoiceDetailView(NavigationContext &model, qint64 id, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_id(id)
    , m_loader(new UI::Loadable<Document>(
          model, [id](Client &api) { return loadDocument(api, id); },
          [this, &model](QWidget *host) {
              auto *content = new InvoiceDetailContent(model, host);
              connect(content, &InvoiceDetailContent::documentShown, this,
                      [this, content] { setWindowTitle(InvoiceText::title(content->document())); });
              return content;
          },
          QStringLiteral("InvoiceDetail"), this))
{
    setWindowTitle(QStringLiteral("Rechnung"));
    m_loader->loadAgainOnChangeOf({"invoices", "documents", "contacts", "projects", "paymentPlans"});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_loader);
    m_shown = UI::followOnPage(model, *this, *layout, {QStringLiteral("invoices"), id});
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
