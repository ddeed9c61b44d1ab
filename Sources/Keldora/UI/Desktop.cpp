#include "Desktop.h"

#include "UI/Alerts.h"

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

bool Desktop::openOrChooseInstead(const QUrl &url, const Instead &instead)
{
    return !open(url) && Alerts::confirm(instead.message, instead.informative, instead.button);
}

void Desktop::install(Open open)
{
    installedOpener() = std::move(open);
}

} // namespace Keldora::UI
