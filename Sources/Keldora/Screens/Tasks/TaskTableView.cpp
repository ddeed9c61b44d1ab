#include "TaskTableView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Tasks/TaskTableModel.h"
#include "Screens/Tasks/TasksModel.h"
#include "UI/AppSymbol.h"
#include "UI/ContentUnavailable.h"
#include "UI/CountText.h"
#include "UI/KeyText.h"
#include "UI/Menu.h"
#include "UI/SharedColumns.h"
#include "UI/SmallViews.h"
#include "UI/ViewPlace.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <numeric>

namespace Keldora {

namespace {

// The room at the end of a title cell for the mark of a change that waits for the server.
constexpr int markRoom = 20;
constexpr int markSide = 12;

// The title cell: the title, and beneath it the orange caption of a task that waits for another. The
// column asks for room for the caption whole; where it cannot have it, the caption ends in "…" and the
// cell's tool tip and accessible name hold it whole. The mark of a change that waits for the server
// stands at the cell's end, in room the title has, so that the title does not move as it comes and goes.
class TitleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QIcon mark = index.data(Qt::DecorationRole).value<QIcon>();
        if (mark.isNull()) {
            paintTitle(painter, option, index);
            return;
        }
        QStyleOptionViewItem whole = option;
        initStyleOption(&whole, index);
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &whole, painter, option.widget);
        QStyleOptionViewItem title = option;
        title.rect.setRight(option.rect.right() - markRoom);
        paintTitle(painter, title, index);
        const QRect place(title.rect.right() + (markRoom - markSide) / 2,
                          option.rect.top() + (option.rect.height() - markSide) / 2, markSide, markSide);
        mark.paint(painter, place, Qt::AlignCenter,
                   option.state & QStyle::State_Selected ? QIcon::Selected : QIcon::Normal);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString blocked = index.data(TaskTableModel::blockedRole).toString();
        if (!blocked.isEmpty()) {
            const QFont font = captionFont(option.font);
            size.setWidth(std::max(size.width(),
                                   4 + int(UI::AppSymbol::frameSide(font.pointSizeF())) + 3
                                       + QFontMetrics(font).horizontalAdvance(blocked) + 4));
        }
        return index.data(Qt::DecorationRole).value<QIcon>().isNull() ? size : size + QSize(markRoom, 0);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The mark is drawn at the end, never before the title.
        option->features &= ~QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon();
    }

private:
    void paintTitle(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        const QString blocked = index.data(TaskTableModel::blockedRole).toString();
        if (blocked.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem upper = option;
        upper.rect.setHeight(option.rect.height() / 2 + 2);
        upper.displayAlignment = Qt::AlignLeft | Qt::AlignBottom;
        // The title keeps to its line above the caption, ending in "…" where the column is short.
        upper.features &= ~QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(painter, upper, index);
        painter->save();
        const QFont caption = captionFont(option.font);
        painter->setFont(caption);
        const QColor orange(0xf9, 0x73, 0x16);
        painter->setPen(orange);
        const QRect lower = option.rect.adjusted(4, option.rect.height() / 2 + 2, -4, 0);
        const qreal symbolSize = caption.pointSizeF();
        const qreal side = UI::AppSymbol::frameSide(symbolSize);
        UI::AppSymbol::paint(*painter, QStringLiteral("lock"), symbolSize,
                             QRectF(lower.left(), lower.top(), side, side), orange);
        const QRect text = lower.adjusted(int(side) + 3, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop,
                          QFontMetrics(caption).elidedText(blocked, Qt::ElideRight, text.width()));
        painter->restore();
    }

private:
    static QFont captionFont(QFont font)
    {
        font.setPointSizeF(font.pointSizeF() * 0.85);
        return font;
    }
};

QComboBox *picker(const QString &name, const QString &tooltip, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setAccessibleName(name);
    box->setToolTip(tooltip);
    // As wide as its entries, up to a width that leaves the row its search field.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMaximumWidth(200);
    return box;
}

// Offers "all" and the options, choosing `current` or else "all"; a picker that offers them already
// is left as it is, so that its open list stays open.
void fill(QComboBox *box, const QString &all, const QList<std::pair<QString, QString>> &options, const QString &current)
{
    QList<std::pair<QString, QString>> wanted{{all, QString()}};
    wanted.append(options);
    QList<std::pair<QString, QString>> offered;
    for (int index = 0; index < box->count(); ++index)
        offered.append({box->itemText(index), box->itemData(index).toString()});
    if (offered == wanted)
        return;
    const QSignalBlocker quiet(box);
    box->clear();
    for (const auto &[label, value] : wanted)
        box->addItem(label, value);
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

QList<std::pair<QString, QString>> same(const QStringList &values)
{
    QList<std::pair<QString, QString>> options;
    for (const QString &value : values)
        options.append({value, value});
    return options;
}

} // namespace

TaskTableView::TaskTableView(NavigationContext &model, TasksModel &tasks, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_tasks(tasks)
    , m_rows(new TaskTableModel(tasks, this))
    , m_stack(new QStackedWidget(this))
    , m_table(new QTableView(m_stack))
    , m_noTasks(new UI::ContentUnavailable(
          {QStringLiteral("checklist"),
           QStringLiteral("Noch keine Aufgaben"),
           QStringLiteral("Lege mit %1 deine erste an.").arg(UI::keyText(QKeySequence(Qt::CTRL | Qt::Key_N))),
           {}},
          m_stack))
    , m_noRows(new UI::ContentUnavailable({QStringLiteral("line.3.horizontal.decrease.circle"),
                                           QStringLiteral("Keine Aufgaben für diese Filter"),
                                           {},
                                           {}},
                                          m_stack))
{
    m_table->setModel(m_rows);
    m_table->setItemDelegateForColumn(TasksModel::titleColumn, new TitleDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(2 * m_table->fontMetrics().height() + 6);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setMinimumSectionSize(0);
    // Every column, the tick and the pencil among them, takes the width its rows hold; the titles take
    // what the others leave.
    QList<int> columns(TasksModel::columnCount);
    std::iota(columns.begin(), columns.end(), 0);
    UI::shareColumnsByContent(*m_table, columns, TasksModel::titleColumn);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { m_tasks.sortBy(TasksModel::Column(section)); });
    connect(m_table, &QTableView::clicked, this, &TaskTableView::clickedCell);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == TasksModel::doneColumn || !m_tasks.line(index.data(TaskTableModel::idRole).toLongLong()))
            return;
        Q_EMIT editRequested(index.data(TaskTableModel::idRole).toLongLong());
    });
    connect(m_table, &QTableView::customContextMenuRequested, this, [this](QPoint point) {
        const QModelIndex index = m_table->indexAt(point);
        if (index.isValid())
            showMenuFor(index.data(TaskTableModel::idRole).toLongLong(), m_table->viewport()->mapToGlobal(point));
    });
    // A reload, a filter or a sort keeps the chosen task, the current one and the one at the top.
    UI::keepPlaceAcrossResets(*m_table, TaskTableModel::idRole);

    m_stack->addWidget(m_table);
    m_stack->addWidget(m_noTasks);
    m_stack->addWidget(m_noRows);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildFilterBar());
    layout->addWidget(m_stack, 1);

    connect(&tasks, &TasksModel::rowsChanged, this, &TaskTableView::refresh);
    refresh();
}

void TaskTableView::showValue(const TaskBoard &board)
{
    m_tasks.setBoard(board);
    m_table->setColumnHidden(TasksModel::assigneeColumn, !m_tasks.offersAssignees());
    offerFilters();
}

QWidget *TaskTableView::buildFilterBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(6);
    row->addStretch(1);

    const TaskFilter &filter = m_tasks.filter();
    m_status = picker(QStringLiteral("Status"), QStringLiteral("Nach Status filtern"), bar);
    QList<std::pair<QString, QString>> statuses;
    for (const TaskStatusLabel &entry : taskStatusLabels())
        statuses.append({entry.label, entry.key});
    fill(m_status, QStringLiteral("Alle Status"), statuses, filter.status);
    m_category = picker(QStringLiteral("Kategorie"), QStringLiteral("Nach Kategorie filtern"), bar);
    m_tag = picker(QStringLiteral("Tag"), QStringLiteral("Nach Tag filtern"), bar);
    row->addWidget(m_status);
    row->addWidget(m_category);
    row->addWidget(m_tag);
    connect(m_tag, &QComboBox::currentIndexChanged, this, &TaskTableView::applyFilter);
    m_count = new QLabel(bar);
    m_count->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_count);
    row->addStretch(1);

    m_search = new QLineEdit(filter.query, bar);
    m_search->setPlaceholderText(QStringLiteral("Aufgabe, Kunde oder Projekt"));
    m_search->setClearButtonEnabled(true);
    // Room for the whole prompt beside the clear button.
    m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 48);
    m_search->setMaximumWidth(260);
    row->addWidget(m_search);

    offerFilters();
    connect(m_status, &QComboBox::currentIndexChanged, this, &TaskTableView::applyFilter);
    connect(m_category, &QComboBox::currentIndexChanged, this, &TaskTableView::applyFilter);
    connect(m_search, &QLineEdit::textChanged, this, &TaskTableView::applyFilter);
    return bar;
}

void TaskTableView::offerFilters()
{
    const QList<TaskLine> &lines = m_tasks.board().lines;
    const TaskFilter &filter = m_tasks.filter();
    fill(m_category, QStringLiteral("Alle Kategorien"), same(categoryOptions(lines)), filter.category);
    const QStringList tags = tagOptions(lines);
    fill(m_tag, QStringLiteral("Alle Tags"), same(tags), filter.tag);
    m_tag->setVisible(!tags.isEmpty());
    // A chosen category or tag that no task carries any more falls to "all", and the rows follow
    // what the pickers show.
    if (m_category->currentData().toString() != filter.category || m_tag->currentData().toString() != filter.tag)
        applyFilter();
}

void TaskTableView::applyFilter()
{
    m_tasks.setFilter({.query = m_search->text(),
                       .status = m_status->currentData().toString(),
                       .category = m_category->currentData().toString(),
                       .tag = m_tag->currentData().toString()});
}

void TaskTableView::refresh()
{
    const QList<TaskLine> &lines = m_tasks.lines();
    const qsizetype rows = m_tasks.rows().size();
    const QString count = UI::countText(rows, lines.size());
    m_count->setText(count);
    m_count->setToolTip(count + QStringLiteral(" Aufgaben entsprechen den Filtern"));
    const TasksModel::SortKey first = m_tasks.sort().constFirst();
    m_table->horizontalHeader()->setSortIndicator(first.column, first.order);
    if (lines.isEmpty())
        m_stack->setCurrentWidget(m_noTasks);
    else if (rows == 0)
        m_stack->setCurrentWidget(m_noRows);
    else
        m_stack->setCurrentWidget(m_table);
}

UI::ContentUnavailable *TaskTableView::emptyNotice() const
{
    return qobject_cast<UI::ContentUnavailable *>(m_stack->currentWidget());
}

void TaskTableView::clickedCell(const QModelIndex &index)
{
    const TaskLine *line = m_tasks.line(index.data(TaskTableModel::idRole).toLongLong());
    if (!line)
        return;
    const qint64 id = line->id;
    const QPoint below = m_table->viewport()->mapToGlobal(m_table->visualRect(index).bottomLeft());
    switch (index.column()) {
    case TasksModel::statusColumn: {
        UI::Menu *menu = UI::windowMenu(*this);
        for (const TaskStatusLabel &entry : taskStatusLabels())
            menu->entry(entry.label, this, [this, id, key = entry.key] { m_tasks.setStatus(id, key); });
        menu->popup(below);
        break;
    }
    case TasksModel::assigneeColumn: {
        if (!m_tasks.offersAssignees())
            break;
        UI::Menu *menu = UI::windowMenu(*this);
        menu->entry(QStringLiteral("— niemand —"), this, [this, id] { m_tasks.assign(id, std::nullopt); });
        for (const TaskMember &member : m_tasks.board().members)
            menu->entry(UI::literalTitle(member.name), this,
                        [this, id, memberId = member.id] { m_tasks.assign(id, memberId); });
        menu->popup(below);
        break;
    }
    case TasksModel::customerColumn:
        if (line->contactId)
            m_model.open(SidebarItem::contacts, Route::contact(*line->contactId));
        break;
    case TasksModel::projectColumn:
        if (line->projectId)
            m_model.open(SidebarItem::projects, Route::project(*line->projectId));
        break;
    case TasksModel::editColumn: Q_EMIT editRequested(id); break;
    default: break;
    }
}

QList<TaskTableView::RowAction> TaskTableView::rowActions(qint64 id)
{
    const TaskLine *line = m_tasks.line(id);
    if (!line)
        return {};
    QList<RowAction> actions{{QStringLiteral("Bearbeiten …"), [this, id] { Q_EMIT editRequested(id); }}};
    if (const auto project = line->projectId) {
        actions.append({QStringLiteral("Projekt öffnen"),
                        [this, project] { m_model.open(SidebarItem::projects, Route::project(*project)); }});
    }
    if (const auto contact = line->contactId) {
        actions.append({QStringLiteral("Kunde öffnen"),
                        [this, contact] { m_model.open(SidebarItem::contacts, Route::contact(*contact)); }});
    }
    actions.append({QString(), {}});
    actions.append({QStringLiteral("Löschen"), [this, id] { m_tasks.remove(id); }});
    return actions;
}

void TaskTableView::showMenuFor(qint64 id, QPoint globalPosition)
{
    const QList<RowAction> actions = rowActions(id);
    if (actions.isEmpty())
        return;
    UI::Menu *menu = UI::windowMenu(*this);
    for (const RowAction &action : actions) {
        if (action.text.isEmpty())
            menu->addSeparator();
        else
            menu->entry(action.text, this, action.run);
    }
    menu->popup(globalPosition);
}

} // namespace Keldora
