#pragma once

#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Inbox/ReaderMessage.h"
#include "UI/ShownRecord.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPushButton;

namespace Keldora {

class NavigationContext;
namespace UI {
template <class T>
class Loadable;
template <class T, class Base>
class PartsView;
class MailView;
} // namespace UI

// One message beside the mailbox list: its header (subject, the other party with an avatar, date,
// project, open and click counts, attachments, the switch for external images), its body in the
// mail view, and the actions "Als Anfrage", "Antworten" and "Weiterleiten". Showing an unread
// incoming message marks it read on the server. One reader per message: external images allowed
// here stay allowed only while this reader lives. The mail view is lent by the mailbox view, which
// keeps it from one reader to the next, so that another message shows without a new page.
class MessageReader : public QWidget {
    Q_OBJECT

public:
    using Forward = std::function<void(const QString &subject)>;

    MessageReader(NavigationContext &model, qint64 id, Forward forward, UI::MailView &mailView,
                  QWidget *parent = nullptr);

    qint64 id() const { return m_id; }
    bool remoteImages() const { return m_remoteImages; }
    const std::optional<ReaderMessage> &message() const;
    // The mail view lent to this reader; only while it is lent.
    UI::MailView &mailView() const;
    // Gives the lent mail view back: a reader about to go, whose load may still answer, then builds its
    // page without it, so that the view does not go with that page.
    void returnMailView();
    QPushButton *replyButton() const { return m_reply; }
    QPushButton *forwardButton() const { return m_forward; }
    QPushButton *inquiryButton() const { return m_inquiry; }

    void allowRemoteImages();
    // Downloads one attachment into the download folder and shows it there.
    void save(qint64 attachmentId, const QString &name);

Q_SIGNALS:
    void composeRequested(const Keldora::ComposeRequest &request);
    // The server no longer has the message shown.
    void gone(qint64 id);
    // The server stored message `id` as read, which the reader marked on opening it.
    void markedRead(qint64 id);
    // The message was shown again (a newer value of it, or images allowed).
    void contentBuilt();

private:
    // The header and the body, built once and handed each newer value of the message.
    UI::PartsView<ReaderMessage, QWidget> *content(QWidget *parent);
    QWidget *header(const ReaderMessage &m, QWidget *parent);
    void markRead(const ReaderMessage &m);

    NavigationContext &m_model;
    qint64 m_id;
    Forward m_forwardTo;
    bool m_remoteImages = false;
    bool m_markedRead = false;
    UI::Loadable<ReaderMessage> *m_loadable;
    QPointer<UI::MailView> m_mailView;
    // The body and whether its external images load, as the mail view shows them.
    std::optional<std::pair<UI::MailBody, bool>> m_bodyShown;
    QPushButton *m_inquiry;
    QPushButton *m_reply;
    QPushButton *m_forward;
    std::unique_ptr<UI::ShownRecord> m_shown;
};

} // namespace Keldora
