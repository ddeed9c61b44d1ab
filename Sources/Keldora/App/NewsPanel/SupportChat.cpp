/*
 * Creates the support chat's web page on first demand and hands out the same page afterwards. `of`
 * finds the chat among the model's children or adds it there; `page` then configures a private
 * profile, builds the page on it and starts the load. The profile has to be set up before the page
 * that runs in it.
 */
#include "SupportChat.h"

#include "App/AppModel.h"
#include "UI/Web/SupportChatPage.h"

#include <QColor>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace Keldora {

SupportChat::SupportChat(SupportChatSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

SupportChat::~SupportChat() = default;

SupportChat &SupportChat::of(AppModel &model)
{
    // Being a child of the model is the registration: the chat is found again through it and
    // deleted with the model.
    if (auto *chat = model.findChild<SupportChat *>(QString(), Qt::FindDirectChildrenOnly))
        return *chat;
    return *new SupportChat(SupportChatSettings::fromBuild(), &model);
}

SupportChatPage *SupportChat::page()
{
    // With unusable settings `m_page` is still null here, so callers get null and have to handle
    // it.
    if (m_page || !m_settings.isUsable())
        return m_page.get();
    // A profile without a storage name is off the record: nothing of it is written to disk.
    m_profile = std::make_unique<QWebEngineProfile>();
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings *web = m_profile->settings();
    web->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    web->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    web->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    web->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    web->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    web->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_page = std::make_unique<SupportChatPage>(m_profile.get());
    m_page->setBackgroundColor(Qt::transparent);
    m_page->loadChat(m_settings.document(), SupportChatSettings::origin());
    ++m_loadCount;
    return m_page.get();
}

} // namespace Keldora
