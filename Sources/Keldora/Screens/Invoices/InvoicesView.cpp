#include "InvoicesView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/AccountingExport.h"
#include "Screens/Invoices/InvoiceListModel.h"
#include "Screens/Invoices/ServicesCatalog.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "UI/ContentUnavailable.h"
#include "UI/Format.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/PagedTablePage.h"
#include "UI/PartSwap.h"
#include "UI/ScreenTitle.h"
#include "UI/SharedColumns.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"
#include "UI/ViewPlace.h"

#include "KeldoraAPI/Client.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedLayout>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace Keldora {

namespace {

using Overview = OverviewResult;

// The documents that could not be read are left out of the lists; which ones and why goes to the error report.
QCoro::Task<Overview> loadOverview(UI::ScreenContext &context, Client &api)
{
    auto loading = api.invoicesOverview(Operations::InvoicesOverview::Input{});
    const auto output = co_await std::move(loading);
    const Overview &overview = output.ok().body.json().result;
    const QStringList unreadable = overview.bills.unreadable + overview.offers.unreadable;
    if (!unreadable.isEmpty())
        context.report(std::make_exception_ptr(std::runtime_error(unreadable.join(u'\n').toStdString())),
                       QStringLiteral("InvoicesOverview"));
    co_return overview;
}

QString tabLabel(const char *word, qsizetype count)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(word)).arg(count);
}

} // namespace

InvoicesView::InvoicesView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_rows(new InvoiceListModel(this))
    , m_subtitle(nullptr)
    , m_loader(nullptr)
{
    setWindowTitle(QStringLiteral("Angebote & Rechnungen"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(UI::screenTitle(QStringLiteral("Angebote & Rechnungen"), bar));
    m_subtitle = new QLabel(bar);
    m_subtitle->setObjectName(QStringLiteral("openSum"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_subtitle);
    row->addStretch(1);
    QToolButton *exportButton =
        UI::PageParts::toolbarButton(QStringLiteral("Buchhaltungs-Export"), QStringLiteral("square.and.arrow.down"),
                                     QStringLiteral("CSV für DATEV, lexoffice, sevDesk & Co."), bar);
    exportButton->setObjectName(QStringLiteral("accountingExport"));
    connect(exportButton, &QToolButton::clicked, this, &InvoicesView::exportAccounting);
    row->addWidget(exportButton);
    QToolButton *create = UI::PageParts::toolbarButton(QStringLiteral("Neu"), QStringLiteral("plus"),
                                                       QStringLiteral("Neues Angebot oder neue Rechnung"), bar);
    create->setObjectName(QStringLiteral("newDocument"));
    create->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new UI::Menu(create);
    menu->entry(QStringLiteral("Angebot …"), this, [this] { createDocument(QStringLiteral("angebot")); });
    menu->entry(QStringLiteral("Rechnung …"), this, [this] { createDocument(QStringLiteral("rechnung")); });
    create->setMenu(menu);
    row->addWidget(create);

    m_loader = new UI::Loadable<Overview>(
        model, [&model](Client &api) { return loadOverview(model, api); },
        [this](QWidget *host) {
            auto *content = new UI::PartsView<Overview>(host);
            buildContent(content->parts(), content);
            return content;
        },
        QStringLiteral("InvoicesOverview"), this);
    m_loader->loadAgainOnChangeOf(
        {"invoices", "documents", "contacts", "projects", "products", "packages", "paymentPlans"});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_loader, 1);
}

UI::LoadableBase *InvoicesView::loader() const
{
    return m_loader;
}

QString InvoicesView::openSubtitle(Tab tab, qint64 openBillTotal)
{
    if (tab != Tab::bills || openBillTotal < 1)
        return {};
    return QStringLiteral("Offen: ") + UI::Format::price(openBillTotal);
}

QString InvoicesView::unreadableNote(qsizetype count)
{
    if (count < 1)
        return {};
    return count == 1 ? QStringLiteral("1 Beleg konnte nicht gelesen werden.")
                      : QStringLiteral("%1 Belege konnten nicht gelesen werden.").arg(count);
}

QTabBar *InvoicesView::tabBar() const
{
    return m_loader->findChild<QTabBar *>(QStringLiteral("documentTabs"));
}

QTableView *InvoicesView::table() const
{
    return m_loader->findChild<QTableView *>(QStringLiteral("documentTable"));
}

void InvoicesView::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    m_loader->rebuild();
}

QWidget *InvoicesView::buildContent(UI::ValueParts<Overview> &parts, QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 0, 12, 12);
    auto *tabs = new QTabBar(page);
    tabs->setObjectName(QStringLiteral("documentTabs"));
    tabs->setToolTip(QStringLiteral("Belegart wählen"));
    tabs->setAccessibleName(QStringLiteral("Art"));
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    for (int tab = 0; tab < 3; ++tab)
        tabs->addTab(QString());
    // Switching only changes what is shown; the content is handed the held value again once the tab
    // bar's signal has returned.
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
        QMetaObject::invokeMethod(
            this, [this, index] { setTab(Tab(index)); }, Qt::QueuedConnection);
    });
    layout->addWidget(tabs, 0, Qt::AlignHCenter);
    parts.onValue([this, page, tabs](const Overview &overview) {
        m_subtitle->setText(openSubtitle(m_tab, overview.openBillTotal));
        tabs->setTabText(0, tabLabel("Rechnungen", overview.bills.size()));
        tabs->setTabText(1, tabLabel("Angebote", overview.offers.size()));
        tabs->setTabText(2, tabLabel("Leistungen", overview.packages.size()));
        tabs->setCurrentIndex(int(m_tab));
        UI::setShownThing(*page,
                          m_tab == Tab::bills        ? QStringLiteral("bills")
                              : m_tab == Tab::offers ? QStringLiteral("offers")
                                                     : QStringLiteral("services"));
    });

    const auto services = [this](const Overview &) { return m_tab == Tab::services; };
    layout->addWidget(parts.shownWhile(services,
                                       parts.rebuilt([](const Overview &overview) { return overview.packages; },
                                                     [this](const QList<CataloguePackage> &packages, QWidget *parent) {
                                                         return new ServicesCatalog(m_model, packages, parent);
                                                     },
                                                     page)),
                      1);

    const auto shownDocuments = [this](const Overview &overview) -> const auto &
    {
        return m_tab == Tab::offers ? overview.offers : overview.bills;
    };
    const auto unreadable = [services, shownDocuments](const Overview &overview) {
        return services(overview) ? qsizetype(0) : shownDocuments(overview).unreadable.size();
    };
    layout->addWidget(parts.rebuilt(
        unreadable,
        [](qsizetype count, QWidget *parent) {
            if (count < 1)
                return UI::noPart(parent);
            QLabel *note = UI::plainLabel(unreadableNote(count), parent);
            note->setObjectName(QStringLiteral("unreadableDocuments"));
            return static_cast<QWidget *>(note);
        },
        page));
    auto *area = new QWidget(page);
    auto *stack = new QStackedLayout(area);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto *table = new QTableView(area);
    table->setObjectName(QStringLiteral("documentTable"));
    table->setModel(m_rows);
    UI::keepPlaceAcrossResets(*table, InvoiceListModel::idRole);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(28);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(0);
    // An amount is never cut: its column is as wide as the widest amount, the largest a document can hold
    // ("10.000.000.000,00 €") included.
    header->setSectionResizeMode(InvoiceListModel::amount, QHeaderView::ResizeToContents);
    // The other columns share what is left by what they hold.
    UI::shareColumnsByContent(
        *table,
        {InvoiceListModel::document, InvoiceListModel::customer, InvoiceListModel::status, InvoiceListModel::due});
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_selected = current.data(InvoiceListModel::idRole).toLongLong();
    });
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    UI::openRowsOf(*table, InvoiceListModel::idRole, [this](qint64 id) { m_model.push(Route::invoice(id)); });
    stack->addWidget(table);
    // Over the table while it has no rows.
    const auto emptyTitle = [this, shownDocuments](const Overview &overview) {
        if (m_tab == Tab::services || !shownDocuments(overview).isEmpty())
            return QString();
        return m_tab == Tab::bills ? QStringLiteral("Keine Rechnungen") : QStringLiteral("Keine Angebote");
    };
    QWidget *empty = parts.rebuilt(
        emptyTitle,
        [](const QString &title, QWidget *parent) {
            if (title.isEmpty())
                return UI::noPart(parent);
            auto *notice =
                new UI::ContentUnavailable({QStringLiteral("doc.text"), title, QString(), QString()}, parent);
            notice->setObjectName(QStringLiteral("emptyDocuments"));
            return static_cast<QWidget *>(notice);
        },
        area);
    empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(empty);
    stack->setCurrentWidget(empty);
    layout->addWidget(parts.shownWhile([services](const Overview &overview) { return !services(overview); }, area), 1);
    parts.onValue([this, services, shownDocuments, table](const Overview &overview) {
        if (services(overview))
            return;
        m_rows->setRows(shownDocuments(overview));
        // Back on a tab, the document selected there is selected again.
        for (int row = 0; m_selected && !table->selectionModel()->hasSelection() && row < m_rows->rowCount(); ++row) {
            if (m_rows->index(row, 0).data(InvoiceListModel::idRole).toLongLong() == *m_selected)
                table->selectRow(row);
        }
    });
    return page;
}

void InvoicesView::exportAccounting()
{
    AccountingExport::run(m_model, this);
}

void InvoicesView::createDocument(const QString &type)
{
    openInvoiceEditor(m_model, InvoiceEditorRequest::newDocument(type), this);
}

} // namespace Keldora
