#pragma once

#include "App/NewsPanel/SupportChatSettings.h"

#include <QObject>

#include <memory>

class QWebEngineProfile;

namespace Keldora {

class AppModel;
class SupportChatPage;

// The one support chat of the process: its page, loaded once and kept, so that a conversation
// survives closing and reopening the chat. The page runs in an off-the-record profile of its own at
// a neutral origin: it gets none of the service's storage or cookies and keeps nothing on disk.
// Without usable settings there is no page.
class SupportChat : public QObject {
    Q_OBJECT

public:
    SupportChat(SupportChatSettings settings, QObject *parent);
    ~SupportChat() override;

    // The chat of the application model (one per process), made with the build's settings on first
    // use.
    static SupportChat &of(AppModel &model);

    const SupportChatSettings &settings() const { return m_settings; }
    // The chat page, made and loaded on first use; none without usable settings.
    SupportChatPage *page();
    // How often the chat page was loaded (at most once).
    int loadCount() const { return m_loadCount; }

private:
    SupportChatSettings m_settings;
    // Declared in this order so that the page goes before its profile.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<SupportChatPage> m_page;
    int m_loadCount = 0;
};

} // namespace Keldora
