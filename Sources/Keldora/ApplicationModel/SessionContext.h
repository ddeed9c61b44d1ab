#pragma once

#include "ApplicationModel/SettingsRights.h"
#include "UI/ScreenContext.h"

#include "KeldoraKit/Meta.h"
#include "KeldoraKit/TaxSettings.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace KeldoraKit {
class AuthClient;
}

namespace Keldora {

namespace UI {
class RemoteIconCache;
}

// What a screen needs of the session beside its screen context: the session's status and number, the
// user's name and roles, the workspace metadata and the tax settings, and the session client for the
// raw calls. The application model is the one implementation.
class SessionContext : public UI::ScreenContext {
    Q_OBJECT

public:
    enum class Status { loading, signedOut, signedIn, offline };
    Q_ENUM(Status)

    explicit SessionContext(QObject *parent = nullptr)
        : UI::ScreenContext(parent)
    {
    }

    virtual Status status() const = 0;
    // The number of the session: it changes when the session ends (signed out, also by the server) and
    // when another account is switched to. What one session asked for or was asked stays out of the next.
    virtual quint64 session() const = 0;
    virtual const std::optional<KeldoraKit::Meta> &meta() const = 0;
    virtual bool isSuperAdmin() const = 0;
    virtual bool canManageTeam() const = 0;
    // What the account reaches in the settings; nothing of the studio until account.me has answered.
    virtual SettingsRights settingsRights() const = 0;
    virtual const QString &userName() const = 0;
    virtual const KeldoraKit::TaxSettings &tax() const = 0;

    virtual const std::shared_ptr<KeldoraKit::AuthClient> &auth() const = 0;
    // The server's address followed by "api/v1": the base of the session client's raw calls.
    virtual const QUrl &apiBase() const = 0;
    // The process's network access, for what the generated client does not carry (the assistant's stream).
    virtual QNetworkAccessManager *network() const = 0;
    // The images the server serves by path (integration symbols), kept for the whole program.
    virtual UI::RemoteIconCache &serverIcons() = 0;

    virtual QCoro::Task<> loadMeta() = 0;
    virtual QCoro::Task<> loadTax() = 0;
    // Takes the tax settings of a "settings.get" reply that a screen read (a reply that does not read
    // changes nothing): the screen's one read after a change serves them too.
    virtual void takeTax(const QByteArray &settingsReply) = 0;
    virtual QCoro::Task<> signOut() = 0;
    virtual QCoro::Task<> accountSwitched() = 0;

Q_SIGNALS:
    void statusChanged();
    void metaChanged();
    void rolesChanged();
    void userNameChanged();
    void taxChanged();
};

} // namespace Keldora
