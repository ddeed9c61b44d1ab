#include "DemoData.h"

#include "ApiFailure.h"
#include "Crypto.h"
#include "DemoAccounts.h"
#include "DemoCalendar.h"
#include "DemoConnections.h"
#include "DemoDashboards.h"
#include "DemoLongTexts.h"
#include "DemoContent.h"
#include "DemoMessages.h"
#include "DemoBilling.h"
#include "DemoPipeline.h"
#include "DemoPlatform.h"
#include "DemoTemplates.h"
#include "DemoWorkflows.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/Rows.h"
#include "ServerOptions.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <span>

namespace KeldoraServer {

namespace {

struct DemoUser {
    const char *name;
    const char *email;
    const char *role;
    const char *factor; // nullptr: no second factor
};

struct DemoProject {
    int contact; // index into the contacts
    const char *title;
    const char *category;
    const char *stage;
    const char *eventDate;
    const char *location;
    qint64 priceCents;
};

qint64 insertTenant(Database &db, const char *name)
{
    db.prepare("INSERT INTO tenants (name, status, created_at) VALUES (?, 'aktiv', ?)")
        .bind(1, name)
        .bind(2, storedNow())
        .run();
    return db.lastInsertId();
}

// The pipeline stages, categories and reasons for a lost inquiry of a studio workspace.
void insertCatalogue(Database &db, qint64 studio)
{
    struct Stage {
        const char *key, *label, *color, *kind;
        bool inPipeline;
    };
    const Stage stages[] = {
        {"anfrage", "Neue Anfrage", "#6366F1", "offen", true},
        {"kontaktiert", "Kontaktiert", "#0EA5E9", "beantwortet", true},
        {"angebot", "Angebot gesendet", "#F59E0B", "beantwortet", true},
        {"gebucht", "Gebucht", "#10B981", "gebucht", true},
        {"abgeschlossen", "Abgeschlossen", "#64748B", "abgeschlossen", true},
        {"verloren", "Verloren", "#EF4444", "verloren", false},
    };
    int position = 0;
    for (const Stage &stage : stages) {
        db.prepare("INSERT INTO stages (tenant_id, key, label, color, kind, position, show_in_pipeline, system) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, 1)")
            .bind(1, studio)
            .bind(2, stage.key)
            .bind(3, stage.label)
            .bind(4, stage.color)
            .bind(5, stage.kind)
            .bind(6, position++)
            .bind(7, stage.inPipeline)
            .run();
    }
    const char *const categories[][3] = {{"hochzeit", "Hochzeit", "#EC4899"},
                                         {"portrait", "Porträt", "#8B5CF6"},
                                         {"familie", "Familie", "#22C55E"},
                                         {"business", "Business", "#0F766E"},
                                         {"sonstiges", "Sonstiges", "#94A3B8"}};
    position = 0;
    for (const auto &category : categories) {
        db.prepare("INSERT INTO categories (tenant_id, key, label, color, position) VALUES (?, ?, ?, ?, ?)")
            .bind(1, studio)
            .bind(2, category[0])
            .bind(3, category[1])
            .bind(4, category[2])
            .bind(5, position++)
            .run();
    }
    const char *const reasons[][2] = {
        {"preis", "Zu teuer"}, {"termin", "Termin nicht frei"}, {"keine_antwort", "Keine Rückmeldung"}};
    for (const auto &reason : reasons) {
        db.prepare("INSERT INTO lost_reasons (tenant_id, key, label) VALUES (?, ?, ?)")
            .bind(1, studio)
            .bind(2, reason[0])
            .bind(3, reason[1])
            .run();
    }
}

// The settings document of the demo studio, with its names replaced for another workspace.
void insertSettings(Database &db, qint64 tenant, const QString &slug, const QList<std::pair<QString, QString>> &renames)
{
    QFile file(QStringLiteral(":/demo/settings.json"));
    file.open(QIODevice::ReadOnly);
    QString document = QString::fromUtf8(file.readAll());
    for (const auto &[from, to] : renames)
        document.replace(from, to);
    db.prepare("INSERT INTO tenant_settings (tenant_id, document) VALUES (?, ?)")
        .bind(1, tenant)
        .bind(2, document)
        .run();
    db.prepare("UPDATE tenants SET slug = ? WHERE id = ?").bind(1, slug).bind(2, tenant).run();
}

qint64 insertUser(Database &db, qint64 tenant, const DemoUser &user, const QString &passwordHash,
                  const ServerOptions &options)
{
    auto insert = db.prepare("INSERT INTO users (tenant_id, name, email, role, password_hash, mfa_factor, "
                             "totp_secret, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, tenant).bind(2, user.name).bind(3, user.email).bind(4, user.role).bind(5, passwordHash);
    if (user.factor)
        insert.bind(6, user.factor);
    else
        insert.bind(6, std::nullopt);
    if (user.factor && QLatin1String(user.factor) == u"totp")
        insert.bind(7, options.demoTotpSecret);
    else
        insert.bind(7, std::nullopt);
    insert.bind(8, storedNow()).run();
    return db.lastInsertId();
}

// The contacts were added a week apart, the first about seven weeks ago.
QList<qint64> insertContacts(Database &db, qint64 tenant, std::span<const DemoContact> contacts)
{
    QList<qint64> ids;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-60);
    int day = 0;
    for (const DemoContact &contact : contacts)
        ids.append(insertDemoContact(db, tenant, contact, storedInstant(start.addDays(day += 7))));
    return ids;
}

QList<qint64> insertProjects(Database &db, qint64 tenant, std::span<const DemoProject> projects,
                             const QList<qint64> &contactIds)
{
    QList<qint64> ids;
    for (const DemoProject &project : projects) {
        auto insert = db.prepare("INSERT INTO projects (tenant_id, contact_id, title, category, status, event_date, "
                                 "location, price_cents, created_at, updated_at) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, tenant)
            .bind(2, contactIds[project.contact])
            .bind(3, project.title)
            .bind(4, project.category)
            .bind(5, project.stage);
        // A day without a time, at the studio's midday as the other demo data keep one.
        const QDate eventDay = QDate::fromString(QString::fromLatin1(project.eventDate), Qt::ISODate);
        project.eventDate ? insert.bind(6, storedInstant(dateOnlyInstant(eventDay))) : insert.bind(6, std::nullopt);
        project.location ? insert.bind(7, project.location) : insert.bind(7, std::nullopt);
        project.priceCents ? insert.bind(8, project.priceCents) : insert.bind(8, std::nullopt);
        insert.bind(9, storedNow()).bind(10, storedNow()).run();
        ids.append(db.lastInsertId());
    }
    return ids;
}

// A second workspace of the studio's owner, linked both ways to her first account, so that the
// account menu can switch between the two.
void seedLinkedWorkspace(Database &db, qint64 owner, const QString &passwordHash, const ServerOptions &options)
{
    const qint64 tenant = insertTenant(db, "Lichtblick Hochzeiten");
    insertCatalogue(db, tenant);
    insertSettings(db, tenant, "lichtblick-hochzeiten",
                   {{QStringLiteral("Studio Lichtblick"), QStringLiteral("Lichtblick Hochzeiten")},
                    {QStringLiteral("studio-lichtblick"), QStringLiteral("lichtblick-hochzeiten")},
                    // Package ids are unique across workspaces.
                    {QStringLiteral("\"id\": 11,"), QStringLiteral("\"id\": 21,")},
                    {QStringLiteral("\"id\": 12,"), QStringLiteral("\"id\": 22,")},
                    {QStringLiteral("\"id\": 13,"), QStringLiteral("\"id\": 23,")}});
    const qint64 linked = insertUser(db, tenant, {"Lena Hoffmann", "lena@lichtblick-hochzeiten.de", "owner", nullptr},
                                     passwordHash, options);
    db.prepare("INSERT INTO account_links (user_id, linked_user_id) VALUES (?1, ?2), (?2, ?1)")
        .bind(1, owner)
        .bind(2, linked)
        .run();

    const DemoContact contacts[] = {
        {"Johanna Berg", "Max Berg", "johanna.berg@example.org", "+49 171 6789012", "Hochzeitsmesse", R"(["Hochzeit"])",
         "Dorfstraße 4\n04463 Großpösna"},
        {"Emily Wolf", "Jan Wolf", "emily.wolf@example.org", nullptr, "Instagram", R"(["Hochzeit"])",
         "Bautzner Straße 61\n01099 Dresden"},
    };
    const DemoProject projects[] = {
        {0, "Hochzeit Johanna & Max", "hochzeit", "gebucht", "2026-05-23", "Schloss Güldengossa", 290000},
        {1, "Elopement Emily & Jan", "hochzeit", "anfrage", "2026-09-12", "Sächsische Schweiz", 0},
    };
    const QList<qint64> contactIds = insertContacts(db, tenant, contacts);
    const QList<qint64> projectIds = insertProjects(db, tenant, projects, contactIds);
    seedWeddingsMessages(db, tenant, contactIds, projectIds);
    seedEmailTemplates(db, tenant);
    seedLinkedWorkspaceCalendar(db, tenant, linked, projectIds);
    seedDemoConnections(db, tenant);
}

} // namespace

qint64 insertDemoContact(Database &db, qint64 tenant, const DemoContact &contact, const QString &createdAt)
{
    auto insert = db.prepare("INSERT INTO contacts (tenant_id, name, partner_name, email, phone, source, tags, "
                             "created_at, address) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, tenant).bind(2, contact.name);
    contact.partner ? insert.bind(3, contact.partner) : insert.bind(3, std::nullopt);
    insert.bind(4, contact.email);
    contact.phone ? insert.bind(5, contact.phone) : insert.bind(5, std::nullopt);
    insert.bind(6, contact.source).bind(7, contact.tags).bind(8, createdAt);
    contact.address ? insert.bind(9, contact.address) : insert.bind(9, std::nullopt);
    insert.run();
    return db.lastInsertId();
}

namespace {

// Appends markup and an ampersand to every name, title, label and subject of the demo data, and to
// the texts people write: notes, descriptions, an inquiry, the bodies of notes and messages.
void markUpNames(Database &db)
{
    static const QSet<QString> columns{QStringLiteral("name"),         QStringLiteral("title"),
                                       QStringLiteral("label"),        QStringLiteral("subject"),
                                       QStringLiteral("company_name"), QStringLiteral("note"),
                                       QStringLiteral("notes"),        QStringLiteral("description"),
                                       QStringLiteral("inquiry_text"), QStringLiteral("lost_reason_note")};
    // Elsewhere a body is a template's or a document's, with placeholders and formatting of its own.
    static const QSet<QString> plainBodies{QStringLiteral("notes"), QStringLiteral("messages")};
    QStringList updates;
    auto tables = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (tables.step()) {
        const QString table = tables.text(0);
        auto info = db.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8().constData());
        while (info.step()) {
            const QString column = info.text(1);
            const bool marked = columns.contains(column) || (column == u"body" && plainBodies.contains(table));
            if (marked && info.text(2).compare(u"TEXT", Qt::CaseInsensitive) == 0)
                updates << QStringLiteral(
                               "UPDATE \"%1\" SET \"%2\" = \"%2\" || ' <b>Fett</b> & <i>Co</i>' WHERE \"%2\" <> ''")
                               .arg(table, column);
        }
    }
    for (const QString &update : std::as_const(updates))
        db.exec(update.toUtf8().constData());
}

} // namespace

void seedStep(const char *step, const std::function<void()> &seed)
{
    try {
        seed();
    } catch (const ApiFailure &refusal) {
        throw DemoSeedingRefused(std::string("seeding the demo's ") + step + ": " + refusal.what());
    }
}

void seedDemoData(Database &db, const ServerOptions &options)
{
    const bool seeded = [&db] {
        auto existing = db.prepare("SELECT COUNT(*) FROM tenants");
        existing.step();
        return existing.integer(0) > 0;
    }();
    if (seeded)
        return;

    db.transaction([&] {
        const qint64 studio = insertTenant(db, "Studio Lichtblick");
        const qint64 platform = insertTenant(db, "Keldora Plattform");
        const QString passwordHash = Crypto::hashPassword(options.demoPassword);

        const DemoUser users[] = {
            {"Lena Hoffmann", "lena@studio-lichtblick.de", "owner", "totp"},
            {"Jonas Becker", "jonas@studio-lichtblick.de", "admin", nullptr},
            {"Mia Schneider", "mia@studio-lichtblick.de", "mitglied", "email"},
        };
        QList<qint64> userIds;
        for (const DemoUser &user : users)
            userIds.append(insertUser(db, studio, user, passwordHash, options));
        db.prepare("INSERT INTO users (tenant_id, name, email, role, password_hash, created_at) "
                   "VALUES (?, 'Paul Admin', 'plattform@keldora.local', 'super_admin', ?, ?)")
            .bind(1, platform)
            .bind(2, passwordHash)
            .bind(3, storedNow())
            .run();

        seedStep("accounts", [&] { seedDemoAccounts(db, studio, userIds); });
        insertCatalogue(db, studio);
        db.prepare("INSERT INTO field_definitions (tenant_id, entity, key, label, type, options) VALUES "
                   "(?1, 'contact', 'gaeste', 'Anzahl Gäste', 'number', NULL), "
                   "(?1, 'contact', 'stil', 'Bildstil', 'select', '[\"Natürlich\",\"Klassisch\",\"Dokumentarisch\"]'), "
                   "(?1, 'project', 'location_notiz', 'Hinweise zur Location', 'text', NULL)")
            .bind(1, studio)
            .run();
        insertSettings(db, studio, "studio-lichtblick", {});

        const DemoContact contacts[] = {
            {"Anna Keller", "Tobias Keller", "anna.keller@example.org", "+49 170 1234567", "Webformular",
             R"(["Hochzeit","2025"])", "Kantstraße 14\n04275 Leipzig"},
            {"Sophie Wagner", nullptr, "sophie.wagner@example.org", "+49 151 2345678", "Empfehlung", R"(["Porträt"])",
             "Gohliser Straße 7\n04105 Leipzig"},
            {"Familie Braun", nullptr, "braun@example.org", nullptr, "Instagram", R"(["Familie"])",
             "Am Bogen 3\n04178 Leipzig"},
            {"Clara Zimmermann", "Felix Neumann", "clara.z@example.org", "+49 176 3456789", "Hochzeitsmesse",
             R"(["Hochzeit"])", "Ernst-Thälmann-Straße 22\n04416 Markkleeberg"},
            {"Nordlicht GmbH", nullptr, "kontakt@nordlicht.example", "+49 40 4567890", "Website", R"(["Business"])",
             "Großer Burstah 31\n20457 Hamburg"},
            {"Marie Fischer", nullptr, "marie.fischer@example.org", nullptr, "Webformular", "[]",
             "Zschochersche Straße 48\n04229 Leipzig"},
            {"Lukas Richter", "Hannah Richter", "lukas.richter@example.org", "+49 160 5678901", "Empfehlung",
             R"(["Hochzeit","Stammkunde"])", "Lindenallee 9\n04158 Leipzig"},
        };
        const QList<qint64> contactIds = insertContacts(db, studio, contacts);

        const DemoProject projects[] = {
            {0, "Hochzeit Anna & Tobias", "hochzeit", "gebucht", "2025-08-16", "Schloss Elmau", 320000},
            {1, "Porträtshooting Sophie", "portrait", "angebot", "2025-04-03", "Studio", 45000},
            {2, "Familienfotos im Park", "familie", "anfrage", nullptr, "Englischer Garten", 0},
            {3, "Hochzeit Clara & Felix", "hochzeit", "kontaktiert", "2025-09-20", "Gut Sonnenhausen", 280000},
            {4, "Teamfotos Nordlicht", "business", "abgeschlossen", "2024-11-12", "Hamburg", 150000},
            {5, "Babybauch-Shooting", "familie", "verloren", nullptr, nullptr, 0},
            {6, "Hochzeit Lukas & Hannah", "hochzeit", "anfrage", "2026-06-06", "Tegernsee", 0},
        };
        const QList<qint64> projectIds = insertProjects(db, studio, projects, contactIds);
        db.prepare("INSERT INTO notes (tenant_id, contact_id, body, pinned, created_at) VALUES "
                   "(?1, ?2, 'Wünscht sich viele natürliche Paarfotos im Abendlicht.', 1, ?3), "
                   "(?1, ?2, 'Vorgespräch per Video am Dienstag.', 0, ?3)")
            .bind(1, studio)
            .bind(2, contactIds[0])
            .bind(3, storedNow())
            .run();
        seedStep("messages", [&] { seedStudioMessages(db, studio, contactIds, projectIds); });
        seedStep("mail templates", [&] { seedEmailTemplates(db, studio); });
        seedStep("template library", [&] { seedTemplateLibrary(db, studio, contactIds, projectIds); });
        seedStep("workflows", [&] { seedDemoWorkflows(db, studio, projectIds); });
        seedStep("calendar", [&] { seedDemoCalendar(db, studio, userIds, contactIds, projectIds); });
        seedStep("connections", [&] { seedDemoConnections(db, studio); });
        seedStep("dashboards", [&] { seedDemoDashboards(db, studio, userIds.first()); });

        seedStep("linked workspace", [&] { seedLinkedWorkspace(db, userIds.first(), passwordHash, options); });
        seedStep("platform", [&] { seedDemoPlatform(db, passwordHash); });
        seedStep("pipeline", [&] { seedDemoPipeline(db, studio, contactIds, projectIds); });
        seedStep("billing", [&] { seedDemoBilling(db, studio); });
        seedStep("banners", [&] { seedPlatformBanners(db); });
        seedStep("product news", [&] { seedProductNews(db); });
        if (options.markupNamesForTests)
            markUpNames(db);
        if (options.longTextsForTests)
            lengthenDemoTexts(db);
    });
}

bool holdsDemoAccounts(Database &db)
{
    return db.prepare("SELECT 1 FROM users WHERE email IN ('lena@studio-lichtblick.de', 'plattform@keldora.local')")
        .step();
}

} // namespace KeldoraServer
