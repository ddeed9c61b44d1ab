#include "UI/Web/MailWebView.h"

#include "UI/Web/MailBodyScript.h"
#include "UI/Web/MailParagraphBlocks.h"
#include "UI/Web/MailRequestFilter.h"

#include "KeldoraAPI/Runtime/InThreadPool.h"
#include "KeldoraKit/Mail/MailHTML.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <memory>
#include <utility>

namespace Keldora::UI {

namespace {

// Up to this many characters a mail's document and script are made on the spot; above, in the
// thread pool.
constexpr qsizetype preparedOnTheSpot = 64 * 1024;
// A page takes this many mails, or mails of this many characters, and the next one comes with a
// fresh page: the engine keeps what earlier mails left behind until their page goes.
constexpr int mailsPerPage = 20;
constexpr qsizetype charactersPerPage = 4 * 1024 * 1024;

QString htmlOf(const MailBody &body)
{
    return body.plainText ? KeldoraKit::MailHTML::fromTextInBlocks(body.content) : body.content;
}

// The script that shows `body` in the page that `build` makes; an HTML mail longer than a block
// whose markup has no attributes but links' addresses may come in blocks of paragraphs.
QString showScript(const MailWebView::DocumentBuilder &build, const MailBody &body, bool dark, bool allowRemoteImages,
                   quint64 run)
{
    const bool paragraphBlocks = !body.plainText && body.content.size() > KeldoraKit::MailHTML::blockCharacters
        && MailParagraphBlocks::markupWithoutAttributes(body.content);
    return MailBodyScript::show(build(htmlOf(body), dark, allowRemoteImages, MailWebView::accent()), run,
                                paragraphBlocks);
}

} // namespace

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

MailWebView::MailWebView(DocumentBuilder buildDocument, bool dark, QWidget *parent)
    : QWebEngineView(parent)
    , m_buildDocument(std::move(buildDocument))
    , m_dark(dark)
    ,
    // A profile without a storage name is off the record: nothing of it is written to disk.
    m_profile(std::make_unique<QWebEngineProfile>())
    , m_filter(std::make_unique<MailRequestFilter>())
    , m_page(std::make_unique<MailWebPage>(m_profile.get()))
{
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    lockDownWebSettings(m_profile->settings());
    lockDownWebSettings(m_page->settings());
    m_page->setUrlRequestInterceptor(m_filter.get());
    m_page->setBackgroundColor(Qt::transparent);
    connect(m_page.get(), &QWebEnginePage::loadingChanged, this, &MailWebView::pageLoaded);
    setPage(m_page.get());
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    refresh();
}

MailWebView::~MailWebView()
{
    // The page leaves the view and goes before its profile, telling this view of no more loads.
    disconnect(m_page.get(), &QWebEnginePage::loadingChanged, this, &MailWebView::pageLoaded);
    m_page.reset();
}

void MailWebView::setMail(MailBody body, bool allowRemoteImages)
{
    m_body = std::move(body);
    m_allowRemoteImages = allowRemoteImages;
    refresh();
}

void MailWebView::setLinkOpener(MailWebPage::LinkOpener opener)
{
    m_page->setLinkOpener(std::move(opener));
}

void MailWebView::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    refresh();
}

void MailWebView::refresh()
{
    if (!m_page || !m_buildDocument)
        return;
    m_filter->setAllowRemoteImages(m_allowRemoteImages);
    QString frame = m_buildDocument(QString(), m_dark, m_allowRemoteImages, accent());
    const bool pageSpent = m_mailsInPage >= mailsPerPage || m_charactersInPage >= charactersPerPage;
    if (m_loaded != frame || (pageSpent && m_shownBody != m_body)) {
        m_loaded = std::move(frame);
        ++m_loadCount;
        ++m_run;
        m_pageReady = false;
        m_shownBody.reset();
        m_mailsInPage = 0;
        m_charactersInPage = 0;
        m_loadedAddress = m_page->loadDocument(*m_loaded);
        return; // the mail follows once the page is in
    }
    showBody();
}

void MailWebView::pageLoaded(const QWebEngineLoadingInfo &info)
{
    if (info.url() != m_loadedAddress || info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // A mail goes only into the page whose head, with its content-security policy, was loaded.
    m_pageReady = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    showBody();
}

void MailWebView::showBody()
{
    if (!m_pageReady || m_shownBody == m_body)
        return;
    m_shownBody = m_body;
    ++m_mailsInPage;
    m_charactersInPage += m_body.content.size();
    const quint64 run = ++m_run;
    m_firstScreenShown = false;
    if (m_body.content.size() <= preparedOnTheSpot) {
        moveIn(showScript(m_buildDocument, m_body, m_dark, m_allowRemoteImages, run), run);
        return;
    }
    // The page empties at once rather than show the mail before under another header.
    m_page->runJavaScript(MailBodyScript::show(*m_loaded, run, false), QWebEngineScript::ApplicationWorld);
    prepareAndShow(run, m_body, m_dark, m_allowRemoteImages);
}

void MailWebView::prepareAndShow(quint64 run, MailBody body, bool dark, bool allowRemoteImages)
{
    // The script moves in on a turn of the view's event loop, and not at all once the view is gone.
    auto *preparing = new QFutureWatcher<QString>(this);
    connect(preparing, &QFutureWatcherBase::finished, this, [this, preparing, run] {
        preparing->deleteLater();
        if (run == m_run)
            moveIn(preparing->result(), run);
    });
    // The document and its script each copy the mail once more.
    preparing->setFuture(
        KeldoraAPI::inThreadPool([build = m_buildDocument, body = std::move(body), dark, allowRemoteImages, run] {
            return showScript(build, body, dark, allowRemoteImages, run);
        }));
}

void MailWebView::moveIn(const QString &script, quint64 run)
{
    const QPointer<MailWebView> self(this);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self, run](const QVariant &complete) {
        if (self && run == self->m_run)
            self->portionShown(complete, run);
    });
}

void MailWebView::portionShown(const QVariant &complete, quint64 run)
{
    // No answer: the page went away under the script.
    if (!complete.isValid())
        return;
    if (!m_firstScreenShown) {
        m_firstScreenShown = true;
        Q_EMIT firstScreenShown();
    }
    if (complete.toBool())
        Q_EMIT mailShown();
    else
        moveIn(MailBodyScript::next(run), run);
}

} // namespace Keldora::UI
