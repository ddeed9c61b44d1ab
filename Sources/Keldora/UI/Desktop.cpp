#include "Desktop.h"

#include <QDesktopServices>

namespace Keldora::UI {

namespace {

Desktop::Open &installedOpener()
{
    static Desktop::Open open;
    return open;
}

} // namespace

bool Desktop::open(const QUrl &url)
{
    if (installedOpener())
        return installedOpener()(url);
    return QDesktopServices::openUrl(url);
}

void Desktop::install(Open open)
{
    installedOpener() = std::move(open);
}

} // namespace Keldora::UI
