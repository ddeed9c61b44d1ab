/*
 * Maps each settings pane to the widget that shows it. This is the one place here that knows all
 * the concrete pane classes, so callers need only the enum and a QWidget. Nothing is cached:
 * asking twice for the same pane gives two independent widgets.
 */
#include "PaneViews.h"

#include "Settings/AccountPane.h"
#include "Settings/BookingPane.h"
#include "Settings/Branding/BrandingPane.h"
#include "Settings/CalendarPane.h"
#include "Settings/CategoriesPane.h"
#include "Settings/DatevPane.h"
#include "Settings/DomainPane.h"
#include "Settings/EmailPane.h"
#include "Settings/FieldsPane.h"
#include "Settings/ImportExportPane.h"
#include "Settings/IntegrationsPane.h"
#include "Settings/NotificationsPane.h"
#include "Settings/PaymentPlansPane.h"
#include "Settings/PipelinePane.h"
#include "Settings/SecurityPane.h"
#include "Settings/ServicesPane.h"
#include "ApplicationModel/SettingsPanes.h"
#include "Settings/TeamPane.h"
#include "Settings/WhatsAppPane.h"

namespace Keldora {

// The new widget belongs to its parent; with a null parent the caller has to delete it.
QWidget *paneView(SettingsPane pane, SessionContext &model, QWidget *parent)
{
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // pane that has no view yet.
    switch (pane) {
    case SettingsPane::account: return new AccountPane(model, parent);
    case SettingsPane::security: return new SecurityPane(model, parent);
    case SettingsPane::notifications: return new NotificationsPane(model, parent);
    case SettingsPane::team: return new TeamPane(model, parent);
    case SettingsPane::pipeline: return new PipelinePane(model, parent);
    case SettingsPane::categories: return new CategoriesPane(model, parent);
    case SettingsPane::fields: return new FieldsPane(model, parent);
    case SettingsPane::services: return new ServicesPane(model, parent);
    case SettingsPane::paymentPlans: return new PaymentPlansPane(model, parent);
    case SettingsPane::branding: return new BrandingPane(model, parent);
    case SettingsPane::domain: return new DomainPane(model, parent);
    case SettingsPane::integrations: return new IntegrationsPane(model, parent);
    case SettingsPane::datev: return new DatevPane(model, parent);
    case SettingsPane::importExport: return new ImportExportPane(model, parent);
    case SettingsPane::email: return new EmailPane(model, parent);
    case SettingsPane::calendar: return new CalendarPane(model, parent);
    case SettingsPane::booking: return new BookingPane(model, parent);
    case SettingsPane::whatsapp: return new WhatsAppPane(model, parent);
    }
    // Reached only for a value that none of the cases names; a caller that may pass one has to
    // expect null.
    return nullptr;
}

} // namespace Keldora
