#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>

// What the mail web view lets its page do, without any web view: it loads the documents the view
// hands it and nothing else, hands clicked links to the browser, and loads no remote content but
// https images when the user allowed them.
namespace Keldora::UI::MailNavigation {

enum class Decision {
    // The page loads it: a document the view itself handed over.
    load,
    // The page stays; nothing happens.
    refuse,
    // The page stays; the address goes to the desktop's handler.
    openExternally,
};

// Whether a clicked address may go to the desktop's handler: http and https with a host, mailto
// with a recipient.
bool opensInBrowser(const QUrl &url);

// The decision on one navigation. `ownLoadPending`: the view has handed over a document whose load
// has not started yet; only that load (in the main frame, under the mail document scheme) goes
// ahead. A clicked
// link opens in the browser when it may; every other navigation is refused.
Decision decide(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame, bool ownLoadPending);

// Whether the page may fetch `url` for a resource of `type`: its own document as the main frame,
// data: addresses always, https images only when remote images are allowed, nothing else (no plain http, no files, no other
// schemes).
bool allowsRequest(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type, bool allowRemoteImages);

} // namespace Keldora::UI::MailNavigation
