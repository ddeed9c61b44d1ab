#pragma once

#include <QSettings>
#include <QString>
#include <QUrl>

namespace KeldoraTest {

// Names `server` as the program's server in its settings for the life of the guard: the calls that
// take their address from the settings (the assistant's stream, uploads, the version gate) reach it.
class ServerSettingScope {
public:
    explicit ServerSettingScope(const QUrl &server) { QSettings().setValue(key(), server.toString()); }
    ~ServerSettingScope() { QSettings().remove(key()); }
    ServerSettingScope(const ServerSettingScope &) = delete;
    ServerSettingScope &operator=(const ServerSettingScope &) = delete;

private:
    static QString key() { return QStringLiteral("serverURL"); }
};

} // namespace KeldoraTest
