#include "DemoContent.h"

#include "Database.h"
#include "Handlers/Rows.h"

#include <QDateTime>

namespace KeldoraServer {

namespace {

QString hoursAgo(int hours)
{
    return storedInstant(QDateTime::currentDateTimeUtc().addSecs(-3600LL * hours));
}

struct DemoMessage {
    int contact;      // index into the workspace's contacts
    int project;      // index into its projects, -1 for none
    const char *direction;
    const char *channel;
    const char *status;
    const char *subject;
    const char *body;
    int hoursAgo;
    bool read;
    int opens = 0;
    int clicks = 0;
    const char *attachment = nullptr; // a PDF's name
};

} // namespace

void seedDemoMessages(Database &db, qint64 tenant, const QList<qint64> &contactIds, const QList<qint64> &projectIds)
{
    const DemoMessage messages[] = {
        {3, 3, "ausgehend", "email", "geplant", "Erinnerung: Vorgespräch am Donnerstag",
         "Liebe Clara, lieber Felix, kurz zur Erinnerung: Unser Vorgespräch ist am Donnerstag um 18 Uhr per Video.",
         0, true},
        {2, 2, "ausgehend", "email", "entwurf", "Ideen für eure Familienfotos",
         "Hallo Familie Braun, für den Englischen Garten hätte ich drei Vorschläge für Orte und Zeiten …", 1, true},
        {0, 0, "eingehend", "email", "gesendet", "Ablauf am Hochzeitstag",
         "Hallo Lena, anbei unser Ablaufplan für den 16. August. Passt es für dich, wenn du um 11 Uhr beim Getting "
         "Ready dazukommst? Liebe Grüße, Anna",
         2, false, 0, 0, "Ablaufplan Hochzeit.pdf"},
        {3, 3, "eingehend", "whatsapp", "gesendet", "",
         "Hallo Lena! Passt euch der 20.09. noch? Felix fragt, ob ihr auch Drohnenaufnahmen macht 😊", 5, false},
        {6, 6, "eingehend", "email", "gesendet", "Anfrage Hochzeit am Tegernsee",
         "Guten Tag, wir heiraten am 6. Juni 2026 am Tegernsee und suchen eine Fotografin für den ganzen Tag. "
         "Haben Sie an dem Tag noch Zeit?",
         26, false},
        {0, 0, "ausgehend", "whatsapp", "gesendet", "", "Sehr gern, ich schaue mir den Ablaufplan heute Abend an!", 30, true},
        {1, 1, "eingehend", "email", "gesendet", "Re: Angebot Porträtshooting",
         "Vielen Dank für das Angebot! Ich melde mich bis Ende der Woche.", 72, true},
        {1, 1, "ausgehend", "email", "gesendet", "Angebot Porträtshooting",
         "Liebe Sophie, wie besprochen sende ich dir das Angebot für dein Porträtshooting im Studio.", 96, true, 3, 1,
         "Angebot A-2025-014.pdf"},
        {4, 4, "eingehend", "email", "gesendet", "Danke für die Teamfotos!",
         "Die Bilder sind großartig geworden, das ganze Team ist begeistert.", 240, true},
    };
    for (const DemoMessage &message : messages) {
        const bool incoming = QLatin1String(message.direction) == u"eingehend";
        const bool mail = QLatin1String(message.channel) == u"email";
        const QString at = hoursAgo(message.hoursAgo);
        const QLatin1String status(message.status);
        // Sender and recipient come from the contact: it wrote the incoming messages, the studio the others.
        auto insert = db.prepare(
            "INSERT INTO messages (tenant_id, project_id, contact_id, direction, channel, status, subject, from_email, "
            "from_name, from_phone, to_email, body, read, scheduled_for, sent_at, open_count, click_count, created_at) "
            "SELECT ?1, ?2, c.id, ?3, ?4, ?5, ?6, "
            "CASE WHEN ?8 THEN (CASE WHEN ?7 THEN c.email ELSE 'hallo@studio-lichtblick.de' END) END, "
            "CASE WHEN ?7 THEN c.name ELSE 'Studio Lichtblick' END, "
            "CASE WHEN ?7 AND NOT ?8 THEN c.phone END, "
            "CASE WHEN NOT ?7 AND ?8 THEN c.email END, "
            "?9, ?10, ?11, ?12, ?13, ?14, ?15 FROM contacts c WHERE c.id = ?16");
        insert.bind(1, tenant)
            .bind(2, message.project < 0 ? std::nullopt : std::optional(projectIds[message.project]))
            .bind(3, message.direction)
            .bind(4, message.channel)
            .bind(5, message.status)
            .bind(6, message.subject)
            .bind(7, incoming)
            .bind(8, mail)
            .bind(9, message.body)
            .bind(10, message.read)
            .bind(11, status == u"geplant" ? std::optional(hoursAgo(-40)) : std::nullopt)
            .bind(12, status == u"gesendet" ? std::optional(at) : std::nullopt)
            .bind(13, message.opens)
            .bind(14, message.clicks)
            .bind(15, at)
            .bind(16, contactIds[message.contact])
            .run();
        if (message.attachment) {
            db.prepare("INSERT INTO message_attachments (message_id, name, mime_type, content) VALUES (?, ?, 'application/pdf', ?)")
                .bind(1, db.lastInsertId())
                .bind(2, message.attachment)
                .bindBlob(3, QByteArrayLiteral("%PDF-1.4\n% Demo\n"))
                .run();
        }
    }
}

void seedPlatformBanners(Database &db)
{
    struct DemoBanner {
        const char *html;
        const char *variant;
        bool active;
        bool dismissable;
        int hoursAgo;
    };
    const DemoBanner banners[] = {
        {"<p><strong>Neu:</strong> Keldora gibt es jetzt auch für den Linux-Desktop. "
         "<a href=\"https://keldora.de/t/neuigkeiten\">Mehr erfahren</a></p>",
         "info", true, true, 20},
        {"<p>Wartungsarbeiten in der Nacht auf Sonntag von 2 bis 4 Uhr: Keldora ist in dieser Zeit kurz nicht "
         "erreichbar.</p>",
         "warning", true, false, 4},
        {"<p>Die Umstellung auf die neuen Rechnungsnummern ist abgeschlossen.</p>", "success", false, true, 400},
    };
    for (const DemoBanner &banner : banners) {
        db.prepare("INSERT INTO platform_banners (html, variant, active, dismissable, created_at) VALUES (?, ?, ?, ?, ?)")
            .bind(1, banner.html)
            .bind(2, banner.variant)
            .bind(3, banner.active)
            .bind(4, banner.dismissable)
            .bind(5, hoursAgo(banner.hoursAgo))
            .run();
    }
}

void seedProductNews(Database &db)
{
    struct DemoNews {
        const char *id;
        const char *title;
        const char *html;
        const char *text;
        int daysAgo;
        const char *platforms; // JSON arrays and objects
        const char *versions;
        const char *source;
        const char *url;
    };
    const DemoNews news[] = {
        {"offline-arbeiten", "Offline weiterarbeiten",
         "<h2>Offline weiterarbeiten</h2><p>Keldora merkt sich die zuletzt geladenen Projekte, Kontakte und Nachrichten. "
         "Ohne Verbindung bleiben sie lesbar, und <strong>Notizen</strong> werden nachgereicht.</p>"
         "<ul><li>Zwischengespeicherte Ansichten bis zu sieben Tage</li><li>Anzeige des Sync-Status in der Titelleiste</li></ul>",
         "Offline weiterarbeiten\nKeldora merkt sich die zuletzt geladenen Projekte, Kontakte und Nachrichten. Ohne "
         "Verbindung bleiben sie lesbar, und Notizen werden nachgereicht.\n- Zwischengespeicherte Ansichten bis zu sieben "
         "Tage\n- Anzeige des Sync-Status in der Titelleiste",
         1, R"(["mac","windows","ios"])", R"({"mac":"1.1.0","windows":"1.1.0","ios":"3.4.0"})", "release", nullptr},
        {"desktop-app", "Die Desktop-App ist da",
         "<h2>Keldora für den Desktop</h2><p>Alle Projekte, Nachrichten und Rechnungen jetzt auch als eigenes Programm, "
         "mit Befehlspalette und Tastenkürzeln.</p><ol><li>Programm herunterladen</li><li>Mit deinem Konto anmelden</li></ol>"
         "<p>Mehr dazu in der <a href=\"https://keldora.de/p/desktop\">Anleitung</a>.</p>",
         "Keldora für den Desktop\nAlle Projekte, Nachrichten und Rechnungen jetzt auch als eigenes Programm, mit "
         "Befehlspalette und Tastenkürzeln.\n1. Programm herunterladen\n2. Mit deinem Konto anmelden\nMehr dazu in der "
         "Anleitung.",
         9, R"(["mac","windows"])", R"({"mac":"1.0.0","windows":"1.0.0"})", "release", nullptr},
        {"android-widgets", "Widgets für Android",
         "<h2>Widgets für den Startbildschirm</h2><p>Die nächsten Termine und offenen Anfragen auf einen Blick.</p>",
         "Widgets für den Startbildschirm\nDie nächsten Termine und offenen Anfragen auf einen Blick.", 14,
         R"(["android"])", R"({"android":"2.8.0"})", "release", nullptr},
        {"ratenzahlung", "Zahlungspläne mit Raten",
         "<h2>Zahlungspläne</h2><p>Teile Rechnungen in <em>Anzahlung</em>, Raten und Schlussrechnung auf. Keldora erinnert "
         "deine Kundschaft an fällige Raten.</p>",
         "Zahlungspläne\nTeile Rechnungen in Anzahlung, Raten und Schlussrechnung auf. Keldora erinnert deine Kundschaft an "
         "fällige Raten.",
         30, R"(["web","ios","android","mac","windows"])", R"({"web":"2025.4"})", "release", nullptr},
        {"kalender-freigaben", "Geplant: Kalender teilen",
         "<h2>Kalender teilen</h2><p>Bald kannst du deinen Kalender mit deinem Team teilen. Stimme auf der Roadmap mit ab!</p>",
         "Kalender teilen\nBald kannst du deinen Kalender mit deinem Team teilen. Stimme auf der Roadmap mit ab!", 45,
         R"(["web","mac"])", "{}", "roadmap", "https://keldora.de/roadmap/kalender-teilen"},
    };
    for (const DemoNews &item : news) {
        db.prepare("INSERT INTO news_items (id, title, html, text, date, platforms, versions, source, url) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(1, item.id)
            .bind(2, item.title)
            .bind(3, item.html)
            .bind(4, item.text)
            .bind(5, hoursAgo(24 * item.daysAgo))
            .bind(6, item.platforms)
            .bind(7, item.versions)
            .bind(8, item.source)
            .bind(9, item.url ? std::optional(QString::fromLatin1(item.url)) : std::nullopt)
            .run();
    }
}

} // namespace KeldoraServer
