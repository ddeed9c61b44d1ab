#pragma once

#include "UI/WebViews.h"

#include <QString>
#include <QWidget>

namespace Keldora::UI {

// The body of an e-mail, shown by the web views' library (see MailWebView there): no script
// runs, no website data is kept, remote content loads only as allowed, and clicked links go to the
// link opener (by default the desktop's handler; http, https, mailto). The document around the body
// is built by the mail HTML helper passed in, for the palette's light or dark appearance. A page
// loads only when that frame changes; a mail set while another is still coming in replaces it.
// Where the library cannot be opened, the view says that the content cannot be shown. It fills the
// space its parent gives it; the document scrolls inside.
class MailView : public QWidget {
    Q_OBJECT

public:
    explicit MailView(WebViews::DocumentBuilder buildDocument, QWidget *parent = nullptr);

    const MailBody &mailBody() const { return m_body; }
    void setMailHtml(QString html);
    bool allowsRemoteImages() const { return m_allowRemoteImages; }
    void setAllowRemoteImages(bool allow);
    // Both at once, so that a mail with its own image setting costs one change of the page.
    void setMail(MailBody body, bool allowRemoteImages);
    void setLinkOpener(WebViews::LinkOpener opener);

    // How many pages the view loaded; 0 without the library.
    int loadCount() const;

Q_SIGNALS:
    // The current mail's first portion is in the page and laid out: its first screen shows.
    void firstScreenShown();
    // All of the current mail is in the page.
    void mailShown();

protected:
    void changeEvent(QEvent *event) override;

private:
    bool dark() const;

    MailBody m_body;
    bool m_allowRemoteImages = false;
    // The library's view, a child of this one; none when the library cannot be opened.
    WebViews::MailContent *m_content = nullptr;
};

} // namespace Keldora::UI
