#pragma once

#include <QUrl>

#include <functional>

namespace Keldora::UI {

// Hands addresses and files to the desktop (the browser, the default application of a file) behind
// one seam: the application asks the desktop, tests install a recorder.
class Desktop {
public:
    // True when the desktop took the address (a browser or an application was started for it).
    using Open = std::function<bool(const QUrl &url)>;

    static bool open(const QUrl &url);
    // Replaces how addresses are opened; an empty function restores the desktop's opener.
    static void install(Open open);
};

} // namespace Keldora::UI
