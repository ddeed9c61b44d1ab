// Every RPC handler of the stand-in, driven through the client's generated types: each reply has to
// fit the client's strict decoding.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Notes.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Schemas/TaxSettings.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;

namespace {

class Contract : public ContractFixture {};

TEST_F(Contract, ContactsFromCreateToDelete)
{
    Client client = clientFor(studioAdmin);
    using namespace Operations;

    const auto created = run(client.contactsCreate(ContactsCreate::Input::Body{
        {.name = QStringLiteral("  Greta Vogel "),
         .email = QStringLiteral("greta@example.org"),
         .tags = QList<QString>{QStringLiteral("Hochzeit")},
         .specialDates = QList<ContactsCreate::Input::Body::JsonPayload::SpecialDatesPayloadPayload>{
             {QStringLiteral("Hochzeitstag"), QStringLiteral("2025-06-14"), true}}}}));
    const qint64 id = created.ok().body.json().result.id;

    const auto page = run(client.contactsList(ContactsList::Input::Body{{.q = QStringLiteral("greta")}}));
    ASSERT_EQ(page.ok().body.json().result.items.size(), 1);
    EXPECT_EQ(page.ok().body.json().result.items.first().name, QStringLiteral("Greta Vogel"));

    run(client.contactsUpdate(ContactsUpdate::Input::Body{
        {.name = QStringLiteral("Greta Vogel-Sommer"), .phone = QStringLiteral("+49 89 123"), .id = id}}));
    run(client.contactsSaveCustomFields(ContactsSaveCustomFields::Input::Body{
        {.id = id, .values = {.additionalProperties = {{QStringLiteral("gaeste"), JSONValue::number(80)}}}}}));
    run(client.contactsSetTrackingConsent(ContactsSetTrackingConsent::Input::Body{{.id = id, .consent = true}}));

    const auto detail = run(client.contactsGet(ContactsGet::Input::Body{{.id = id}}));
    const auto &contact = detail.ok().body.json().result.contact;
    EXPECT_EQ(contact.name, QStringLiteral("Greta Vogel-Sommer"));
    EXPECT_EQ(contact.phone, QStringLiteral("+49 89 123"));
    ASSERT_EQ(contact.specialDates.size(), 1);
    EXPECT_EQ(contact.specialDates.first().label, QStringLiteral("Hochzeitstag"));
    EXPECT_TRUE(contact.emailTrackingConsent);
    EXPECT_TRUE(contact.emailTrackingConsentAt.has_value());
    EXPECT_EQ(contact.customFields->additionalProperties.value(QStringLiteral("gaeste")), JSONValue::number(80));
    EXPECT_EQ(detail.ok().body.json().result.fieldDefinitions.size(), 2);

    run(client.contactsDelete(ContactsDelete::Input::Body{{.id = id}}));
    const auto gone = run(client.contactsGet(ContactsGet::Input::Body{{.id = id}}));
    EXPECT_EQ(gone.notFound().body.json().error.code, QStringLiteral("not_found"));
}

TEST_F(Contract, NotesFromCreateToDelete)
{
    Client client = clientFor(studioAdmin);
    using namespace Operations;
    const auto notesOfContact = [&] {
        return run(client.contactsGet(ContactsGet::Input::Body{{.id = 2}})).ok().body.json().result.contact.notes;
    };
    run(client.notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("Lieblingsfarbe: Salbeigrün"), .contactId = 2,
                                                     .pinned = true}}))
        .ok();
    const auto created = notesOfContact();
    ASSERT_EQ(created.size(), 1);
    EXPECT_TRUE(created.first().pinned);

    run(client.notesUpdate(NotesUpdate::Input::Body{{.id = created.first().id, .body = QStringLiteral("Salbei")}})).ok();
    EXPECT_EQ(notesOfContact().first().body, QStringLiteral("Salbei"));

    Client stranger = clientFor(platformAdmin);
    EXPECT_EQ(run(stranger.notesDelete(NotesDelete::Input::Body{{.id = created.first().id}})).currentCase(),
              NotesDelete::Output::Case::notFound);
    EXPECT_EQ(run(stranger.notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("x"), .contactId = 2}})).currentCase(),
              NotesCreate::Output::Case::notFound);

    run(client.notesDelete(NotesDelete::Input::Body{{.id = created.first().id}})).ok();
    EXPECT_TRUE(notesOfContact().isEmpty());
}

TEST_F(Contract, AccountAndSettings)
{
    Client client = clientFor(studioAdmin);
    using namespace Operations;
    const auto me = run(client.accountMe(AccountMe::Input::Body{})).ok().body.json().result;
    EXPECT_EQ(me.user.role, QStringLiteral("admin"));
    EXPECT_EQ(me.user.platformRole, QStringLiteral("user"));
    EXPECT_EQ(me.tenant.companyName, QStringLiteral("Studio Lichtblick"));

    const auto settings = run(client.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result;
    EXPECT_EQ(settings.branding.tax.country, Components::Schemas::TaxSettings::CountryPayload::de);
    EXPECT_EQ(settings.stages.size(), 6);
    EXPECT_EQ(settings.customFields.contact.size(), 2);
    EXPECT_EQ(settings.customFields.project.size(), 1);

    Client platform = clientFor(platformAdmin);
    EXPECT_EQ(run(platform.accountMe(AccountMe::Input::Body{})).ok().body.json().result.user.platformRole,
              QStringLiteral("super_admin"));
}

TEST_F(Contract, DemoContactCarriesProjectsAndNotes)
{
    Client client = clientFor(studioAdmin);
    const auto detail = run(client.contactsGet(Operations::ContactsGet::Input::Body{{.id = 1}}));
    const auto &result = detail.ok().body.json().result;
    EXPECT_FALSE(result.projects.isEmpty());
    EXPECT_FALSE(result.contact.notes.isEmpty());
}

TEST_F(Contract, PagesFollowTheCursor)
{
    Client client = clientFor(studioAdmin);
    QStringList names;
    std::optional<QString> cursor;
    do {
        const auto page = run(client.contactsList(Operations::ContactsList::Input::Body{{.limit = 3, .cursor = cursor}}));
        for (const auto &item : page.ok().body.json().result.items)
            names.append(item.name);
        cursor = page.ok().body.json().result.nextCursor;
    } while (cursor);
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST_F(Contract, IdsOfAnotherWorkspaceAreNotFound)
{
    Client client = clientFor(platformAdmin);
    using namespace Operations;
    EXPECT_EQ(run(client.contactsGet(ContactsGet::Input::Body{{.id = 1}})).notFound().body.json().error.code,
              QStringLiteral("not_found"));
    EXPECT_EQ(run(client.contactsDelete(ContactsDelete::Input::Body{{.id = 1}})).currentCase(),
              ContactsDelete::Output::Case::notFound);
    EXPECT_TRUE(run(client.contactsList(ContactsList::Input::Body{})).ok().body.json().result.items.isEmpty());
}

TEST_F(Contract, RefusalsUseTheErrorEnvelope)
{
    Client client = clientFor(studioAdmin);
    const auto unnamed = run(client.contactsCreate(Operations::ContactsCreate::Input::Body{{.name = QStringLiteral(" ")}}));
    EXPECT_EQ(unnamed.badRequest().body.json().error.code, QStringLiteral("validation"));

    RawClient raw(*s_server);
    const std::string token = text(raw.signIn(studioAdmin, *s_server), "accessToken");
    const auto unknown = raw.post("/api/v1/rpc/contacts.merge", "{}", token);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(errorCode(unknown), "not_found");
    const auto malformed = raw.post("/api/v1/rpc/contacts.get", R"({"id":"eins"})", token);
    EXPECT_EQ(malformed->status, 400);
    const JSONValue error = object(malformed).value(QStringLiteral("error"));
    ASSERT_TRUE(error.asObject());
    EXPECT_TRUE(error.asObject()->contains(QStringLiteral("issues")));
    EXPECT_EQ(raw.post("/api/v1/rpc/contacts.list", "{}")->status, 401);
}

TEST_F(Contract, ManyCallsAtOnce)
{
    Client client = clientFor(studioAdmin);
    std::vector<QCoro::Task<Operations::ContactsList::Output>> calls;
    for (int i = 0; i < 40; ++i)
        calls.push_back(client.contactsList(Operations::ContactsList::Input::Body{{.limit = 5}}));
    for (auto &call : calls)
        EXPECT_EQ(run(std::move(call)).ok().body.json().result.items.size(), 5);
}

TEST_F(Contract, MetaAndFiles)
{
    RawClient raw(*s_server);
    const std::string token = text(raw.signIn(studioAdmin, *s_server), "accessToken");
    const auto meta = object(raw.get("/api/v1/meta", token));
    for (const char *key : {"stages", "categories", "lostReasons", "members"})
        EXPECT_EQ(meta.value(QLatin1String(key)).kind(), JSONValue::Kind::array) << key;

    httplib::Client files(s_server->server().host().toStdString(), s_server->server().port());
    files.set_bearer_token_auth(token);
    const httplib::MultipartFormDataItems form{{"file", "PDF-Inhalt", "Vertrag \"final\".pdf", "application/pdf"}};
    const auto uploaded = object(files.Post("/api/anlagen", form));
    const qint64 id = qint64(*uploaded.constFind(QStringLiteral("id"))->asNumber());
    EXPECT_EQ(uploaded.value(QStringLiteral("sizeBytes")), JSONValue::number(10));
    const auto download = files.Get("/api/anlagen/" + std::to_string(id));
    EXPECT_EQ(download->body, "PDF-Inhalt");

    const std::string stranger = text(raw.signIn(platformAdmin, *s_server), "accessToken");
    EXPECT_EQ(raw.get("/api/files/" + std::to_string(id), stranger)->status, 404);
    EXPECT_EQ(files.Post("/api/projekte/9999/files", form)->status, 404);
}

} // namespace
