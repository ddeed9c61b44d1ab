/*
 * Turns plain values of the account panes into texts, menu entries, form choices and request
 * bodies. The functions keep no state and touch no widget, so a result depends on the arguments,
 * apart from the labels and formats fetched from other modules. Server words such as "aktiv",
 * "admin" and "owner" are compared exactly, including case.
 */
#include "AccountRules.h"

#include "UI/Format.h"
#include "UI/PlainText.h"

#include "KeldoraKit/WorkspaceRole.h"

namespace Keldora {

QString acceptanceText(const Acceptance &acceptance)
{
    // The time is cut as text, not parsed: "2026-03-01T23:30:00Z" gives "2026-03-01", with no
    // shift to local time. A shorter string is used whole.
    return QStringLiteral("angenommen am ") + acceptance.at.left(10) + QStringLiteral(" von ") + acceptance.name;
}

QString effectiveScope(const QString &picked, bool isOwner)
{
    if (!picked.isEmpty())
        return picked;
    return isOwner ? QStringLiteral("workspace") : QStringLiteral("user");
}

bool isDeletionConfirmed(const QString &confirm)
{
    // " Löschen " passes, "loeschen" does not, because upper-casing keeps the difference between Ö
    // and OE.
    return UI::trimmedSpacesAndTabs(confirm).toUpper() == u"LÖSCHEN";
}

KeldoraAPI::JSONValue deletionBody(const QString &scope, const QString &reason, const QString &confirm)
{
    using KeldoraAPI::JSONValue;
    return JSONValue::object({
        {QStringLiteral("scope"), JSONValue::string(scope)},
        {QStringLiteral("reason"), reason.trimmed().isEmpty() ? JSONValue::null() : JSONValue::string(reason)},
        {QStringLiteral("confirm"), JSONValue::string(confirm)},
    });
}

PlatformLook platformLook(const QString &platform, bool thisDevice)
{
    // This test comes first because the program's own row carries "macos" and would otherwise be
    // labelled "Mac".
    if (thisDevice)
        return {QStringLiteral("laptopcomputer"), QStringLiteral("Linux")};
    if (platform == u"ios")
        return {QStringLiteral("iphone"), QStringLiteral("iPhone / iPad")};
    if (platform == u"android")
        return {QStringLiteral("candybarphone"), QStringLiteral("Android")};
    if (platform == u"macos")
        return {QStringLiteral("laptopcomputer"), QStringLiteral("Mac")};
    if (platform == u"windows")
        return {QStringLiteral("pc"), QStringLiteral("Windows")};
    // Every other value ends here, an empty one or "iOS" with a capital S included.
    return {QStringLiteral("desktopcomputer"), QStringLiteral("Browser")};
}

QString deviceTitle(const QString &name, bool current)
{
    return current ? name + QStringLiteral(" (dieses Gerät)") : name;
}

QString lastActiveText(const QDateTime &lastUsedAt, const QDateTime &now)
{
    return QStringLiteral("Zuletzt aktiv ") + UI::Format::relative(lastUsedAt, now);
}

TwoFactorForm twoFactorForm(bool hasBackupCodes, bool hasSetup, bool enabled)
{
    // The order is the rule: new backup codes stay on screen even when two-factor is already
    // enabled, and a setup in progress goes before both resting states.
    if (hasBackupCodes)
        return TwoFactorForm::backupCodes;
    if (hasSetup)
        return TwoFactorForm::setup;
    return enabled ? TwoFactorForm::enabled : TwoFactorForm::disabled;
}

std::optional<QByteArray> dataUrlBytes(const QString &dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    // "data:image/png;base64,QUJD" gives the bytes "ABC"; the part before the comma is not
    // examined. Nothing after the comma gives empty bytes, not nullopt.
    const auto decoded =
        QByteArray::fromBase64Encoding(dataUrl.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

QString displayName(const TeamMember &member)
{
    return member.name.isEmpty() ? member.email : member.name;
}

QString memberTitle(const TeamMember &member, qint64 selfId)
{
    return member.id == selfId ? displayName(member) + QStringLiteral(" (du)") : displayName(member);
}

QString memberSubtitle(const TeamMember &member)
{
    QStringList parts{KeldoraKit::workspaceRoleLabel(member.role)};
    // Any status other than "aktiv" counts as an open invitation.
    if (member.status != u"aktiv")
        parts.append(QStringLiteral("Einladung offen"));
    if (member.mfaEnabled)
        parts.append(QStringLiteral("2FA"));
    return parts.join(QStringLiteral(" · "));
}

bool hasMemberActions(const TeamMember &member, qint64 selfId)
{
    return member.id != selfId && member.role != u"owner";
}

QStringList memberMenu(const TeamMember &member)
{
    // An active member gets three entries, others four, so "Entfernen" has no fixed index. The
    // first entry must agree with roleChangeTarget.
    QStringList entries{member.role == u"admin" ? QStringLiteral("Zu Mitglied machen")
                                                : QStringLiteral("Zu Admin machen")};
    if (member.status != u"aktiv")
        entries.append(QStringLiteral("Einladung erneut senden"));
    entries.append(QString());
    entries.append(QStringLiteral("Entfernen"));
    return entries;
}

QString roleChangeTarget(const QString &role)
{
    return role == u"admin" ? QStringLiteral("mitglied") : QStringLiteral("admin");
}

} // namespace Keldora
