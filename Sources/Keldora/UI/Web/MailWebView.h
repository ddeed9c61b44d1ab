#pragma once

#include "UI/Web/MailWebPage.h"
#include "UI/WebViews.h"

#include <QString>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineSettings;

namespace Keldora::UI {

class MailRequestFilter;

// The body of an e-mail, shown in a web view that runs no script, keeps no website data (an
// off-the-record profile of its own), loads remote content only as MailRequestFilter allows, lets
// the page go nowhere but the documents it hands over, and gives clicked links to the browser
// (http, https, mailto). The document around the mail body is built by the mail HTML helper
// passed in, for the light or dark appearance it is told, the remote-image switch and the accent
// "#A87E47". The view loads a page only when that frame changes (the document of an empty body),
// and after 20 mails or 4 M characters of mail in one page; a mail is put into the loaded page
// without a new load (MailBodyScript), a large one prepared off the UI thread (a plain text made
// HTML there too) and moved in portions, so that its first screen shows early. A mail set while
// another is still coming in replaces it. It fills the space its parent gives it; the document
// scrolls inside.
class MailWebView : public QWebEngineView, public WebViews::MailContent {
    Q_OBJECT

public:
    // The mail HTML helper's document.
    using DocumentBuilder = WebViews::DocumentBuilder;

    static QString accent() { return QStringLiteral("#A87E47"); }

    explicit MailWebView(DocumentBuilder buildDocument, bool dark = false, QWidget *parent = nullptr);
    ~MailWebView() override;
    MailWebView(const MailWebView &) = delete;
    MailWebView &operator=(const MailWebView &) = delete;

    void setMail(MailBody body, bool allowRemoteImages) override;
    void setDark(bool dark) override;
    // Replaces what opens a clicked link (by default the desktop's handler).
    void setLinkOpener(MailWebPage::LinkOpener opener) override;
    QWidget *widget() override { return this; }

    // The page last loaded (the display document of an empty body), and how many were loaded.
    const std::optional<QString> &loadedDocument() const { return m_loaded; }
    int loadCount() const override { return m_loadCount; }
    MailWebPage *mailPage() const { return m_page.get(); }

Q_SIGNALS:
    // The current mail's first portion is in the page and laid out: its first screen shows.
    void firstScreenShown();
    // All of the current mail is in the page.
    void mailShown();

private:
    void refresh();
    void pageLoaded(const QWebEngineLoadingInfo &info);
    void showBody();
    void prepareAndShow(quint64 run, MailBody body, bool dark, bool allowRemoteImages);
    void moveIn(const QString &script, quint64 run);
    void portionShown(const QVariant &complete, quint64 run);

    DocumentBuilder m_buildDocument;
    MailBody m_body;
    bool m_allowRemoteImages = false;
    bool m_dark;
    // Declared in this order so that the page goes before its profile.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<MailRequestFilter> m_filter;
    std::unique_ptr<MailWebPage> m_page;
    std::optional<QString> m_loaded;
    QUrl m_loadedAddress;
    bool m_pageReady = false;
    // The mail last put into the loaded page, or on its way there.
    std::optional<MailBody> m_shownBody;
    // Numbers each mail put into the page; what arrives for an earlier one counts for nothing.
    quint64 m_run = 0;
    bool m_firstScreenShown = false;
    int m_mailsInPage = 0;
    qsizetype m_charactersInPage = 0;
    int m_loadCount = 0;
};

// Turns off what a page of untrusted HTML must not have: its own script, windows, the clipboard,
// local files, plug-ins, the error page, navigation by dropping and WebGL.
void lockDownWebSettings(QWebEngineSettings *settings);

} // namespace Keldora::UI
