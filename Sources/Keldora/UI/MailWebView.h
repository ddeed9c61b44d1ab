#pragma once

#include "UI/MailWebPage.h"

#include <QString>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

class QWebEngineProfile;
class QWebEngineSettings;

namespace Keldora::UI {

class MailRequestFilter;

// The HTML body of an e-mail, shown in a web view that runs no script, keeps no website data (an
// off-the-record profile of its own), loads remote content only as MailRequestFilter allows, lets
// the page go nowhere but the documents it hands over, and gives clicked links to the browser
// (http, https, mailto). The document around the mail body is built by the mail HTML helper
// passed in, for the palette's light or dark appearance, the remote-image switch and the accent
// "#A87E47"; the view reloads only when that document changes. It fills the space its parent gives
// it; the document scrolls inside.
class MailWebView : public QWebEngineView {
    Q_OBJECT

public:
    // The complete display document of a mail body (the mail HTML helper's document).
    using DocumentBuilder =
        std::function<QString(const QString &html, bool dark, bool allowRemoteImages, const QString &accent)>;

    static QString accent() { return QStringLiteral("#A87E47"); }

    explicit MailWebView(DocumentBuilder buildDocument, QWidget *parent = nullptr);
    ~MailWebView() override;
    MailWebView(const MailWebView &) = delete;
    MailWebView &operator=(const MailWebView &) = delete;

    const QString &mailHtml() const { return m_html; }
    void setMailHtml(QString html);
    bool allowsRemoteImages() const { return m_allowRemoteImages; }
    void setAllowRemoteImages(bool allow);
    // Replaces what opens a clicked link (by default the desktop's handler).
    void setLinkOpener(MailWebPage::LinkOpener opener);

    // The document last handed to the web view, and how many were handed over.
    const std::optional<QString> &loadedDocument() const { return m_loaded; }
    int loadCount() const { return m_loadCount; }
    MailWebPage *mailPage() const { return m_page.get(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    DocumentBuilder m_buildDocument;
    QString m_html;
    bool m_allowRemoteImages = false;
    // Declared in this order so that the page goes before its profile.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<MailRequestFilter> m_filter;
    std::unique_ptr<MailWebPage> m_page;
    std::optional<QString> m_loaded;
    int m_loadCount = 0;
};

// Turns off what a page of untrusted HTML must not have: its own script, windows, the clipboard,
// local files, plug-ins, the error page, navigation by dropping and WebGL.
void lockDownWebSettings(QWebEngineSettings *settings);

} // namespace Keldora::UI
