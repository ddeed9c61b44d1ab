// The projects handlers of the stand-in, driven through the client's generated types: every reply has
// to fit the client's strict decoding.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/Notes.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <functional>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using ProjectPage = ProjectsGet::OutputOk::Body::JsonPayload::ResultPayload;

// Ids of the demo: the studio's first contacts and projects, the linked workspace's first project,
// and the pipeline's first contact and project (a booked wedding with two further people, two
// files and a custom field value).
constexpr qint64 annasContact = 1;
// Belongs to the studio, so ForeignIds names it as weddingsOwner and expects not_found.
constexpr qint64 annasProject = 1;
constexpr qint64 sophiesContact = 2;
constexpr qint64 sophiesProject = 2;
// The one project among these ids that belongs to weddingsOwner's workspace. ForeignIds uses it
// where the project itself must be reachable and only the other id in the call is foreign.
constexpr qint64 weddingsProject = 8;
constexpr qint64 juliasContact = 10;
constexpr qint64 juliasProject = 10;
// Tests that count the studio's projects rely on this number, so a test that adds a project to the
// fixture's server has to delete it again or merge it away.
constexpr qint64 studioProjectCount = 53;

class ProjectsContract : public ContractFixture {
protected:
    // Expects the ok case of projects.get and hands back its decoded result. A test that expects a
    // refusal calls projectsGet itself and looks at currentCase().
    ProjectPage page(Client &client, qint64 id)
    {
        return run(client.projectsGet(ProjectsGet::Input::Body{{.id = id}})).ok().body.json().result;
    }

    // Stores a small text file with a project and returns its id, which projectsDeleteFile takes
    // as fileId. The upload is a multipart form posted over plain HTTP, not a call of the
    // generated client, so it signs in by itself with the given email.
    qint64 upload(const QString &email, qint64 project, const std::string &name)
    {
        RawClient raw(*s_server);
        httplib::Client files(s_server->server().host().toStdString(), s_server->server().port());
        // The upload needs a bearer token of its own; the raw sign-in's reply supplies it as
        // accessToken.
        files.set_bearer_token_auth(text(raw.signIn(email, *s_server), "accessToken"));
        // One form part: the field name, the content, the file name and the MIME type, in that
        // order.
        const httplib::MultipartFormDataItems form{{"file", "Ablauf: 14 Uhr Trauung", name, "text/plain"}};
        const auto reply = object(files.Post("/api/projekte/" + std::to_string(project) + "/files", form));
        // The reply has to be an object with a numeric id; the number is cast to the integer type
        // the client's inputs use.
        return qint64(*reply.constFind(QStringLiteral("id"))->asNumber());
    }
};

// Keeps the order of the reply, so comparing the result with an expected list checks the sorting
// as well as the selection.
QStringList titles(const QList<ProjectsList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload> &items)
{
    QStringList result;
    for (const auto &item : items)
        result.append(item.title);
    return result;
}

// What the steps of one project's life share.
struct Scratch {
    // Filled by the first step, changed by those that follow and deleted by the last.
    qint64 project = 0;
    qint64 merged = 0; // a second project, merged into the first
    // Id of the row that ties a package to the project, not the package's own id. removePackage
    // takes this one.
    qint64 packageRow = 0;
    // Likewise the id of the row that ties a further person to the project, not the contact's id.
    qint64 personRow = 0;
    qint64 file = 0;
};

// Walks one project from creation to deletion, one step for each operation. The steps build on
// each other: later ones use ids that earlier ones put into scratch, and projects.get near the end
// checks what all the changes before it have left behind. Moving or dropping a step therefore
// changes what that check must expect.
TEST_F(ProjectsContract, EveryOperationAnswersThroughTheGeneratedClient)
{
    Client client = clientFor(studioAdmin);
    Scratch scratch;
    // The lambdas hold client and scratch by reference and run only in the loop below, so a step
    // sees the ids stored by the steps before it, not the zeros scratch starts with.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"projects.create",
         [&] {
             // Package 11 is booked on creation. The get step still expects it, along with the
             // inquiry text, because no later step touches either.
             scratch.project = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                       {.contactId = annasContact,
                                        .title = QStringLiteral("  After-Wedding-Shooting Anna & Tobias "),
                                        .category = QStringLiteral("hochzeit"),
                                        .eventDate = QStringLiteral("2027-05-08T16:30:00Z"),
                                        .location = QStringLiteral("Auwald"),
                                        .packageId = 11,
                                        .inquiryText = QStringLiteral("Wir hätten gern noch Bilder im Brautkleid am See.")}}))
                                   .ok().body.json().result.id;
             // Uses a different contact from the first project, so that the merge has a further
             // person to bring along.
             scratch.merged = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                      {.contactId = sophiesContact, .title = QStringLiteral("Doppelte Anfrage Auwald")}}))
                                  .ok().body.json().result.id;
         }},
        {"projects.list",
         [&] {
             // The search text is in lower case while the title has capitals, so a match also
             // shows that case is ignored.
             const auto found = run(client.projectsList(ProjectsList::Input::Body{{.q = QStringLiteral("after-wedding")}}));
             // An ASSERT leaves only this lambda, not the test; the loop below looks for the fatal
             // failure and stops there.
             ASSERT_EQ(found.ok().body.json().result.items.size(), 1);
             EXPECT_EQ(found.ok().body.json().result.items.first().id, scratch.project);
         }},
        {"projects.update",
         [&] {
             // Leaves out packageId and inquiryText. The get step finds both unchanged, so a field
             // missing from an update does not clear the stored value.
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
             // Sends a text for one field and an explicit null for another, so the request covers
             // both kinds of value. The get step checks the text.
             run(client.projectsSaveCustomFields(ProjectsSaveCustomFields::Input::Body{
                     {.id = scratch.project,
                      .values = {.additionalProperties = {{QStringLiteral("location_notiz"),
                                                           JSONValue::string(QStringLiteral("Steg am Nordstrand"))},
                                                          {QStringLiteral("gaeste"), JSONValue::null()}}}}}))
                 .ok();
         }},
        {"projects.addPackage",
         [&] {
             // Adds package 13 beside package 11, which the project has had since its creation.
             run(client.projectsAddPackage(ProjectsAddPackage::Input::Body{{.id = scratch.project, .packageId = 13}})).ok();
             // The row id is read back from the project page. The new row is expected at the end
             // of the list, after the one for package 11.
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
             // The project had no further people before this step, so the first row is the one
             // just added.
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
             // The file is uploaded and deleted within one step, so the get step expects an empty
             // file list but an entry for the deletion in the activity.
             scratch.file = upload(studioAdmin, scratch.project, "Ablauf.txt");
             run(client.projectsDeleteFile(ProjectsDeleteFile::Input::Body{{.id = scratch.project, .fileId = scratch.file}}))
                 .ok();
         }},
        {"projects.logInbound",
         [&] {
             // One logged call shows up in three places that the get step checks: the message
             // history, the time of the client's last reply, and the activity, where its subject
             // serves as the title.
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
             // The source goes into the target: its contact becomes a further person there, and
             // its id stops working. This runs after addContact and removeContact, whose row
             // lookup counts on there being no other person.
             const auto merged = run(client.projectsMerge(
                 ProjectsMerge::Input::Body{{.sourceId = scratch.merged, .targetId = scratch.project}}));
             // A merge reports its outcome inside an ok reply, so the ok case alone does not prove
             // success; the flag and the missing error do. MergeRefusesTheProjectItself covers the
             // opposite outcome.
             EXPECT_TRUE(merged.ok().body.json().result.ok);
             EXPECT_FALSE(merged.ok().body.json().result.error.has_value());
         }},
        {"projects.get",
         [&] {
             // Reads the page once and compares it with the sum of the earlier steps: title,
             // category and date from the update, the stage from setStatus, package and inquiry
             // text from the creation.
             const ProjectPage result = page(client, scratch.project);
             const auto &project = result.project;
             EXPECT_EQ(project.title, QStringLiteral("After-Wedding am Cospudener See"));
             EXPECT_EQ(project.category, QStringLiteral("portrait"));
             EXPECT_EQ(project.status, QStringLiteral("angebot"));
             // The update sent the date as text ending in Z, so it must come back as the same
             // moment in UTC.
             EXPECT_EQ(project.eventDate, QDateTime(QDate(2027, 5, 9), QTime(17, 0), Qt::UTC));
             EXPECT_EQ(project.inquiryText, QStringLiteral("Wir hätten gern noch Bilder im Brautkleid am See."));
             // Package 13 came and went in between; the project's package and price must still be
             // those of package 11.
             EXPECT_EQ(project.packageId, 11);
             ASSERT_TRUE(project.package.has_value());
             EXPECT_EQ(project.package->name, QStringLiteral("Hochzeitsreportage Ganztag"));
             EXPECT_EQ(project.priceCents, 240000);
             // Two packages were booked and one removed, which leaves one row.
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
             // Only presence is checked here, since the number of field definitions is not what
             // this step is about.
             EXPECT_FALSE(result.fieldDefinitions.isEmpty());
             EXPECT_EQ(result.options.stages.size(), 6);
             // The list leaves out the project itself: 53 demo projects plus this one make 54,
             // less itself 53. The second project no longer counts because the merge has used it
             // up.
             EXPECT_EQ(result.options.mergeCandidates.size(), studioProjectCount);
             QStringList history;
             for (const auto &event : result.activity)
                 history.append(event.title);
             // Activity runs from newest to oldest. The merge is the last recorded change before
             // this step, so it comes first, and the creation comes last.
             EXPECT_EQ(history.first(), QStringLiteral("Projekt zusammengeführt"));
             EXPECT_EQ(history.last(), QStringLiteral("Projekt angelegt"));
             // For the entries in between only presence is checked, not order. The title is
             // streamed into the message so that a failure names the missing one.
             for (const char *change : {"Projekt bearbeitet", "Phase geändert", "Eigene Felder gespeichert",
                                        "Paket hinzugefügt", "Paket entfernt", "Person hinzugefügt", "Person entfernt",
                                        "Datei gelöscht", "Telefonat"})
                 EXPECT_TRUE(history.contains(QString::fromUtf8(change))) << change;
         }},
        {"projects.delete",
         [&] {
             // Also puts the studio back to its demo count. The lookup after it calls projectsGet
             // directly because page() expects an ok reply.
             run(client.projectsDelete(ProjectsDelete::Input::Body{{.id = scratch.project}})).ok();
             EXPECT_EQ(run(client.projectsGet(ProjectsGet::Input::Body{{.id = scratch.project}})).currentCase(),
                       ProjectsGet::Output::Case::notFound);
         }},
    };
    // The operation's name goes into the trace, so that a failure inside a lambda tells which step
    // it came from.
    for (const auto &[operation, step] : steps) {
        SCOPED_TRACE(operation);
        step();
        // Without this stop, the later steps would run with ids that were never stored and bury
        // the first failure under others.
        if (HasFatalFailure())
            return;
    }
}

// Only reads, so it leaves the demo as it found it. It checks the parts of a page that a freshly
// created project lacks, such as a payment plan, pinned notes and files.
TEST_F(ProjectsContract, DemoProjectPageShowsItsWholeStory)
{
    Client client = clientFor(studioOwner);
    const ProjectPage result = page(client, juliasProject);
    EXPECT_EQ(result.project.status, QStringLiteral("gebucht"));
    EXPECT_EQ(result.project.contact.name, QStringLiteral("Julia Hartmann"));
    EXPECT_EQ(result.project.projectContacts.size(), 2);
    ASSERT_TRUE(result.project.package.has_value());
    EXPECT_TRUE(result.project.package->paymentPlan.has_value());
    EXPECT_EQ(result.project.notes.size(), 2);
    // The pinned note is expected at the head of the list.
    EXPECT_TRUE(result.project.notes.first().pinned);
    ASSERT_EQ(result.files.size(), 2);
    for (const auto &file : result.files)
        EXPECT_FALSE(file.mimeType.isEmpty()) << file.name.toStdString();
    // A lower bound is enough here, whereas the packages and categories below are counted exactly.
    EXPECT_GE(result.activity.size(), 4);
    EXPECT_EQ(result.options.packages.size(), 3);
    EXPECT_EQ(result.options.categories.size(), 5);
}

// One filter and the exact list it must give.
struct ListCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    const char *name;
    // Sent as the request body just as it stands; fields a case leaves out stay unset and do not
    // filter.
    ProjectsList::Input::Body::JsonPayload filter;
    QStringList titles; // newest inquiry first
};

class ProjectListFilters : public ProjectsContract, public testing::WithParamInterface<ListCase> {};

TEST_P(ProjectListFilters, ListTheirProjectsNewestFirst)
{
    Client client = clientFor(studioAdmin);
    // No case sets a limit and no cursor is followed, so each expected list has to fit into the
    // first page.
    const auto page = run(client.projectsList(ProjectsList::Input::Body{GetParam().filter}));
    EXPECT_EQ(titles(page.ok().body.json().result.items), GetParam().titles);
}

// The text search matches titles and locations, ignores case and drops blanks around the text.
// Stage and text must both match: "hochzeit" also occurs in "Hochzeit Ole & Mara", but that one is
// listed under "verloren", so asking for "gebucht" leaves it out. A text without a match in the
// caller's workspace gives an ok reply with an empty list, not not_found.
INSTANTIATE_TEST_SUITE_P(
    Demo, ProjectListFilters,
    testing::Values(
        ListCase{"lost",
                 {.status = QStringLiteral("verloren")},
                 {"Babybauch-Shooting", "Hochzeit Ole & Mara", "Business-Headshots Tim Krüger", "Porträt im Herbstwald Paula"}},
        ListCase{"contact", {.contactId = juliasContact}, {"Paarshooting Julia & Moritz", "Hochzeit Julia & Moritz"}},
        ListCase{"partnerName", {.q = QStringLiteral("moritz")}, {"Paarshooting Julia & Moritz", "Hochzeit Julia & Moritz"}},
        ListCase{"foldsCase", {.q = QStringLiteral("ELBWERK")}, {"Architekturfotos Neubau Elbwerk"}},
        ListCase{"location", {.q = QStringLiteral("  tegernsee ")}, {"Hochzeit Lukas & Hannah"}},
        ListCase{"stageAndText",
                 {.status = QStringLiteral("gebucht"), .q = QStringLiteral("hochzeit")},
                 {"Hochzeit Anna & Tobias", "Hochzeit Julia & Moritz"}},
        ListCase{"otherWorkspace", {.q = QStringLiteral("Johanna")}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Reads the whole pipeline in small pages and checks that nothing is missing or given twice.
TEST_F(ProjectsContract, PagesFollowTheCursorThroughEveryStage)
{
    Client client = clientFor(studioAdmin);
    QList<qint64> ids;
    QSet<QString> stages;
    // Empty for the first request, which asks for the start of the list; after that it holds
    // whatever the previous page returned.
    std::optional<QString> cursor;
    do {
        // With 7 to a page, the 53 projects take eight requests: seven full pages make 49, and the
        // last brings the remaining 4.
        const auto page = run(client.projectsList(ProjectsList::Input::Body{{.limit = 7, .cursor = cursor}}));
        for (const auto &item : page.ok().body.json().result.items) {
            ids.append(item.id);
            stages.insert(item.status);
        }
        // The last page carries no cursor, and that ends the loop.
        cursor = page.ok().body.json().result.nextCursor;
    } while (cursor);
    EXPECT_EQ(ids.size(), studioProjectCount);
    // A project repeated across a page boundary would make the set smaller than the list, even if
    // the total happened to be right.
    EXPECT_EQ(QSet<qint64>(ids.cbegin(), ids.cend()).size(), ids.size());
    // The same six stages that the project page offers in its options; the demo has at least one
    // project in each.
    EXPECT_EQ(stages.size(), 6);
}

// Every id is looked up in the caller's workspace: the linked workspace's owner reaches none of
// the studio's projects, contacts or rows.
struct ForeignCall {
    const char *operation;
    // Each operation has its own output type, so a table of calls needs this common form: make the
    // call, then reduce the reply to a yes or no.
    std::function<bool(Client &)> refused; // whether the reply was not_found
};

class ForeignIds : public ProjectsContract, public testing::WithParamInterface<ForeignCall> {};

// Signs in as the owner of the linked workspace, so a refusal cannot come from too low a role.
TEST_P(ForeignIds, AreNotFound)
{
    Client client = clientFor(weddingsOwner);
    EXPECT_TRUE(GetParam().refused(client));
}

// Works for every operation because each generated output has its own Case with a notFound value.
// A task can only be moved, so it is taken by value and passed on to await, which waits for the
// reply.
template <class Output>
bool notFound(QCoro::Task<Output> call)
{
    return await(std::move(call)).currentCase() == Output::Case::notFound;
}

// Apart from the foreign id the inputs are well formed, so that the expected reply is not_found
// and not a validation error.
INSTANTIATE_TEST_SUITE_P(
    OtherWorkspace, ForeignIds,
    testing::Values(
        ForeignCall{"listByContact",
                    [](Client &c) { return notFound(c.projectsList(ProjectsList::Input::Body{{.contactId = annasContact}})); }},
        ForeignCall{"get", [](Client &c) { return notFound(c.projectsGet(ProjectsGet::Input::Body{{.id = annasProject}})); }},
        ForeignCall{"createForContact",
                    [](Client &c) {
                        // Creating has no project id to check; here it is the contact that belongs
                        // to the other workspace.
                        return notFound(c.projectsCreate(
                            ProjectsCreate::Input::Body{{.contactId = annasContact, .title = QStringLiteral("Fremd")}}));
                    }},
        ForeignCall{"update",
                    [](Client &c) {
                        return notFound(c.projectsUpdate(ProjectsUpdate::Input::Body{
                            {.id = annasProject, .title = QStringLiteral("Fremd"), .category = QStringLiteral("hochzeit")}}));
                    }},
        ForeignCall{"setStatus",
                    [](Client &c) {
                        return notFound(c.projectsSetStatus(
                            ProjectsSetStatus::Input::Body{{.id = annasProject, .status = QStringLiteral("gebucht")}}));
                    }},
        ForeignCall{"saveCustomFields",
                    [](Client &c) {
                        return notFound(c.projectsSaveCustomFields(ProjectsSaveCustomFields::Input::Body{{.id = annasProject}}));
                    }},
        ForeignCall{"addPackage",
                    [](Client &c) {
                        return notFound(c.projectsAddPackage(ProjectsAddPackage::Input::Body{{.id = annasProject, .packageId = 11}}));
                    }},
        ForeignCall{"removePackage",
                    [](Client &c) {
                        return notFound(c.projectsRemovePackage(ProjectsRemovePackage::Input::Body{{.id = annasProject, .rowId = 1}}));
                    }},
        ForeignCall{"addForeignContact",
                    [](Client &c) {
                        // The project is the caller's own and only the contact is foreign, so
                        // checking the project alone would not be enough.
                        return notFound(c.projectsAddContact(
                            ProjectsAddContact::Input::Body{{.id = weddingsProject, .contactId = annasContact}}));
                    }},
        ForeignCall{"removeContact",
                    [](Client &c) {
                        // This project does have further people, so the refusal cannot come from
                        // an empty list.
                        return notFound(c.projectsRemoveContact(ProjectsRemoveContact::Input::Body{{.id = juliasProject, .rowId = 1}}));
                    }},
        ForeignCall{"deleteFile",
                    [](Client &c) {
                        return notFound(c.projectsDeleteFile(ProjectsDeleteFile::Input::Body{{.id = juliasProject, .fileId = 1}}));
                    }},
        ForeignCall{"logInbound",
                    [](Client &c) {
                        return notFound(c.projectsLogInbound(
                            ProjectsLogInbound::Input::Body{{.id = annasProject, .body = QStringLiteral("Hallo")}}));
                    }},
        ForeignCall{"mergeForeignSource",
                    [](Client &c) {
                        // The target is the caller's own. The source has to be checked too, or a
                        // merge would pull another workspace's project into this one.
                        return notFound(c.projectsMerge(
                            ProjectsMerge::Input::Body{{.sourceId = annasProject, .targetId = weddingsProject}}));
                    }},
        ForeignCall{"delete", [](Client &c) { return notFound(c.projectsDelete(ProjectsDelete::Input::Body{{.id = annasProject}})); }}),
    [](const auto &info) { return std::string(info.param.operation); });

// Here the caller may reach both projects, but the row belongs to the other one. A handler that
// looked rows up by their id alone would remove them from the wrong project.
TEST_F(ProjectsContract, RowIdsBelongToTheProjectTheyAreNamedWith)
{
    Client client = clientFor(studioAdmin);
    // Julia's project holds the first booked package, the first further person and the first file.
    const ProjectPage julias = page(client, juliasProject);
    // The ids are read from the page, so the refusals below concern rows that really exist.
    const qint64 packageRow = julias.project.projectPackages.first().id;
    const qint64 personRow = julias.project.projectContacts.first().id;
    const qint64 file = julias.files.first().id;
    EXPECT_EQ(run(client.projectsRemovePackage(ProjectsRemovePackage::Input::Body{{.id = sophiesProject, .rowId = packageRow}}))
                  .currentCase(),
              ProjectsRemovePackage::Output::Case::notFound);
    EXPECT_EQ(run(client.projectsRemoveContact(ProjectsRemoveContact::Input::Body{{.id = sophiesProject, .rowId = personRow}}))
                  .currentCase(),
              ProjectsRemoveContact::Output::Case::notFound);
    EXPECT_EQ(run(client.projectsDeleteFile(ProjectsDeleteFile::Input::Body{{.id = sophiesProject, .fileId = file}})).currentCase(),
              ProjectsDeleteFile::Output::Case::notFound);
    // Compares the whole page with the one read at the start, which shows that the three refused
    // calls changed nothing.
    EXPECT_EQ(page(client, juliasProject), julias);
}

TEST_F(ProjectsContract, MergeRefusesTheProjectItself)
{
    Client client = clientFor(studioAdmin);
    // The refusal comes as an ok reply with the flag off and a text for the user, not as
    // badRequest like the validation errors in RefusalsNameWhatIsWrong.
    const auto refused =
        run(client.projectsMerge(ProjectsMerge::Input::Body{{.sourceId = sophiesProject, .targetId = sophiesProject}}));
    EXPECT_FALSE(refused.ok().body.json().result.ok);
    EXPECT_EQ(refused.ok().body.json().result.error,
              QStringLiteral("Ein Projekt kann nicht mit sich selbst zusammengeführt werden."));
    // The project must still be there, since a merge normally ends with its source gone.
    EXPECT_EQ(page(client, sophiesProject).project.title, QStringLiteral("Porträtshooting Sophie"));
}

// No projects operation is reserved to owners and admins: a member works the pipeline as well.
TEST_F(ProjectsContract, MembersWorkThePipeline)
{
    Client member = clientFor(studioMember);
    const qint64 id = run(member.projectsCreate(ProjectsCreate::Input::Body{
                              {.contactId = sophiesContact, .title = QStringLiteral("Porträt-Abo 2027")}}))
                          .ok().body.json().result.id;
    run(member.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = id, .status = QStringLiteral("kontaktiert")}})).ok();
    // Takes the new project out again so that the studio's project count holds for the other
    // tests.
    run(member.projectsDelete(ProjectsDelete::Input::Body{{.id = id}})).ok();
}

// Two users of the same workspace save different orders and open the same project, so the order
// must hang on the user and not on the project or the workspace.
TEST_F(ProjectsContract, TabOrderIsKeptPerUser)
{
    Client owner = clientFor(studioOwner);
    Client admin = clientFor(studioAdmin);
    run(owner.projectsSaveTabOrder(ProjectsSaveTabOrder::Input::Body{{.order = {QStringLiteral("notizen"), QStringLiteral("details")}}}))
        .ok();
    // An empty order is valid and is stored as such. Saving it here also makes the check below
    // independent of any order this user saved earlier.
    run(admin.projectsSaveTabOrder(ProjectsSaveTabOrder::Input::Body{{.order = {}}})).ok();
    EXPECT_EQ(page(owner, sophiesProject).tabOrder, (QList<QString>{QStringLiteral("notizen"), QStringLiteral("details")}));
    EXPECT_TRUE(page(admin, sophiesProject).tabOrder.isEmpty());

    // An order may name only tabs the server knows; an unknown one is refused with a validation
    // error.
    const auto unknown = run(owner.projectsSaveTabOrder(ProjectsSaveTabOrder::Input::Body{{.order = {QStringLiteral("galerie")}}}));
    EXPECT_EQ(unknown.badRequest().body.json().error.code, QStringLiteral("validation"));
}

// Input that breaks a rule gets badRequest with "validation"; a well-formed id that leads nowhere
// gets notFound with "not_found".
TEST_F(ProjectsContract, RefusalsNameWhatIsWrong)
{
    Client client = clientFor(studioAdmin);
    // Blanks alone do not count as a title.
    const auto untitled = run(client.projectsCreate(ProjectsCreate::Input::Body{{.contactId = annasContact, .title = QStringLiteral("  ")}}));
    EXPECT_EQ(untitled.badRequest().body.json().error.code, QStringLiteral("validation"));
    // Dates have to come in ISO form, as in the other tests; day, month and year with dots are
    // refused.
    const auto badDate = run(client.projectsCreate(ProjectsCreate::Input::Body{
        {.contactId = annasContact, .title = QStringLiteral("Shooting"), .eventDate = QStringLiteral("14.06.2027")}}));
    EXPECT_EQ(badDate.badRequest().body.json().error.code, QStringLiteral("validation"));
    const auto unknownStage =
        run(client.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = sophiesProject, .status = QStringLiteral("archiv")}}));
    EXPECT_EQ(unknownStage.badRequest().body.json().error.code, QStringLiteral("validation"));
    const auto unknownPackage = run(client.projectsAddPackage(ProjectsAddPackage::Input::Body{{.id = sophiesProject, .packageId = 999}}));
    EXPECT_EQ(unknownPackage.notFound().body.json().error.code, QStringLiteral("not_found"));
    // A project's main contact cannot be added to it again as a further person.
    const auto mainContact =
        run(client.projectsAddContact(ProjectsAddContact::Input::Body{{.id = sophiesProject, .contactId = sophiesContact}}));
    EXPECT_EQ(mainContact.badRequest().body.json().error.code, QStringLiteral("validation"));
}

// A project created, moved through the stages, given a note, a task and an appointment, and merged
// with another reads back the same from a restarted server.
TEST_F(ProjectsContract, ProjectLifeSurvivesARestart)
{
    // A server of its own, because this test stops it and leaves its projects in the database; the
    // fixture's server and its counts stay untouched.
    StandInServer first;
    Client client = clientFor(first, studioAdmin);
    const qint64 id = run(client.projectsCreate(ProjectsCreate::Input::Body{
                              {.contactId = annasContact,
                               .title = QStringLiteral("Jahrestag Anna & Tobias"),
                               .category = QStringLiteral("hochzeit"),
                               .eventDate = QStringLiteral("2027-08-16T15:00:00Z"),
                               .packageId = 12}}))
                          .ok().body.json().result.id;
    // Moves through the stages one after another; the last one, "gebucht", is what must be read
    // back.
    for (const char *stage : {"kontaktiert", "angebot", "gebucht"})
        run(client.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = id, .status = QString::fromLatin1(stage)}})).ok();
    run(client.notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("Picknickdecke mitbringen"), .projectId = id}})).ok();
    run(client.tasksCreate(TasksCreate::Input::Body{
            {.title = QStringLiteral("Galerie freischalten"), .dueAt = QStringLiteral("2027-08-30T16:00:00Z"), .projectId = id}}))
        .ok();
    // Starts at the same moment as the project's event date, which is what makes the check for
    // date conflicts below meaningful.
    run(client.appointmentsCreate(AppointmentsCreate::Input::Body{{.title = QStringLiteral("Jahrestags-Shooting"),
                                                                   .kind = AppointmentsCreate::Input::Body::JsonPayload::KindPayload::shooting,
                                                                   .startsAt = QStringLiteral("2027-08-16T15:00:00Z"),
                                                                   .endsAt = QStringLiteral("2027-08-16T17:00:00Z"),
                                                                   .location = QStringLiteral("Auwald"),
                                                                   .projectId = id}}))
        .ok();
    // The duplicate gets one note and one task but no package, so the counts after the merge show
    // what was carried over.
    const qint64 duplicate = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                     {.contactId = annasContact, .title = QStringLiteral("Jahrestag (Anfrage per Mail)")}}))
                                 .ok().body.json().result.id;
    run(client.notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("Lieber am späten Nachmittag"), .projectId = duplicate}}))
        .ok();
    run(client.tasksCreate(TasksCreate::Input::Body{{.title = QStringLiteral("Angebot schicken"), .projectId = duplicate}})).ok();
    run(client.projectsMerge(ProjectsMerge::Input::Body{{.sourceId = duplicate, .targetId = id}})).ok();

    const ProjectPage before = page(client, id);
    EXPECT_EQ(before.project.status, QStringLiteral("gebucht"));
    // One note from each project; the tasks below add up the same way, 1 + 1 = 2.
    EXPECT_EQ(before.project.notes.size(), 2);
    EXPECT_EQ(before.project.tasks.size(), 2);
    ASSERT_EQ(before.project.appointments.size(), 1);
    EXPECT_EQ(before.project.appointments.first().title, QStringLiteral("Jahrestags-Shooting"));
    // Package 12 from the creation; the duplicate had none to add.
    EXPECT_EQ(before.project.projectPackages.size(), 1);
    // Its own shooting on the desired day is no conflict.
    EXPECT_TRUE(before.dateConflicts.isEmpty());

    // The first server must have stopped before the second opens the same database file. The
    // object itself stays in scope, so its database path can still be asked for.
    first.stop();
    StandInServer second({QStringLiteral("--db"), first.databasePath()});
    Client again = clientFor(second, studioAdmin);
    ProjectPage expected = before;
    // The public address follows the server's host and port, so it is the one field set anew
    // before the two pages are compared.
    expected.publicUrl = QStringLiteral("http://%1:%2").arg(second.server().host()).arg(second.server().port());
    EXPECT_EQ(page(again, id), expected);
    // The merge has to last as well: the duplicate's id must not come back after the restart.
    EXPECT_EQ(run(again.projectsGet(ProjectsGet::Input::Body{{.id = duplicate}})).currentCase(),
              ProjectsGet::Output::Case::notFound);
    // Both titles contain the search text, so a single hit confirms that the duplicate is gone
    // from the list too.
    const auto listed = run(again.projectsList(ProjectsList::Input::Body{{.q = QStringLiteral("Jahrestag")}}));
    ASSERT_EQ(listed.ok().body.json().result.items.size(), 1);
    // The list counts the task carried over from the duplicate as well, and neither of the two has
    // been completed.
    EXPECT_EQ(listed.ok().body.json().result.items.first().taskTotal, 2);
    EXPECT_EQ(listed.ok().body.json().result.items.first().taskDone, 0);
}

// The calendar entries on a project's desired day, own appointments of other projects and events of
// connected calendars alike, are its date conflicts.
TEST_F(ProjectsContract, DateConflictsComeFromBothCalendars)
{
    Client client = clientFor(studioAdmin);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Looks for a suitable day in the coming 90 days of the calendar, so the test does not depend
    // on a fixed date in the demo.
    const auto calendar = run(client.calendarEvents(CalendarEvents::Input::Body{
        {.from = now.toString(Qt::ISODate), .to = now.addDays(90).toString(Qt::ISODate)}}));
    std::optional<Components::Schemas::CalendarEvent> external;
    for (const auto &event : calendar.ok().body.json().result.events) {
        // All-day events are passed over because the start is used below as a time of day too, for
        // the new appointment.
        if (event.source == u"extern" && !event.allDay) {
            external = event;
            break;
        }
    }
    // Has to be fatal, since the optional is dereferenced right after it.
    ASSERT_TRUE(external.has_value()) << "the demo has events of a connected calendar";

    // The same text serves as the project's event date and the appointment's start, which puts all
    // three entries on one day.
    const QString day = external->startsAt.toString(Qt::ISODate);
    const qint64 id = run(client.projectsCreate(ProjectsCreate::Input::Body{
                              {.contactId = sophiesContact, .title = QStringLiteral("Porträt am Konflikttag"), .eventDate = day}}))
                          .ok().body.json().result.id;
    // Belongs to project 3 and not to the new one: a project's own appointment is no conflict, as
    // ProjectLifeSurvivesARestart shows.
    run(client.appointmentsCreate(AppointmentsCreate::Input::Body{
            {.title = QStringLiteral("Vorgespräch Familie Braun"), .startsAt = day, .projectId = 3}}))
        .ok();

    const ProjectPage result = page(client, id);
    QStringList sources;
    for (const auto &conflict : result.dateConflicts)
        sources.append(conflict.source);
    // Checks that both sources occur and not how many conflicts there are, because the demo may
    // have more entries on that day.
    EXPECT_TRUE(sources.contains(QStringLiteral("extern")));
    EXPECT_TRUE(sources.contains(QStringLiteral("crm")));
    for (const auto &conflict : result.dateConflicts) {
        // An entry need not belong to a project. Where it names one, the project's details must be
        // there too and carry the same id.
        if (conflict.projectId) {
            EXPECT_EQ(conflict.project->id, *conflict.projectId);
        }
    }
    // Removes the project so that the studio's count is right again for the tests that rely on it.
    run(client.projectsDelete(ProjectsDelete::Input::Body{{.id = id}})).ok();
}

} // namespace
