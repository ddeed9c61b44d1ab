#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace Keldora {

class NavigationContext;
class ContactsListModel;

namespace UI {
class ContentUnavailable;
class PagedTablePage;
} // namespace UI

// The contacts section: "Kontakte" with the search field and "Neuer Kontakt" (⌘N) over the contact
// table, the notice of an empty or failed list in its place, and "Weitere laden" under it while the
// server has further pages. Double click, Return or "Öffnen" opens a contact's page.
class ContactsView : public QWidget {
    Q_OBJECT

public:
    explicit ContactsView(NavigationContext &model, QWidget *parent = nullptr);

    ContactsListModel &contacts() const { return *m_contacts; }
    QLineEdit *searchField() const { return m_search; }
    QTableView *table() const { return m_table; }
    QPushButton *moreButton() const;
    UI::ContentUnavailable *overlay() const;
    void open(qint64 id);

Q_SIGNALS:
    void sheetOpened(QWidget *sheet);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showState();
    void openNewContactSheet();

    NavigationContext &m_model;
    ContactsListModel *m_contacts;
    QLineEdit *m_search;
    QTableView *m_table;
    UI::PagedTablePage *m_page;
    bool m_started = false;
};

} // namespace Keldora
