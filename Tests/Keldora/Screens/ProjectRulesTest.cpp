// The rules of a project's page without a window: tab order and titles, the notices, the header's
// texts, custom values, receipts, questionnaire answers, documents and files.
#include "Screens/ProjectPage/DocumentTexts.h"
#include "Screens/ProjectPage/ProjectNotices.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageState.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabs.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "Screens/ProjectPage/QuestionnaireTexts.h"
#include "Screens/ProjectPage/ReceiptTexts.h"
#include "UI/Format.h"
#include "UI/WorkflowRunRow.h"

#include "KeldoraAPI/Runtime/JSONValue.h"
#include "KeldoraKit/Meta.h"

#include "Support/TimeZoneScope.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraAPI::JSONValue;
namespace Schemas = Components::Schemas;

namespace {

const QDateTime march5 = QDateTime(QDate(2025, 3, 5), QTime(10, 0));

ProjectPage pageWithStages()
{
    ProjectPage page;
    page.project.id = 7;
    page.project.contactId = 3;
    page.project.title = QStringLiteral("Hochzeit Anna & Tobias");
    page.project.status = QStringLiteral("anfrage");
    page.project.category = QStringLiteral("hochzeit");
    page.options.stages = {{.key = QStringLiteral("anfrage"),
                            .label = QStringLiteral("Anfrage"),
                            .color = QStringLiteral("#0EA5E9"),
                            .kind = QStringLiteral("offen")},
                           {.key = QStringLiteral("gebucht"),
                            .label = QStringLiteral("Gebucht"),
                            .color = QStringLiteral("#22C55E"),
                            .kind = QStringLiteral("gewonnen")},
                           {.key = QStringLiteral("verloren"),
                            .label = QStringLiteral("Verloren"),
                            .color = QStringLiteral("#EF4444"),
                            .kind = QStringLiteral("verloren")}};
    page.options.categories = {
        {.key = QStringLiteral("hochzeit"), .label = QStringLiteral("Hochzeit"), .color = QStringLiteral("#EC4899")}};
    return page;
}

Schemas::Task task(bool done)
{
    Schemas::Task t;
    t.done = done;
    return t;
}

Schemas::QuestionnaireResponse response(const char *status)
{
    Schemas::QuestionnaireResponse r;
    r.status = QString::fromLatin1(status);
    return r;
}

TEST(ProjectTabs, OrderKeepsKnownKeysAsSaved)
{
    const QStringList all{"details",    "aktivitaet", "kommunikation", "dokumente", "dateien",
                          "fragebogen", "rechnungen", "aufgaben",      "termine",   "notizen"};
    const struct {
        QStringList saved;
        QStringList shown;
    } cases[] = {
        {{}, all},
        {{"notizen", "unbekannt", "details"}, {"notizen", "details"}},
        {{"unbekannt", "auch nicht"}, {}},
        {{"termine", "termine"}, {"termine", "termine"}}, // nothing made unique
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectTabs::order(c.saved), c.shown) << c.saved.join(u',').toStdString();
}

TEST(ProjectTabs, TitlesCountWhatEachTabHolds)
{
    ProjectPage page = pageWithStages();
    page.project.tasks = {task(false), task(true), task(false), task(true), task(false)};
    page.project.questionnaireResponses = {response("entwurf"), response("gesendet")};
    page.files.resize(2);
    const struct {
        const char *key;
        const char *title;
    } counted[] = {
        {"details", "Details"},        {"aktivitaet", "Aktivität"},  {"kommunikation", "Kommunikation"},
        {"dokumente", "Verträge (0)"}, {"dateien", "Dateien (2)"},   {"fragebogen", "Fragebögen (1)"},
        {"rechnungen", "Belege (0)"},  {"aufgaben", "Aufgaben (3)"}, {"termine", "Termine (0)"},
        {"notizen", "Notizen (0)"},    {"unbekannt", "unbekannt"},
    };
    for (const auto &c : counted)
        EXPECT_EQ(ProjectTabs::title(QString::fromUtf8(c.key), page), QString::fromUtf8(c.title)) << c.key;
    page.messages.drafts.resize(3);
    page.messages.questionnaireDrafts.resize(4); // not counted
    EXPECT_EQ(ProjectTabs::title(QStringLiteral("kommunikation"), page), QStringLiteral("Kommunikation (3)"));
}

Operations::ProjectsGet::OutputOk::Body::JsonPayload::ResultPayload::DateConflictsPayloadPayload
conflict(const char *title, const char *source)
{
    ProjectPage::DateConflict entry;
    entry.title = QString::fromUtf8(title);
    entry.startsAt = march5;
    entry.source = QString::fromLatin1(source);
    return entry;
}

TEST(ProjectNotices, DateNoticeByDateConflictsAndStage)
{
    const QString when = UI::Format::dateTime(march5);
    const struct {
        const char *name;
        bool dated;
        const char *status;
        bool conflicts;
        std::optional<ProjectNotices::DateNotice::Kind> kind;
        QStringList lines;
    } cases[] = {
        {"two entries, the second external",
         true,
         "gebucht",
         true,
         ProjectNotices::DateNotice::Kind::conflict,
         {QStringLiteral("• „Shooting Müller“ (") + when + QStringLiteral(")"),
          QStringLiteral("• „Urlaub“ (") + when + QStringLiteral(" · aus externem Kalender)")}},
        {"free in an early stage",
         true,
         "angebot_gesendet",
         false,
         ProjectNotices::DateNotice::Kind::free,
         {QStringLiteral("Für den ") + UI::Format::date(march5)
          + QStringLiteral(
              " gibt es keine Kalendereinträge — weder im CRM noch in den verbundenen externen Kalendern.")}},
        {"free in a late stage", true, "gebucht", false, std::nullopt, {}},
        {"entries but no date", false, "anfrage", true, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        ProjectPage page = pageWithStages();
        page.project.status = QString::fromLatin1(c.status);
        if (c.dated)
            page.project.eventDate = march5;
        if (c.conflicts)
            page.dateConflicts = {conflict("Shooting Müller", "crm"), conflict("Urlaub", "extern")};
        const auto notice = ProjectNotices::dateNotice(page);
        ASSERT_EQ(notice.has_value(), c.kind.has_value()) << c.name;
        if (notice) {
            EXPECT_EQ(notice->kind, *c.kind) << c.name;
            EXPECT_EQ(notice->lines, c.lines) << c.name;
        }
    }
}

// An all-day entry travels as midnight UTC of its day and is named by its days alone, in every zone: a
// two-day one by its first and its last.
TEST(ProjectNotices, AnAllDayConflictIsNamedByItsDay)
{
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        const KeldoraTest::TimeZoneScope local(zone);
        ProjectPage page = pageWithStages();
        page.project.status = QStringLiteral("gebucht");
        page.project.eventDate = march5;
        ProjectPage::DateConflict entry = conflict("Messe", "crm");
        entry.allDay = true;
        entry.startsAt = QDateTime(QDate(2027, 3, 28), QTime(0, 0), QTimeZone::utc());
        entry.endsAt = QDateTime(QDate(2027, 3, 29), QTime(0, 0), QTimeZone::utc());
        ProjectPage::DateConflict twoDays = entry;
        twoDays.title = QStringLiteral("Festival");
        twoDays.endsAt = QDateTime(QDate(2027, 3, 30), QTime(0, 0), QTimeZone::utc());
        page.dateConflicts = {entry, twoDays};
        const auto notice = ProjectNotices::dateNotice(page);
        ASSERT_TRUE(notice);
        EXPECT_EQ(
            notice->lines,
            (QStringList{QStringLiteral("• „Messe“ (28.3.2027)"), QStringLiteral("• „Festival“ (28.3.–29.3.2027)")}));
    }
}

// The entries stand in the order of the reader's clock, whatever order they came in: an all-day entry
// opens its day, after a timed one of the evening before and before one of its own day.
TEST(ProjectNotices, DateConflictsStandInTheReadersOrder)
{
    const struct {
        const char *zone;
        QStringList titles;
    } rows[] = {
        {"America/Los_Angeles", {"Frühstück", "Messe", "Abend"}},
        {"UTC", {"Frühstück", "Messe", "Abend"}},
        {"Europe/Berlin", {"Messe", "Frühstück", "Abend"}},
        {"Pacific/Kiritimati", {"Messe", "Frühstück", "Abend"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.zone);
        const KeldoraTest::TimeZoneScope local(row.zone);
        ProjectPage page = pageWithStages();
        page.project.status = QStringLiteral("gebucht");
        page.project.eventDate = march5;
        const auto entry = [](const char *title, const QDateTime &start, bool allDay) {
            ProjectPage::DateConflict conflicting = conflict(title, "crm");
            conflicting.startsAt = start;
            conflicting.allDay = allDay;
            return conflicting;
        };
        page.dateConflicts = {
            entry("Abend", QDateTime(QDate(2027, 3, 28), QTime(19, 0), QTimeZone::utc()), false),
            entry("Messe", QDateTime(QDate(2027, 3, 28), QTime(0, 0), QTimeZone::utc()), true),
            entry("Frühstück", QDateTime(QDate(2027, 3, 27), QTime(23, 30), QTimeZone::utc()), false)};
        const auto notice = ProjectNotices::dateNotice(page);
        ASSERT_TRUE(notice);
        QStringList titles;
        for (const QString &line : notice->lines)
            titles.append(line.section(u'„', 1).section(u'“', 0, 0));
        EXPECT_EQ(titles, row.titles);
    }
}

TEST(ProjectNotices, LostNoticeNamesTheReason)
{
    KeldoraKit::Meta meta;
    meta.lostReasons = {{.key = QStringLiteral("preis"), .label = QStringLiteral("Zu teuer")}};
    const struct {
        const char *name;
        const char *status;
        std::optional<QString> reason;
        std::optional<QString> note;
        bool withMeta;
        std::optional<QString> title;
        std::optional<QString> shownNote;
    } cases[] = {
        {"known reason, empty note", "verloren", QStringLiteral("preis"), QString(), true,
         QStringLiteral("Absage: Zu teuer"), std::nullopt},
        {"without metadata the key", "verloren", QStringLiteral("preis"), std::nullopt, false,
         QStringLiteral("Absage: preis"), std::nullopt},
        {"only a note", "verloren", std::nullopt, QStringLiteral("Hat woanders gebucht"), true,
         QStringLiteral("Absage: Ohne Angabe"), QStringLiteral("Hat woanders gebucht")},
        {"neither", "verloren", std::nullopt, std::nullopt, true, std::nullopt, std::nullopt},
        {"not a lost stage", "gebucht", QStringLiteral("preis"), std::nullopt, true, std::nullopt, std::nullopt},
        {"unknown stage", "weg", QStringLiteral("preis"), std::nullopt, true, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        ProjectPage page = pageWithStages();
        page.project.status = QString::fromLatin1(c.status);
        page.project.lostReason = c.reason;
        page.project.lostReasonNote = c.note;
        const auto notice = ProjectNotices::lostNotice(page, c.withMeta ? &meta : nullptr);
        ASSERT_EQ(notice.has_value(), c.title.has_value()) << c.name;
        if (notice) {
            EXPECT_EQ(notice->title, *c.title) << c.name;
            EXPECT_EQ(notice->note, c.shownNote) << c.name;
        }
    }
}

TEST(ProjectTexts, HeaderFactsAndTheirFallbacks)
{
    ProjectPage page = pageWithStages();
    KeldoraKit::Meta meta;
    meta.categories = {
        {.key = QStringLiteral("hochzeit"), .label = QStringLiteral("Hochzeit"), .color = QStringLiteral("#EC4899")}};
    EXPECT_EQ(ProjectTexts::categoryText(page), QStringLiteral("Hochzeit"));
    EXPECT_EQ(ProjectTexts::categoryColor(page, &meta), QStringLiteral("#EC4899"));
    EXPECT_EQ(ProjectTexts::categoryColor(page, nullptr), QStringLiteral("#6366f1"));
    EXPECT_EQ(ProjectTexts::stageText(page), QStringLiteral("Anfrage"));
    page.project.category = QStringLiteral("portrait");
    page.project.status = QStringLiteral("archiv");
    EXPECT_EQ(ProjectTexts::categoryText(page), QStringLiteral("portrait"));
    EXPECT_EQ(ProjectTexts::categoryColor(page, &meta), QStringLiteral("#6366f1"));
    EXPECT_EQ(ProjectTexts::stageText(page), QStringLiteral("archiv"));
    EXPECT_EQ(ProjectTexts::stageColor(page), QStringLiteral("#999999"));

    EXPECT_EQ(ProjectTexts::dateOrDash(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(ProjectTexts::priceOrDash(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(ProjectTexts::priceOrDash(245000), QStringLiteral("2.450,00\u00A0€"));
    EXPECT_FALSE(ProjectTexts::locationLink(std::nullopt));
    EXPECT_FALSE(ProjectTexts::locationLink(QString()));
    // The whole place is the one query value: the blank, "&" and "=" are encoded.
    const auto link = ProjectTexts::locationLink(QStringLiteral("Müller & Söhne, Hof=2"));
    ASSERT_TRUE(link);
    const QUrlQuery query(*link);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Müller & Söhne, Hof=2"));
}

TEST(ProjectTexts, CustomValuesByTheirJsonType)
{
    ProjectPage page;
    Schemas::CustomFieldValues values;
    values.additionalProperties = {{QStringLiteral("ja"), JSONValue::boolean(true)},
                                   {QStringLiteral("nein"), JSONValue::boolean(false)},
                                   {QStringLiteral("leer"), JSONValue::string(QString())},
                                   {QStringLiteral("null"), JSONValue::null()},
                                   {QStringLiteral("ganz"), JSONValue::number(1234)},
                                   {QStringLiteral("bruch"), JSONValue::number(3.5)},
                                   {QStringLiteral("datum"), JSONValue::string(QStringLiteral("2025-06-14"))}};
    EXPECT_EQ(ProjectTexts::customValue(page, QStringLiteral("ja")), QStringLiteral("—")) << "no values at all";
    page.project.customFields = values;
    const std::pair<const char *, const char *> cases[] = {
        {"ja", "Ja"},   {"nein", "Nein"},  {"leer", "—"},    {"null", "—"},
        {"fehlt", "—"}, {"ganz", "1.234"}, {"bruch", "3,5"}, {"datum", "2025-06-14"},
    };
    for (const auto &[key, shown] : cases)
        EXPECT_EQ(ProjectTexts::customValue(page, QString::fromLatin1(key)), QString::fromUtf8(shown)) << key;
}

// The question before deleting a project counts what goes with it, each kind in its number and the
// signed documents among the documents, and says that its offers and invoices stay.
TEST(ProjectTexts, DeletionNamesWhatGoesAndWhatStays)
{
    ProjectPage page;
    EXPECT_EQ(ProjectTexts::deletionNotice(page), QStringLiteral("Das Projekt enthält sonst nichts."));
    page.project.documents.resize(1);
    page.workflowRuns.resize(1);
    EXPECT_EQ(ProjectTexts::deletionNotice(page),
              QStringLiteral("Mit dem Projekt werden gelöscht: 1 Dokument; 1 Workflow-Lauf."));

    page.messages.history.resize(2);
    page.messages.drafts.resize(1);
    page.project.appointments.resize(1);
    page.project.tasks.resize(2);
    page.project.notes.resize(1);
    page.files.resize(2);
    page.project.documents.resize(3);
    page.project.documents[0].signedAt = march5;
    page.project.documents[2].signedAt = march5;
    page.project.questionnaireResponses.resize(1);
    page.invoices.resize(3);
    page.invoices[0]._type = decltype(page.invoices)::value_type::_TypePayload::angebot;
    page.invoices[1]._type = decltype(page.invoices)::value_type::_TypePayload::rechnung;
    page.invoices[2]._type = decltype(page.invoices)::value_type::_TypePayload::rechnung;
    EXPECT_EQ(
        ProjectTexts::deletionNotice(page),
        QStringLiteral("Mit dem Projekt werden gelöscht: 3 Nachrichten; 1 Termin; 2 Aufgaben; 1 Notiz; 2 Dateien; "
                       "3 Dokumente, davon 2 unterschrieben; 1 Fragebogenantwort; 1 Workflow-Lauf. Erhalten "
                       "bleiben, ohne Projekt: 1 Angebot und 2 Rechnungen; nummerierte Rechnungen werden nie "
                       "gelöscht."));
}

TEST(ProjectTexts, PeoplePackagesRunsAndFiles)
{
    ProjectPage page;
    EXPECT_EQ(ProjectTexts::participantsTitle(page), QStringLiteral("Beteiligte Personen (1)"));
    page.project.projectContacts.resize(2);
    EXPECT_EQ(ProjectTexts::participantsTitle(page), QStringLiteral("Beteiligte Personen (3)"));
    EXPECT_EQ(ProjectTexts::packagesTitle(page), QStringLiteral("Pakete & Umsatz"));
    page.project.priceCents = 245000;
    EXPECT_EQ(ProjectTexts::packagesTitle(page), QStringLiteral("Pakete & Umsatz · 2.450,00\u00A0€"));
    page.project.projectPackages = {Schemas::ProjectPackage{{.priceCents = 100000}},
                                    Schemas::ProjectPackage{{.priceCents = 45000}}};
    EXPECT_EQ(ProjectTexts::packagesSum(page), 145000);
    EXPECT_EQ(ProjectTexts::packageOffer(QStringLiteral("Hochzeit"), 150000),
              QStringLiteral("Hochzeit · 1.500,00\u00A0€"));

    const QString waiting = QStringLiteral("wartet bis ") + UI::Format::dateTime(march5);
    const struct {
        std::optional<QString> step;
        const char *status;
        std::optional<QDateTime> until;
        QString caption;
        bool resumable;
    } runs[] = {
        {QStringLiteral("E-Mail senden"), "läuft", march5, QStringLiteral("E-Mail senden · ") + waiting, true},
        {std::nullopt, "wartend", std::nullopt, QString(), true},
        {QString(), "fertig", std::nullopt, QString(), false},
        {std::nullopt, "Wartend", std::nullopt, QString(), false},
    };
    for (const auto &r : runs) {
        const Schemas::WorkflowRun run{
            {.status = QString::fromUtf8(r.status), .stepLabel = r.step, .waitingUntil = r.until}};
        EXPECT_EQ(UI::workflowRunCaption(run), r.caption) << r.status;
        EXPECT_EQ(UI::workflowRunResumable(run), r.resumable) << r.status;
    }

    const std::pair<const char *, const char *> symbols[] = {
        {"image/png", "photo"},
        {"image/svg+xml", "photo"},
        {"application/pdf", "doc.richtext"},
        {"application/x-pdf", "doc.richtext"},
        {"APPLICATION/PDF", "doc"},
        {"text/plain", "doc"},
    };
    for (const auto &[type, symbol] : symbols)
        EXPECT_EQ(ProjectTexts::fileSymbol(QString::fromLatin1(type)), QString::fromLatin1(symbol)) << type;
}

TEST(ProjectSheet, IdentitiesTellSheetsApart)
{
    const ProjectPage page = pageWithStages();
    using Kind = ProjectSheet::Kind;
    EXPECT_EQ(ProjectSheet::editingTask(TaskEditDraft{.id = 42}).id(page), QStringLiteral("task42"));
    EXPECT_EQ(ProjectSheet::of(Kind::task).id(page), QStringLiteral("task"));
    EXPECT_EQ(ProjectSheet::newReceipt(QStringLiteral("angebot")).id(page), QStringLiteral("invnew-7-3-angebot"));
    EXPECT_EQ(ProjectSheet::assistant(QStringLiteral("summarize"), QStringLiteral("Zusammenfassung: x")).id(page),
              QStringLiteral("aisummarize"));
    EXPECT_EQ(assistantRequest(QStringLiteral("summarize"), 7).toJson(),
              QByteArray(R"({"action":"summarize","id":7,"target":"project"})"));
    EXPECT_EQ(assistantRequest(QStringLiteral("next_steps"), 7).toJson(),
              QByteArray(R"({"action":"next_steps","projectId":7})"));
    const auto first = ProjectSheet::appointmentSheet(AppointmentDraft::onDay(march5, 7));
    const auto second = ProjectSheet::appointmentSheet(AppointmentDraft::onDay(march5, 7));
    EXPECT_NE(first.id(page), second.id(page));
}

Schemas::Invoice invoice(Schemas::Invoice::_TypePayload type, Schemas::Invoice::KindPayload kind,
                         Schemas::Invoice::StatusPayload status, std::optional<QDateTime> due)
{
    Schemas::Invoice made;
    made._type = type;
    made.kind = kind;
    made.status = status;
    made.dueDate = due;
    made.grossCents = 290000;
    return made;
}

TEST(ReceiptTexts, RowsTellTitleDueDateAndPayments)
{
    using Invoice = Schemas::Invoice;
    using Type = Invoice::_TypePayload;
    using Kind = Invoice::KindPayload;
    using Status = Invoice::StatusPayload;
    // Plain dates arrive as midnight UTC; the day itself is not overdue yet.
    const QDateTime dueDay = QDateTime(QDate(2025, 3, 5), QTime(0, 0), Qt::UTC);
    const QDateTime onTheDay = QDateTime(QDate(2025, 3, 5), QTime(23, 30));
    const QDateTime dayAfter = QDateTime(QDate(2025, 3, 6), QTime(0, 30));
    const QString day = UI::Format::date(dueDay);
    const struct {
        const char *name;
        Invoice invoice;
        QDateTime now;
        const char *title;
        QString caption;
        bool overdue;
        const char *status;
    } cases[] = {
        {"due today is not overdue", invoice(Type::rechnung, Kind::standard, Status::gesendet, dueDay), onTheDay,
         "Rechnung (Entwurf)", QStringLiteral("fällig ") + day, false, "Gesendet"},
        {"overdue the day after", invoice(Type::rechnung, Kind::anzahlung, Status::gesendet, dueDay), dayAfter,
         "Anzahlungsrechnung (Entwurf)", QStringLiteral("überfällig seit ") + day, true, "Gesendet"},
        {"a draft can be overdue", invoice(Type::rechnung, Kind::schluss, Status::entwurf, dueDay), dayAfter,
         "Schlussrechnung (Entwurf)", QStringLiteral("überfällig seit ") + day, true, "Entwurf"},
        {"an offer never", invoice(Type::angebot, Kind::standard, Status::gesendet, dueDay), dayAfter,
         "Angebot (Entwurf)", QStringLiteral("fällig ") + day, false, "Gesendet"},
        {"paid never", invoice(Type::rechnung, Kind::storno, Status::bezahlt, dueDay), dayAfter,
         "Stornorechnung (Entwurf)", QStringLiteral("fällig ") + day, false, "Bezahlt"},
        {"cancelled never", invoice(Type::rechnung, Kind::standard, Status::storniert, dueDay), dayAfter,
         "Rechnung (Entwurf)", QStringLiteral("fällig ") + day, false, "Storniert"},
        {"no due date", invoice(Type::rechnung, Kind::standard, Status::gesendet, std::nullopt), dayAfter,
         "Rechnung (Entwurf)", QString(), false, "Gesendet"},
    };
    for (const auto &c : cases) {
        const ReceiptTexts texts = ReceiptTexts::of(c.invoice, c.now);
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(texts.caption, c.caption) << c.name;
        EXPECT_EQ(texts.overdue, c.overdue) << c.name;
        EXPECT_EQ(texts.status, QString::fromUtf8(c.status)) << c.name;
        EXPECT_EQ(texts.statusHelp,
                  c.overdue ? QStringLiteral("Status – Zahlung überfällig") : QStringLiteral("Status"))
            << c.name;
    }

    Invoice offer = invoice(Type::angebot, Kind::standard, Status::gesendet, std::nullopt);
    offer.number = QStringLiteral("AN-2025-004");
    offer.validUntil = dueDay;
    EXPECT_EQ(ReceiptTexts::of(offer, dayAfter).caption, QStringLiteral("gültig bis ") + day);
    EXPECT_EQ(ReceiptTexts::of(offer, dayAfter).title, QStringLiteral("Angebot AN-2025-004"));

    Invoice partly = invoice(Type::rechnung, Kind::standard, Status::teilbezahlt, std::nullopt);
    partly.payments = {Schemas::InvoicePayment{{.amountCents = 10000}}, Schemas::InvoicePayment{{.amountCents = 5000}}};
    EXPECT_EQ(ReceiptTexts::of(partly, dayAfter).paid, QStringLiteral("bezahlt 150,00\u00A0€"));
    partly.status = Status::bezahlt;
    EXPECT_FALSE(ReceiptTexts::of(partly, dayAfter).paid);
    EXPECT_TRUE(ReceiptTexts::of(partly, dayAfter).paidInFull);
    partly.payments.clear();
    partly.status = Status::teilbezahlt;
    EXPECT_FALSE(ReceiptTexts::of(partly, dayAfter).paid);
}

Schemas::FormField questionnaireField(const char *id, const char *type, const char *label)
{
    return Schemas::FormField{
        {.id = QString::fromLatin1(id), ._type = QString::fromLatin1(type), .label = QString::fromUtf8(label)}};
}

TEST(QuestionnaireTexts, AnswersAndStates)
{
    const JSONValue list =
        JSONValue::array({JSONValue::string(QStringLiteral("A")), JSONValue::string(QStringLiteral("B"))});
    const JSONValue mixed = JSONValue::array({JSONValue::number(2), JSONValue::boolean(true)});
    const JSONValue empty = JSONValue::array();
    const JSONValue text = JSONValue::string(QStringLiteral("Gartenhochzeit"));
    const JSONValue blank = JSONValue::string(QString());
    const JSONValue yes = JSONValue::boolean(true);
    const JSONValue whole = JSONValue::number(120);
    const JSONValue none = JSONValue::null();
    const std::pair<const JSONValue *, const char *> answers[] = {
        {nullptr, "—"}, {&blank, "—"}, {&text, "Gartenhochzeit"}, {&yes, "Ja"}, {&list, "A, B"}, {&mixed, "2, true"},
        {&empty, ""},   {&none, "—"},  {&whole, "120"},
    };
    for (const auto &[value, shown] : answers)
        EXPECT_EQ(QuestionnaireTexts::answer(value), QString::fromUtf8(shown)) << shown;

    Schemas::QuestionnaireResponse response;
    response.fields = {
        questionnaireField("h", "heading", "Eure Hochzeit"), questionnaireField("ort", "text", "Ort"),
        questionnaireField("gaeste", "number", "Gäste"),     questionnaireField("fehlt", "text", "Nicht beantwortet"),
        questionnaireField("leer", "text", "Leer"),          questionnaireField("tag", "date", "Datum"),
        questionnaireField("kein", "date", "Ausweichtermin")};
    response.data.additionalProperties = {
        {QStringLiteral("h"), text},
        {QStringLiteral("ort"), text},
        {QStringLiteral("gaeste"), whole},
        {QStringLiteral("leer"), blank},
        {QStringLiteral("tag"), JSONValue::string(QStringLiteral("2027-05-15"))},
        {QStringLiteral("kein"), JSONValue::string(QStringLiteral("irgendwann im Mai"))}};
    QStringList lines;
    for (const auto &line : QuestionnaireTexts::answers(response))
        lines.append(line.label + QStringLiteral(": ") + line.answer);
    // A date field's answer reads as a form's answers do; a text that names no day stays as it is.
    EXPECT_EQ(
        lines,
        (QStringList{QStringLiteral("Ort: Gartenhochzeit"), QStringLiteral("Gäste: 120"), QStringLiteral("Leer: —"),
                     QStringLiteral("Datum: 15.5.2027"), QStringLiteral("Ausweichtermin: irgendwann im Mai")}));

    response.status = QStringLiteral("gesendet");
    response.sentAt = march5;
    EXPECT_EQ(QuestionnaireTexts::statusLine(response),
              QStringLiteral("gesendet ") + UI::Format::dateTime(march5) + QStringLiteral(" · noch nicht geöffnet"));
    response.openCount = 3;
    EXPECT_EQ(QuestionnaireTexts::statusLine(response), QStringLiteral("3× geöffnet, noch nicht beantwortet"));
    response.status = QStringLiteral("beantwortet");
    EXPECT_EQ(QuestionnaireTexts::statusLine(response), QStringLiteral("beantwortet "));
    EXPECT_EQ(QuestionnaireTexts::link(QString(), QStringLiteral("abc")), QStringLiteral("/q/abc"));
}

Schemas::Document document(Schemas::Document::_TypePayload type, Schemas::Document::StatusPayload status)
{
    Schemas::Document doc;
    doc._type = type;
    doc.status = status;
    doc.createdAt = march5;
    return doc;
}

// An all-day appointment of the "Termine" tab names its first and, where it lasts longer, its last day,
// the calendar days it was given, in every zone.
TEST(ProjectTexts, AnAllDayAppointmentNamesItsDays)
{
    const struct {
        const char *name;
        QDate endsAt; // the day after its last, as the server sends it
        QString line;
    } rows[] = {
        {"one day", QDate(2027, 3, 29), QStringLiteral("28.3.2027 · Ganztägig")},
        {"two days", QDate(2027, 3, 30), QStringLiteral("28.3.2027 – 29.3.2027 · Ganztägig")},
        {"a week", QDate(2027, 4, 4), QStringLiteral("28.3.2027 – 3.4.2027 · Ganztägig")},
        {"an end on its first day", QDate(2027, 3, 28), QStringLiteral("28.3.2027 · Ganztägig")},
    };
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "UTC", "Pacific/Kiritimati"}) {
        const KeldoraTest::TimeZoneScope local(zone);
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(zone) + ", " + row.name);
            Components::Schemas::Appointment appointment;
            appointment.title = QStringLiteral("Messe");
            appointment.allDay = true;
            appointment.startsAt = QDateTime(QDate(2027, 3, 28), QTime(0, 0), QTimeZone::utc());
            appointment.endsAt = QDateTime(row.endsAt, QTime(0, 0), QTimeZone::utc());
            EXPECT_EQ(ProjectTexts::appointmentLine(appointment), row.line);
        }
    }
}

// The signing link's limit reads on the program's clock, and where the studio's clock, on which the
// customer's mail names it, reads otherwise, on that one too: the same moment in both places.
TEST(DocumentTexts, TheLinksLimitNamesTheStudiosClockWhereItDiffers)
{
    const QDateTime until(QDate(2027, 1, 15), QTime(23, 0), QTimeZone::utc()); // midnight at the studio
    const struct {
        const char *zone;
        QString line;
    } rows[] = {
        {"Europe/Berlin", QStringLiteral("gültig bis 16.1.2027, 00:00")},
        {"America/Los_Angeles", QStringLiteral("gültig bis 15.1.2027, 15:00 (16.1.2027, 00:00 Uhr Studiozeit)")},
        {"UTC", QStringLiteral("gültig bis 15.1.2027, 23:00 (16.1.2027, 00:00 Uhr Studiozeit)")},
        {"Pacific/Kiritimati", QStringLiteral("gültig bis 16.1.2027, 13:00 (16.1.2027, 00:00 Uhr Studiozeit)")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.zone);
        const KeldoraTest::TimeZoneScope local(row.zone);
        Schemas::Document contract =
            document(Schemas::Document::_TypePayload::vertrag, Schemas::Document::StatusPayload::gesendet);
        contract.sentAt = until.addDays(-3);
        contract.openCount = 1;
        contract.lastOpenedAt = until.addDays(-2);
        contract.validUntil = until;
        EXPECT_EQ(DocumentTexts::statusLines(contract, until.addDays(-1)).last().text, row.line);
    }
}

TEST(DocumentTexts, StatusLinesAndSteps)
{
    // On the studio's clock, where a link's limit reads once.
    const KeldoraTest::TimeZoneScope studio("Europe/Berlin");
    using Document = Schemas::Document;
    using Type = Document::_TypePayload;
    using Status = Document::StatusPayload;
    const QString at = UI::Format::dateTime(march5);
    const QDateTime later = march5.addDays(30);
    const auto texts = [&](const Document &doc) {
        QStringList lines;
        for (const auto &line : DocumentTexts::statusLines(doc, later))
            lines.append(line.text);
        return lines;
    };

    Document contract = document(Type::vertrag, Status::entwurf);
    EXPECT_EQ(
        texts(contract),
        (QStringList{QStringLiteral("Vertrag · Status: entwurf"),
                     QStringLiteral("Noch nicht gegengezeichnet — bitte zuerst als Auftragnehmer unterschreiben.")}));
    EXPECT_TRUE(DocumentTexts::awaitsCountersignature(contract));

    contract.providerSignedAt = march5;
    contract.status = Status::gesendet;
    contract.sentAt = march5;
    contract.validUntil = march5.addDays(14); // before `later`: expired
    contract.firstOpenedAt = march5; // a date without a counted opening: not opened, on the line and in the steps
    EXPECT_EQ(texts(contract),
              (QStringList{QStringLiteral("Vertrag · Status: gesendet"),
                           QStringLiteral("✓ von dir gegengezeichnet (") + at + QStringLiteral(")"),
                           QStringLiteral("vom Kunden noch nicht geöffnet"),
                           QStringLiteral("abgelaufen am ") + UI::Format::dateTime(march5.addDays(14))
                               + QStringLiteral(" — Link gesperrt")}));
    EXPECT_FALSE(DocumentTexts::progress(contract).at(3).at);
    contract.firstOpenedAt.reset();
    contract.openCount = 3;
    contract.lastOpenedAt = march5;
    contract.validUntil = later.addDays(1);
    EXPECT_EQ(texts(contract).mid(2),
              (QStringList{QStringLiteral("3× geöffnet, zuletzt ") + at,
                           QStringLiteral("gültig bis ") + UI::Format::dateTime(later.addDays(1))}));
    EXPECT_EQ(DocumentTexts::progress(contract).at(3).at, march5) << "opened on the line, opened in the steps";

    contract.status = Status::widerrufen;
    contract.withdrawnAt = march5;
    EXPECT_EQ(texts(contract),
              (QStringList{QStringLiteral("Vertrag · Status: widerrufen"),
                           QStringLiteral("⟲ vom Kunden widerrufen am ") + at}));
    EXPECT_FALSE(DocumentTexts::isOpen(contract));

    Document offer = document(Type::angebot, Status::signiert);
    offer.signedAt = march5;
    offer.signerName = QStringLiteral("Anna Berg");
    EXPECT_EQ(
        texts(offer),
        QStringList{QStringLiteral("Angebot · Status: signiert · signiert ") + at + QStringLiteral(" von Anna Berg")});
    QStringList steps;
    for (const auto &step : DocumentTexts::progress(offer))
        steps.append(step.label + (step.at ? QStringLiteral("+") : QStringLiteral("-")));
    EXPECT_EQ(steps,
              (QStringList{"Erstellt+", "An Kunde gesendet-", "Vom Kunden geöffnet-", "Vom Kunden angenommen+"}));
    EXPECT_EQ(DocumentTexts::progress(contract).size(), 5);
    EXPECT_EQ(DocumentTexts::stepHelp({QStringLiteral("An Kunde gesendet"), std::nullopt}),
              QStringLiteral("An Kunde gesendet: noch nicht"));
    EXPECT_EQ(DocumentTexts::signingLink(QStringLiteral("https://x.example"), QStringLiteral("t1")),
              QStringLiteral("https://x.example/sign/t1"));
    EXPECT_EQ(DocumentTexts::pdfLink(QStringLiteral("https://x.example"), QStringLiteral("t1")),
              QStringLiteral("https://x.example/api/dokument/t1/pdf"));
}

// A document card's "Gültig bis" follows the stored expiry of its link only when that changes: what the
// user chose on the card outlives every reload that brings the same stored value, whatever it is.
TEST(ProjectPageState, ALinkExpiryChosenOnTheCardOutlivesReloadsOfTheSameStoredValue)
{
    const QDateTime stored = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    const QDateTime chosen = QDateTime(QDate(2027, 12, 17), QTime(12, 0));
    const QDateTime later = stored.addDays(7);

    ProjectPageState::Validity fresh;
    fresh.follow(stored);
    EXPECT_TRUE(fresh.on);
    EXPECT_EQ(fresh.until, stored.toLocalTime());

    fresh.until = chosen;
    fresh.follow(stored);
    EXPECT_TRUE(fresh.on);
    EXPECT_EQ(fresh.until, chosen) << "a reload with the same stored expiry";

    fresh.follow(later);
    EXPECT_EQ(fresh.until, later.toLocalTime()) << "the stored expiry changed, by this program or another";

    fresh.follow(std::nullopt);
    EXPECT_FALSE(fresh.on) << "the stored expiry was taken away";

    ProjectPageState::Validity without;
    without.follow(std::nullopt);
    EXPECT_FALSE(without.on);
    without.on = true;
    without.until = chosen;
    without.follow(std::nullopt);
    EXPECT_TRUE(without.on) << "a link without an expiry, given one on the card";
    EXPECT_EQ(without.until, chosen);
}

} // namespace
