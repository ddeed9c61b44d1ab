#pragma once

#include "UI/WebViews.h"

#include <memory>

class QWebEngineProfile;

namespace Keldora {

class SupportChatPage;

// The support chat's page in an off-the-record profile of its own, loaded at a neutral origin: it
// gets none of the service's storage or cookies and keeps nothing on disk.
class SupportChatSession : public UI::WebViews::ChatPage {
public:
    SupportChatSession(const QString &document, const QUrl &origin, UI::WebViews::LinkOpener openLink);
    ~SupportChatSession() override;
    SupportChatSession(const SupportChatSession &) = delete;
    SupportChatSession &operator=(const SupportChatSession &) = delete;

    QWidget *newView(QWidget *parent) override;

private:
    // Declared in this order so that the page goes before its profile.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<SupportChatPage> m_page;
};

} // namespace Keldora
