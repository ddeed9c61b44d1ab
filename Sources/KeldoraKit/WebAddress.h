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

// Whether `url` is a web address, or a mail or telephone address with its recipient or number
// (mailto:, tel:): the links a text from the server may carry to the desktop.
bool isLinkAddress(const QUrl &url);
// `text` read strictly as an address, when it is such a link address.
std::optional<QUrl> linkAddress(const QString &text);

} // namespace KeldoraKit
