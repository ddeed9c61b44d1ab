#include "DemoPipeline.h"

#include "Database.h"
#include "DemoData.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/ProjectLinksHandlers.h"
#include "Handlers/Rows.h"

#include <QDateTime>

namespace KeldoraServer {

namespace {

// A project of the pipeline. Stages before `stage` were passed on the way, a few days apart.
struct PipelineProject {
    int contact; // index into the first demo contacts followed by the pipeline's own
    const char *title;
    const char *category;
    const char *stage;
    std::optional<int> eventInDays; // from today, negative when it lies behind
    const char *location;
    int daysAgo; // since the inquiry came in
    qint64 packageId = 0; // a catalogue package booked on it
    qint64 priceCents = 0; // the agreed amount where no package sets it
    const char *inquiry = nullptr;
    const char *lostReason = nullptr;
    int followups = 0;
};

const char *const stageOrder[] = {"anfrage", "kontaktiert", "angebot", "gebucht", "abgeschlossen"};

// "Familie Günther" writes as familie.guenther@example.org.
QByteArray mailbox(const char *name)
{
    QString local = QString::fromUtf8(name).toLower();
    const std::pair<const char16_t *, const char *> spelledOut[] = {
        {u"ä", "ae"}, {u"ö", "oe"}, {u"ü", "ue"}, {u"ß", "ss"}};
    for (const auto &[letter, spelling] : spelledOut)
        local.replace(QString::fromUtf16(letter), QLatin1String(spelling));
    local.replace(u' ', u'.');
    local.removeIf([](QChar c) { return !(c.isLetterOrNumber() || c == u'.' || c == u'-'); });
    return local.toUtf8() + "@example.org";
}

// An address in Leipzig for the contact of the given index, from a few of the city's streets.
QByteArray archivedAddress(qsizetype index)
{
    const char *const streets[][2] = {
        {"Gohliser Straße", "04155"},      {"Kochstraße", "04275"},           {"Jahnallee", "04109"},
        {"Zschochersche Straße", "04229"}, {"Georg-Schwarz-Straße", "04177"}, {"Stötteritzer Straße", "04317"}};
    const auto &[street, postalCode] = streets[index % std::size(streets)];
    return QByteArray(street) + ' ' + QByteArray::number(3 + index * 7 % 60) + '\n' + postalCode + " Leipzig";
}

void recordPastChange(Database &db, qint64 project, const char *kind, const QString &title,
                      const std::optional<QString> &subtitle, int days)
{
    db.prepare("INSERT INTO project_activity (project_id, kind, title, subtitle, at) VALUES (?, ?, ?, ?, ?)")
        .bind(1, project)
        .bind(2, kind)
        .bind(3, title)
        .bind(4, subtitle)
        .bind(5, daysAgo(days))
        .run();
}

// The way a project took through the pipeline, as its timeline tells it: the stages it passed,
// spread evenly between its inquiry and today. A lost project was lost after the first reply.
void recordHistory(Database &db, qint64 studio, qint64 project, const PipelineProject &demo)
{
    recordPastChange(db, project, "created", QStringLiteral("Projekt angelegt"),
                     demo.inquiry ? std::optional(QString::fromUtf8(demo.inquiry)) : std::nullopt, demo.daysAgo);
    QHash<QString, QString> label;
    auto labels = db.prepare("SELECT key, label FROM stages WHERE tenant_id = ?");
    labels.bind(1, studio);
    while (labels.step())
        label.insert(labels.text(0), labels.text(1));

    const bool lost = QLatin1String(demo.stage) == u"verloren";
    QStringList path;
    for (const char *stage : stageOrder) {
        path.append(QString::fromLatin1(stage));
        if (path.last() == QLatin1String(demo.stage) || (lost && path.size() == 2))
            break;
    }
    if (lost)
        path.append(QStringLiteral("verloren"));
    for (qsizetype step = 1; step < path.size(); ++step) {
        recordPastChange(db, project, "note", QStringLiteral("Phase geändert"),
                         label.value(path[step - 1]) + QStringLiteral(" → ") + label.value(path[step]),
                         int(demo.daysAgo - demo.daysAgo * step / path.size()));
    }
}

qint64 insertProject(Database &db, qint64 studio, const PipelineProject &demo, const QList<qint64> &contactIds)
{
    auto insert =
        db.prepare("INSERT INTO projects (tenant_id, contact_id, title, category, status, event_date, location, "
                   "price_cents, inquiry_text, lost_reason, followup_count, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, studio)
        .bind(2, contactIds[demo.contact])
        .bind(3, demo.title)
        .bind(4, demo.category)
        .bind(5, demo.stage);
    if (demo.eventInDays) {
        insert.bind(6, storedInstant(dateOnlyInstant(studioToday().addDays(*demo.eventInDays))));
    } else {
        insert.bind(6, std::nullopt);
    }
    demo.location ? insert.bind(7, demo.location) : insert.bind(7, std::nullopt);
    demo.priceCents ? insert.bind(8, demo.priceCents) : insert.bind(8, std::nullopt);
    demo.inquiry ? insert.bind(9, demo.inquiry) : insert.bind(9, std::nullopt);
    demo.lostReason ? insert.bind(10, demo.lostReason) : insert.bind(10, std::nullopt);
    insert.bind(11, demo.followups).bind(12, daysAgo(demo.daysAgo)).bind(13, daysAgo(demo.daysAgo / 3)).run();
    return db.lastInsertId();
}

} // namespace

void seedDemoPipeline(Database &db, qint64 studio, const QList<qint64> &contactIds, const QList<qint64> &projectIds)
{
    const DemoContact newContacts[] = {
        {"Julia Hartmann", "Moritz Hartmann", "julia.hartmann@example.org", "+49 172 1112233", "Webformular",
         R"(["Hochzeit"])", "Holbeinstraße 18\n04229 Leipzig"},
        {"Katharina Schulz", nullptr, "k.schulz@example.org", "+49 157 2223344", "Empfehlung", R"(["Bewerbung"])",
         "Riebeckstraße 40\n04317 Leipzig"},
        {"Familie Yilmaz", nullptr, "yilmaz.familie@example.org", "+49 163 3334455", "Instagram", R"(["Familie"])",
         "Eisenbahnstraße 102\n04315 Leipzig"},
        {"Elbwerk Architekten GmbH", nullptr, "buero@elbwerk.example", "+49 351 4445566", "Website", R"(["Business"])",
         "Könneritzstraße 25\n01067 Dresden"},
        {"Laura Becker", "Daniel Krause", "laura.becker@example.org", "+49 176 5556677", "Hochzeitsmesse",
         R"(["Hochzeit"])", "Arndtstraße 11\n04275 Leipzig"},
        {"Nina Wolff", nullptr, "nina.wolff@example.org", nullptr, "Instagram", R"(["Familie","Babybauch"])",
         "Stieglitzstraße 2\n04229 Leipzig"},
        {"Tim Krüger", nullptr, "tim.krueger@example.org", "+49 151 6667788", "Website", R"(["Business"])",
         "Prager Straße 190\n04299 Leipzig"},
        {"Sarah Lehmann", "Jonas Vogt", "sarah.lehmann@example.org", "+49 170 7778899", "Empfehlung", R"(["Hochzeit"])",
         "Menckestraße 6\n04155 Leipzig"},
        {"Familie Schäfer", nullptr, "schaefer@example.org", "+49 341 8889900", "Webformular", R"(["Familie"])",
         "Waldstraße 57\n04105 Leipzig"},
        {"Paula Meyer", nullptr, "paula.meyer@example.org", nullptr, "Instagram", "[]",
         "Kurt-Eisner-Straße 33\n04275 Leipzig"},
        {"Café Morgenrot", nullptr, "hallo@cafe-morgenrot.example", "+49 341 9990011", "Website", R"(["Business"])",
         "Karl-Heine-Straße 89\n04229 Leipzig"},
        {"Lea Schmitt", "Ben Schmitt", "lea.schmitt@example.org", "+49 160 1212121", "Hochzeitsmesse",
         R"(["Hochzeit"])", "Bornaische Straße 120\n04279 Leipzig"},
        {"Miriam Koch", nullptr, "miriam.koch@tanzwerk.example", "+49 341 2323232", "Empfehlung",
         R"(["Veranstaltung"])", "Dreilindenstraße 30\n04177 Leipzig"},
        {"Theresa Lang", nullptr, "theresa.lang@example.org", "+49 171 3434343", "Empfehlung", R"(["Trauzeugin"])",
         "Brockhausstraße 8\n04229 Leipzig"},
        {"Hannes Weber", nullptr, "hannes@weber-hochzeitsplanung.example", "+49 341 4545454", "Website",
         R"(["Planer"])", "Nikolaistraße 10\n04109 Leipzig"},
        {"Ole Brandt", "Mara Brandt", "ole.brandt@example.org", "+49 152 5656565", "Webformular", R"(["Hochzeit"])",
         "Hauptstraße 21\n04416 Markkleeberg"},
    };
    QList<qint64> contacts = contactIds;
    int contactAge = 300;
    for (const DemoContact &contact : newContacts)
        contacts.append(insertDemoContact(db, studio, contact, daysAgo(contactAge -= 17)));
    // The pipeline's own contacts by index, after the first seven.
    enum {
        Julia = 7,
        Katharina,
        Yilmaz,
        Elbwerk,
        Laura,
        Nina,
        Tim,
        Sarah,
        Schaefer,
        Paula,
        Morgenrot,
        Lea,
        Miriam,
        Theresa,
        Hannes,
        Ole
    };

    const PipelineProject projects[] = {
        {Julia, "Hochzeit Julia & Moritz", "hochzeit", "gebucht", 200, "Rittergut Orr", 120, 11, 0,
         "Wir heiraten im Juli auf dem Rittergut und wünschen uns eine Begleitung vom Getting Ready bis zur Party."},
        {Katharina, "Bewerbungsfotos Katharina", "portrait", "abgeschlossen", -40, "Studio", 70, 0, 19000,
         "Ich brauche neue Bewerbungsfotos, gern zwei Looks."},
        {Yilmaz, "Familienshooting Yilmaz", "familie", "angebot", 140, "Clara-Zetkin-Park", 21, 12, 0,
         "Wir sind zu fünft mit Oma und Opa und suchen einen Termin im Frühling.", nullptr, 1},
        {Elbwerk, "Architekturfotos Neubau Elbwerk", "business", "kontaktiert", 110, "Dresden-Neustadt", 9, 0, 0,
         "Für unser neues Bürogebäude brauchen wir Außen- und Innenaufnahmen für die Website."},
        {Laura, "Hochzeit Laura & Daniel", "hochzeit", "angebot", 250, "Schloss Machern", 30, 11, 0,
         "Wir heiraten Ende August in Machern und hätten gern auch ein Paarshooting am Abend.", nullptr, 2},
        {Nina,
         "Babybauch-Shooting Nina",
         "familie",
         "anfrage",
         {},
         nullptr,
         2,
         0,
         0,
         "Ich bin in der 30. Woche und hätte gern ein Shooting bei mir zu Hause."},
        {Tim, "Business-Headshots Tim Krüger", "business", "verloren", 45, "Studio", 60, 0, 0,
         "Ich brauche neue Fotos für LinkedIn und die Firmenwebsite.", "preis", 3},
        {Sarah, "Hochzeit Sarah & Jonas", "hochzeit", "kontaktiert", 275, "Kulturgut Ramsdorf", 12, 0, 0,
         "Wir planen eine freie Trauung im Garten und suchen eine Fotografin für den ganzen Tag."},
        {Schaefer, "Weihnachtsfotos Familie Schäfer", "familie", "abgeschlossen", -11, "Studio", 95, 12, 0,
         "Wie jedes Jahr Familienfotos für die Weihnachtskarten, diesmal mit Hund."},
        {Paula, "Porträt im Herbstwald Paula", "portrait", "verloren", -60, "Auwald", 110, 0, 0,
         "Hast du im Oktober noch einen Samstag frei?", "termin"},
        {Morgenrot, "Foodfotos Café Morgenrot", "business", "gebucht", 100, "Café Morgenrot", 40, 0, 65000,
         "Für die neue Speisekarte und Instagram bräuchten wir etwa 20 Gerichte."},
        {Lea, "Hochzeit Lea & Ben", "hochzeit", "anfrage", 170, "Seebad Kulkwitz", 1, 0, 0,
         "Habt ihr am 6. Juni noch Zeit? Wir feiern klein mit 40 Gästen am See."},
        {Miriam, "Tanzschule Jubiläumsball", "sonstiges", "angebot", 150, "Tanzwerk Leipzig", 18, 0, 120000,
         "Zum 25. Jubiläum unserer Tanzschule feiern wir einen Ball und möchten ihn fotografisch begleiten lassen."},
        {Ole, "Hochzeit Ole & Mara", "hochzeit", "verloren", 250, "Gut Graitschen", 45, 0, 0,
         "Wir suchen eine Fotografin für unsere Hochzeit im August.", "keine_antwort", 3},
        {Julia,
         "Paarshooting Julia & Moritz",
         "portrait",
         "anfrage",
         {},
         "Auwald",
         0,
         0,
         0,
         "Können wir vor der Hochzeit noch ein kleines Paarshooting machen?"},
        {2,
         "Familienfotos im Park (Herbst)",
         "familie",
         "anfrage",
         {},
         "Englischer Garten",
         3,
         0,
         0,
         "Hallo, wir hatten schon einmal angefragt – geht auch ein Termin im Herbst?"},
    };
    QList<qint64> pipeline;
    for (const PipelineProject &demo : projects) {
        const qint64 id = insertProject(db, studio, demo, contacts);
        if (demo.packageId) {
            for (const auto &package : servicePackages(db, studio)) {
                if (package.id == demo.packageId)
                    bookPackage(db, id, package);
            }
        }
        recordHistory(db, studio, id, demo);
        pipeline.append(id);
    }

    // Last year's finished work, the archive of the studio.
    struct Archived {
        const char *name;
        const char *partner;
        const char *title;
        const char *category;
        const char *location;
        qint64 priceCents;
    };
    const Archived archive[] = {
        {"Isabel Franke", "Leon Franke", "Hochzeit Isabel & Leon", "hochzeit", "Schloss Püchau", 260000},
        {"Familie Albrecht", nullptr, "Familienfotos Albrecht", "familie", "Rosental", 29000},
        {"Druckhaus Seidel", nullptr, "Imagefotos Druckhaus Seidel", "business", "Markkleeberg", 98000},
        {"Carla Neubauer", "Simon Ortmann", "Hochzeit Carla & Simon", "hochzeit", "Gohliser Schlösschen", 240000},
        {"Vanessa Kühn", nullptr, "Babybauch Vanessa", "familie", "Studio", 24000},
        {"Emil Hahn", nullptr, "Künstlerporträt Emil Hahn", "portrait", "Spinnerei", 35000},
        {"Frieda Busch", "Konstantin Busch", "Hochzeit Frieda & Konstantin", "hochzeit", "Kloster Nimbschen", 280000},
        {"Familie Roth", nullptr, "Neugeborenenfotos Roth", "familie", "bei Familie Roth", 32000},
        {"Grünraum Landschaftsbau", nullptr, "Referenzfotos Grünraum", "business", "Taucha", 76000},
        {"Amelie Pohl", "Noah Pohl", "Hochzeit Amelie & Noah", "hochzeit", "Bad Lausick", 250000},
        {"Jana Dietrich", nullptr, "Porträtserie Jana", "portrait", "Studio", 42000},
        {"Familie Engel", nullptr, "Sommerfotos Familie Engel", "familie", "Cospudener See", 29000},
        {"Tanja Berger", "Lars Winter", "Hochzeit Tanja & Lars", "hochzeit", "Wasserschloss Podelwitz", 265000},
        {"Physio am Markt", nullptr, "Teamfotos Physio am Markt", "business", "Leipzig Zentrum", 54000},
        {"Helene Arnold", nullptr, "Abiball Helene", "sonstiges", "Kongresshalle", 18000},
        {"Ronja Kraft", "Elias Kraft", "Hochzeit Ronja & Elias", "hochzeit", "Schloss Schönfeld", 255000},
        {"Familie Lorenz", nullptr, "Herbstfotos Familie Lorenz", "familie", "Auensee", 29000},
        {"Werkstatt 7", nullptr, "Produktfotos Werkstatt 7", "business", "Plagwitz", 61000},
        {"Marlene Voigt", nullptr, "Porträt Marlene", "portrait", "Studio", 38000},
        {"Sina Graf", "Tobias Graf", "Hochzeit Sina & Tobias", "hochzeit", "Landgut Lauterbach", 245000},
        {"Familie Haas", nullptr, "Adventsfotos Familie Haas", "familie", "Studio", 26000},
        {"Chor Leipzig-Süd", nullptr, "Konzertfotos Chor Leipzig-Süd", "sonstiges", "Peterskirche", 45000},
        {"Merle Jung", "Finn Jung", "Hochzeit Merle & Finn", "hochzeit", "Villa Ida", 235000},
        {"Kanzlei Sauer", nullptr, "Kanzleiporträts Sauer", "business", "Leipzig Zentrum", 88000},
        {"Lotta Schuster", nullptr, "Bewerbungsfotos Lotta", "portrait", "Studio", 19000},
        {"Familie Günther", nullptr, "Geschwisterfotos Günther", "familie", "Studio", 24000},
        {"Antonia Peters", "Jakob Peters", "Hochzeit Antonia & Jakob", "hochzeit", "Rittergut Zschepplin", 270000},
        {"Bäckerei Hofmann", nullptr, "Produktfotos Bäckerei Hofmann", "business", "Gohlis", 47000},
        {"Ida Winkler", nullptr, "Porträt mit Pferd Ida", "portrait", "Reiterhof Knautnaundorf", 36000},
        {"Familie Ludwig", nullptr, "Familienfest Ludwig", "sonstiges", "Kleingartenverein Süd", 31000},
    };
    int archiveAge = 420;
    for (const Archived &entry : archive) {
        const QByteArray email = mailbox(entry.name);
        const QByteArray address = archivedAddress(contacts.size());
        const DemoContact contact{entry.name,   entry.partner, email.constData(),  nullptr,
                                  "Empfehlung", "[]",          address.constData()};
        contacts.append(insertDemoContact(db, studio, contact, daysAgo(archiveAge)));
        // Each shoot two months after its inquiry.
        const PipelineProject demo{int(contacts.size() - 1), entry.title,    entry.category, "abgeschlossen",
                                   60 - archiveAge,          entry.location, archiveAge,     0,
                                   entry.priceCents};
        archiveAge -= 9;
        recordHistory(db, studio, insertProject(db, studio, demo, contacts), demo);
    }

    for (const qint64 id : projectIds) {
        db.prepare(
              "INSERT INTO project_activity (project_id, kind, title, at) SELECT id, 'created', 'Projekt angelegt', "
              "created_at FROM projects WHERE id = ?")
            .bind(1, id)
            .run();
    }

    // What the project pages show beyond the record: further people, the studio's own field, notes
    // and files.
    const qint64 julias = pipeline[0];
    db.prepare("INSERT INTO project_contacts (project_id, contact_id) VALUES (?1, ?2), (?1, ?3)")
        .bind(1, julias)
        .bind(2, contacts[Theresa])
        .bind(3, contacts[Hannes])
        .run();
    db.prepare("INSERT INTO project_contacts (project_id, contact_id) VALUES (?, ?)")
        .bind(1, projectIds[0])
        .bind(2, contacts[Hannes])
        .run();
    db.prepare("UPDATE projects SET custom_fields = ? WHERE id = ?")
        .bind(1, QStringLiteral(R"({"location_notiz":"Parken im Innenhof; bei Regen Trauung in der Scheune"})"))
        .bind(2, julias)
        .run();
    db.prepare("UPDATE projects SET custom_fields = ?, inquiry_text = ? WHERE id = ?")
        .bind(1, QStringLiteral(R"({"location_notiz":"Zufahrt über die Seestraße, Shuttle ab Parkplatz"})"))
        .bind(2,
              QStringLiteral("Wir heiraten im August auf Schloss Elmau und suchen eine Fotografin, die den ganzen "
                             "Tag dabei ist."))
        .bind(3, projectIds[0])
        .run();
    for (const auto &package : servicePackages(db, studio)) {
        if (package.id == 11)
            bookPackage(db, projectIds[0], package);
    }
    db.prepare("INSERT INTO notes (tenant_id, project_id, body, pinned, created_at) VALUES "
               "(?1, ?2, 'Getting Ready bei der Braut ab 10 Uhr, Trauung um 14 Uhr in der Dorfkirche.', 1, ?4), "
               "(?1, ?2, 'Moritz wünscht sich ein Foto mit dem Oldtimer seines Opas.', 0, ?5), "
               "(?1, ?3, 'Angebot nachfassen, falls bis Freitag keine Antwort kommt.', 0, ?5)")
        .bind(1, studio)
        .bind(2, julias)
        .bind(3, pipeline[4])
        .bind(4, daysAgo(60))
        .bind(5, daysAgo(5))
        .run();
    db.prepare("INSERT INTO files (tenant_id, project_id, name, mime_type, content, created_at) VALUES "
               "(?1, ?2, 'Ablauf Hochzeitstag.txt', 'text/plain', ?3, ?5), "
               "(?1, ?2, 'Lageplan Rittergut.svg', 'image/svg+xml', ?4, ?5)")
        .bind(1, studio)
        .bind(2, julias)
        .bindBlob(3,
                  QStringLiteral("10:00 Getting Ready\n14:00 Trauung\n15:00 Sektempfang\n16:30 Paarfotos\n"
                                 "18:30 Abendessen\n21:00 Eröffnungstanz\n")
                      .toUtf8())
        .bindBlob(4,
                  QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)"
                                    R"(<rect x="10" y="10" width="60" height="40" fill="#B5838D"/>)"
                                    R"(<text x="12" y="70" font-size="10">Scheune</text></svg>)"))
        .bind(5, daysAgo(30))
        .run();
    db.prepare("UPDATE projects SET last_client_reply_at = ? WHERE id IN (?, ?)")
        .bind(1, daysAgo(4))
        .bind(2, julias)
        .bind(3, pipeline[4])
        .run();
}

} // namespace KeldoraServer
