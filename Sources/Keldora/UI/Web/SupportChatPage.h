#pragma once

#include "UI/Web/MailWebPage.h"

namespace Keldora {

// The page of the support chat. It loads the chat document it is handed and lets the chat's own
// frames load what they need; the page itself goes nowhere else. Like the mail page it hands
// clicked links and new windows to the browser (http, https, mailto, tel) and refuses the rest.
class SupportChatPage : public UI::MailWebPage {
    Q_OBJECT

public:
    using UI::MailWebPage::MailWebPage;

    // Loads the chat document with `origin` as its address.
    void loadChat(const QString &document, const QUrl &origin);

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    int m_pendingLoads = 0;
};

} // namespace Keldora
