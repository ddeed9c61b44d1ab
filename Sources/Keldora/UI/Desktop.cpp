#include "Desktop.h"

#include <QDesktopServices>

namespace Keldora::UI {

namespace {

Desktop::Open &installed()
{
    static Desktop::Open open;
    return open;
}

} // namespace

void Desktop::open(const QUrl &url)
{
    if (installed()) {
        installed()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void Desktop::install(Open open)
{
    installed() = std::move(open);
}

} // namespace Keldora::UI
