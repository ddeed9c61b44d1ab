#include "ContactsView.h"

#include "App/AppModel.h"
#include "Screens/Contacts/ContactTableModel.h"
#include "Screens/Contacts/ContactsListModel.h"
#include "UI/AppSymbol.h"
#include "UI/ContentUnavailable.h"
#include "UI/PendingNotice.h"
#include "UI/ScreenTitle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

UI::ContentUnavailable::Content overlayContent(const ContactsListModel &contacts)
{
    switch (contacts.overlay()) {
    case ContactsListModel::Overlay::failed:
        return {.symbol = QStringLiteral("exclamationmark.triangle"),
                .title = QStringLiteral("Laden fehlgeschlagen"),
                .description = contacts.error().value_or(QString())};
    case ContactsListModel::Overlay::noContacts:
        return {.symbol = QStringLiteral("person.2"), .title = QStringLiteral("Keine Kontakte")};
    case ContactsListModel::Overlay::noMatches:
        return {.symbol = QStringLiteral("person.2"), .title = QStringLiteral("Keine Treffer")};
    case ContactsListModel::Overlay::none: break;
    }
    return {};
}

// Return on a row opens it, like a double click.
class ContactTable : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void(const QModelIndex &)> onReturn;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid() && onReturn) {
            onReturn(currentIndex());
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

} // namespace

ContactsView::ContactsView(AppModel &model, QWidget *parent)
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
    connect(m_search, &QLineEdit::textChanged, m_contacts, &ContactsListModel::setSearch);
    row->addWidget(m_search);
    auto *create = new QToolButton(bar);
    create->setText(QStringLiteral("Neuer Kontakt"));
    create->setToolTip(QStringLiteral("Neuer Kontakt (⌘N)"));
    create->setIcon(UI::AppSymbol::icon(QStringLiteral("plus"), 13, palette().color(QPalette::ButtonText)));
    create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    create->setAutoRaise(true);
    connect(create, &QToolButton::clicked, this, &ContactsView::openNewContactSheet);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ContactsView::openNewContactSheet);
    row->addWidget(create);

    auto *table = new ContactTable(this);
    m_table = table;
    table->setModel(new ContactTableModel(*m_contacts, table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(int(ContactColumn::name), Qt::AscendingOrder);
    header->setMinimumSectionSize(60);
    header->resizeSection(int(ContactColumn::name), 240);
    header->setSectionResizeMode(int(ContactColumn::tags), QHeaderView::Stretch);
    header->setSectionResizeMode(int(ContactColumn::projects), QHeaderView::Fixed);
    header->resizeSection(int(ContactColumn::projects), 70);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int section) {
        m_contacts->sortBy(ContactColumn(section));
        const ContactSortKey first = m_contacts->sort().constFirst();
        header->setSortIndicator(int(first.column), first.order);
    });
    const auto openIndex = [this](const QModelIndex &index) {
        if (index.isValid())
            open(index.data(ContactTableModel::idRole).toLongLong());
    };
    connect(table, &QTableView::activated, this, openIndex);
    table->onReturn = openIndex;
    connect(table, &QTableView::customContextMenuRequested, this, [this, table, openIndex](QPoint point) {
        const QModelIndex index = table->indexAt(point);
        if (!index.isValid())
            return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("Öffnen"), this, [&] { openIndex(index); });
        menu.exec(table->viewport()->mapToGlobal(point));
    });
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        m_contacts->selection = index.isValid() ? std::optional(index.data(ContactTableModel::idRole).toLongLong())
                                                : std::nullopt;
    });

    m_more = new QPushButton(this);
    connect(m_more, &QPushButton::clicked, m_contacts, &ContactsListModel::loadMore);

    auto *listPage = new QWidget(this);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(table, 1);
    auto *moreRow = new QHBoxLayout;
    moreRow->setContentsMargins(8, 8, 8, 8);
    moreRow->addStretch(1);
    moreRow->addWidget(m_more);
    moreRow->addStretch(1);
    listLayout->addLayout(moreRow);

    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_stack->addWidget(listPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(body, 1);

    connect(m_contacts, &ContactsListModel::changed, this, &ContactsView::showState);
    showState();
}

void ContactsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_contacts->start();
    }
}

void ContactsView::showState()
{
    // Rows reset with every change: the selection follows the contact, not the position.
    if (m_contacts->selection) {
        for (int row = 0; row < m_contacts->order().size(); ++row) {
            if (m_contacts->shownRow(row).id == *m_contacts->selection) {
                m_table->selectRow(row);
                break;
            }
        }
    }
    m_more->setVisible(m_contacts->cursor().has_value());
    m_more->setEnabled(!m_contacts->loading());
    m_more->setText(m_contacts->loading() ? QStringLiteral("Lädt …") : QStringLiteral("Weitere laden"));

    if (m_overlay) {
        m_stack->removeWidget(m_overlay);
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    if (m_contacts->overlay() == ContactsListModel::Overlay::none)
        return;
    m_overlay = new UI::ContentUnavailable(overlayContent(*m_contacts), this);
    m_stack->addWidget(m_overlay);
    m_stack->setCurrentWidget(m_overlay);
}

void ContactsView::open(qint64 id)
{
    QList<Route> path = m_model.path();
    path.append(Route::contact(id));
    m_model.setPath(std::move(path));
}

void ContactsView::openNewContactSheet()
{
    Q_EMIT sheetOpened(UI::openPendingSheet(QStringLiteral("person.crop.circle.badge.plus"),
                                            QStringLiteral("Neuer Kontakt"), this));
}

} // namespace Keldora
