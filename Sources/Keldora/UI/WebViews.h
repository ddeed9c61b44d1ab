#pragma once

#include "UI/MailBody.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

// What the program asks of the web engine. The engine and every view over it live in a library of
// their own (keldora-web), which the program opens the first time it shows a web view (UI/WebModule):
// starting the program does not load the engine. Only these plain interfaces cross between the two;
// what the library needs of the program comes as values and functions, its events go back as
// callbacks.
namespace Keldora::UI::WebViews {

using LinkOpener = std::function<void(const QUrl &)>;
// The complete display document of a mail body. It is also called off the UI thread, so it must
// depend on its arguments alone.
using DocumentBuilder =
    std::function<QString(const QString &html, bool dark, bool allowRemoteImages, const QString &accent)>;

// The body of an e-mail in a web view that runs no script (see UI::MailView).
class MailContent {
public:
    struct Events {
        // The current mail's first screen shows.
        std::function<void()> firstScreenShown;
        // All of the current mail is in the page.
        std::function<void()> mailShown;
    };

    virtual ~MailContent() = default;
    virtual QWidget *widget() = 0;
    virtual void setMail(MailBody body, bool allowRemoteImages) = 0;
    virtual void setDark(bool dark) = 0;
    virtual void setLinkOpener(LinkOpener opener) = 0;
    // How many pages the view has loaded.
    virtual int loadCount() const = 0;
};

// A document page whose blocks ("data-bid") can be clicked, in a web view that runs none of the
// page's own script and follows no link (see Templates::DocPreview).
class DocPreviewContent {
public:
    struct Events {
        std::function<void(const QString &id)> blockClicked;
        // A page has finished loading.
        std::function<void()> loaded;
    };

    virtual ~DocPreviewContent() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QString &page) = 0;
    // Runs `script` in the program's own script world of the page.
    virtual void run(const QString &script) = 0;
};

// The support chat's page, loaded once and kept while views over it come and go.
class ChatPage {
public:
    virtual ~ChatPage() = default;
    // A new view over the page, which leaves the view it showed in before.
    virtual QWidget *newView(QWidget *parent) = 0;
};

// Makes the views. A view belongs to its parent; a chat page to the caller.
class Factory {
public:
    virtual ~Factory() = default;
    virtual MailContent *mailView(DocumentBuilder buildDocument, bool dark, MailContent::Events events,
                                  QWidget *parent) = 0;
    virtual DocPreviewContent *docPreview(DocPreviewContent::Events events, QWidget *parent) = 0;
    // The chat `document`, loaded under the address `origin`; a clicked link goes to `openLink`.
    virtual std::unique_ptr<ChatPage> supportChat(const QString &document, const QUrl &origin, LinkOpener openLink) = 0;
};

// The library's one exported function, extern "C": the factory, which lives as long as the process.
inline constexpr char entryPoint[] = "keldoraWebViews";
using Entry = Factory *(*)();

} // namespace Keldora::UI::WebViews
