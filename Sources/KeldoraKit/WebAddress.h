#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace KeldoraKit {

// Whether `url` is a valid http or https address with a host: the only kind the program fetches or
// hands to the browser as a web page.
bool isWebAddress(const QUrl &url);
// `text` read strictly as an address, when it is such a web address.
std::optional<QUrl> webAddress(const QString &text);

// Whether `url` may go from a click in shown text or a mail to the desktop's handler: a web address,
// or a mail address with its recipient (mailto:).
bool isBrowserLink(const QUrl &url);

// Whether `url` is a web address, or a mail or telephone address with its recipient or number
// (mailto:, tel:): the links a text from the server may carry to the desktop.
bool isLinkAddress(const QUrl &url);
// `text` read strictly as an address, when it is such a link address, in the form `desktopLink` gives.
std::optional<QUrl> linkAddress(const QString &text);

// `url` as it may reach the desktop's handler: a mailto address keeps its recipients and only the
// fields "subject", "body", "cc" and "bcc" of its query (a mail program may honour others, such as
// "attach" naming a local file); every other address stays as it is.
QUrl desktopLink(const QUrl &url);

} // namespace KeldoraKit
