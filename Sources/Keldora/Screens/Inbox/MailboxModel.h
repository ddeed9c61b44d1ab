#pragma once

#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Inbox/InboxMessage.h"
#include "Screens/Inbox/Mailbox.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

namespace Keldora {

namespace UI {
class ScreenContext;
}

// The state of one mailbox list: the messages loaded so far (pages of 60 in the server's order), the
// cursor of the next page, the local search over what is loaded, the selection and the open draft,
// and the actions on messages. A first page replaces the rows; a further page is appended. A first
// page of a superseded load, and a further page asked for before the latest first page arrived,
// count for nothing, so the list never shows another mailbox's messages once the new one's first
// page is there.
class MailboxModel : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 pageSize = 60;

    enum class Overlay { none, failed, empty };

    // What a row's menu offers, in the menu's order.
    enum class RowAction { toggleRead, reply, cancelScheduled, openProject, createContact, createInquiry, forward,
                           openDraft, remove };
    struct RowEntry {
        RowAction action;
        QString title;
    };

    MailboxModel(UI::ScreenContext &context, Mailbox box, QObject *parent = nullptr);

    // Loads the first page now and again at every rise of the reload counter.
    void start();
    Mailbox box() const { return m_box; }
    // Another e-mail mailbox: everything stays until its first page arrives.
    void setBox(Mailbox box);
    void loadMore();
    bool loading() const { return m_loads > 0; }

    const QList<InboxMessage> &items() const { return m_items; }
    // The positions in `items` that the search lets through, in list order.
    const QList<qsizetype> &visible() const { return m_visible; }
    const InboxMessage &visibleMessage(qsizetype row) const { return m_items.at(m_visible.at(row)); }
    const InboxMessage *message(qint64 id) const;
    const std::optional<QString> &cursor() const { return m_cursor; }
    const std::optional<QString> &error() const { return m_error; }
    Overlay overlay() const;

    const QString &search() const { return m_search; }
    void setSearch(const QString &search);

    const QSet<qint64> &selection() const { return m_selection; }
    void setSelection(QSet<qint64> ids);
    const std::optional<qint64> &draft() const { return m_draft; }
    void setDraft(std::optional<qint64> id);

    // The entries of a row's menu for this message.
    static QList<RowEntry> rowEntries(const InboxMessage &m);
    void run(RowAction action, const InboxMessage &m);

    // At once on screen, then on the server; a refusal reloads the first page.
    void toggleRead(const InboxMessage &m);
    void remove(const InboxMessage &m);
    // After the question "Diese Nachricht löschen?" (or "3 Nachrichten löschen?").
    void deleteSelected();
    void markAllRead();
    // Asks for the address and a note, then forwards with a quote of the message.
    void forward(qint64 id, const QString &subject);

    // "WG: " before a subject that does not start with "wg:" in any case.
    static QString forwardSubject(const QString &subject);
    static QString deleteQuestion(qsizetype count);

Q_SIGNALS:
    // Rows, cursor, loading, error or search changed.
    void changed();
    void selectionChanged();
    void draftChanged();
    void composeRequested(const Keldora::ComposeRequest &request);
    void projectRequested(qint64 projectId);

private:
    QCoro::Task<> load(bool reset);
    void updateVisible();

    QPointer<UI::ScreenContext> m_context;
    Mailbox m_box;
    QList<InboxMessage> m_items;
    QList<qsizetype> m_visible;
    std::optional<QString> m_cursor;
    std::optional<QString> m_error;
    QString m_search;
    QSet<qint64> m_selection;
    std::optional<qint64> m_draft;
    int m_loads = 0;
    // Rises with each first-page load: an older one's page counts for nothing.
    quint64 m_run = 0;
    // Rises with each first page adopted: a further page asked for before it counts for nothing.
    quint64 m_query = 0;
};

} // namespace Keldora
