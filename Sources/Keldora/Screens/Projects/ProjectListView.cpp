#include "ProjectListView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Projects/OpenProject.h"
#include "Screens/Projects/ProjectCellDelegates.h"
#include "Screens/Projects/ProjectListModel.h"
#include "Screens/Projects/ProjectTableModel.h"
#include "Screens/Projects/OverviewTexts.h"
#include "UI/SharedColumns.h"
#include "UI/PagedTablePage.h"
#include "UI/SmallViews.h"
#include "UI/ViewPlace.h"

#include <QBoxLayout>
#include <QEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace Keldora {

ProjectListView::ProjectListView(NavigationContext &model, QBoxLayout &bar, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_projects(new ProjectListModel(model, this))
{
    // The bar's part of the list: subtitle, stage filter and search field.
    m_controls = new QWidget(bar.parentWidget());
    auto *controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_subtitle = new QLabel(m_controls);
    controls->addWidget(m_subtitle);
    m_stagePicker = new QComboBox(m_controls);
    m_stagePicker->setToolTip(QStringLiteral("Nach Phase filtern"));
    m_stagePicker->setAccessibleName(QStringLiteral("Phase"));
    UI::fitEntriesFromOutside(*m_stagePicker);
    controls->addWidget(m_stagePicker);
    m_search = new QLineEdit(m_controls);
    m_search->setPlaceholderText(QStringLiteral("Projekt oder Kontakt"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(220);
    controls->addWidget(m_search);
    bar.addWidget(m_controls);
    fillStagePicker();
    connect(&model, &NavigationContext::metaChanged, this, &ProjectListView::fillStagePicker);
    connect(m_stagePicker, &QComboBox::activated, this, [this](int index) {
        const QVariant key = m_stagePicker->itemData(index);
        m_projects->setStage(key.isValid() ? std::optional(key.toString()) : std::nullopt);
    });
    connect(m_search, &QLineEdit::textChanged, m_projects, &ProjectListModel::setSearch);

    m_table = new QTableView(this);
    m_table->setModel(new ProjectTableModel(
        *m_projects, [&model]() -> const std::optional<KeldoraKit::Meta> & { return model.meta(); }, m_table));
    m_table->setItemDelegateForColumn(int(ProjectColumn::project), new StageDotDelegate(m_table));
    m_table->setItemDelegateForColumn(int(ProjectColumn::tasks), new TaskProgressDelegate(m_table));
    UI::setUpListTable(*m_table);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(int(ProjectColumn::date), Qt::DescendingOrder);
    // Every column shares the width by what its rows hold, as the other lists do.
    QList<int> columns(m_table->model()->columnCount());
    std::iota(columns.begin(), columns.end(), 0);
    UI::shareColumnsByContent(*m_table, columns);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int section) {
        m_projects->sortBy(ProjectColumn(section));
        header->setSortIndicator(int(m_projects->sort().column), m_projects->sort().order);
    });
    UI::openRowsOf(*m_table, ProjectTableModel::idRole, [this](qint64 id) { open(id); });
    UI::followSelection(*m_table, ProjectTableModel::idRole, m_projects->selection);
    UI::keepPlaceAcrossResets(*m_table, ProjectTableModel::idRole);

    m_page =
        new UI::PagedTablePage(*m_projects, *m_table, QStringLiteral("folder"), QStringLiteral("Keine Projekte"), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    connect(m_projects, &ProjectListModel::changed, this, &ProjectListView::showState);
    showState();
}

ProjectListView::~ProjectListView()
{
    delete m_controls.data();
}

void ProjectListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_projects->start();
    }
}

void ProjectListView::fillStagePicker()
{
    const std::optional<QString> &chosen = m_projects->stage();
    m_stagePicker->clear();
    m_stagePicker->addItem(QStringLiteral("Alle Phasen"));
    m_stagePicker->insertSeparator(1);
    if (const auto &meta = m_model.meta()) {
        for (const auto &stage : meta->stages)
            m_stagePicker->addItem(stage.label, stage.key);
    }
    // The filter stays when new metadata no longer lists its stage: the picker keeps an entry for it.
    if (chosen && m_stagePicker->findData(*chosen) < 0)
        m_stagePicker->addItem(*chosen, *chosen);
    m_stagePicker->setCurrentIndex(chosen ? m_stagePicker->findData(*chosen) : 0);
}

void ProjectListView::showState()
{
    UI::reselect(*m_table, ProjectTableModel::idRole, m_projects->selection);
    m_subtitle->setText(OverviewTexts::listSubtitle(m_projects->items().size(), m_projects->cursor().has_value()));
}

QPushButton *ProjectListView::moreButton() const
{
    return m_page->moreButton();
}

UI::ContentUnavailable *ProjectListView::overlay() const
{
    return m_page->overlay();
}

void ProjectListView::open(qint64 id)
{
    openProject(m_model, id);
}

} // namespace Keldora
