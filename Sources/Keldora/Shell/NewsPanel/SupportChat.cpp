#include "SupportChat.h"

#include "ApplicationModel/AppModel.h"
#include "UI/Desktop.h"
#include "UI/WebModule.h"
#include "UI/WebViews.h"

namespace Keldora {

SupportChat::SupportChat(SupportChatSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

SupportChat::~SupportChat() = default;

SupportChat &SupportChat::of(AppModel &model)
{
    if (auto *chat = model.findChild<SupportChat *>(QString(), Qt::FindDirectChildrenOnly))
        return *chat;
    return *new SupportChat(SupportChatSettings::fromBuild(), &model);
}

QWidget *SupportChat::newView(QWidget *parent)
{
    if (!m_page && m_settings.isUsable()) {
        if (UI::WebViews::Factory *views = UI::webModule()) {
            m_page = views->supportChat(m_settings.document(), SupportChatSettings::origin(), &UI::Desktop::open);
            ++m_loadCount;
        }
    }
    return m_page ? m_page->newView(parent) : nullptr;
}

} // namespace Keldora
