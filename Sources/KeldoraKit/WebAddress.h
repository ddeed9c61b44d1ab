#pragma once

#include <QUrl>

namespace KeldoraKit {

// Whether `url` is a valid http or https address with a host: the only kind the program fetches or
// hands to the browser as a web page.
bool isWebAddress(const QUrl &url);

} // namespace KeldoraKit
