#include "DemoBilling.h"

#include "Crypto.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/DocumentRecord.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/InvoiceWrites.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/PaymentPlanSchedule.h"
#include "Handlers/Rows.h"

namespace KeldoraServer {

namespace {

struct Project {
    qint64 id;
    qint64 contactId;
    QString title;
    QString category;
    QString status;
};

QList<NewLine> linesFor(const QString &category, qint64 variant)
{
    if (category == u"hochzeit") {
        QList<NewLine> lines{
            {QStringLiteral("Hochzeitsreportage Ganztag"), QStringLiteral("Getting Ready bis Eröffnungstanz"), 1000,
             240000},
            {QStringLiteral("Zweite Fotografin"), QStringLiteral("für Trauung und Empfang"), 1000, 45000}};
        if (variant % 2 == 0)
            lines.append({QStringLiteral("Fotobuch 30 × 30 cm"), std::nullopt, 1000, 39000});
        return lines;
    }
    if (category == u"portrait")
        return {{QStringLiteral("Porträtshooting 2 Stunden"), QStringLiteral("im Studio oder draußen"), 1000, 35000},
                {QStringLiteral("Zusätzliche Bilder"), QStringLiteral("je bearbeitetes Bild"),
                 5000 + 1000 * (variant % 4), 2500}};
    if (category == u"familie")
        return {
            {QStringLiteral("Familienshooting outdoor"), QStringLiteral("1,5 Stunden, bis 6 Personen"), 1000, 29000},
            {QStringLiteral("Abzüge 13 × 18 cm"), std::nullopt, 10000, 250}};
    if (category == u"business")
        return {{QStringLiteral("Teamfotos halber Tag"), QStringLiteral("vor Ort, mit mobilem Studio"), 1000, 120000},
                {QStringLiteral("Einzelporträts Mitarbeitende"), std::nullopt, 12000, 2500}};
    return {{QStringLiteral("Fotoshooting"), std::nullopt, 1000, 30000}};
}

QString day(qint64 daysFromToday)
{
    return storedDay(studioToday().addDays(daysFromToday));
}

class Seeder {
public:
    Seeder(Database &db, qint64 studio)
        : m_db(db)
        , m_caller{.userId = 0, .tenantId = studio, .role = QStringLiteral("owner")}
    {
    }

    qint64 offer(const Project &project, qint64 ageDays, const QString &status, bool withPlan = false)
    {
        const qint64 id = insertInvoice(m_db, m_caller, invoiceFor(project, QStringLiteral("angebot")));
        m_db.prepare("UPDATE invoices SET status = ?, issue_date = ?, valid_until = ?, sent_at = ?, accepted_at = ?, "
                     "payment_plan = ? WHERE id = ?")
            .bind(1, status)
            .bind(2, day(-ageDays))
            .bind(3, day(30 - ageDays))
            .bind(4, status == u"entwurf" ? std::nullopt : std::optional(day(-ageDays)))
            .bind(5, status == u"angenommen" ? std::optional(day(7 - ageDays)) : std::nullopt)
            .bind(6,
                  withPlan ? std::optional(QStringLiteral(
                      R"({"steps":[{"label":"Anzahlung","kind":"percent","value":30,"issue":{"type":"acceptance"}}],)"
                      R"("rest":{"label":"Restzahlung","issue":{"type":"after_event","days":0}},"termDays":14})"))
                           : std::nullopt)
            .bind(7, id)
            .run();
        // It went out, and was accepted, as it now stands.
        keepIssuedForm(m_db, m_caller, id);
        if (status == u"angenommen")
            keepAcceptedOffer(m_db, id);
        return id;
    }

    // An invoice of the project; finalised and sent unless it is a draft, paid by `paidShare` percent.
    qint64 bill(const Project &project, qint64 ageDays, const QString &kind, qint64 paidShare, bool draft = false,
                std::optional<qint64> sourceOffer = std::nullopt, std::optional<qint64> planStep = std::nullopt)
    {
        NewInvoice invoice = invoiceFor(project, QStringLiteral("rechnung"));
        invoice.kind = kind;
        invoice.sourceOfferId = sourceOffer;
        invoice.planStep = planStep;
        if (kind == u"anzahlung") {
            const qint64 gross = grossOf(*sourceOffer);
            invoice.lines = {{QStringLiteral("Anzahlung zu Angebot %1").arg(numberOf(*sourceOffer)),
                              QStringLiteral("30 % des Angebotsbetrags"), 1000, (gross * 3 + 5) / 10}};
        } else {
            // The service is the shoot: on the project's day, else on the day it is billed.
            invoice.serviceDate = projectEventDay(m_db, project.id).value_or(studioToday().addDays(-ageDays));
        }
        const qint64 id = insertInvoice(m_db, m_caller, invoice);
        m_db.prepare("UPDATE invoices SET issue_date = ?, due_date = ? WHERE id = ?")
            .bind(1, day(-ageDays))
            .bind(2, day(14 - ageDays))
            .bind(3, id)
            .run();
        if (draft)
            return id;
        finalizeInvoice(m_db, m_caller, readInvoice(m_db, m_caller, id));
        m_db.prepare("UPDATE invoices SET status = 'gesendet', issue_date = ?, sent_at = ? WHERE id = ?")
            .bind(1, day(-ageDays))
            .bind(2, day(-ageDays))
            .bind(3, id)
            .run();
        pay(id, paidShare, ageDays);
        return id;
    }

    void pay(qint64 invoiceId, qint64 share, qint64 ageDays)
    {
        const auto invoice = readInvoice(m_db, m_caller, invoiceId);
        const qint64 amount = share >= 100 ? invoice.payableCents : invoice.payableCents * share / 100;
        if (amount <= 0)
            return;
        m_db.prepare("INSERT INTO invoice_payments (invoice_id, amount_cents, paid_at, method, note, created_at) "
                     "VALUES (?, ?, ?, 'ueberweisung', NULL, ?)")
            .bind(1, invoiceId)
            .bind(2, amount)
            .bind(3, day(std::min<qint64>(0, 10 - ageDays)))
            .bind(4, storedNow())
            .run();
        settlePayments(m_db, m_caller, invoiceId);
    }

    qint64 contract(const Project &project, const QString &status, qint64 ageDays, bool countersigned,
                    std::optional<qint64> expiresInDays = {})
    {
        const QString title = QStringLiteral("Fotografievertrag – %1").arg(project.title);
        // How often the customer opened the signing page; the first and last opening only where they did.
        const qint64 opened = status == u"entwurf" ? 0 : (status == u"gesendet" ? ageDays % 3 : 2);
        m_db.prepare(
                "INSERT INTO documents (tenant_id, project_id, type, status, title, body, token, valid_until, sent_at, "
                "signed_at, signer_name, provider_signed_at, provider_signer_name, withdrawn_at, open_count, "
                "first_opened_at, last_opened_at, created_at) VALUES (?, ?, 'vertrag', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?)")
            .bind(1, m_caller.tenantId)
            .bind(2, project.id)
            .bind(3, status)
            .bind(4, title)
            .bind(5,
                  QStringLiteral(
                      "Auftrag: %1\n\n§ 1 Leistung\nDer Auftragnehmer fotografiert den vereinbarten Termin und "
                      "liefert die bearbeiteten Bilder in einer Online-Galerie aus.\n\n§ 2 Vergütung\nLaut Angebot, "
                      "fällig nach Rechnungsstellung innerhalb von 14 Tagen.")
                      .arg(project.title))
            .bind(6, Crypto::randomToken(24))
            .bind(7, expiresInDays ? std::optional(day(*expiresInDays)) : std::nullopt)
            .bind(8, status == u"entwurf" ? std::nullopt : std::optional(day(-ageDays)))
            .bind(9, status == u"signiert" || status == u"widerrufen" ? std::optional(day(2 - ageDays)) : std::nullopt)
            .bind(10,
                  status == u"signiert" || status == u"widerrufen" ? std::optional(project.title.section(u' ', 1))
                                                                   : std::nullopt)
            .bind(11, countersigned ? std::optional(day(-ageDays)) : std::nullopt)
            .bind(12, countersigned ? std::optional(QStringLiteral("Lena Hoffmann")) : std::nullopt)
            .bind(13, status == u"widerrufen" ? std::optional(day(5 - ageDays)) : std::nullopt)
            .bind(14, opened)
            .bind(15, opened > 0 ? std::optional(day(1 - ageDays)) : std::nullopt)
            .bind(16, opened > 0 ? std::optional(day(2 - ageDays)) : std::nullopt)
            .bind(17, day(-ageDays - 1))
            .run();
        const qint64 id = m_db.lastInsertId();
        recordDocumentEvent(m_db, id, QStringLiteral("erstellt"));
        if (status != u"entwurf")
            recordDocumentEvent(m_db, id, QStringLiteral("gesendet"));
        return id;
    }

    const Caller &caller() const { return m_caller; }

private:
    NewInvoice invoiceFor(const Project &project, const QString &type)
    {
        return {.type = type,
                .projectId = project.id,
                .contactId = project.contactId,
                .taxRate = 19,
                .pricingMode = QStringLiteral("brutto"),
                .intro = QStringLiteral("Vielen Dank für Ihr Vertrauen – wie besprochen berechnen wir:"),
                .notes = QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug."),
                .lines = linesFor(project.category, project.id)};
    }

    qint64 grossOf(qint64 id) { return readInvoice(m_db, m_caller, id).grossCents; }
    QString numberOf(qint64 id) { return readInvoice(m_db, m_caller, id).number; }

    Database &m_db;
    Caller m_caller;
};

} // namespace

void seedDemoBilling(Database &db, qint64 studio)
{
    Seeder seed(db, studio);
    QList<Project> projects;
    auto rows =
        db.prepare("SELECT id, contact_id, title, category, status FROM projects WHERE tenant_id = ? ORDER BY id");
    rows.bind(1, studio);
    while (rows.step())
        projects.append({rows.integer(0), rows.integer(1), rows.text(2), rows.text(3), rows.text(4)});

    qint64 age = 200;
    qint64 booked = 0;
    qint64 finished = 0;
    qint64 offered = 0;
    for (const Project &project : projects) {
        age = std::max<qint64>(3, age - 4);
        if (project.status == u"angebot") {
            // Sent offers, every third with a payment plan; the oldest has run out.
            const qint64 id =
                seed.offer(project, offered == 0 ? 45 : 3 + offered,
                           offered % 4 == 3 ? QStringLiteral("entwurf") : QStringLiteral("gesendet"), offered % 3 == 1);
            if (offered == 0)
                db.prepare("UPDATE invoices SET valid_until = ? WHERE id = ?").bind(1, day(-15)).bind(2, id).run();
            if (offered % 2 == 0)
                seed.contract(project, offered == 0 ? QStringLiteral("entwurf") : QStringLiteral("gesendet"),
                              4 + offered, offered % 4 == 2, offered == 2 ? std::optional<qint64>(-2) : std::nullopt);
            ++offered;
        } else if (project.status == u"gebucht") {
            // Accepted with a plan: the deposit paid, the final invoice planned after the event.
            const qint64 offer = seed.offer(project, age, QStringLiteral("angenommen"), true);
            const qint64 deposit =
                seed.bill(project, age - 7, QStringLiteral("anzahlung"), booked % 3 == 2 ? 0 : 100, false, offer, 0);
            Q_UNUSED(deposit);
            seed.bill(project, 0, QStringLiteral("schluss"), 0, true, offer, -1);
            seed.contract(project, booked % 5 == 4 ? QStringLiteral("widerrufen") : QStringLiteral("signiert"), age,
                          booked % 2 == 0);
            ++booked;
        } else if (project.status == u"abgeschlossen") {
            // Finished work: mostly paid, some partly, one overdue, one cancelled and issued again.
            const qint64 share = finished % 6 == 1 ? 40 : (finished % 6 == 3 ? 0 : 100);
            const qint64 id = seed.bill(project, std::max<qint64>(age, 40), QStringLiteral("standard"), share);
            if (finished == 5) {
                const auto original = readInvoice(db, seed.caller(), id);
                NewInvoice cancellation{.type = QStringLiteral("rechnung"),
                                        .kind = QStringLiteral("storno"),
                                        .projectId = project.id,
                                        .contactId = project.contactId,
                                        .taxRate = 19,
                                        .pricingMode = QStringLiteral("brutto"),
                                        .intro = QStringLiteral("Stornorechnung zu Rechnung %1").arg(original.number),
                                        .serviceDate = dayOf(original.serviceDate),
                                        .stornoOfId = id};
                for (const auto &item : original.items)
                    cancellation.lines.append({item.name, item.description, -item.quantityMilli, item.unitPriceCents});
                const qint64 storno = insertInvoice(db, seed.caller(), cancellation);
                finalizeInvoice(db, seed.caller(), readInvoice(db, seed.caller(), storno));
                db.prepare("UPDATE invoices SET status = 'gesendet' WHERE id = ?").bind(1, storno).run();
                db.prepare("UPDATE invoices SET status = 'storniert', cancelled_at = ? WHERE id = ?")
                    .bind(1, day(-20))
                    .bind(2, id)
                    .run();
                seed.bill(project, 19, QStringLiteral("standard"), 100);
            }
            if (finished % 3 == 0)
                seed.contract(project, QStringLiteral("signiert"), std::max<qint64>(age, 40) + 30, true);
            ++finished;
        } else if (project.status == u"verloren" && project.id % 2 == 0) {
            // Lost: the offer went unanswered, the contract was declined.
            seed.offer(project, age, QStringLiteral("gesendet"));
            seed.contract(project, QStringLiteral("abgelehnt"), age, false);
        } else if (project.status == u"kontaktiert") {
            seed.offer(project, 2 + project.id % 5, QStringLiteral("entwurf"), project.id % 2 == 0);
        }
    }

    // An invoice in two instalments, the second moved by agreement; a draft invoice; a contract
    // waiting for the customer and one withdrawn after signing.
    if (!projects.isEmpty()) {
        const Project &first = projects.first();
        const qint64 rates = seed.bill(first, 20, QStringLiteral("standard"), 0, true);
        const qint64 gross = readInvoice(db, seed.caller(), rates).grossCents;
        const QString installments =
            QStringLiteral(R"([{"amountCents":%1,"dueDate":"%2"},{"amountCents":%3,"dueDate":"%4"}])")
                .arg(gross / 2)
                .arg(dayText(studioToday().addDays(-5)))
                .arg(gross - gross / 2)
                .arg(dayText(studioToday().addDays(25)));
        db.prepare("UPDATE invoices SET installments = ?, due_date = NULL WHERE id = ?")
            .bind(1, installments)
            .bind(2, rates)
            .run();
        finalizeInvoice(db, seed.caller(), readInvoice(db, seed.caller(), rates));
        db.prepare("UPDATE invoices SET status = 'gesendet', sent_at = ? WHERE id = ?")
            .bind(1, day(-20))
            .bind(2, rates)
            .run();
        seed.pay(rates, 50, 20);
        db.prepare("INSERT INTO plan_adjustments (invoice_id, installment_index, due_date, note, created_at) VALUES "
                   "(?, 1, ?, ?, ?)")
            .bind(1, rates)
            .bind(2, dayText(studioToday().addDays(40)))
            .bind(3, QStringLiteral("telefonisch vereinbart"))
            .bind(4, storedNow())
            .run();
        seed.bill(projects.at(std::min<qsizetype>(1, projects.size() - 1)), 1, QStringLiteral("standard"), 0, true);
        seed.contract(projects.last(), QStringLiteral("gesendet"), 6, false, 10);
        seed.contract(projects.first(), QStringLiteral("widerrufen"), 60, true);
    }

    const char *const products[][4] = {
        {"Fotobuch 30 × 30 cm", "Leinen, 40 Seiten", "39000", "Stück"},
        {"Fotobuch 20 × 20 cm", "Hardcover, 30 Seiten", "19000", "Stück"},
        {"Abzug 13 × 18 cm", "matt oder glänzend", "250", "Stück"},
        {"Leinwand 60 × 40 cm", nullptr, "14900", "Stück"},
        {"Zusätzliche Stunde", "Begleitung über die gebuchte Zeit hinaus", "18000", "Stunde"},
        {"Anfahrt", "ab 50 km, je Kilometer", "50", "km"},
        {"USB-Stick im Holzetui", nullptr, "4500", "Stück"},
        {"Retusche Premium", "Hautretusche und Freistellung", "1500", "Bild"},
    };
    for (const auto &product : products) {
        // One product is no longer offered; the catalogue still lists it.
        const bool active = QByteArray(product[0]) != "USB-Stick im Holzetui";
        db.prepare("INSERT INTO products (tenant_id, name, description, unit_price_cents, unit, active, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .bind(1, studio)
            .bind(2, product[0])
            .bind(3, product[1] ? std::optional(QString::fromUtf8(product[1])) : std::nullopt)
            .bind(4, QByteArray(product[2]).toLongLong())
            .bind(5, product[3])
            .bind(6, active)
            .bind(7, storedNow())
            .run();
    }
    db.prepare("INSERT INTO payment_plan_settings (tenant_id, default_plan, auto_issue, remind_customers) VALUES (?, "
               "?, 0, 1)")
        .bind(1, studio)
        .bind(2,
              QStringLiteral(
                  R"({"steps":[{"label":"Anzahlung","kind":"percent","value":30,"issue":{"type":"acceptance"}}],)"
                  R"("rest":{"label":"Restzahlung","issue":{"type":"after_event","days":0}},"termDays":14})"))
        .run();
}

} // namespace KeldoraServer
