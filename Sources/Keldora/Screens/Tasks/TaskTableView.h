#pragma once

#include "Screens/Tasks/TaskLine.h"
#include "UI/ValueView.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;

namespace Keldora {

class NavigationContext;
class TasksModel;
class TaskTableModel;

namespace UI {
class ContentUnavailable;
}

// The task table with its filter bar (status, category, tag, the count of rows), the search field and
// the open and done counts: one Qt table over the rows, with the done checkbox, status and assignee
// menus, links to the customer and the project, an edit button and a context menu per row. Built
// once and handed each loaded board, so that its menus, open filters, focus and typing outlast a
// reload.
class TaskTableView : public QWidget, public UI::ValueView<TaskBoard> {
    Q_OBJECT

public:
    TaskTableView(NavigationContext &model, TasksModel &tasks, QWidget *parent = nullptr);

    void showValue(const TaskBoard &board) override;

    QTableView *table() const { return m_table; }
    QComboBox *statusPicker() const { return m_status; }
    QComboBox *categoryPicker() const { return m_category; }
    // Shown only while a task carries a tag.
    QComboBox *tagPicker() const { return m_tag; }
    QLineEdit *searchField() const { return m_search; }
    QLabel *countLabel() const { return m_count; }
    // The notice over the table, or null while rows show.
    UI::ContentUnavailable *emptyNotice() const;

    // What a right click on the row of `id` offers, in order; an entry without text is a divider.
    struct RowAction {
        QString text;
        std::function<void()> run;
    };
    QList<RowAction> rowActions(qint64 id);

Q_SIGNALS:
    void editRequested(qint64 id);

private:
    QWidget *buildFilterBar();
    // The category and tag pickers offer what the board's tasks carry.
    void offerFilters();
    void applyFilter();
    void refresh();
    void clickedCell(const QModelIndex &index);
    void showMenuFor(qint64 id, QPoint globalPosition);

    NavigationContext &m_model;
    TasksModel &m_tasks;
    TaskTableModel *m_rows;
    QComboBox *m_status = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_tag = nullptr;
    QLabel *m_count = nullptr;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_stack;
    QTableView *m_table;
    UI::ContentUnavailable *m_noTasks;
    UI::ContentUnavailable *m_noRows;
};

} // namespace Keldora
