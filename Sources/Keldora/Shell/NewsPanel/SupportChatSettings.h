#pragma once

#include <QString>
#include <QUrl>

namespace Keldora {

// Where the support chat comes from: the address of the chat vendor's loader script and the
// widget's identifier. Both are settings of the build, empty unless a build names them.
struct SupportChatSettings {
    QUrl script;
    QString widgetId;

    // The settings this build was made with.
    static SupportChatSettings fromBuild();
    // Whether the chat can be offered: the script is an https address with a host and the
    // identifier is a UUID in its 36-character form.
    bool isUsable() const;
    // The chat page: the vendor's loader snippet and the program's adjustment of the widget (its own
    // launcher hidden, its window filling the page). Only for usable settings.
    QString document() const;
    // The page's origin: an address of no real site, so that the chat shares nothing with the
    // service's own pages.
    static QUrl origin();
};

} // namespace Keldora
