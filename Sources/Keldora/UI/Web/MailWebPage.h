#pragma once

#include "UI/Web/MailDocumentScheme.h"

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

class QWebEngineProfile;

namespace Keldora::UI {

// The page of the mail web view: it loads the documents handed to it by loadDocument and no other
// address, and hands clicked links (also those meant for a new window) to the link opener for the
// addresses MailNavigation::opensInBrowser allows. See MailNavigation::decide. A page given no opener
// opens no link: the program hands every address to the desktop through its one opener.
class MailWebPage : public QWebEnginePage {
    Q_OBJECT

public:
    using LinkOpener = std::function<void(const QUrl &)>;

    MailWebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    void setLinkOpener(LinkOpener opener) { m_openLink = std::move(opener); }
    // Loads a complete HTML document, served under the mail document scheme (no base address), and
    // returns the address it is served under.
    QUrl loadDocument(const QString &document);

    // Public so that the view's tests can put navigations to the page directly.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    // The mail's own scripts do not run, so what reaches the console comes from the engine or the
    // program's own scripts: it goes to the debug log ("keldora.ui.web.page"), not to every user's log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    void openExternally(const QUrl &url) const;

    LinkOpener m_openLink;
    MailDocumentScheme::Handler m_documents;
    int m_pendingLoads = 0;
};

} // namespace Keldora::UI
