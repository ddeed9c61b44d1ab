#pragma once

#include "Sheets/SheetForm.h"

#include <QPointer>

class Client;

namespace Keldora {

class ContactSearchField;

namespace UI {
class ScreenContext;
}

// Links a contact to a project as a participant.
QCoro::Task<> addParticipant(Client &api, qint64 projectId, qint64 contactId);

// "Person hinzufügen": one more existing contact, found by searching, takes part in a project.
class AddParticipantSheet : public SheetForm {
    Q_OBJECT

public:
    AddParticipantSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent = nullptr);

    qint64 projectId() const { return m_projectId; }
    ContactSearchField *contactField() const { return m_contact; }

private:
    QPointer<UI::ScreenContext> m_context;
    qint64 m_projectId;
    ContactSearchField *m_contact;
};

QDialog *openAddParticipantSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent);

} // namespace Keldora
