#pragma once

#include <QString>
#include <QUrl>

namespace KeldoraKit::Config {

// The application's id: the keyring service of the refresh token.
inline const QString applicationId = QStringLiteral("de.keldora.Keldora");
// The URL scheme under which the browser hands the sign-in result back.
inline const QString callbackScheme = QStringLiteral("keldora");

// The built-in hosted server.
QUrl defaultServer();
// The preference "serverURL" when it is usable, else the hosted server; read afresh every time.
// A usable address has a scheme; plain http is accepted for loopback hosts only, so that passwords
// and tokens never travel in the clear.
QUrl server();
// `server()` with "api/v1" appended.
QUrl apiBase();
// Whether a text from the preference can serve as the server address.
bool isUsableServer(const QUrl &url);

// `base` with `path` appended as path segments: exactly one "/" between them, whatever either ends
// or begins with.
QUrl appendingPath(const QUrl &base, const QString &path);

} // namespace KeldoraKit::Config
