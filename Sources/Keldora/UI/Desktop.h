#pragma once

#include <QString>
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
    // The question asked where nothing takes an address: the message, the informative text and the
    // button of what the caller offers instead (saving the file, copying the link).
    struct Instead {
        QString message;
        QString informative;
        QString button;
    };
    // Hands `url` to the desktop; where nothing takes it, asks `instead` and returns true only when
    // the user chose its button, so that the caller does that instead.
    static bool openOrChooseInstead(const QUrl &url, const Instead &instead);
    // Replaces how addresses are opened; an empty function restores the desktop's opener.
    static void install(Open open);
};

} // namespace Keldora::UI
