#include "UI/MailWebView.h"

#include "UI/Color.h"
#include "UI/MailRequestFilter.h"

#include <QEvent>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <utility>

namespace Keldora::UI {

void lockDownWebSettings(QWebEngineSettings *settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
}

MailWebView::MailWebView(DocumentBuilder buildDocument, QWidget *parent)
    : QWebEngineView(parent), m_buildDocument(std::move(buildDocument)),
      // A profile without a storage name is off the record: nothing of it is written to disk.
      m_profile(std::make_unique<QWebEngineProfile>()), m_filter(std::make_unique<MailRequestFilter>()),
      m_page(std::make_unique<MailWebPage>(m_profile.get()))
{
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    lockDownWebSettings(m_profile->settings());
    lockDownWebSettings(m_page->settings());
    m_page->setUrlRequestInterceptor(m_filter.get());
    m_page->setBackgroundColor(Qt::transparent);
    setPage(m_page.get());
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    refresh();
}

MailWebView::~MailWebView()
{
    // The page leaves the view and goes before its profile.
    m_page.reset();
}

void MailWebView::setMailHtml(QString html)
{
    m_html = std::move(html);
    refresh();
}

void MailWebView::setAllowRemoteImages(bool allow)
{
    m_allowRemoteImages = allow;
    refresh();
}

void MailWebView::setLinkOpener(MailWebPage::LinkOpener opener)
{
    m_page->setLinkOpener(std::move(opener));
}

void MailWebView::changeEvent(QEvent *event)
{
    QWebEngineView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void MailWebView::refresh()
{
    if (!m_page || !m_buildDocument)
        return;
    const bool dark = Color::appearanceOf(palette()) == Color::Appearance::dark;
    m_filter->setAllowRemoteImages(m_allowRemoteImages);
    QString document = m_buildDocument(m_html, dark, m_allowRemoteImages, accent());
    if (m_loaded == document)
        return;
    m_loaded = document;
    ++m_loadCount;
    m_page->loadDocument(document);
}

} // namespace Keldora::UI
