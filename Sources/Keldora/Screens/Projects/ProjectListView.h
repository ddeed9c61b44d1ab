#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Keldora {

class NavigationContext;
class ProjectListModel;

namespace UI {
class ContentUnavailable;
class PagedTablePage;
} // namespace UI

// The projects as a sortable table: a row per project with its stage's dot, contact, stage, date,
// price and task progress, "Weitere laden" under it while the server has further pages, and the
// notice of an empty or failed list in its place. Its subtitle, stage filter and search field go to
// the projects screen's bar and leave it with the list. Double click, Return or "Öffnen" opens a
// project's page.
class ProjectListView : public QWidget {
    Q_OBJECT

public:
    ProjectListView(NavigationContext &model, QBoxLayout &bar, QWidget *parent = nullptr);
    ~ProjectListView() override;

    ProjectListModel &projects() const { return *m_projects; }
    QLabel *subtitle() const { return m_subtitle; }
    QComboBox *stagePicker() const { return m_stagePicker; }
    QLineEdit *searchField() const { return m_search; }
    QTableView *table() const { return m_table; }
    QPushButton *moreButton() const;
    UI::ContentUnavailable *overlay() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillStagePicker();
    void showState();
    void open(qint64 id);

    NavigationContext &m_model;
    ProjectListModel *m_projects;
    // Lives in the screen's bar, which may go before the list does.
    QPointer<QWidget> m_controls;
    QLabel *m_subtitle;
    QComboBox *m_stagePicker;
    QLineEdit *m_search;
    QTableView *m_table;
    UI::PagedTablePage *m_page;
    bool m_started = false;
};

} // namespace Keldora
