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

} // namespace KeldoraKit
