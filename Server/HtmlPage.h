#pragma once

#include <QByteArray>
#include <QString>

namespace KeldoraServer {

// A whole German page of the stand-in for a browser. `title` is plain text, `body` HTML whose texts the
// caller has escaped, `styles` the page's own style sheet over the common one. With `titleAsHeading`
// the title heads the body; pages that head their body themselves turn it off. Every page says that it
// comes from the local test server.
struct HtmlPage {
    QString title;
    QString body;
    QString styles = {};
    bool titleAsHeading = true;
};

QByteArray htmlPage(const HtmlPage &page);

// `text` for a page's body, its characters of HTML escaped.
inline QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace KeldoraServer
