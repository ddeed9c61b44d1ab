#pragma once

#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Inbox/InboxMessage.h"
#include "Screens/Inbox/Mailbox.h"
#include "UI/PagedList.h"

#include <QList>
#include <QSet>

#include <optional>

namespace Keldora {

// The state of one mailbox list: the messages loaded so far (pages of 60 in the server's order, by
// the paged list's rules), the filter over what is loaded, the selection and the open draft, and the
// actions on messages. Another mailbox is a new run, so the list never shows another mailbox's
// messages once the new one's first page is there.
class MailboxModel : public UI::PagedList<InboxMessage> {
    Q_OBJECT

public:
    static constexpr qint64 pageSize = 60;

    // What a row's menu offers, in the menu's order.
    enum class RowAction {
        toggleRead,
        reply,
        cancelScheduled,
        openProject,
        createContact,
        createInquiry,
        forward,
        openDraft,
        remove
    };
    struct RowEntry {
        RowAction action;
        QString title;
    };

    MailboxModel(UI::ScreenContext &context, Mailbox box, QObject *parent = nullptr);

    Mailbox box() const { return m_box; }
    // Another e-mail mailbox: everything stays until its first page arrives.
    void setBox(Mailbox box);

    // The positions in `items` that the filter lets through, in list order.
    const QList<qsizetype> &visible() const { return m_visible; }
    const InboxMessage &visibleMessage(qsizetype row) const { return items().at(m_visible.at(row)); }
    const InboxMessage *message(qint64 id) const;

    // The filter typed over the loaded messages; it asks the server nothing.
    const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter);

    const QSet<qint64> &selection() const { return m_selection; }
    void setSelection(QSet<qint64> ids);
    // Drops message `id`, which the server no longer has, from the selection.
    void forget(qint64 id);
    const std::optional<qint64> &draft() const { return m_draft; }
    void setDraft(std::optional<qint64> id);

    // The entries of a row's menu for this message.
    static QList<RowEntry> rowEntries(const InboxMessage &m);
    // A row's action, as a row of the mailbox: a second choice within the double-click interval acts
    // on no other mail, also not on the one that slid into the place of a deleted one.
    void run(RowAction action, const InboxMessage &m);

    // At once on screen, then on the server; a refusal reloads the first page.
    void toggleRead(const InboxMessage &m);
    // Shows message `id` read or unread where it is listed, as the server stored it elsewhere (the
    // reader marked it read).
    void showRead(qint64 id, bool read);
    // After the question "Diese Nachricht löschen?" (or "3 Nachrichten löschen?"), which names the one
    // message: the selected ones, or those of `ids`.
    void deleteSelected();
    void deleteAfterAsking(const QList<qint64> &ids);
    void markAllRead();
    // Asks for the address and a note, then forwards with a quote of the message.
    void forward(qint64 id, QString subject);

    // "WG: " before a subject that does not start with "wg:" in any case.
    static QString forwardSubject(const QString &subject);
    static QString deleteQuestion(qsizetype count);
    // What the question says beneath: the one message's title and sender, nothing for several.
    static QString deleteDetail(const QList<InboxMessage> &doomed);

Q_SIGNALS:
    void selectionChanged();
    void draftChanged();
    void composeRequested(const Keldora::ComposeRequest &request);
    void projectRequested(qint64 projectId);

private:
    QCoro::Task<Page> fetch(Client &api, std::optional<QString> cursor) override;
    void rowsChanged() override;
    void reportFailure(const std::exception_ptr &failure) override;

    Mailbox m_box;
    QList<qsizetype> m_visible;
    QString m_filter;
    QSet<qint64> m_selection;
    std::optional<qint64> m_draft;
};

} // namespace Keldora
