#include "Destinations.h"

#include "ApplicationModel/AppModel.h"
#include "Screens/Admin/AdminView.h"
#include "Screens/Assistant/KeldoAIView.h"
#include "Screens/Calendar/AppointmentEditor.h"
#include "Screens/Calendar/CalendarView.h"
#include "Screens/Contacts/ContactDetailView.h"
#include "Screens/Contacts/ContactsView.h"
#include "Screens/Dashboard/DashboardView.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Invoices/InvoiceDetailView.h"
#include "Screens/Invoices/InvoicesView.h"
#include "Screens/ProjectPage/ProjectDetailView.h"
#include "Screens/Projects/ProjectsView.h"
#include "Screens/Tasks/TasksView.h"
#include "Screens/WorkspaceViews/AutomationsView.h"
#include "Screens/WorkspaceViews/FormsView.h"
#include "Screens/WorkspaceViews/TemplatesView.h"
#include "Settings/SettingsWindows.h"
#include "Sheets/EditSheets/ContactFormSheet.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "UI/Alerts.h"

#include "KeldoraKit/LateLibrary.h"

#include <QDateTime>

namespace Keldora {

QWidget *sectionScreen(SidebarItem item, AppModel &model, QWidget *parent)
{
    switch (item) {
    case SidebarItem::dashboard: return new DashboardView(model, parent);
    case SidebarItem::inbox: return new InboxView(model, parent);
    case SidebarItem::projects: return new ProjectsView(model, parent);
    case SidebarItem::contacts: return new ContactsView(model, parent);
    case SidebarItem::invoices: return new InvoicesView(model, parent);
    case SidebarItem::calendar: return new CalendarView(model, parent);
    case SidebarItem::tasks: return new TasksView(model, parent);
    case SidebarItem::automations: return new AutomationsView(model, parent);
    case SidebarItem::forms: return new FormsView(model, parent);
    case SidebarItem::templates: return new TemplatesView(model, parent);
    case SidebarItem::admin:
        // The platform's console is the super admin's alone; no one else is ever shown it.
        if (model.isSuperAdmin())
            return new AdminView(model, parent);
        return sectionScreen(SidebarItem::dashboard, model, parent);
    }
    return nullptr;
}

QWidget *detailScreen(Route route, AppModel &model, QWidget *parent)
{
    switch (route.kind) {
    case Route::Kind::project: return new ProjectDetailView(model, route.id, parent);
    case Route::Kind::contact: return new ContactDetailView(model, route.id, parent);
    case Route::Kind::invoice: return new InvoiceDetailView(model, route.id, parent);
    }
    return nullptr;
}

QDialog *createSheet(NewItem item, AppModel &model, QWidget *parent)
{
    switch (item) {
    case NewItem::project: return new ProjectFormSheet(model, ProjectDraft{}, parent);
    case NewItem::contact: return new ContactFormSheet(model, ContactDraft{}, parent);
    case NewItem::invoice:
        return new InvoiceEditorSheet(model, InvoiceEditorRequest::newDocument(QStringLiteral("angebot")), parent);
    case NewItem::appointment:
        return new AppointmentEditor(model, AppointmentDraft::onDay(QDateTime::currentDateTime(), std::nullopt),
                                     parent);
    case NewItem::dataImport: return new ImportWizardSheet(model, QStringLiteral("contact"), parent);
    }
    return nullptr;
}

QDialog *assistantSheet(AppModel &model, QWidget *parent)
{
    return new KeldoAIView(model, parent);
}

QWidget *settingsWindow(SettingsWindows::Factory *windows, AppModel &model, QWidget *parent)
{
    if (!windows) {
        UI::Alerts::refuse(
            KeldoraKit::LateLibrary::missingReason(QStringLiteral("Die Einstellungen können nicht geöffnet werden")));
        return nullptr;
    }
    return windows->window(model, parent);
}

} // namespace Keldora
