#include "Navigation.h"

namespace Keldora {

QString title(SidebarItem item)
{
    switch (item) {
    case SidebarItem::dashboard: return QStringLiteral("Dashboard");
    case SidebarItem::projects: return QStringLiteral("Projekte");
    case SidebarItem::inbox: return QStringLiteral("Postfach");
    case SidebarItem::contacts: return QStringLiteral("Kontakte");
    case SidebarItem::invoices: return QStringLiteral("Rechnungen");
    case SidebarItem::calendar: return QStringLiteral("Kalender");
    case SidebarItem::tasks: return QStringLiteral("Aufgaben");
    case SidebarItem::automations: return QStringLiteral("Automatisierungen");
    case SidebarItem::forms: return QStringLiteral("Formulare");
    case SidebarItem::templates: return QStringLiteral("Vorlagen");
    case SidebarItem::admin: return QStringLiteral("Plattform");
    }
    return {};
}

std::optional<QChar> shortcut(SidebarItem item)
{
    const int index = int(item);
    return index < 9 ? std::optional(QChar(u'1' + index)) : std::nullopt;
}

} // namespace Keldora
