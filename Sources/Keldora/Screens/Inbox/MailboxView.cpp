/*
 * Shows one e-mail mailbox as a filterable list beside a detail pane. MailboxModel owns the state:
 * clicks and keys change it, and its signals bring list, buttons and detail pane into line again.
 * The selection runs both ways between the model and the list, with m_syncing marking the view's
 * own updates so that they are not taken for the user's. The detail pane holds a reader for one
 * selected message, a summary for several and a hint for none. All readers share one mail view,
 * which has to be taken back before its reader is deleted.
 */
#include "MailboxView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Inbox/MailboxModel.h"
#include "Screens/Inbox/MessageListModel.h"
#include "Screens/Inbox/MessageReader.h"
#include "Screens/Inbox/MessageRowDelegate.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "UI/AppSymbol.h"
#include "UI/ContentUnavailable.h"
#include "UI/KeyText.h"
#include "UI/MailView.h"
#include "UI/Menu.h"
#include "UI/ViewPlace.h"

#include "KeldoraKit/Mail/MailHTML.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Keldora {

MailboxView::MailboxView(NavigationContext &model, Mailbox box, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_mailbox(new MailboxModel(model, box, this))
    , m_rows(new MessageListModel(*m_mailbox, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(split);

    // The list pane.
    auto *pane = new QWidget(split);
    pane->setMinimumWidth(280);
    pane->setMaximumWidth(480);
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(8, 8, 0, 8);
    auto *bar = new QHBoxLayout;
    m_search = new QLineEdit(pane);
    m_search->setPlaceholderText(QStringLiteral("Absender oder Betreff"));
    m_search->setClearButtonEnabled(true);
    bar->addWidget(m_search, 1);
    const UI::SymbolInk text(QPalette::Text, this);
    m_delete = new QPushButton(UI::AppSymbol::icon(QStringLiteral("trash"), 12, text), QString(), pane);
    m_delete->setAccessibleName(QStringLiteral("Löschen"));
    m_delete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    m_markAllRead = new QPushButton(UI::AppSymbol::icon(QStringLiteral("envelope.open"), 12, text), QString(), pane);
    m_markAllRead->setAccessibleName(QStringLiteral("Alle als gelesen markieren"));
    m_markAllRead->setToolTip(QStringLiteral("Alle als gelesen markieren"));
    bar->addWidget(m_delete);
    bar->addWidget(m_markAllRead);
    column->addLayout(bar);

    auto *listArea = new QWidget(pane);
    auto *stack = new QStackedLayout(listArea);
    // In this mode all pages are shown at once, with the two notices above the list. refreshList
    // therefore switches them by visibility, and both let the mouse through so that the list
    // beneath stays usable.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_list = new QListView(listArea);
    m_list->setModel(m_rows);
    UI::keepPlaceAcrossResets(*m_list, MessageListModel::idRole);
    m_list->setItemDelegate(new MessageRowDelegate(*m_mailbox, m_model.serverIcons(), m_list));
    // The list view may then measure one row and apply its size to the others, so the delegate
    // must give the same height for each message.
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Several rows can be chosen with Ctrl or Shift, which leads syncDetail to its summary page.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMouseTracking(true);
    m_overlay = new UI::ContentUnavailable(
        {QStringLiteral("envelope.open"), QStringLiteral("Keine Nachrichten"), {}, {}}, listArea);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_failure = new UI::ContentUnavailable(
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("Laden fehlgeschlagen"), {}, {}}, listArea);
    m_failure->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(m_overlay);
    stack->addWidget(m_failure);
    stack->addWidget(m_list);
    column->addWidget(listArea, 1);
    m_more = new QPushButton(QStringLiteral("Weitere laden"), pane);
    m_more->setFlat(true);
    m_more->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_more, 0, Qt::AlignHCenter);

    // The detail pane.
    m_detail = new QStackedWidget(split);
    m_detail->setMinimumWidth(380);
    m_noSelection = new UI::ContentUnavailable({QStringLiteral("envelope"),
                                                QStringLiteral("Keine Auswahl"),
                                                QStringLiteral("Wähle links eine Nachricht."),
                                                {}},
                                               m_detail);
    m_detail->addWidget(m_noSelection);
    split->addWidget(pane);
    split->addWidget(m_detail);
    // Extra width goes to the detail pane at index 1, while the list pane stays between its limits
    // of 280 and 480.
    split->setStretchFactor(1, 1);
    split->setSizes({340, 700});

    connect(m_search, &QLineEdit::textChanged, m_mailbox, &MailboxModel::setFilter);
    connect(m_more, &QPushButton::clicked, m_mailbox, &MailboxModel::loadMore);
    connect(m_delete, &QPushButton::clicked, m_mailbox, &MailboxModel::deleteSelected);
    connect(m_markAllRead, &QPushButton::clicked, m_mailbox, &MailboxModel::markAllRead);
    connect(m_mailbox, &MailboxModel::changed, this, &MailboxView::refreshList);
    // The list is updated before the detail pane, and both read the selection from the model, so
    // it does not matter whether a click, a deletion or an open request changed it.
    connect(m_mailbox, &MailboxModel::selectionChanged, this, [this] {
        syncSelectionToList();
        syncDetail();
    });
    connect(m_mailbox, &MailboxModel::composeRequested, this, &MailboxView::composeRequested);
    connect(m_mailbox, &MailboxModel::projectRequested, this,
            [this](qint64 id) { m_model.open(SidebarItem::projects, Route::project(id)); });
    connect(m_mailbox, &MailboxModel::draftChanged, this, &MailboxView::openDraft);
    // setModel gives the list a new selection model, so this connection has to come after it; one
    // made earlier would listen to an object no longer in use.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing)
            return;
        // Only rows in the list can be reported here, so a new choice by the user replaces the
        // whole selection, including messages the filter currently hides.
        QSet<qint64> ids;
        for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
            ids.insert(index.data(MessageListModel::idRole).toLongLong());
        m_mailbox->setSelection(std::move(ids));
    });
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint &position) {
        const QModelIndex index = m_list->indexAt(position);
        if (index.isValid())
            showRowMenu(index.data(MessageListModel::idRole).toLongLong(), m_list->viewport()->mapToGlobal(position));
    });
    connect(&model, &NavigationContext::openMessageIdChanged, this, &MailboxView::takeOpenRequest);

    // Fills the pane once by hand, as no signal has come yet. An open request relies on the
    // connections above, because the reader appears through selectionChanged. It can be shown
    // before the first page arrives, since the reader is given only the id.
    refreshList();
    syncDetail();
    takeOpenRequest();
    m_mailbox->start();
}

MessageReader *MailboxView::reader() const
{
    return m_reader;
}

// The button for marking all as read depends on the mailbox, so the list is refreshed at once and
// not only when the new page arrives. A request that waited while the drafts were shown can now be
// taken up.
void MailboxView::setBox(Mailbox box)
{
    m_mailbox->setBox(box);
    refreshList();
    takeOpenRequest();
}

// Brings notices and buttons into line with the model. "Weitere laden" shows only while there is a
// cursor for a further page. The selection is applied again at the end because the rows may have
// been rebuilt or newly loaded.
void MailboxView::refreshList()
{
    const MailboxModel::Overlay overlay = m_mailbox->overlay();
    m_overlay->setVisible(overlay == MailboxModel::Overlay::empty);
    m_failure->setVisible(overlay == MailboxModel::Overlay::failed);
    m_failure->setDescription(m_mailbox->error().value_or(QString()));
    m_more->setVisible(m_mailbox->cursor().has_value());
    m_markAllRead->setVisible(m_mailbox->box() == Mailbox::inbox);
    syncSelectionToList();
}

void MailboxView::syncSelectionToList()
{
    // Without the flag, the handler for the list's selection would write back only the rows it can
    // see. With {4, 9} selected and 9 filtered out, the model would be cut down to {4}.
    m_syncing = true;
    QItemSelection selection;
    for (const qint64 id : m_mailbox->selection()) {
        const QModelIndex index = m_rows->indexOf(id);
        if (index.isValid())
            selection.select(index, index);
    }
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
    // Counts the model's selection, not the highlighted rows, as deleteSelected does. Two selected
    // messages with one filtered out still read "2 Nachrichten löschen".
    const qsizetype count = m_mailbox->selection().size();
    m_delete->setVisible(count > 0);
    m_delete->setToolTip(UI::withKeys(count < 2 ? QStringLiteral("Nachricht löschen")
                                                : QStringLiteral("%1 Nachrichten löschen").arg(count),
                                      m_delete->shortcut()));
}

// Builds the page that fits the number of selected messages. The summary is made anew each time
// because its title contains the count.
void MailboxView::syncDetail()
{
    const QSet<qint64> &selection = m_mailbox->selection();
    // The deletion is deferred, since this page's own button can lead here: it calls
    // deleteSelected, whose selectionChanged runs this method while the page is still sending its
    // signal.
    if (m_multiple)
        m_multiple->deleteLater();
    m_multiple = nullptr;
    if (selection.size() == 1) {
        const qint64 id = *selection.cbegin();
        // The same message keeps its reader, so a repeated signal neither loads it again nor loses
        // the reading position.
        if (m_reader && m_reader->id() == id)
            return;
        dropReader();
        // The old reader has been dropped by now, which frees the shared mail view for this one.
        // The callback guards the model with a QPointer, as the reader may call it at any later
        // time.
        m_reader = new MessageReader(
            m_model, id,
            [mailbox = QPointer(m_mailbox), id](const QString &subject) {
                if (mailbox)
                    mailbox->forward(id, subject);
            },
            mailView(), m_detail);
        connect(m_reader, &MessageReader::composeRequested, this, &MailboxView::composeRequested);
        // A message deleted leaves the reader with the selection.
        connect(m_reader, &MessageReader::gone, m_mailbox, &MailboxModel::forget);
        // The argument `read` is the id of the message, not its state; the list only repeats on
        // screen what the reader has already marked.
        connect(m_reader, &MessageReader::markedRead, m_mailbox,
                [this](qint64 read) { m_mailbox->showRead(read, true); });
        m_detail->addWidget(m_reader);
        m_detail->setCurrentWidget(m_reader);
        return;
    }
    dropReader();
    if (selection.isEmpty()) {
        m_detail->setCurrentWidget(m_noSelection);
        return;
    }
    m_multiple = new UI::ContentUnavailable({QStringLiteral("envelope.badge"),
                                             QStringLiteral("%1 ausgewählt").arg(selection.size()),
                                             {},
                                             QStringLiteral("Löschen")},
                                            m_detail);
    connect(m_multiple, &UI::ContentUnavailable::actionTriggered, m_mailbox, &MailboxModel::deleteSelected);
    m_detail->addWidget(m_multiple);
    m_detail->setCurrentWidget(m_multiple);
}

// Created on first use and kept for the life of this view. It starts hidden, so it does not appear
// over the pane before a reader has placed it.
UI::MailView &MailboxView::mailView()
{
    if (!m_mailView) {
        m_mailView = new UI::MailView(&KeldoraKit::MailHTML::document, this);
        m_mailView->hide();
    }
    return *m_mailView;
}

void MailboxView::dropReader()
{
    if (!m_reader)
        return;
    // The mail view leaves the reader's page before that goes, and no later answer of the reader's load
    // puts it back there.
    m_reader->returnMailView();
    if (m_mailView) {
        m_mailView->hide();
        // Qt deletes child widgets along with their parent. The mail view must belong to this
        // widget again before the reader goes, or the next reader would get a deleted one.
        m_mailView->setParent(this);
    }
    // Deferred because the reader may be the sender: its signal `gone` empties the selection, and
    // that leads back here.
    m_reader->deleteLater();
    m_reader = nullptr;
}

// Selects the message another part of the application asked to open, whether or not it is in the
// list. Among the drafts the request is left waiting, since selecting a single message there would
// open it as a draft.
void MailboxView::takeOpenRequest()
{
    const std::optional<qint64> id = m_model.openMessageId();
    if (!id || m_mailbox->box() == Mailbox::drafts)
        return;
    m_mailbox->setSelection({*id});
    // Clears the request so that it is served once. If this triggers the method again, it finds no
    // id and returns.
    m_model.setOpenMessageId(std::nullopt);
}

// draftChanged also comes when the draft is cleared, and then there is nothing to open. Finishing
// the sheet, with whatever result, clears the draft so that it can be opened again.
void MailboxView::openDraft()
{
    if (!m_mailbox->draft())
        return;
    QDialog *sheet = openDraftSheet(m_model, *m_mailbox->draft(), this);
    connect(sheet, &QDialog::finished, m_mailbox, [mailbox = m_mailbox] { mailbox->setDraft(std::nullopt); });
}

void MailboxView::showRowMenu(qint64 id, const QPoint &globalPosition)
{
    const InboxMessage *found = m_mailbox->message(id);
    if (!found)
        return;
    // The menu entries run later, when a reload may have replaced the list that `found` points
    // into, so each entry keeps its own copy of the message.
    const InboxMessage message = *found;
    UI::Menu *menu = UI::windowMenu(*this);
    for (const MailboxModel::RowEntry &entry : MailboxModel::rowEntries(message)) {
        if (entry.action == MailboxModel::RowAction::remove)
            menu->addSeparator();
        menu->entry(entry.title, m_mailbox,
                    [mailbox = m_mailbox, kind = entry.action, message] { mailbox->run(kind, message); });
    }
    menu->popup(globalPosition);
}

// Both keys act on the current row, not on the selection: with two messages selected, Delete asks
// about the current one only. Other keys go on to QWidget.
void MailboxView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = m_list->currentIndex();
    const InboxMessage *message =
        current.isValid() ? m_mailbox->message(current.data(MessageListModel::idRole).toLongLong()) : nullptr;
    // A single key never deletes without the question.
    if (message && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        m_mailbox->deleteAfterAsking({message->id});
        return;
    }
    // Ctrl+Shift+U works for incoming messages only, like the matching menu entry. The message is
    // copied because the toggle changes the item in the list that the pointer leads to.
    if (message && message->incoming && event->key() == Qt::Key_U
        && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        m_mailbox->toggleRead(InboxMessage(*message));
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Keldora
