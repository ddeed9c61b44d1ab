/*
 * Restricts an off-the-record profile first and only then creates the page on it and loads the
 * chat, so that the page starts under those settings. The session owns both, while the views that
 * newView makes only display the page, so the loaded chat outlives a closed view.
 */
#include "UI/Web/SupportChatSession.h"

#include "UI/Web/SupportChatPage.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

namespace Keldora {

SupportChatSession::SupportChatSession(const QString &document, const QUrl &origin, UI::WebViews::LinkOpener openLink)
    // A profile without a storage name is off the record: nothing of it is written to disk.
    : m_profile(std::make_unique<QWebEngineProfile>())
{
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
    m_page->setLinkOpener(std::move(openLink));
    m_page->loadChat(document, origin);
}

// Defined here, where the profile and page are complete types, which unique_ptr needs to delete
// them.
SupportChatSession::~SupportChatSession() = default;

QWidget *SupportChatSession::newView(QWidget *parent)
{
    auto *view = new QWebEngineView(parent);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    // A page belongs to one view at a time, so the newest view takes it from the one before.
    view->setPage(m_page.get());
    return view;
}

} // namespace Keldora
