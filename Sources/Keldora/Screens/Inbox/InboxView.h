#pragma once

#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Inbox/Mailbox.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QDialog;
class QPushButton;

namespace Keldora {

class NavigationContext;
class MailboxView;
class WhatsAppView;

// The inbox: the mailbox switcher ("Eingang", "WhatsApp", "Gesendet", "Geplant", "Entwürfe"), the
// button "Neue E-Mail" (Strg+N), and either the list of an e-mail mailbox or the WhatsApp
// conversations. Switching among the e-mail mailboxes keeps the one list with its search and
// selection; WhatsApp replaces it, and coming back builds a fresh one. Every part of the inbox asks
// for the composer through `compose`: one sheet per request, a different request replaces it.
class InboxView : public QWidget {
    Q_OBJECT

public:
    explicit InboxView(NavigationContext &model, QWidget *parent = nullptr);

    Mailbox box() const { return m_box; }
    void setBox(Mailbox box);
    const std::optional<ComposeRequest> &composeRequest() const { return m_compose; }
    void compose(const ComposeRequest &request);
    QDialog *composer() const;
    MailboxView *mailboxView() const;
    WhatsAppView *whatsAppView() const;
    QButtonGroup *switcher() const { return m_switcher; }
    QPushButton *newMailButton() const { return m_newMail; }

private:
    void showContent();

    NavigationContext &m_model;
    Mailbox m_box = Mailbox::inbox;
    std::optional<ComposeRequest> m_compose;
    QPointer<QDialog> m_composer;
    QButtonGroup *m_switcher;
    QPushButton *m_newMail;
    QWidget *m_content;
    QPointer<MailboxView> m_mailboxView;
    QPointer<WhatsAppView> m_whatsApp;
};

} // namespace Keldora
