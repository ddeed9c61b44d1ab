// The sheets a project's page opens, against the stand-in server: merging two projects after the
// confirmation (declining sends nothing), applying a checklist, countersigning a document, logging a
// reply and adding a participant.
#include "SheetTestSupport.h"
#include "Support/TimeZoneScope.h"

#include "Sheets/EditSheets/AddParticipantSheet.h"
#include "Sheets/EditSheets/ChecklistApplySheet.h"
#include "Sheets/EditSheets/ContactSearchField.h"
#include "Sheets/EditSheets/LogInboundSheet.h"
#include "Sheets/EditSheets/MergeSheet.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "Sheets/SignAndDraftSheets/ProviderSignSheet.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsCreate.h"
#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"
#include "KeldoraAPI/Operations/Drafts/DraftsUpdate.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraKit/Mail/MailHTML.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Operations;

namespace {

using KeldoraTest::closes;
using KeldoraTest::ConfirmRecorder;

TEST(ProjectSheetSaves, MergeChecklistSignatureReplyAndParticipant)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    f.createContact(QStringLiteral("Ida Winter"));
    const qint64 source = f.project(QStringLiteral("Anfrage Winter"));
    const qint64 target = f.project(QStringLiteral("Hochzeit Winter"));
    const KeldoraTest::AlertRecorder alerts;

    QList<MergeCandidate> candidates;
    for (const auto &candidate : f.read(source).options.mergeCandidates)
        candidates.append({candidate.id, candidate.title, candidate.contactName});
    {
        // The picker says what it chooses, also beside a candidate with a title longer than the sheet.
        QList<MergeCandidate> long_ = candidates;
        long_.append({987654,
                      QStringLiteral("Hochzeit im Schlosspark mit Empfang, Feier und Brunch am Tag danach "
                                     "für die ganze Familie und alle Freunde aus nah und fern"),
                      QStringLiteral("Familie Sommer-Winterfeld")});
        MergeSheet sheet(*f.model, source, QStringLiteral("Anfrage Winter"), long_);
        sheet.show();
        (void)KeldoraTest::layoutsHoldStill(sheet);
        const QLabel *label = nullptr;
        for (const QLabel *each : sheet.findChildren<QLabel *>()) {
            if (each->text() == u"Zielprojekt")
                label = each;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the label is cut";
        EXPECT_LE(sheet.targetPicker()->geometry().right(), sheet.width()) << "the picker leaves the sheet";
        EXPECT_EQ(sheet.width(), 480);
    }
    {
        // Declined: nothing is sent and the sheet closes.
        const ConfirmRecorder declining(false);
        MergeSheet sheet(*f.model, source, QStringLiteral("Anfrage Winter"), candidates);
        sheet.show();
        EXPECT_FALSE(sheet.saveButton()->isEnabled());
        sheet.targetPicker()->setCurrentIndex(sheet.targetPicker()->findData(target));
        ASSERT_TRUE(closes(sheet, alerts));
        EXPECT_EQ(declining.asked, QStringList{QStringLiteral("„Anfrage Winter“ zusammenführen?")});
        EXPECT_EQ(f.read(source).project.id, source);
    }
    {
        const ConfirmRecorder confirming(true);
        MergeSheet sheet(*f.model, source, QStringLiteral("Anfrage Winter"), candidates);
        sheet.show();
        EXPECT_LT(sheet.targetPicker()->findData(source), 0);
        sheet.targetPicker()->setCurrentIndex(sheet.targetPicker()->findData(target));
        const qint64 token = f.model->changeCount();
        ASSERT_TRUE(closes(sheet, alerts)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f.model->changeCount(), token + 1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return f.model->section() == SidebarItem::projects
                    && f.model->path() == QList<Route>{Route::project(target)};
            },
            10'000));
        auto reading = f.model->api().projectsGet(ProjectsGet::Input::Body{{.id = source}});
        EXPECT_ANY_THROW(KeldoraTest::await(std::move(reading)).ok());
    }

    // A checklist applied from the project's event date, whose day is the studio's in every zone: 22:30
    // UTC is 00:30 of the next day in Berlin.
    const QDateTime event(QDate(2027, 6, 12), QTime(22, 30), Qt::UTC);
    for (const auto &[zone, day] :
         {std::pair{"Europe/Berlin", QDate(2027, 6, 13)}, std::pair{"America/New_York", QDate(2027, 6, 13)}}) {
        const KeldoraTest::TimeZoneScope local(zone);
        const ChecklistApplySheet sheet(*f.model, target, event);
        EXPECT_EQ(sheet.dateField()->date(), day) << zone;
    }
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    ChecklistApplySheet apply(*f.model, target, event);
    EXPECT_EQ(apply.dateField()->date(), QDate(2027, 6, 13));
    apply.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return apply.loaded(); }, 10'000));
    ASSERT_GT(apply.checklistPicker()->count(), 1);
    EXPECT_FALSE(apply.saveButton()->isEnabled());
    apply.checklistPicker()->setCurrentIndex(1);
    const qsizetype tasksBefore = f.read(target).project.tasks.size();
    ASSERT_TRUE(closes(apply, alerts)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(f.read(target).project.tasks.size(), tasksBefore);

    // A contract countersigned by the studio.
    auto drafting = f.model->api().documentsCreate(DocumentsCreate::Input::Body{{.projectId = target}});
    KeldoraTest::await(std::move(drafting)).ok();
    const qint64 documentId = f.read(target).project.documents.last().id;
    ProviderSignSheet sign(*f.model, documentId);
    sign.show();
    sign.nameField()->setText(QStringLiteral("Jonas Licht"));
    EXPECT_FALSE(sign.saveButton()->isEnabled());
    EXPECT_FALSE(sign.clearButton()->isEnabled());
    QTest::mousePress(sign.pad(), Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseMove(sign.pad(), QPoint(120, 90));
    QTest::mouseRelease(sign.pad(), Qt::LeftButton, {}, QPoint(160, 60));
    ASSERT_EQ(sign.pad()->strokes().size(), 1);
    EXPECT_TRUE(sign.clearButton()->isEnabled());
    ASSERT_TRUE(closes(sign, alerts)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    const auto signedDocument = f.read(target).project.documents.last();
    EXPECT_EQ(signedDocument.providerSignerName, QStringLiteral("Jonas Licht"));
    ASSERT_TRUE(signedDocument.providerSignatureDataUrl);
    EXPECT_TRUE(signedDocument.providerSignatureDataUrl->startsWith(QStringLiteral("data:image/png;base64,")));

    // A customer's reply logged by hand.
    LogInboundSheet reply(*f.model, target);
    reply.show();
    reply.textField()->setPlainText(QStringLiteral("Wir freuen uns!"));
    ASSERT_TRUE(closes(reply, alerts)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    const auto history = f.read(target).messages.history;
    const bool logged = std::any_of(history.cbegin(), history.cend(), [](const auto &message) {
        return message.body.contains(u"Wir freuen uns!")
            && message.direction == std::decay_t<decltype(message)>::DirectionPayload::eingehend;
    });
    EXPECT_TRUE(logged) << "the reply is in the project's history as an incoming message";

    // A participant found by the search.
    auto other =
        f.model->api().contactsCreate(ContactsCreate::Input::Body{{.name = QStringLiteral("Trauzeugin Zora")}});
    const qint64 witness = KeldoraTest::await(std::move(other)).ok().body.json().result.id;
    AddParticipantSheet participant(*f.model, target);
    participant.show();
    EXPECT_FALSE(participant.saveButton()->isEnabled());
    participant.contactField()->setSelection(ContactChoice{witness, QStringLiteral("Trauzeugin Zora")});
    ASSERT_TRUE(closes(participant, alerts)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    bool listed = false;
    for (const auto &person : f.read(target).project.projectContacts)
        listed = listed || person.contact.id == witness;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(alerts.shown.isEmpty());
}

TEST(ProjectSheetSaves, ADraftIsSavedOrDiscarded)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::AlertRecorder alerts;
    using Box = MessagesList::Input::Body::JsonPayload::BoxPayload;
    auto listing = model->api().messagesList(MessagesList::Input::Body{{.box = Box::drafts, .limit = 2}});
    const auto drafts = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
    ASSERT_EQ(drafts.size(), 2);
    const auto read = [&](qint64 id) {
        auto reading = model->api().messagesGet(MessagesGet::Input::Body{{.id = id}});
        return KeldoraTest::await(std::move(reading)).ok().body.json().result;
    };

    {
        // Nothing to save or send before the draft has loaded; a subject alone keeps the stored HTML, and
        // a second press while the save runs does nothing.
        const QString html = QStringLiteral("<p>Hallo <b>Anna</b></p>");
        auto formatting = model->api().draftsUpdate(
            DraftsUpdate::Input::Body{{.id = drafts[0].id, .subject = drafts[0].subject, .html = html}});
        KeldoraTest::await(std::move(formatting)).ok();
        DraftSheet subjectOnly(*model, drafts[0].id);
        subjectOnly.show();
        EXPECT_FALSE(subjectOnly.saveButton()->isEnabled());
        EXPECT_FALSE(subjectOnly.sendButton()->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return subjectOnly.loaded(); }, 10'000));
        EXPECT_TRUE(subjectOnly.sendButton()->isEnabled());
        subjectOnly.subjectField()->setText(QStringLiteral("Nur der Betreff"));
        subjectOnly.saveButton()->click();
        EXPECT_FALSE(subjectOnly.saveButton()->isEnabled());
        EXPECT_FALSE(subjectOnly.sendButton()->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !subjectOnly.isVisible() || !alerts.shown.isEmpty(); }, 10'000));
        const auto saved = read(drafts[0].id);
        EXPECT_EQ(saved.subject, QStringLiteral("Nur der Betreff"));
        EXPECT_EQ(saved.bodyHtml.value_or(QString()), html);
    }
    {
        // A draft that cannot be read says so and can be neither saved nor sent.
        DraftSheet missing(*model, 987654);
        missing.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return missing.failureLabel()->isVisible(); }, 10'000));
        EXPECT_TRUE(
            missing.failureLabel()->text().startsWith(QStringLiteral("Der Entwurf konnte nicht geladen werden.")));
        EXPECT_FALSE(missing.saveButton()->isEnabled());
        EXPECT_FALSE(missing.sendButton()->isEnabled());
    }

    DraftSheet edited(*model, drafts[0].id);
    edited.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited.loaded(); }, 10'000));
    EXPECT_EQ(edited.subjectField()->text(), read(drafts[0].id).subject);
    edited.subjectField()->setText(QStringLiteral("Neuer Betreff"));
    edited.textField()->setPlainText(QStringLiteral("Hallo <Anna> & Team"));
    edited.saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edited.isVisible() || !alerts.shown.isEmpty(); }, 10'000));
    ASSERT_FALSE(edited.isVisible()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    const auto saved = read(drafts[0].id);
    EXPECT_EQ(saved.subject, QStringLiteral("Neuer Betreff"));
    EXPECT_EQ(saved.bodyHtml, KeldoraKit::MailHTML::fromText(QStringLiteral("Hallo <Anna> & Team")));

    DraftSheet discarded(*model, drafts[1].id);
    discarded.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return discarded.loaded(); }, 10'000));
    {
        const ConfirmRecorder declining(false);
        discarded.discardButton()->click();
        EXPECT_EQ(declining.asked, QStringList{QStringLiteral("Entwurf verwerfen?")});
        EXPECT_TRUE(discarded.isVisible());
    }
    const ConfirmRecorder confirming(true);
    discarded.discardButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !discarded.isVisible() || !alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    auto gone = model->api().messagesGet(MessagesGet::Input::Body{{.id = drafts[1].id}});
    EXPECT_ANY_THROW(KeldoraTest::await(std::move(gone)).ok());
}

} // namespace
