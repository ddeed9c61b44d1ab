/*
 * Builds the addresses of pages on the help site by appending fixed paths to one base address. For
 * context help, an open record is first mapped to its section and the section to an article; the
 * other links need no context.
 */
#include "HelpLinks.h"

namespace Keldora::HelpLinks {

namespace {

// The build names the help site (KELDORA_HELP_SITE); the configure step checks that it is a
// scheme and a host without a path.
const QString &base()
{
    static const QString site = QStringLiteral(KELDORA_HELP_SITE);
    return site;
}

QUrl onSite(QStringView path)
{
    // Plain joining works because the base carries no path and each path passed here starts with a
    // slash.
    return QUrl(base() + path.toString());
}

QStringView articlePath(SidebarItem section)
{
    switch (section) {
    case SidebarItem::dashboard: return u"/p/dashboard-startseite-lT6OHU";
    case SidebarItem::projects: return u"/p/projekte-pipeline-kanban-slcIMW";
    case SidebarItem::inbox: return u"/p/e-mail-postfach-verbinden-smtp-imap-UOfpn8";
    case SidebarItem::contacts: return u"/p/kontakte-Y8jIV7";
    case SidebarItem::invoices: return u"/p/angebote-rechnungen-erstellen-Bq21bG";
    case SidebarItem::calendar: return u"/p/kalender-verbinden-synchronisieren-google-microsoft-icloud-c-t4PFIi";
    case SidebarItem::tasks: return u"/p/aufgaben-nOWlI7";
    case SidebarItem::automations: return u"/p/automatisierungen-workflows-awLZhW";
    case SidebarItem::forms: return u"/p/formulare-fragebogen-6n1W0Q";
    case SidebarItem::templates: return u"/p/vorlagen-e-mail-dokumente-CNh4wT";
    case SidebarItem::admin: return u"/t/wissensdatenbank";
    }
    // Reached only for a value outside the enumerators; it leads to the same page as the admin
    // section.
    return u"/t/wissensdatenbank";
}

SidebarItem sectionOf(Route::Kind kind)
{
    switch (kind) {
    case Route::Kind::project: return SidebarItem::projects;
    case Route::Kind::contact: return SidebarItem::contacts;
    case Route::Kind::invoice: return SidebarItem::invoices;
    }
    return SidebarItem::dashboard;
}

} // namespace

QUrl docs(std::optional<SidebarItem> section, std::optional<Route> route)
{
    // The route outranks the section: with the inbox selected and a contact route given, the
    // contacts article opens. With neither, the dashboard article does.
    const SidebarItem decisive = route ? sectionOf(route->kind) : section.value_or(SidebarItem::dashboard);
    return onSite(articlePath(decisive));
}

QUrl roadmap()
{
    // The roadmap is the site's root, so no path is added. The URL is built on the first call and
    // copied out afterwards.
    static const QUrl address(base());
    return address;
}

QUrl news()
{
    static const QUrl address = onSite(u"/t/neuigkeiten");
    return address;
}

QUrl download()
{
    static const QUrl address = onSite(u"/download");
    return address;
}

} // namespace Keldora::HelpLinks
