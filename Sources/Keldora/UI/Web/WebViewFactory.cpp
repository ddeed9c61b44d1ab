// The library's entry: the program resolves keldoraWebViews by name (see UI/WebModule) and makes
// every web view through the factory it returns.
#include "UI/Web/DocPreviewView.h"
#include "UI/Web/MailWebView.h"
#include "UI/Web/SupportChatSession.h"
#include "UI/WebViews.h"

#include <utility>

namespace Keldora::UI {

namespace {

// Holds no state, so one instance serves every caller. The mail view belongs to the parent it is
// given, the chat session to the caller through its unique_ptr.
class WebViewFactory final : public WebViews::Factory {
public:
    WebViews::MailContent *mailView(WebViews::DocumentBuilder buildDocument, bool dark,
                                    WebViews::MailContent::Events events, QWidget *parent) override
    {
        auto *view = new MailWebView(std::move(buildDocument), dark, parent);
        // An empty callback is left unconnected. With the view as context object, the connection
        // ends when the view does.
        if (events.firstScreenShown)
            QObject::connect(view, &MailWebView::firstScreenShown, view, std::move(events.firstScreenShown));
        if (events.mailShown)
            QObject::connect(view, &MailWebView::mailShown, view, std::move(events.mailShown));
        return view;
    }

    WebViews::DocPreviewContent *docPreview(WebViews::DocPreviewContent::Events events, QWidget *parent) override
    {
        return new DocPreviewView(std::move(events), parent);
    }

    std::unique_ptr<WebViews::ChatPage> supportChat(const QString &document, const QUrl &origin,
                                                    WebViews::LinkOpener openLink) override
    {
        return std::make_unique<SupportChatSession>(document, origin, std::move(openLink));
    }
};

} // namespace

} // namespace Keldora::UI

// C linkage keeps the name unmangled, so that a lookup by name finds it.
extern "C" Q_DECL_EXPORT Keldora::UI::WebViews::Factory *keldoraWebViews()
{
    // Built on the first call and kept until the process ends; the caller gets a borrowed pointer
    // and must not delete it.
    static Keldora::UI::WebViewFactory factory;
    return &factory;
}
