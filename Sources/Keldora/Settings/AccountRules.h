#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the account panes, without a window: the deletion request, the device rows, the
// two-factor forms and the team's rows.
namespace Keldora {

// What the profile pane shows of "account.me" and "dpa.get".
struct LinkedAccount {
    qint64 userId{};
    QString email;
    QString workspace;
    friend bool operator==(const LinkedAccount &, const LinkedAccount &) = default;
};
struct Acceptance {
    QString at;
    QString name;
    friend bool operator==(const Acceptance &, const Acceptance &) = default;
};
struct AccountRecord {
    QString name;
    QString email;
    QString role;
    QString companyName;
    QList<LinkedAccount> linkedAccounts;
    std::optional<Acceptance> acceptance;
};
// "angenommen am 2026-03-01 von Jonas": the first ten characters of the time, as sent.
QString acceptanceText(const Acceptance &acceptance);

// The deletion request's scope: the one picked, else "workspace" for the owner and "user" for
// everyone else.
QString effectiveScope(const QString &picked, bool isOwner);
// The confirmation word: "LÖSCHEN" in any case, with spaces and tabs around it.
bool isDeletionConfirmed(const QString &confirm);
// {"scope", "reason" (null when it holds nothing but white space), "confirm" as typed}.
KeldoraAPI::JSONValue deletionBody(const QString &scope, const QString &reason, const QString &confirm);

// A signed-in device's platform as a symbol and a label ("Mac", "Browser", ...).
struct PlatformLook {
    QString symbol;
    QString label;
    friend bool operator==(const PlatformLook &, const PlatformLook &) = default;
};
// The symbol and label of a device by the server's platform value. This program registers as
// "macos", as the service knows it; its own row (`thisDevice`, the server's "current") says what it
// runs on, "Linux".
PlatformLook platformLook(const QString &platform, bool thisDevice);
// The name, with " (dieses Gerät)" for the device of this program.
QString deviceTitle(const QString &name, bool current);
// "Zuletzt aktiv vor 5 Minuten".
QString lastActiveText(const QDateTime &lastUsedAt, const QDateTime &now);

// Which form the two-factor section shows.
enum class TwoFactorForm { backupCodes, setup, enabled, disabled };
TwoFactorForm twoFactorForm(bool hasBackupCodes, bool hasSetup, bool enabled);
// The image bytes of a data URL: what follows its first comma, read as strict Base64; none without
// a comma or with anything outside the alphabet.
std::optional<QByteArray> dataUrlBytes(const QString &dataUrl);

// A member of the studio as the team pane shows it.
struct TeamMember {
    qint64 id{};
    QString name;
    QString email;
    QString role;
    QString status;
    bool mfaEnabled = false;
    friend bool operator==(const TeamMember &, const TeamMember &) = default;
};
// The name, or the e-mail address when the name is empty.
QString displayName(const TeamMember &member);
// The display name, with " (du)" for the signed-in user.
QString memberTitle(const TeamMember &member, qint64 selfId);
// "Admin · Einladung offen · 2FA": the role's label, then what applies.
QString memberSubtitle(const TeamMember &member);
// Only other members who are not owners have the actions menu.
bool hasMemberActions(const TeamMember &member, qint64 selfId);
// The actions menu's entries, "" for the separator.
QStringList memberMenu(const TeamMember &member);
// The role the role change gives: "mitglied" for an admin, "admin" for everyone else.
QString roleChangeTarget(const QString &role);

} // namespace Keldora
