#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace Keldora::UI {
struct InvoiceLine;
}

namespace Keldora {

class NavigationContext;
struct ContactPage;
struct ContactPageState;

// What the controls of a contact's page ask the page to open.
enum class ContactSheet { mail, edit, newProject, receipt, note, customFields, summary };
using SheetRequest = std::function<void(ContactSheet sheet)>;

// The content of the tab `key` ("kommunikation", "termine", "zahlungen", "projekte", "notizen",
// "bearbeiten"; any other key shows the activity history). A tab that is a ValueView<ContactPage>
// takes newer pages in place; the others are built anew for each.
QWidget *contactTab(const QString &key, NavigationContext &model, const ContactPage &page, ContactPageState &state,
                    const SheetRequest &sheet, QWidget *parent);

// The contact's offers and invoices as lines, in the server's order.
QList<UI::InvoiceLine> invoiceLines(const ContactPage &page);

} // namespace Keldora
