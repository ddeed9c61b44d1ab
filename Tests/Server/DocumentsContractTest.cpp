// Contracts on the stand-in: created for a project, countersigned and sent through the generated
// client, then opened and signed by the customer at their public address; the project shows it.
#include "ContractFixture.h"

#include "Handlers/CalendarRows.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Documents.h"
#include "KeldoraAPI/Operations/Projects.h"

#include <gmock/gmock.h>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Document = Components::Schemas::Document;

constexpr qint64 sophiesProject = 2;

// A white 1 × 1 PNG, as the signature pad would send a (very small) drawing.
const QString signature = QStringLiteral(
    "data:image/"
    "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

class DocumentsContract : public ContractFixture {
protected:
    static QList<Document> documents(Client &client, qint64 project)
    {
        return run(client.projectsGet(ProjectsGet::Input::Body{{.id = project}}))
            .ok()
            .body.json()
            .result.project.documents;
    }
    httplib::Client customer() const
    {
        return httplib::Client(s_server->server().host().toStdString(), s_server->server().port());
    }
};

TEST_F(DocumentsContract, AContractSentForSignatureIsSignedAtItsPublicAddress)
{
    Client client = clientFor(studioAdmin);
    const qsizetype before = documents(client, sophiesProject).size();
    run(client.documentsCreate(DocumentsCreate::Input::Body{{.projectId = sophiesProject, .sendNow = false}})).ok();
    const QList<Document> created = documents(client, sophiesProject);
    ASSERT_EQ(created.size(), before + 1);
    const Document contract = created.last();
    EXPECT_EQ(contract.status, Document::StatusPayload::entwurf);

    run(client.documentsProviderSign(DocumentsProviderSign::Input::Body{
            {.id = contract.id, .signerName = QStringLiteral("Lena Hoffmann"), .signature = signature}}))
        .ok();
    run(client.documentsSend(
            DocumentsSend::Input::Body{{.id = contract.id, .validUntil = QStringLiteral("2099-12-29T17:00:00Z")}}))
        .ok();
    // The customer reads the studio's clock.
    EXPECT_THAT(newestMailTo(*s_server, QStringLiteral("sophie.wagner@example.org")).toStdString(),
                testing::HasSubstr("gültig bis 29.12.2099, 18:00 Uhr."));

    httplib::Client browser = customer();
    const std::string page = "/sign/" + contract.token.toStdString();
    const auto opened = browser.Get(page);
    ASSERT_TRUE(opened && opened->status == 200);
    EXPECT_THAT(opened->body, testing::HasSubstr("Verbindlich unterschreiben"));
    const auto pdf = browser.Get("/api/dokument/" + contract.token.toStdString() + "/pdf");
    ASSERT_TRUE(pdf && pdf->status == 200);
    EXPECT_TRUE(pdf->body.starts_with("%PDF-"));

    const auto refused =
        browser.Post(page, "aktion=unterschreiben&name=Sophie+Wagner", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 409); // the consent box was not ticked
    const auto signedUp = browser.Post(page, "aktion=unterschreiben&name=Sophie+Wagner&zustimmung=ja",
                                       "application/x-www-form-urlencoded");
    ASSERT_TRUE(signedUp);
    EXPECT_EQ(signedUp->status, 303);

    const Document after = documents(client, sophiesProject).last();
    EXPECT_EQ(after.status, Document::StatusPayload::signiert);
    const auto signedPage = browser.Get(page);
    ASSERT_TRUE(signedPage);
    EXPECT_THAT(signedPage->body, testing::HasSubstr(KeldoraServer::studioClockText(*after.signedAt).toStdString()));
    EXPECT_EQ(after.signerName, QStringLiteral("Sophie Wagner"));
    EXPECT_EQ(after.providerSignerName, QStringLiteral("Lena Hoffmann"));
    EXPECT_EQ(after.openCount, 1);
    EXPECT_TRUE(after.validUntil);
    QStringList events;
    for (const auto &entry : after.auditLog) {
        const KeldoraAPI::JSONValue event = entry.additionalProperties.value(QStringLiteral("event"));
        events.append(event.asString() ? *event.asString() : QString());
    }
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("erstellt"), QStringLiteral("gegengezeichnet"), QStringLiteral("gesendet"),
                           QStringLiteral("geöffnet"), QStringLiteral("unterschrieben")}));
    EXPECT_EQ(
        run(client.documentsDelete(DocumentsDelete::Input::Body{{.id = after.id}})).badRequest().body.json().error.code,
        u"validation");
}

// A contract from one of the studio's document templates takes the template's name and text, filled in
// for the project; another workspace's template is not found.
TEST_F(DocumentsContract, AContractIsMadeFromADocumentTemplate)
{
    Client client = clientFor(studioAdmin);
    const auto page = run(client.projectsGet(ProjectsGet::Input::Body{{.id = sophiesProject}})).ok().body.json().result;
    ASSERT_FALSE(page.options.documentTemplates.isEmpty());
    const auto &chosen = page.options.documentTemplates.first();
    run(client.documentsCreate(DocumentsCreate::Input::Body{{.projectId = sophiesProject, .templateId = chosen.id}}))
        .ok();
    const Document contract = documents(client, sophiesProject).last();
    EXPECT_EQ(contract.title, chosen.name + QStringLiteral(" – ") + page.project.title);
    EXPECT_FALSE(contract.body.trimmed().isEmpty());
    EXPECT_FALSE(contract.body.contains(QStringLiteral("{{kunde.name}}"))) << contract.body.toStdString();

    Client stranger = clientFor(weddingsOwner);
    const auto theirs = run(stranger.projectsList(ProjectsList::Input::Body{})).ok().body.json().result.items;
    ASSERT_FALSE(theirs.isEmpty());
    EXPECT_EQ(run(stranger.documentsCreate(
                      DocumentsCreate::Input::Body{{.projectId = theirs.first().id, .templateId = chosen.id}}))
                  .currentCase(),
              DocumentsCreate::Output::Case::notFound);
}

// An event half an hour after the studio's midnight is on the studio's day in the contract's text, in
// the standard contract and where a template names the project's date, not on the day before in UTC.
TEST_F(DocumentsContract, AContractNamesTheEventsDayAsTheStudioKeepsIt)
{
    Client client = clientFor(studioAdmin);
    const auto page = run(client.projectsGet(ProjectsGet::Input::Body{{.id = sophiesProject}})).ok().body.json().result;
    const qint64 project = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                   {.contactId = page.project.contactId,
                                    .title = QStringLiteral("Standesamt kurz nach Mitternacht"),
                                    .eventDate = QStringLiteral("2027-06-14T22:30:00Z")}}))
                               .ok()
                               .body.json()
                               .result.id;
    run(client.documentsCreate(DocumentsCreate::Input::Body{{.projectId = project}})).ok();
    EXPECT_TRUE(documents(client, project).last().body.contains(QStringLiteral("Termin: 15.06.2027")))
        << documents(client, project).last().body.toStdString();
    bool namedInATemplate = false;
    for (const auto &preset : page.options.documentTemplates) {
        run(client.documentsCreate(DocumentsCreate::Input::Body{{.projectId = project, .templateId = preset.id}})).ok();
        const QString body = documents(client, project).last().body;
        EXPECT_FALSE(body.contains(QStringLiteral("14.06.2027")))
            << preset.name.toStdString() << ": " << body.toStdString();
        namedInATemplate = namedInATemplate || body.contains(QStringLiteral("15.06.2027"));
    }
    EXPECT_TRUE(namedInATemplate) << "a demo document template names the project's date";
}

// The signer's name on the contract page is at most 200 characters, counted after its blanks are
// tidied, and holds no control character; a refused name leaves the contract unsigned.
TEST_F(DocumentsContract, TheSignersNameKeepsItsBound)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        std::string typed; // as the browser encodes it
        bool signs;
    } rows[] = {{"a name of 200 characters", std::string(200, 'a'), true},
                {"a name of 201 characters", std::string(201, 'a'), false},
                {"200 characters between blanks", "++" + std::string(200, 'a') + "++", true},
                {"an escape in the name", "Sophie%1BWagner", false},
                {"no name", "+", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        run(client.documentsCreate(DocumentsCreate::Input::Body{{.projectId = sophiesProject, .sendNow = true}})).ok();
        const Document contract = documents(client, sophiesProject).last();
        httplib::Client browser = customer();
        const auto answer = browser.Post("/sign/" + contract.token.toStdString(),
                                         "aktion=unterschreiben&name=" + row.typed + "&zustimmung=ja",
                                         "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, row.signs ? 303 : 409);
        EXPECT_EQ(documents(client, sophiesProject).last().status,
                  row.signs ? Document::StatusPayload::signiert : Document::StatusPayload::gesendet);
    }
}

TEST_F(DocumentsContract, ADeclinedOrUnknownContractCannotBeSigned)
{
    Client client = clientFor(studioAdmin);
    run(client.documentsCreate(DocumentsCreate::Input::Body{{.projectId = sophiesProject, .sendNow = true}})).ok();
    const Document contract = documents(client, sophiesProject).last();
    EXPECT_EQ(contract.status, Document::StatusPayload::gesendet);
    httplib::Client browser = customer();
    const std::string page = "/sign/" + contract.token.toStdString();
    ASSERT_EQ(browser.Post(page, "aktion=ablehnen", "application/x-www-form-urlencoded")->status, 303);
    EXPECT_EQ(documents(client, sophiesProject).last().status, Document::StatusPayload::abgelehnt);
    EXPECT_EQ(
        browser.Post(page, "aktion=unterschreiben&name=X&zustimmung=ja", "application/x-www-form-urlencoded")->status,
        409);
    EXPECT_EQ(browser.Get("/sign/unbekannterToken123")->status, 404);

    EXPECT_EQ(run(client.documentsSend(DocumentsSend::Input::Body{
                      {.id = contract.id, .validUntil = QStringLiteral("2001-01-01T00:00:00Z")}}))
                  .badRequest()
                  .body.json()
                  .error.code,
              u"validation");
    EXPECT_EQ(run(client.documentsProviderSign(
                      DocumentsProviderSign::Input::Body{{.id = contract.id,
                                                          .signerName = QStringLiteral("Lena"),
                                                          .signature = QStringLiteral("data:image/png;base64,AAAA")}}))
                  .badRequest()
                  .body.json()
                  .error.code,
              u"validation");
    run(client.documentsCreate(DocumentsCreate::Input::Body{{.projectId = sophiesProject}})).ok();
    run(client.documentsDelete(DocumentsDelete::Input::Body{{.id = documents(client, sophiesProject).last().id}})).ok();
}

} // namespace
