#pragma once

#include <QString>

#include <array>
#include <optional>

namespace Keldora {

// The sections of the sidebar, in their order.
enum class SidebarItem { dashboard, projects, inbox, contacts, invoices, calendar, tasks, automations, forms, templates, admin };

inline constexpr std::array allSidebarItems{SidebarItem::dashboard, SidebarItem::projects,    SidebarItem::inbox,
                                            SidebarItem::contacts,  SidebarItem::invoices,    SidebarItem::calendar,
                                            SidebarItem::tasks,     SidebarItem::automations, SidebarItem::forms,
                                            SidebarItem::templates, SidebarItem::admin};

QString title(SidebarItem item);
// "1" to "9" for the first nine sections, none for the others.
std::optional<QChar> shortcut(SidebarItem item);

// One detail screen: a project, a contact or an invoice, by id.
struct Route {
    enum class Kind { project, contact, invoice };
    Kind kind;
    qint64 id;

    static Route project(qint64 id) { return {Kind::project, id}; }
    static Route contact(qint64 id) { return {Kind::contact, id}; }
    static Route invoice(qint64 id) { return {Kind::invoice, id}; }
    friend bool operator==(const Route &, const Route &) = default;
};

// The create sheets the main window can be asked to open.
enum class NewItem { project, contact, invoice, appointment };

// The panes of the settings window; the window starts on the account pane.
enum class SettingsPane { account };

} // namespace Keldora
