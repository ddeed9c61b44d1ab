#pragma once

#include "Sheets/EditSheets/ContactDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;

namespace Keldora {

class NavigationContext;

// Creates a contact ("Neuer Kontakt") or changes one's master data ("Kontakt bearbeiten"). A new
// contact opens in the contacts section once created.
class ContactFormSheet : public SheetForm {
    Q_OBJECT

public:
    ContactFormSheet(NavigationContext &model, ContactDraft draft, QWidget *parent = nullptr);

    const ContactDraft &draft() const { return m_draft; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *tagsField() const { return m_tags; }
    QPlainTextEdit *addressField() const { return m_address; }

private:
    void readFields();

    QPointer<NavigationContext> m_model;
    ContactDraft m_draft;
    QLineEdit *m_name;
    QLineEdit *m_partner;
    QLineEdit *m_email;
    QLineEdit *m_phone;
    QPlainTextEdit *m_address;
    QLineEdit *m_source;
    QLineEdit *m_tags;
};

// The contact sheet, opened over `parent`.
QDialog *openContactSheet(NavigationContext &model, ContactDraft draft, QWidget *parent);

} // namespace Keldora
