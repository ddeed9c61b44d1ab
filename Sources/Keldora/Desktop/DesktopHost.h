#pragma once

#include "Desktop/SearchIndexFile.h"

#include <QUrl>

#include <functional>

namespace Keldora {
class AppModel;
}

namespace Keldora::Desktop {

struct WindowTarget;

// What the desktop service works on: the application model, the main window's way to the front, where
// an address the desktop hands over goes (the browser sign-in's answer), and the search index file.
struct DesktopHost {
    AppModel &model;
    std::function<void()> bringToFront;
    std::function<void(const QUrl &)> openUrl;
    SearchIndexFile index;

    WindowTarget window() const;
};

} // namespace Keldora::Desktop
