/*
 * Lets the user search for a contact and links it to a project. The field's selection enables the
 * save button, and saving runs addAndReload(), which wraps addParticipant() in a change hold on
 * the screen's context.
 */
#include "AddParticipantSheet.h"

#include "Sheets/EditSheets/ContactSearchField.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsAddContact.h"

#include <QFormLayout>

namespace Keldora {

namespace {

QCoro::Task<> addAndReload(QPointer<UI::ScreenContext> context, qint64 projectId, std::optional<qint64> contactId)
{
    if (!context || !contactId)
        co_return;
    // Lives in the coroutine's frame, so it spans the request and ends after success or an
    // exception alike.
    const UI::ScreenContext::ChangeHold hold(context);
    auto adding = addParticipant(context->api(), projectId, *contactId);
    co_await std::move(adding);
}

} // namespace

QCoro::Task<> addParticipant(Client &api, qint64 projectId, qint64 contactId)
{
    Operations::ProjectsAddContact::Input input;
    input.body.payload = {.id = projectId, .contactId = contactId};
    auto adding = api.projectsAddContact(std::move(input));
    const auto output = co_await std::move(adding);
    // The value is dropped; the call is there so that an unsuccessful answer throws and reaches
    // the caller.
    output.ok();
}

AddParticipantSheet::AddParticipantSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent)
    : SheetForm(QStringLiteral("Person hinzufügen"), QStringLiteral("Hinzufügen"), 480, parent)
    , m_context(&context)
    , m_projectId(projectId)
    , m_contact(new ContactSearchField(context, this))
{
    form()->addRow(QStringLiteral("Kontakt"), m_contact);
    connect(m_contact, &ContactSearchField::selectionChanged, this,
            [this] { setCanSave(m_contact->selection().has_value()); });
    setSaveAction([this] {
        // Read at the moment of saving; with no contact chosen, addAndReload() ends without
        // sending anything.
        const auto &chosen = m_contact->selection();
        return addAndReload(m_context, m_projectId, chosen ? std::optional(chosen->id) : std::nullopt);
    });
}

QDialog *openAddParticipantSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent)
{
    return presentSheet(new AddParticipantSheet(context, projectId, parent));
}

} // namespace Keldora
