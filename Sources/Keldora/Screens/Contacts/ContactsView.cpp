/*
 * Lays out the contacts section and wires it to its list model. Search text and header clicks go
 * into the model; its change signal comes back and restores the selected row. The table, the
 * paging frame and this view all work on that one model, which also holds the selected contact's
 * id. Loading waits for the first time the view is shown. Opening a contact changes the navigation
 * path, while a new contact is entered in a sheet.
 */
#include "ContactsView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/EditSheets/ContactFormSheet.h"
#include "Screens/Contacts/ContactTableModel.h"
#include "Screens/Contacts/ContactsListModel.h"
#include "UI/SharedColumns.h"
#include "UI/AppSymbol.h"
#include "UI/KeyText.h"
#include "UI/PagedTablePage.h"
#include "UI/ViewPlace.h"
#include "UI/ScreenTitle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// Return on a row opens it, like a double click.
class ContactTable : public QTableView {
public:
    using QTableView::QTableView;
    // May be left empty; Return then goes to the table view like any other key.
    std::function<void(const QModelIndex &)> onReturn;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return and the keypad's Enter are separate keys in Qt, so both are tested. Without a
        // current row the key falls through to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid() && onReturn) {
            onReturn(currentIndex());
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

} // namespace

ContactsView::ContactsView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_contacts(new ContactsListModel(model, this))
{
    setWindowTitle(QStringLiteral("Kontakte"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(UI::screenTitle(QStringLiteral("Kontakte"), bar));
    row->addStretch(1);
    m_search = new QLineEdit(bar);
    m_search->setPlaceholderText(QStringLiteral("Name, E-Mail oder Telefon"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(240);
    // This follows each edit of the field, the clear button's included, so emptying it also
    // reaches the model.
    connect(m_search, &QLineEdit::textChanged, m_contacts, &ContactsListModel::setSearch);
    row->addWidget(m_search);
    auto *create = new QToolButton(bar);
    create->setText(QStringLiteral("Neuer Kontakt"));
    // Created before the tooltip, which takes its key text from the shortcut itself; the two
    // cannot drift apart.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    create->setToolTip(UI::withKeys(QStringLiteral("Neuer Kontakt"), shortcut->key()));
    create->setIcon(UI::AppSymbol::icon(QStringLiteral("plus"), 13, {QPalette::ButtonText, this}));
    create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    create->setAutoRaise(true);
    connect(create, &QToolButton::clicked, this, &ContactsView::openNewContactSheet);
    // The shortcut works wherever the focus is in this window, the search field included.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ContactsView::openNewContactSheet);
    row->addWidget(create);

    // Kept under its own type as well, since onReturn does not exist on the QTableView that the
    // member points to.
    auto *table = new ContactTable(this);
    m_table = table;
    table->setModel(new ContactTableModel(*m_contacts, table));
    UI::setUpListTable(*table);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // This sets just the arrow. It has to match the sort key the model starts with, name
    // ascending, or the header would show an order the rows do not have.
    header->setSortIndicator(int(ContactColumn::name), Qt::AscendingOrder);
    // Name, address, phone and tags share the width by what the rows shown hold (a column wider than
    // its share ends its texts in "…"); the project count keeps its width.
    header->setMinimumSectionSize(60);
    header->setSectionResizeMode(int(ContactColumn::projects), QHeaderView::Fixed);
    header->resizeSection(int(ContactColumn::projects), 70);
    UI::shareColumnsByContent(
        *table,
        {int(ContactColumn::name), int(ContactColumn::email), int(ContactColumn::phone), int(ContactColumn::tags)});
    // The model decides which keys a click leads to, and the header moves its arrow by itself on a
    // click. So the arrow is set again from the model's first key, which requires that sorting
    // leaves at least one key in the list.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int section) {
        m_contacts->sortBy(ContactColumn(section));
        const ContactSortKey first = m_contacts->sort().constFirst();
        header->setSortIndicator(int(first.column), first.order);
    });
    UI::openRowsOf(*table, ContactTableModel::idRole, [this](qint64 id) { open(id); });
    // Reads the id through the same role as the double click above, so both ways open the same
    // contact whatever the sort order.
    table->onReturn = [this](const QModelIndex &index) { open(index.data(ContactTableModel::idRole).toLongLong()); };
    UI::followSelection(*table, ContactTableModel::idRole, m_contacts->selection);
    UI::keepPlaceAcrossResets(*table, ContactTableModel::idRole);

    m_page =
        new UI::PagedTablePage(*m_contacts, *table, QStringLiteral("person.2"), QStringLiteral("Keine Kontakte"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_page, 1);

    // Connected once table and page exist; the direct call then brings the selection in line with
    // the state the model already has.
    connect(m_contacts, &ContactsListModel::changed, this, &ContactsView::showState);
    showState();
}

void ContactsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears, for example after switching sections. The
    // flag lets the first one alone start the load, so coming back keeps the rows and does not
    // begin again.
    if (!m_started) {
        m_started = true;
        m_contacts->start();
    }
}

void ContactsView::showState()
{
    // Rows reset with every change: the selection follows the contact, not the position.
    UI::reselect(*m_table, ContactTableModel::idRole, m_contacts->selection);
}

QPushButton *ContactsView::moreButton() const
{
    return m_page->moreButton();
}

UI::ContentUnavailable *ContactsView::overlay() const
{
    return m_page->overlay();
}

void ContactsView::open(qint64 id)
{
    // The route is added behind those already in the path, which stay as they were. The path is
    // changed as a copy and handed over whole, in one step.
    QList<Route> path = m_model.path();
    path.append(Route::contact(id));
    m_model.setPath(std::move(path));
}

void ContactsView::openNewContactSheet()
{
    // An empty draft stands for a new contact. The signal passes the opened sheet on to whoever
    // listens.
    Q_EMIT sheetOpened(openContactSheet(m_model, ContactDraft{}, this));
}

} // namespace Keldora
