/*
 * Builds the form for a new or an existing contact and keeps a draft in step with its fields. A
 * change in a field runs readFields(), which copies all the fields into the draft and allows
 * saving only while the trimmed name is not empty. Saving hands a copy of the draft to
 * saveContact() by way of saveThenOpen(), together with the contacts section and the contact
 * route.
 */
#include "ContactFormSheet.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/SaveThenOpen.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Keldora {

// The base class reads draft.contactId for the title before the draft is moved into m_draft. The
// fields then take their texts from m_draft, so it must stay declared ahead of them in the class.
ContactFormSheet::ContactFormSheet(NavigationContext &model, ContactDraft draft, QWidget *parent)
    : SheetForm(draft.contactId ? QStringLiteral("Kontakt bearbeiten") : QStringLiteral("Neuer Kontakt"),
                QStringLiteral("Sichern"), 480, parent)
    , m_model(&model)
    , m_draft(std::move(draft))
    , m_name(new QLineEdit(m_draft.name, this))
    , m_partner(new QLineEdit(m_draft.partnerName, this))
    , m_email(new QLineEdit(m_draft.email, this))
    , m_phone(new QLineEdit(m_draft.phone, this))
    , m_address(multiLineField(2, 4, this))
    , m_source(new QLineEdit(m_draft.source, this))
    , m_tags(new QLineEdit(m_draft.tags, this))
{
    m_address->setPlainText(m_draft.address);
    form()->addRow(QStringLiteral("Name"), m_name);
    form()->addRow(QStringLiteral("Partner:in"), m_partner);
    form()->addRow(QStringLiteral("E-Mail"), m_email);
    form()->addRow(QStringLiteral("Telefon"), m_phone);
    form()->addRow(QStringLiteral("Adresse"), m_address);
    form()->addRow(QStringLiteral("Quelle"), m_source);
    form()->addRow(QStringLiteral("Tags (mit Komma)"), m_tags);
    // Connected after the fields have been filled, so readFields() does not run while the form is
    // only half built.
    for (QLineEdit *field : {m_name, m_partner, m_email, m_phone, m_source, m_tags})
        connect(field, &QLineEdit::textChanged, this, &ContactFormSheet::readFields);
    connect(m_address, &QPlainTextEdit::textChanged, this, &ContactFormSheet::readFields);
    // The inner lambda copies the draft at the moment of saving, so typing while the request runs
    // does not change what is sent.
    setSaveAction([this] {
        return saveThenOpen(
            m_model, [draft = m_draft](Client &api) { return saveContact(api, draft); }, SidebarItem::contacts,
            &Route::contact);
    });
    // Sets the first save state, as no change signal has come yet: a draft without a name starts
    // with saving disabled.
    readFields();
}

void ContactFormSheet::readFields()
{
    m_draft.name = m_name->text();
    m_draft.partnerName = m_partner->text();
    m_draft.email = m_email->text();
    m_draft.phone = m_phone->text();
    m_draft.address = m_address->toPlainText();
    m_draft.source = m_source->text();
    m_draft.tags = m_tags->text();
    setCanSave(m_draft.canSave());
}

QDialog *openContactSheet(NavigationContext &model, ContactDraft draft, QWidget *parent)
{
    return presentSheet(new ContactFormSheet(model, std::move(draft), parent));
}

} // namespace Keldora
