// Every projects operation once, as its caller in the program sends it.
#include "ProjectsContract.h"


#include <functional>

namespace KeldoraTest::ProjectsContractTests {
namespace {

// What the steps of one project's life share.
struct Scratch {
    qint64 project = 0;
    qint64 merged = 0; // a second project, merged into the first
    qint64 packageRow = 0;
    qint64 personRow = 0;
    qint64 file = 0;
};

TEST_F(ProjectsContract, EveryOperationAnswersThroughTheGeneratedClient)
{
    Client client = clientFor(studioAdmin);
    Scratch scratch;
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"projects.create",
         [&] {
             scratch.project = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                       {.contactId = annasContact,
                                        .title = QStringLiteral("  After-Wedding-Shooting Anna & Tobias "),
                                        .category = QStringLiteral("hochzeit"),
                                        .eventDate = QStringLiteral("2027-05-08T16:30:00Z"),
                                        .location = QStringLiteral("Auwald"),
                                        .packageId = 11,
                                        .inquiryText = QStringLiteral("Wir hätten gern noch Bilder im Brautkleid am See.")}}))
                                   .ok().body.json().result.id;
             scratch.merged = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                      {.contactId = sophiesContact, .title = QStringLiteral("Doppelte Anfrage Auwald")}}))
                                  .ok().body.json().result.id;
         }},
        {"projects.list",
         [&] {
             const auto found = run(client.projectsList(ProjectsList::Input::Body{{.q = QStringLiteral("after-wedding")}}));
             ASSERT_EQ(found.ok().body.json().result.items.size(), 1);
             EXPECT_EQ(found.ok().body.json().result.items.first().id, scratch.project);
         }},
        {"projects.update",
         [&] {
             run(client.projectsUpdate(ProjectsUpdate::Input::Body{{.id = scratch.project,
                                                                    .title = QStringLiteral("After-Wedding am Cospudener See"),
                                                                    .category = QStringLiteral("portrait"),
                                                                    .eventDate = QStringLiteral("2027-05-09T17:00:00Z"),
                                                                    .location = QStringLiteral("Cospudener See"),
                                                                    .contactId = annasContact}}))
                 .ok();
         }},
        {"projects.setStatus",
         [&] {
             run(client.projectsSetStatus(
                     ProjectsSetStatus::Input::Body{{.id = scratch.project, .status = QStringLiteral("angebot")}}))
                 .ok();
         }},
        {"projects.saveCustomFields",
         [&] {
             run(client.projectsSaveCustomFields(ProjectsSaveCustomFields::Input::Body{
                     {.id = scratch.project,
                      .values = {.additionalProperties = {{QStringLiteral("location_notiz"),
                                                           JSONValue::string(QStringLiteral("Steg am Nordstrand"))},
                                                          {QStringLiteral("gaeste"), JSONValue::null()}}}}}))
                 .ok();
         }},
        {"projects.addPackage",
         [&] {
             run(client.projectsAddPackage(ProjectsAddPackage::Input::Body{{.id = scratch.project, .packageId = 13}})).ok();
             scratch.packageRow = page(client, scratch.project).project.projectPackages.last().id;
         }},
        {"projects.removePackage",
         [&] {
             run(client.projectsRemovePackage(
                     ProjectsRemovePackage::Input::Body{{.id = scratch.project, .rowId = scratch.packageRow}}))
                 .ok();
         }},
        {"projects.addContact",
         [&] {
             run(client.projectsAddContact(ProjectsAddContact::Input::Body{{.id = scratch.project, .contactId = juliasContact}}))
                 .ok();
             scratch.personRow = page(client, scratch.project).project.projectContacts.first().id;
         }},
        {"projects.removeContact",
         [&] {
             run(client.projectsRemoveContact(
                     ProjectsRemoveContact::Input::Body{{.id = scratch.project, .rowId = scratch.personRow}}))
                 .ok();
         }},
        {"projects.deleteFile",
         [&] {
             scratch.file = upload(studioAdmin, scratch.project, "Ablauf.txt");
             run(client.projectsDeleteFile(ProjectsDeleteFile::Input::Body{{.id = scratch.project, .fileId = scratch.file}}))
                 .ok();
         }},
        {"projects.logInbound",
         [&] {
             run(client.projectsLogInbound(ProjectsLogInbound::Input::Body{
                     {.id = scratch.project,
                      .subject = QStringLiteral("Telefonat"),
                      .body = QStringLiteral("Anna hat angerufen: Der Termin am Samstag passt.")}}))
                 .ok();
         }},
        {"projects.saveTabOrder",
         [&] {
             const auto saved = run(client.projectsSaveTabOrder(ProjectsSaveTabOrder::Input::Body{
                 {.order = {QStringLiteral("kommunikation"), QStringLiteral("details"), QStringLiteral("notizen")}}}));
             EXPECT_TRUE(saved.ok().body.json().result.ok);
         }},
        {"projects.merge",
         [&] {
             const auto merged = run(client.projectsMerge(
                 ProjectsMerge::Input::Body{{.sourceId = scratch.merged, .targetId = scratch.project}}));
             EXPECT_TRUE(merged.ok().body.json().result.ok);
             EXPECT_FALSE(merged.ok().body.json().result.error.has_value());
         }},
        {"projects.get",
         [&] {
             const ProjectPage result = page(client, scratch.project);
             const auto &project = result.project;
             EXPECT_EQ(project.title, QStringLiteral("After-Wedding am Cospudener See"));
             EXPECT_EQ(project.category, QStringLiteral("portrait"));
             EXPECT_EQ(project.status, QStringLiteral("angebot"));
             EXPECT_EQ(project.eventDate, QDateTime(QDate(2027, 5, 9), QTime(17, 0), Qt::UTC));
             EXPECT_EQ(project.inquiryText, QStringLiteral("Wir hätten gern noch Bilder im Brautkleid am See."));
             EXPECT_EQ(project.packageId, 11);
             ASSERT_TRUE(project.package.has_value());
             EXPECT_EQ(project.package->name, QStringLiteral("Hochzeitsreportage Ganztag"));
             EXPECT_EQ(project.priceCents, 240000);
             ASSERT_EQ(project.projectPackages.size(), 1);
             // The merged project's contact takes part; the one added and removed again does not.
             ASSERT_EQ(project.projectContacts.size(), 1);
             EXPECT_EQ(project.projectContacts.first().contact.name, QStringLiteral("Sophie Wagner"));
             EXPECT_EQ(project.customFields->additionalProperties.value(QStringLiteral("location_notiz")),
                       JSONValue::string(QStringLiteral("Steg am Nordstrand")));
             EXPECT_TRUE(project.lastClientReplyAt.has_value());
             EXPECT_TRUE(result.files.isEmpty());
             ASSERT_EQ(result.messages.history.size(), 1);
             EXPECT_EQ(result.messages.history.first().subject, QStringLiteral("Telefonat"));
             EXPECT_EQ(result.tabOrder,
                       (QList<QString>{QStringLiteral("kommunikation"), QStringLiteral("details"), QStringLiteral("notizen")}));
             // The stand-in serves the client-facing pages itself.
             EXPECT_EQ(result.publicUrl,
                       QStringLiteral("http://%1:%2").arg(s_server->server().host()).arg(s_server->server().port()));
             EXPECT_FALSE(result.fieldDefinitions.isEmpty());
             EXPECT_EQ(result.options.stages.size(), 6);
             EXPECT_EQ(result.options.mergeCandidates.size(), studioProjectCount);
             QStringList history;
             for (const auto &event : result.activity)
                 history.append(event.title);
             EXPECT_EQ(history.first(), QStringLiteral("Projekt zusammengeführt"));
             EXPECT_EQ(history.last(), QStringLiteral("Projekt angelegt"));
             for (const char *change : {"Projekt bearbeitet", "Phase geändert", "Eigene Felder gespeichert",
                                        "Paket hinzugefügt", "Paket entfernt", "Person hinzugefügt", "Person entfernt",
                                        "Datei gelöscht", "Telefonat"})
                 EXPECT_TRUE(history.contains(QString::fromUtf8(change))) << change;
         }},
        {"projects.delete",
         [&] {
             run(client.projectsDelete(ProjectsDelete::Input::Body{{.id = scratch.project}})).ok();
             EXPECT_EQ(run(client.projectsGet(ProjectsGet::Input::Body{{.id = scratch.project}})).currentCase(),
                       ProjectsGet::Output::Case::notFound);
         }},
    };
    for (const auto &[operation, step] : steps) {
        SCOPED_TRACE(operation);
        step();
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace KeldoraTest::ProjectsContractTests
