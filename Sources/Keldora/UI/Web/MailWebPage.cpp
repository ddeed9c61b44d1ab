/*
 * Publishes a document to the scheme handler and loads the address that gives, while
 * m_pendingLoads records that a load of the page's own is outstanding. Each navigation goes to
 * MailNavigation::decide together with that fact, and the verdict loads it, opens it externally or
 * refuses it. New windows take the same way: createWindow returns a short-lived page that feeds
 * its first address back as a click.
 */
#include "UI/Web/MailWebPage.h"

#include "UI/Web/MailNavigation.h"

#include "KeldoraKit/WebAddress.h"

#include <QLoggingCategory>
#include <QWebEngineProfile>
#include <QPointer>

#include <utility>

namespace Keldora::UI {

namespace {

Q_LOGGING_CATEGORY(lcMailPage, "keldora.ui.web.page", QtInfoMsg)

// Stands in for the new window a link asks for: it catches the link's address, hands it on as a
// click and goes away without loading anything.
class LinkCatcher final : public QWebEnginePage {
public:
    LinkCatcher(QWebEngineProfile *profile, std::function<void(const QUrl &)> onLink, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_onLink(std::move(onLink))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_onLink)
            m_onLink(url);
        // The callback is dropped after its first use, so a second navigation before the deferred
        // deletion reports nothing. The deletion is deferred because the page is still inside its
        // own call.
        m_onLink = nullptr;
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl &)> m_onLink;
};

} // namespace

MailWebPage::MailWebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    profile->installUrlSchemeHandler(MailDocumentScheme::name(), &m_documents);
}

QUrl MailWebPage::loadDocument(const QString &document)
{
    // Counted before the load, so that its navigation request finds the count above 0 even if it
    // comes from within that call.
    ++m_pendingLoads;
    const QUrl address = m_documents.publish(document);
    load(address);
    return address;
}

bool MailWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    switch (MailNavigation::decide(url, type, isMainFrame, m_pendingLoads > 0)) {
    // An accepted load uses up one count: a single loadDocument takes it from 0 to 1, its
    // navigation back to 0.
    case MailNavigation::Decision::load: --m_pendingLoads; return true;
    case MailNavigation::Decision::openExternally: openExternally(url); return false;
    case MailNavigation::Decision::refuse: break;
    }
    return false;
}

QWebEnginePage *MailWebPage::createWindow(WebWindowType)
{
    const QPointer<MailWebPage> self(this);
    // Owned by this page until it has caught its address and deletes itself.
    const auto asClick = [self](const QUrl &url) {
        if (self)
            self->acceptNavigationRequest(url, NavigationTypeLinkClicked, true);
    };
    return new LinkCatcher(profile(), asClick, this);
}

void MailWebPage::openExternally(const QUrl &url) const
{
    if (m_openLink)
        m_openLink(KeldoraKit::desktopLink(url));
}

void MailWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int line,
                                           const QString &source)
{
    qCDebug(lcMailPage).noquote() << source << line << message;
}

} // namespace Keldora::UI
