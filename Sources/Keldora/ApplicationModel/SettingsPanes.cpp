#include "SettingsPanes.h"

namespace Keldora {

namespace {

// Whose data a pane shows: the account's own, the studio's that every member reads, or the studio's
// that only its owners and admins change.
enum class Reach { account, studio, managers };

struct PaneLook {
    const char16_t *title;
    const char16_t *symbol;
    Reach reach;
};

// In the order of `SettingsPane`.
constexpr PaneLook looks[] = {
    {u"Profil", u"person.crop.circle", Reach::account},
    {u"Sicherheit", u"lock.shield", Reach::account},
    {u"Benachrichtigungen", u"bell.badge", Reach::account},
    {u"Team", u"person.3", Reach::managers},
    {u"Pipeline", u"rectangle.3.group", Reach::managers},
    {u"Kategorien", u"tag", Reach::managers},
    {u"Eigene Felder", u"list.bullet.rectangle", Reach::studio},
    {u"Leistungen", u"shippingbox", Reach::studio},
    {u"Zahlungspläne", u"calendar.badge.clock", Reach::managers},
    {u"E-Mail", u"envelope", Reach::studio},
    {u"Kalender", u"calendar", Reach::studio},
    {u"Buchung", u"clock", Reach::studio},
    {u"WhatsApp", u"message", Reach::managers},
    {u"Branding", u"paintpalette", Reach::managers},
    {u"Eigene Domain", u"globe", Reach::managers},
    {u"Integrationen", u"puzzlepiece.extension", Reach::managers},
    {u"DATEV", u"books.vertical", Reach::managers},
    {u"Import & Export", u"arrow.up.arrow.down.square", Reach::managers},
};

const PaneLook &look(SettingsPane pane)
{
    return looks[std::size_t(pane)];
}

} // namespace

QString title(SettingsPane pane)
{
    return QString::fromUtf16(look(pane).title);
}

QString placeInSettings(SettingsPane pane)
{
    return QStringLiteral("Einstellungen → ") + title(pane);
}

QString symbol(SettingsPane pane)
{
    return QString::fromUtf16(look(pane).symbol);
}

bool isReservedToManagers(SettingsPane pane)
{
    return look(pane).reach == Reach::managers;
}

bool isAccountsOwn(SettingsPane pane)
{
    return look(pane).reach == Reach::account;
}

const QList<PaneGroup> &paneGroups()
{
    using enum SettingsPane;
    static const QList<PaneGroup> groups{
        {QStringLiteral("Konto"), {account, notifications, security}},
        {QStringLiteral("Workspace"),
         {branding, domain, email, calendar, pipeline, booking, services, paymentPlans, fields, categories,
          integrations, whatsapp, datev, importExport}},
        {QStringLiteral("Team"), {team}},
    };
    return groups;
}

bool isListed(SettingsPane pane, SettingsRights rights)
{
    switch (look(pane).reach) {
    case Reach::account: return true;
    case Reach::studio: return rights.readsStudio;
    case Reach::managers: return rights.readsStudio && rights.managesStudio;
    }
    return false;
}

QList<PaneGroup> visibleGroups(SettingsRights rights)
{
    QList<PaneGroup> visible;
    for (const PaneGroup &group : paneGroups()) {
        PaneGroup shown{group.title, {}};
        for (const SettingsPane pane : group.panes) {
            if (isListed(pane, rights))
                shown.panes.append(pane);
        }
        if (!shown.panes.isEmpty())
            visible.append(shown);
    }
    return visible;
}

SettingsPane paneToOpen(std::optional<SettingsPane> chosen, SettingsRights rights)
{
    return chosen && isListed(*chosen, rights) ? *chosen : visibleGroups(rights).constFirst().panes.constFirst();
}

} // namespace Keldora
