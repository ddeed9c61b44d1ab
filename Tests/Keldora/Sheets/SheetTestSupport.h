#pragma once

// What the sheet tests against the stand-in server share: confirmations answered and recorded, a save
// pressed and waited for, and a contact of their own with projects to work on.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"

#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace KeldoraTest {

// Answers every destructive confirmation with `answer` and keeps the questions asked.
class ConfirmRecorder {
public:
    explicit ConfirmRecorder(bool answer)
    {
        Keldora::UI::Alerts::installConfirm([this, answer](const QString &question, const QString &, const QString &) {
            asked.append(question);
            return answer;
        });
    }
    ~ConfirmRecorder() { Keldora::UI::Alerts::installConfirm({}); }
    ConfirmRecorder(const ConfirmRecorder &) = delete;
    ConfirmRecorder &operator=(const ConfirmRecorder &) = delete;

    QStringList asked;
};

// Presses save and waits until the sheet has closed or an alert was shown; true when it closed. A sheet
// that closes may be deleted meanwhile as well.
inline bool closes(Keldora::SheetForm &sheet, const AlertRecorder &alerts)
{
    const QPointer<Keldora::SheetForm> open(&sheet);
    sheet.saveButton()->click();
    const auto closed = [&] { return !open || !open->isVisible(); };
    return QTest::qWaitFor([&] { return closed() || !alerts.shown.isEmpty(); }, 10'000) && closed();
}

// A signed-in model with a contact of its own, whose projects the tests create.
struct SheetFixture {
    SignedInModel model;
    qint64 contactId = 0;

    // Creates the contact the projects below belong to, at an address an invoice can name.
    void createContact(const QString &name, std::optional<QString> email = std::nullopt)
    {
        auto creating = model->api().contactsCreate(Operations::ContactsCreate::Input::Body{
            {.name = name, .email = std::move(email), .address = QStringLiteral("Hauptstraße 5\n04109 Leipzig")}});
        contactId = await(std::move(creating)).ok().body.json().result.id;
    }
    // A project of that contact on the evening of 12 June 2027 (UTC).
    qint64 project(const QString &title)
    {
        auto creating = model->api().projectsCreate(Operations::ProjectsCreate::Input::Body{
            {.contactId = contactId, .title = title, .eventDate = QStringLiteral("2027-06-12T22:30:00Z")}});
        return await(std::move(creating)).ok().body.json().result.id;
    }
    // The project's page as the server has it now.
    auto read(qint64 id)
    {
        auto reading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = id}});
        return await(std::move(reading)).ok().body.json().result;
    }
};

} // namespace KeldoraTest
