/*
 * Lists the platform's workspaces in a table that can be filtered and sorted, with the chosen
 * one's detail beside it. Each load hands its records to m_tenants, which applies filter and order
 * and announces the result through rowsChanged; the count, the sort arrow and the selection then
 * follow the model. The chosen id lives in m_focus, outside the table, so it outlasts model
 * resets: takeSelection() writes it, selectFocused() and showDetail() read it.
 */
#include "AdminTenantsView.h"

#include "UI/ScreenContext.h"
#include "Screens/Admin/AdminPage.h"
#include "Screens/Admin/AdminTenantDetailView.h"
#include "Screens/Admin/FigureTile.h"
#include "Screens/Admin/TenantCellDelegate.h"
#include "Screens/Admin/TenantTableModel.h"
#include "UI/CountText.h"
#include "UI/SharedColumns.h"
#include "UI/AppSymbol.h"
#include "UI/ContentUnavailable.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"
#include "UI/Prompts.h"
#include "UI/SmallViews.h"
#include "UI/ViewPlace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

using TenantList::Column;

namespace {

// With the splitter's handle, within the 732 points a 1024 × 700 window leaves beside the open sidebar.
constexpr int tableMinimumWidth = 448;
// The two least widths add up to 448 + 280 = 728, which leaves 4 of the 732 points for the handle.
// Raising one means lowering the other.
constexpr int paneMinimumWidth = 280;

QWidget *figureRow(const TenantList::AdminStats &stats, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(16, 16, 16, 16);
    tiles->setSpacing(12);
    for (const TenantList::Figure &figure : TenantList::figures(stats))
        tiles->addWidget(new FigureTile(figure, row));
    tiles->addStretch(1);
    return row;
}

} // namespace

// The focus is held by reference: it belongs to the caller, has to outlive this view, and sees
// each choice made here. An id already in it is selected and shown by the first load.
AdminTenantsView::AdminTenantsView(UI::ScreenContext &model, std::optional<qint64> &focus, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_focus(focus)
    , m_tenants(new TenantTableModel(this))
    , m_loader(nullptr)
{
    auto *loader = new UI::Loadable<AdminCalls::Tenants>(
        model, &AdminCalls::tenants, [this](QWidget *host) { return content(host); }, QStringLiteral("AdminTenants"),
        this);
    loader->loadAgainOnChangeOf({"admin"});
    m_loader = loader;
    AdminPage::fill(this, loader);
    // Between these two signals the table can lose its selection through the reset alone. The flag
    // makes takeSelection() ignore that, otherwise a reload, a filter or a sort would clear the
    // focus. It has to be lowered before selectFocused() restores the row.
    connect(m_tenants, &TenantTableModel::modelAboutToBeReset, this, [this] { m_resetting = true; });
    connect(m_tenants, &TenantTableModel::rowsChanged, this, [this] {
        m_resetting = false;
        showCount();
        selectFocused();
    });
}

QList<QWidget *> AdminTenantsView::figureTiles() const
{
    QList<QWidget *> tiles;
    if (m_figures) {
        for (FigureTile *tile : m_figures->findChildren<FigureTile *>())
            tiles.append(tile);
    }
    return tiles;
}

UI::PartsView<AdminCalls::Tenants> *AdminTenantsView::content(QWidget *host)
{
    QVBoxLayout *column = nullptr;
    auto *page = UI::partsColumn<AdminCalls::Tenants>(host, column, 0);
    UI::ValueParts<AdminCalls::Tenants> &parts = page->parts();
    // The tiles are rebuilt only when the statistics differ, and m_figures holds the place they
    // stand in, which figureTiles() searches.
    m_figures = parts.rebuilt([](const AdminCalls::Tenants &loaded) { return loaded.stats; }, &figureRow, page);
    column->addWidget(m_figures);
    column->addWidget(filterBar(page));

    auto *split = new QSplitter(Qt::Horizontal, page);
    split->setChildrenCollapsible(false);
    split->addWidget(buildTable(split));
    auto *pane = new QWidget(split);
    // The least sizes let the list and the detail stand side by side in a 1024 × 700 window
    // beside the open sidebar; the detail scrolls.
    pane->setMinimumSize(paneMinimumWidth, 200);
    m_pane = new QVBoxLayout(pane);
    m_pane->setContentsMargins(0, 0, 0, 0);
    split->addWidget(pane);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    column->addWidget(split, 1);

    // The model comes first, because showDetail() looks the focused workspace up in it and would
    // otherwise show the previous record.
    parts.onValue([this](const AdminCalls::Tenants &loaded) {
        m_tenants->setTenants(loaded.tenants);
        showDetail();
    });
    return page;
}

QWidget *AdminTenantsView::filterBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 8);
    row->setSpacing(10);
    const TenantList::Filter &filter = m_tenants->filter();

    m_status = new QComboBox(bar);
    m_status->setAccessibleName(QStringLiteral("Status"));
    m_status->setToolTip(QStringLiteral("Nach Status filtern"));
    m_status->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const TenantList::StatusFilter &option : TenantList::statusFilters())
        m_status->addItem(option.label, option.value);
    // A stored status that is no longer offered is not found and gives -1; the maximum turns that
    // into 0, the first option.
    m_status->setCurrentIndex(std::max(0, m_status->findData(filter.status)));
    row->addWidget(m_status);

    m_reset = UI::linkButton(QStringLiteral("Filter zurücksetzen"), bar);
    row->addWidget(m_reset);
    row->addStretch(1);
    m_count = UI::captionLabel(QString(), bar);
    row->addWidget(m_count);

    m_search = new QLineEdit(filter.search, bar);
    m_search->setPlaceholderText(QStringLiteral("Name, Kürzel, E-Mail, Domain oder ID"));
    m_search->setAccessibleName(QStringLiteral("Suche"));
    m_search->setClearButtonEnabled(true);
    // Wide enough for the whole prompt.
    m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 40);
    row->addWidget(m_search);

    m_create = new QToolButton(bar);
    m_create->setText(QStringLiteral("Workspace anlegen"));
    m_create->setToolTip(QStringLiteral("Workspace anlegen"));
    m_create->setIcon(UI::AppSymbol::icon(QStringLiteral("plus"), 13, {QPalette::ButtonText, this}));
    m_create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_create->setAutoRaise(true);
    row->addWidget(m_create);

    // Connected only after both fields hold their starting values, so building the bar does not
    // set the filter anew.
    connect(m_status, &QComboBox::currentIndexChanged, this, &AdminTenantsView::readFilter);
    connect(m_search, &QLineEdit::textChanged, this, &AdminTenantsView::readFilter);
    // Neither line touches the model: each field that really changes reports it through its own
    // signal, and readFilter() takes it from there.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_status->setCurrentIndex(0);
        m_search->clear();
    });
    connect(m_create, &QToolButton::clicked, this, &AdminTenantsView::create);
    return bar;
}

QTableView *AdminTenantsView::buildTable(QWidget *parent)
{
    m_table = new QTableView(parent);
    m_table->setMinimumSize(tableMinimumWidth, 200);
    m_table->setModel(m_tenants);
    m_table->setItemDelegate(new TenantCellDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(2 * m_table->fontMetrics().height() + 10);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The columns share the width by what they hold: the workspaces' names before room to spare.
    UI::shareColumnsByContent(
        *m_table,
        {int(Column::workspace), int(Column::status), int(Column::users), int(Column::lastActive), int(Column::since)});
    // Sorting is left to the model. The arrow in the header is set by showCount() from the model's
    // order.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) { m_tenants->sortBy(Column(section)); });
    // The selection model exists only once setModel() has run, and another setModel() would
    // replace it and lose this connection.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &AdminTenantsView::takeSelection);
    // A filter, a sort or a reload keeps the workspace at the top by its id.
    UI::keepPlaceAcrossResets(*m_table, TenantTableModel::idRole);
    return m_table;
}

void AdminTenantsView::readFilter()
{
    // Both fields are read together each time, so a change to one keeps the other's condition.
    m_tenants->setFilter({.search = m_search->text(), .status = m_status->currentData().toString()});
}

void AdminTenantsView::showCount()
{
    // The model can report rows before the bar is built; there is nothing to update then.
    if (!m_count)
        return;
    // The rows that pass the filter against all loaded ones: with 3 of 12 left, countText() is
    // given 3 and 12.
    m_count->setText(UI::countText(m_tenants->rows().size(), m_tenants->tenants().size()));
    m_reset->setVisible(m_tenants->filter().isSet());
    // The arrow can mark one column only, so it shows the leading sort key. The order must hold at
    // least one key.
    const TenantList::SortKey first = m_tenants->sortOrder().constFirst();
    m_table->horizontalHeader()->setSortIndicator(int(first.column), first.order);
}

void AdminTenantsView::selectFocused()
{
    if (!m_table)
        return;
    // A focused workspace that the filter hides has no row. Nothing is selected then, but m_focus
    // keeps its id, so the row is selected again when the filter lets it through.
    const int row = m_focus ? m_tenants->rowOf(*m_focus) : -1;
    // Without the blocker, clearing the selection would reach takeSelection() and empty m_focus.
    // The table misses these signals as well, which is why the viewport is told to repaint at the
    // end.
    const QSignalBlocker quiet(m_table->selectionModel());
    m_table->clearSelection();
    if (row >= 0)
        m_table->selectRow(row);
    m_table->viewport()->update();
}

void AdminTenantsView::takeSelection()
{
    if (m_resetting)
        return;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    const std::optional<qint64> chosen =
        rows.isEmpty() ? std::nullopt : std::optional(rows.constFirst().data(TenantTableModel::idRole).toLongLong());
    // Choosing the same workspace again leaves its detail untouched.
    if (chosen == m_focus)
        return;
    m_focus = chosen;
    showDetail();
}

void AdminTenantsView::showDetail()
{
    if (!m_pane)
        return;
    // No focus, or an id the model does not find, gives null and leads to the placeholder. The
    // pointer is used within this call only; the detail view keeps its own copy of the record.
    const TenantList::AdminTenant *tenant = m_focus ? m_tenants->tenant(*m_focus) : nullptr;
    // The same workspace with a newer record is updated in place. Building a new view would lose
    // its scroll position and fetch everything again.
    if (tenant && m_detail && m_detail->tenant().id == tenant->id) {
        m_detail->showTenant(*tenant);
        return;
    }
    // The old detail or placeholder goes first, so that the pane never holds two. Both branches
    // below set m_detail and m_paneContent anew.
    delete m_paneContent;
    if (tenant) {
        m_detail = new AdminTenantDetailView(m_model, *tenant, m_pane->parentWidget());
        m_paneContent = m_detail;
    } else {
        m_detail = nullptr;
        m_paneContent = new UI::ContentUnavailable(
            {QStringLiteral("building.2"), QStringLiteral("Kein Workspace ausgewählt"), QString(), QString()},
            m_pane->parentWidget());
    }
    m_pane->addWidget(m_paneContent);
}

void AdminTenantsView::create()
{
    // The console may go while the prompts wait: the answer runs through the model.
    UI::ScreenContext &model = m_model;
    // Three prompts in a row, each of which can call the whole thing off; nothing is sent until
    // all three have an answer.
    const std::optional<QString> name = UI::Prompts::text(QStringLiteral("Name des Workspaces"));
    if (!name)
        return;
    const std::optional<QString> owner = UI::Prompts::text(QStringLiteral("Name der Inhaberin / des Inhabers"));
    if (!owner)
        return;
    const std::optional<QString> email = UI::Prompts::text(QStringLiteral("E-Mail der Inhaberin / des Inhabers"));
    if (!email)
        return;
    // A fixed name without an id, as the workspace does not exist yet.
    UI::perform(model, QStringLiteral("admin.tenants.create"),
                [api = &model.api(), name = *name, owner = *owner, email = *email] {
                    return AdminCalls::createTenant(*api, name, owner, email);
                });
}

UI::LoadableBase *AdminTenantsView::loader() const
{
    return m_loader;
}

QTableView *AdminTenantsView::table() const
{
    return m_table;
}

QComboBox *AdminTenantsView::statusPicker() const
{
    return m_status;
}

QLineEdit *AdminTenantsView::searchField() const
{
    return m_search;
}

QLabel *AdminTenantsView::countLabel() const
{
    return m_count;
}

QPushButton *AdminTenantsView::resetButton() const
{
    return m_reset;
}

QToolButton *AdminTenantsView::createButton() const
{
    return m_create;
}

// Null while the pane shows the placeholder.
AdminTenantDetailView *AdminTenantsView::detail() const
{
    return m_detail;
}

} // namespace Keldora
