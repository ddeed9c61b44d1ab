#pragma once

#include "Shell/NewsPanel/SupportChatSettings.h"

#include <QObject>

#include <memory>

class QWidget;

namespace Keldora {

class AppModel;

namespace UI::WebViews {
class ChatPage;
}

// The one support chat of the process: its page, loaded once and kept, so that a conversation
// survives closing and reopening the chat. The page runs in an off-the-record profile of its own at
// a neutral origin: it gets none of the service's storage or cookies and keeps nothing on disk.
// Without usable settings, or without the web views' library, there is no page.
class SupportChat : public QObject {
    Q_OBJECT

public:
    SupportChat(SupportChatSettings settings, QObject *parent);
    ~SupportChat() override;

    // The chat of the application model (one per process), made with the build's settings on first
    // use.
    static SupportChat &of(AppModel &model);

    const SupportChatSettings &settings() const { return m_settings; }
    // A new view over the chat page, which is made and loaded on first use and leaves the view it
    // showed in before; none where there is no page.
    QWidget *newView(QWidget *parent);
    // How often the chat page was loaded (at most once).
    int loadCount() const { return m_loadCount; }

private:
    SupportChatSettings m_settings;
    std::unique_ptr<UI::WebViews::ChatPage> m_page;
    int m_loadCount = 0;
};

} // namespace Keldora
