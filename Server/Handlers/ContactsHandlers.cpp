#include "ContactsHandlers.h"

#include "ApiFailure.h"
#include "Handlers/CustomFieldChecks.h"
#include "Handlers/CalendarRecords.h"
#include "Handlers/ContactRecord.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/MessageRows.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/ProjectRecord.h"
#include "Handlers/Rows.h"
#include "Handlers/WorkflowRuns.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Schemas/CustomFieldValues.h"
#include "KeldoraAPI/Schemas/SpecialDatesPayload.h"

#include <QRegularExpression>

namespace KeldoraServer {

namespace {
namespace ContactsHandlers {

// The digits a search for a telephone number looks for: none unless the text is written like a
// number (digits with spaces, "+", "-", "/" or brackets), and without the leading 0 of a national
// number, which a stored international number does not have.
QString phoneDigits(const QString &search)
{
    static const QRegularExpression phoneLike(QStringLiteral("^[+]?[(]?[0-9][0-9 ()/-]*$"));
    if (!phoneLike.match(search).hasMatch())
        return {};
    QString digits;
    for (const QChar c : search) {
        if (c.isDigit())
            digits.append(c);
    }
    if (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.size() >= 3 ? digits : QString();
}

using namespace Operations;

QString requiredName(const QString &name)
{
    return requiredText(name, QStringLiteral("Bitte gib einen Namen an."));
}

ContactsList::OutputOk::Body::JsonPayload list(Database &db, const Caller &caller,
                                               const ContactsList::Input::Body::JsonPayload &params)
{
    const PageWindow window = pageWindow(params.limit, params.cursor);
    const QString search = params.q.value_or(QString()).trimmed().toCaseFolded();
    // Stored numbers are compared by their digits alone, so "+49 151 23" and "0151-23" both find them.
    auto rows =
        db.prepare("SELECT c.id, c.name, c.partner_name, c.email, c.phone, c.tags, c.source, c.created_at, "
                   "(SELECT COUNT(*) FROM projects p WHERE p.contact_id = c.id) "
                   "FROM contacts c WHERE c.tenant_id = ?1 AND (?2 = '' OR instr(fold(c.name), ?2) > 0 "
                   "OR instr(fold(COALESCE(c.partner_name, '')), ?2) > 0 OR instr(fold(COALESCE(c.email, '')), ?2) > 0 "
                   "OR (?5 <> '' AND instr(replace(replace(replace(replace(replace(replace(COALESCE(c.phone, ''), ' ', "
                   "''), '-', ''), "
                   "'/', ''), '(', ''), ')', ''), '+', ''), ?5) > 0)) "
                   "ORDER BY c.name COLLATE NOCASE, c.id LIMIT ?3 OFFSET ?4");
    rows.bind(1, caller.tenantId)
        .bind(2, search)
        .bind(3, window.limit + 1)
        .bind(4, window.offset)
        .bind(5, phoneDigits(search));

    ContactsList::OutputOk::Body::JsonPayload reply;
    while (rows.step() && !pageComplete(reply.result.items, window, reply.result.nextCursor)) {
        reply.result.items.append({.id = rows.integer(0),
                                   .name = rows.text(1),
                                   .partnerName = rows.optionalText(2),
                                   .email = rows.optionalText(3),
                                   .phone = rows.optionalText(4),
                                   .tags = storedJson<QList<QString>>(rows.text(5)),
                                   .source = rows.optionalText(6),
                                   .createdAt = storedDate(rows.text(7)),
                                   .projectCount = rows.integer(8)});
    }
    return reply;
}

ContactsGet::OutputOk::Body::JsonPayload get(Database &db, const Caller &caller,
                                             const ContactsGet::Input::Body::JsonPayload &params)
{
    auto row = db.prepare(
        (QByteArray("SELECT ") + contactColumns + " FROM contacts c WHERE c.id = ? AND c.tenant_id = ?").constData());
    row.bind(1, params.id).bind(2, caller.tenantId);
    if (!row.step())
        throw contactNotFound(params.id);

    ContactsGet::OutputOk::Body::JsonPayload reply;
    auto &contact = reply.result.contact;
    readContact(row, 0, contact);
    reply.result.workflowRuns = workflowRuns(db, "contact_id", params.id);
    reply.result.activity = contactActivity(db, params.id);

    contact.notes = notesOf(db, "contact_id", params.id);

    // The contact's correspondence, newest first; drafts are not part of it.
    auto messages = db.prepare((QByteArray("SELECT ") + messageHead
                                + " FROM messages m WHERE m.contact_id = ? AND m.status <> 'entwurf' "
                                  "ORDER BY COALESCE(m.sent_at, m.created_at) DESC, m.id DESC")
                                   .constData());
    messages.bind(1, params.id);
    while (messages.step())
        readMessageHead(messages, contact.messages.emplace_back());

    auto appointments = db.prepare((QByteArray("SELECT ") + appointmentColumns
                                    + " FROM appointments a WHERE a.contact_id = ? ORDER BY a.starts_at, a.id")
                                       .constData());
    appointments.bind(1, params.id);
    while (appointments.step())
        readAppointment(appointments, reply.result.appointments.emplace_back());

    auto projects =
        db.prepare((QByteArray("SELECT ") + projectSummaryColumns
                    + ", p.contact_id <> ?1 FROM projects p WHERE p.tenant_id = ?2 AND "
                      "(p.contact_id = ?1 OR p.id IN (SELECT project_id FROM project_contacts WHERE contact_id = ?1)) "
                      "ORDER BY p.created_at DESC")
                       .constData());
    projects.bind(1, params.id).bind(2, caller.tenantId);
    while (projects.step()) {
        auto &entry = reply.result.projects.emplace_back();
        readProjectSummary(projects, entry.project);
        entry.involved = projects.boolean(projectSummaryColumnCount);
    }

    reply.result.invoices = contactInvoices(db, params.id);
    reply.result.fieldDefinitions = fieldDefinitions(db, caller.tenantId, "contact");
    return reply;
}

// The fields that create and update share.
template <class Params>
void bindContactFields(Database::Statement &statement, const Params &params)
{
    if (params.specialDates) {
        for (const auto &special : *params.specialDates)
            requiredDay(special.date);
    }
    statement.bind(1, requiredName(params.name))
        .bind(2, params.partnerName)
        .bind(3, optionalMailAddress(params.email))
        .bind(4, params.phone)
        .bind(5, params.address)
        .bind(6, params.source)
        .bind(7, jsonColumn(params.tags.value_or(QList<QString>())));
}

ContactsCreate::OutputOk::Body::JsonPayload create(Database &db, const Caller &caller,
                                                   const ContactsCreate::Input::Body::JsonPayload &params)
{
    auto insert = db.prepare("INSERT INTO contacts (name, partner_name, email, phone, address, source, tags, "
                             "special_dates, tenant_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bindContactFields(insert, params);
    insert.bind(8, jsonColumn(params.specialDates.value_or(decltype(params.specialDates)::value_type())))
        .bind(9, caller.tenantId)
        .bind(10, storedNow())
        .run();
    return {.result = {.id = db.lastInsertId()}};
}

// A tag added to a contact concerns the contact's newest project: the one the studio works on now.
// A contact without a project starts nothing.
void startTagWorkflows(Database &db, const Caller &caller, qint64 contactId, const QStringList &added)
{
    auto newest = db.prepare("SELECT id FROM projects WHERE contact_id = ? ORDER BY created_at DESC, id DESC LIMIT 1");
    newest.bind(1, contactId);
    if (newest.step()) {
        startWorkflows(db, caller.tenantId,
                       {.trigger = QStringLiteral("tag_hinzugefuegt"),
                        .projectId = newest.integer(0),
                        .details = added,
                        .origin = {}});
    }
}

ContactsUpdate::OutputOk::Body::JsonPayload update(Database &db, const Caller &caller,
                                                   const ContactsUpdate::Input::Body::JsonPayload &params)
{
    requireContact(db, caller, params.id);
    auto before = db.prepare("SELECT tags FROM contacts WHERE id = ?");
    before.bind(1, params.id).step();
    const auto tagsBefore = storedJson<QList<QString>>(before.text(0));
    auto change = db.prepare("UPDATE contacts SET name = ?, partner_name = ?, email = ?, phone = ?, address = ?, "
                             "source = ?, tags = ?, special_dates = COALESCE(?, special_dates) WHERE id = ?");
    bindContactFields(change, params);
    if (params.specialDates)
        change.bind(8, jsonColumn(*params.specialDates));
    else
        change.bind(8, std::nullopt);
    change.bind(9, params.id).run();

    QStringList added;
    for (const QString &tag : params.tags.value_or(QList<QString>())) {
        if (!tagsBefore.contains(tag) && !added.contains(tag))
            added.append(tag);
    }
    if (!added.isEmpty())
        startTagWorkflows(db, caller, params.id, added);
    return {};
}

ContactsSaveCustomFields::OutputOk::Body::JsonPayload
saveCustomFields(Database &db, const Caller &caller, const ContactsSaveCustomFields::Input::Body::JsonPayload &params)
{
    requireContact(db, caller, params.id);
    requireCustomFieldValues(db, caller.tenantId, "contact", params.values.additionalProperties);
    db.prepare("UPDATE contacts SET custom_fields = ? WHERE id = ?")
        .bind(1, jsonColumn(params.values))
        .bind(2, params.id)
        .run();
    return {};
}

ContactsSetTrackingConsent::OutputOk::Body::JsonPayload
setTrackingConsent(Database &db, const Caller &caller,
                   const ContactsSetTrackingConsent::Input::Body::JsonPayload &params)
{
    requireContact(db, caller, params.id);
    auto change = db.prepare("UPDATE contacts SET tracking_consent = ?, tracking_consent_at = ? WHERE id = ?");
    change.bind(1, params.consent);
    if (params.consent)
        change.bind(2, storedNow());
    else
        change.bind(2, std::nullopt);
    change.bind(3, params.id).run();
    return {};
}

ContactsDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                   const ContactsDelete::Input::Body::JsonPayload &params)
{
    requireContact(db, caller, params.id);
    db.prepare("DELETE FROM contacts WHERE id = ?").bind(1, params.id).run();
    return {};
}

} // namespace ContactsHandlers
} // namespace

void addContactsHandlers(RpcRegistry &registry)
{
    using namespace ContactsHandlers;
    registry.add(QStringLiteral("contacts.list"), &list);
    registry.add(QStringLiteral("contacts.get"), &get);
    registry.add(QStringLiteral("contacts.create"), &create);
    registry.add(QStringLiteral("contacts.update"), &update);
    registry.add(QStringLiteral("contacts.saveCustomFields"), &saveCustomFields);
    registry.add(QStringLiteral("contacts.setTrackingConsent"), &setTrackingConsent);
    registry.add(QStringLiteral("contacts.delete"), &remove);
}

} // namespace KeldoraServer
