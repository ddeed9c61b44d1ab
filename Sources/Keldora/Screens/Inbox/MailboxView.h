#pragma once

#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Inbox/Mailbox.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace Keldora {

class NavigationContext;
class MailboxModel;
class MessageListModel;
class MessageReader;
namespace UI {
class ContentUnavailable;
class MailView;
} // namespace UI

// The list of one e-mail mailbox beside the reader of the one selected message. Searching filters
// what is loaded; "Weitere laden" brings the next 60. A row's context menu holds its actions; the
// key Entf deletes the current row at once and Umschalt+Strg+U toggles its read mark (what a swipe
// does elsewhere). Several selected rows are deleted together after a question. The readers of
// the messages selected one after another share one mail view.
class MailboxView : public QWidget {
    Q_OBJECT

public:
    MailboxView(NavigationContext &model, Mailbox box, QWidget *parent = nullptr);

    MailboxModel &mailbox() const { return *m_mailbox; }
    void setBox(Mailbox box);
    QListView *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *moreButton() const { return m_more; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *markAllReadButton() const { return m_markAllRead; }
    MessageReader *reader() const;
    // "Keine Nachrichten" and "Laden fehlgeschlagen" over the empty list.
    UI::ContentUnavailable *emptyOverlay() const { return m_overlay; }
    UI::ContentUnavailable *failureOverlay() const { return m_failure; }
    // The context menu's actions for a row, as the menu shows them.
    void showRowMenu(qint64 id, const QPoint &globalPosition);

Q_SIGNALS:
    void composeRequested(const Keldora::ComposeRequest &request);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refreshList();
    void syncSelectionToList();
    void syncDetail();
    void takeOpenRequest();
    void openDraft();
    UI::MailView &mailView();
    void dropReader();

    NavigationContext &m_model;
    MailboxModel *m_mailbox;
    MessageListModel *m_rows;
    QLineEdit *m_search;
    QListView *m_list;
    QPushButton *m_more;
    QPushButton *m_delete;
    QPushButton *m_markAllRead;
    UI::ContentUnavailable *m_overlay;
    UI::ContentUnavailable *m_failure;
    QStackedWidget *m_detail;
    QWidget *m_noSelection;
    QPointer<UI::ContentUnavailable> m_multiple;
    QPointer<MessageReader> m_reader;
    // The one mail view of all readers, made for the first and kept warm for the next.
    QPointer<UI::MailView> m_mailView;
    bool m_syncing = false;
};

} // namespace Keldora
