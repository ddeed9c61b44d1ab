// The template variables and the import of tables against the stand-in's demo data, through the
// client's generated types: imported rows become records as if typed in, and a row that cannot is skipped.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Import.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Operations/TemplateVars.h"
#include "KeldoraAPI/Schemas/ImportResult.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Entity = ImportRun::Input::Body::JsonPayload::EntityPayload;

class ImportContract : public ContractFixture {
protected:
    Components::Schemas::ImportResult import(Client &client, Entity entity, const QMap<QString, qint64> &mapping,
                                             const QList<QList<QString>> &rows)
    {
        ImportRun::Input::Body body;
        body.payload.entity = entity;
        body.payload.mapping.additionalProperties = mapping;
        body.payload.rows = rows;
        return run(client.importRun(body)).ok().body.json().result;
    }

    // A service of `name` at `price`, imported at `cents`, or its row skipped where none.
    struct PricedRow {
        const char *name, *price;
        std::optional<qint64> cents;
    };
    // Imports one service a row and finds each one imported, at its price, or skipped and counted so.
    void expectImportedPrices(Client &admin, std::initializer_list<PricedRow> rows)
    {
        const auto before = run(admin.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.packages;
        QList<QList<QString>> table;
        qint64 taken = 0;
        for (const PricedRow &row : rows) {
            table.append({QString::fromUtf8(row.name), QString::fromUtf8(row.price)});
            taken += row.cents ? 1 : 0;
        }
        const auto result =
            import(admin, Entity::service, {{QStringLiteral("name"), 0}, {QStringLiteral("price"), 1}}, table);
        EXPECT_EQ(result.created, taken);
        EXPECT_EQ(result.skipped, qint64(rows.size()) - taken);
        const auto after = run(admin.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.packages;
        QHash<QString, qint64> priced;
        for (const auto &package : after)
            priced.insert(package.name, package.priceCents);
        for (const PricedRow &row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(priced.contains(QString::fromUtf8(row.name)), row.cents.has_value());
            if (row.cents) {
                EXPECT_EQ(priced.value(QString::fromUtf8(row.name)), *row.cents) << row.price;
            }
        }
        EXPECT_EQ(priced.size(), before.size() + taken);
    }
};

TEST_F(ImportContract, TemplateVariablesAreThoseRenderingFills)
{
    Client member = clientFor(studioMember);
    const auto groups = run(member.templateVarsList(TemplateVarsList::Input::Body{})).ok().body.json().result;
    QStringList labels;
    QStringList keys;
    for (const auto &group : groups) {
        labels.append(group.label);
        for (const auto &variable : group.vars)
            keys.append(variable.key);
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Kunde"), QStringLiteral("Projekt"), QStringLiteral("Studio")}));
    EXPECT_TRUE(keys.contains(QStringLiteral("kunde.vorname")));
    EXPECT_TRUE(keys.contains(QStringLiteral("projekt.datum")));
}

TEST_F(ImportContract, ContactsWithTheirOwnFields)
{
    Client admin = clientFor(studioAdmin);
    const QMap<QString, qint64> mapping{{QStringLiteral("name"), 0},
                                        {QStringLiteral("email"), 1},
                                        {QStringLiteral("tags"), 2},
                                        {QStringLiteral("custom:gaeste"), 3},
                                        {QStringLiteral("phone"), -1}};
    const auto result =
        import(admin, Entity::contact, mapping,
               {{QStringLiteral("Greta Lindner"), QStringLiteral("greta@example.org"),
                 QStringLiteral("Hochzeit, Messe"), QStringLiteral("85")},
                {QStringLiteral("Anna Keller"), QStringLiteral("ANNA.KELLER@example.org"), QString(), QString()},
                {QString(), QStringLiteral("niemand@example.org")},
                {QStringLiteral("Paul Ohnemail")}});
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.skipped, 2) << "a known address and a row without a name";
    EXPECT_FALSE(result.error);

    const auto found =
        run(admin.contactsList(ContactsList::Input::Body{{.q = QStringLiteral("Greta")}})).ok().body.json().result;
    ASSERT_EQ(found.items.size(), 1);
    const auto contact = run(admin.contactsGet(ContactsGet::Input::Body{{.id = found.items.first().id}}))
                             .ok()
                             .body.json()
                             .result.contact;
    EXPECT_EQ(contact.tags, (QList<QString>{QStringLiteral("Hochzeit"), QStringLiteral("Messe")}));
    EXPECT_EQ(contact.customFields->additionalProperties.value(QStringLiteral("gaeste")), JSONValue::number(85));
}

TEST_F(ImportContract, ProjectsFindOrMakeTheirContact)
{
    Client admin = clientFor(studioAdmin);
    const QMap<QString, qint64> mapping{{QStringLiteral("title"), 0},        {QStringLiteral("contactName"), 1},
                                        {QStringLiteral("contactEmail"), 2}, {QStringLiteral("status"), 3},
                                        {QStringLiteral("eventDate"), 4},    {QStringLiteral("price"), 5},
                                        {QStringLiteral("category"), 6}};
    const auto result =
        import(admin, Entity::project, mapping,
               {{QStringLiteral("Hochzeit Greta & Ole"), QStringLiteral("Greta Ohlsen"),
                 QStringLiteral("greta.ohlsen@example.org"), QStringLiteral("Gebucht"), QStringLiteral("12.09.2027"),
                 QStringLiteral("2.900,00 €"), QStringLiteral("Hochzeit")},
                {QStringLiteral("Porträt Sophie II"), QString(), QStringLiteral("sophie.wagner@example.org"),
                 QStringLiteral("irgendwas"), QStringLiteral("später"), QString(), QStringLiteral("Porträt")},
                {QStringLiteral("Ohne Kontakt")},
                {QString(), QStringLiteral("Jemand")}});
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.skipped, 2);

    const auto projects = run(admin.projectsList(ProjectsList::Input::Body{{.q = QStringLiteral("Greta & Ole")}}))
                              .ok()
                              .body.json()
                              .result;
    ASSERT_EQ(projects.items.size(), 1);
    const auto page =
        run(admin.projectsGet(ProjectsGet::Input::Body{{.id = projects.items.first().id}})).ok().body.json().result;
    EXPECT_EQ(page.project.status, QStringLiteral("gebucht"));
    EXPECT_EQ(page.project.category, QStringLiteral("hochzeit"));
    EXPECT_EQ(page.project.priceCents, 290000);
    EXPECT_EQ(page.project.eventDate->date(), QDate(2027, 9, 12));
    EXPECT_EQ(page.project.contact.name, QStringLiteral("Greta Ohlsen"));

    const auto sophie = run(admin.projectsList(ProjectsList::Input::Body{{.q = QStringLiteral("Porträt Sophie II")}}))
                            .ok()
                            .body.json()
                            .result;
    ASSERT_EQ(sophie.items.size(), 1);
    EXPECT_EQ(sophie.items.first().contactId, 2) << "found by address";
}

TEST_F(ImportContract, ServicesJoinTheCatalogue)
{
    Client admin = clientFor(studioAdmin);
    const auto before = run(admin.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.packages;
    const auto result = import(admin, Entity::service,
                               {{QStringLiteral("name"), 0}, {QStringLiteral("price"), 1}, {QStringLiteral("unit"), 2}},
                               {{QStringLiteral("Fotobox"), QStringLiteral("390"), QStringLiteral("Pauschal")},
                                {QStringLiteral("Zusatzstunde"), QStringLiteral("180,00 €"), QStringLiteral("Std.")},
                                {before.first().name, QStringLiteral("1")}});
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.skipped, 1) << "the catalogue has that name already";
    const auto after = run(admin.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.packages;
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.last().name, QStringLiteral("Zusatzstunde"));
    EXPECT_EQ(after.last().priceCents, 18000);
    EXPECT_EQ(after.last().unit, QStringLiteral("Std."));
}

// An imported price keeps the bound of every amount a document carries: at the bound the row is
// imported, one cent past it and far past it the row is skipped whole.
TEST_F(ImportContract, PricesKeepTheDocumentBound)
{
    Client admin = clientFor(studioAdmin);
    const auto before = run(admin.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.packages;
    const auto services = import(admin, Entity::service, {{QStringLiteral("name"), 0}, {QStringLiteral("price"), 1}},
                                 {{QStringLiteral("Am Rand"), QStringLiteral("10.000.000.000,00")},
                                  {QStringLiteral("Einen Cent darüber"), QStringLiteral("10.000.000.000,01")},
                                  {QStringLiteral("Weit darüber"), QStringLiteral("999.999.999.999,99")}});
    EXPECT_EQ(services.created, 1);
    EXPECT_EQ(services.skipped, 2);
    const auto after = run(admin.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.packages;
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.last().name, QStringLiteral("Am Rand"));
    EXPECT_EQ(after.last().priceCents, 1'000'000'000'000);

    const auto projects =
        import(admin, Entity::project,
               {{QStringLiteral("title"), 0}, {QStringLiteral("contactEmail"), 1}, {QStringLiteral("price"), 2}},
               {{QStringLiteral("Zu teuer"), QStringLiteral("sophie.wagner@example.org"),
                 QStringLiteral("999.999.999.999,99")}});
    EXPECT_EQ(projects.created, 0);
    EXPECT_EQ(projects.skipped, 1);
    EXPECT_TRUE(run(admin.projectsList(ProjectsList::Input::Body{{.q = QStringLiteral("Zu teuer")}}))
                    .ok()
                    .body.json()
                    .result.items.isEmpty());
}

// A price with more decimals than cents is refused for its row, never read as thousands: "12,345" is
// neither 12.345,00 € nor a price to guess; two decimals, and points that group thousands, are read.
TEST_F(ImportContract, APriceWithMoreThanCentsRefusesItsRow)
{
    Client admin = clientFor(studioAdmin);
    expectImportedPrices(admin,
                         {
                             {"Drei Nachkommastellen", "12,345", std::nullopt},
                             {"Unter einem Euro", "0,125", std::nullopt},
                             {"Mit Tausenderpunkt", "1.234,567", std::nullopt},
                             {"Vier Nachkommastellen", "12,3456", std::nullopt},
                             {"Englisch mit drei Stellen", "1,234.567", std::nullopt},
                             {"Zwei Nachkommastellen", "12,34", 1234},
                             {"Eine Nachkommastelle", "0,5", 50},
                             {"Tausenderpunkt", "12.345", 1234500},
                             {"Tausenderpunkt mit Cent", "1.234,56 €", 123456},
                         });
}

// A price that is there but reads as no amount of at least 0 € within the bound skips its row, and
// the counts say so: nothing is imported at 0,00 € in its place. An empty price imports its service at
// 0,00 € and its project without a price.
TEST_F(ImportContract, APriceThatDoesNotReadSkipsItsRow)
{
    Client admin = clientFor(studioAdmin);
    expectImportedPrices(admin,
                         {
                             {"Negativ", "-5,00", std::nullopt},
                             {"Exponent", "1e15", std::nullopt},
                             {"Größte Ganzzahl", "9223372036854775807", std::nullopt},
                             {"Breite Ziffern", "\uFF11\uFF12\uFF13", std::nullopt},
                             {"Wort", "gratis", std::nullopt},
                             {"Ein Cent über der Grenze", "10.000.000.000,01", std::nullopt},
                             {"An der Grenze", "10.000.000.000,00", 1'000'000'000'000},
                             {"Nichts", "0,00", 0},
                             {"Ohne Preis", "", 0},
                         });

    const auto projects = import(
        admin, Entity::project,
        {{QStringLiteral("title"), 0}, {QStringLiteral("contactEmail"), 1}, {QStringLiteral("price"), 2}},
        {{QStringLiteral("Negativer Preis"), QStringLiteral("sophie.wagner@example.org"), QStringLiteral("-5,00")},
         {QStringLiteral("Leerer Preis"), QStringLiteral("sophie.wagner@example.org"), QString()}});
    EXPECT_EQ(projects.created, 1);
    EXPECT_EQ(projects.skipped, 1);
    const auto titled = [&](const char *title) {
        return run(admin.projectsList(ProjectsList::Input::Body{{.q = QString::fromUtf8(title)}}))
            .ok()
            .body.json()
            .result.items;
    };
    EXPECT_TRUE(titled("Negativer Preis").isEmpty());
    const auto kept = titled("Leerer Preis");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_FALSE(run(admin.projectsGet(ProjectsGet::Input::Body{{.id = kept.first().id}}))
                     .ok()
                     .body.json()
                     .result.project.priceCents);
}

class ImportRefusals : public Refusals {};

TEST_P(ImportRefusals, AreValidationErrors)
{
    expectRefusedFor(studioAdmin);
}

INSTANTIATE_TEST_SUITE_P(
    Admin, ImportRefusals,
    testing::Values(Refusal{"requiredUnmapped", "import.run",
                            R"({"entity":"contact","mapping":{"email":0},"rows":[["a@b.de"]]})", 400},
                    Refusal{"requiredNotImported", "import.run",
                            R"({"entity":"project","mapping":{"title":-1},"rows":[]})", 400},
                    Refusal{"unknownField", "import.run",
                            R"({"entity":"service","mapping":{"name":0,"custom:gaeste":1},"rows":[]})", 400},
                    Refusal{"unknownEntity", "import.run", R"({"entity":"invoice","mapping":{},"rows":[]})", 400}),
    &Refusals::nameOf);

} // namespace
