// Which records an answered call shows gone: the rule that tells every view of a record that it went.
#include "KeldoraKit/GoneRecords.h"

#include "Support/KitPrinters.h"

#include <gtest/gtest.h>

using KeldoraKit::goneBy;
using KeldoraKit::RecordRef;

namespace {

TEST(GoneRecords, NamesWhatEachAnswerShowsGone)
{
    const QByteArray okFalse = R"({"result":{"ok":false,"error":"Nicht erlaubt."}})";
    const struct {
        const char *name;
        const char *operation;
        QByteArray request;
        int status;
        QByteArray reply;
        QList<RecordRef> gone;
    } cases[] = {
        {"a read of a record answered 404", "projects_get", R"({"id":7})", 404, {}, {{"projects", 7}}},
        {"the same in the dotted spelling", "contacts.get", R"({"id":3})", 404, {}, {{"contacts", 3}}},
        {"a write of a record answered 404",
         "messages_reply",
         R"({"id":9,"body":"Hallo"})",
         404,
         {},
         {{"messages", 9}}},
        {"a 404 of a call naming a second record may be about that one",
         "projects_addContact",
         R"({"id":7,"contactId":4})",
         404,
         {},
         {}},
        {"a second record's member left empty names none",
         "projects_update",
         R"({"id":7,"contactId":null})",
         404,
         {},
         {{"projects", 7}}},
        {"a list of other records beside the id", "tasks_update", R"({"id":5,"noteIds":[1]})", 404, {}, {}},
        {"a 404 without an id", "projects_list", R"({})", 404, {}, {}},
        {"an id that is no whole number", "projects_get", R"({"id":"7"})", 404, {}, {}},
        {"an id of 0", "projects_get", R"({"id":0})", 404, {}, {}},
        {"the smallest id", "projects_get", R"({"id":1})", 404, {}, {{"projects", 1}}},
        {"a read that found it", "projects_get", R"({"id":7})", 200, R"({"result":{}})", {}},
        {"another refusal", "projects_get", R"({"id":7})", 403, {}, {}},
        {"an accepted deletion",
         "invoices_delete",
         R"({"id":12})",
         200,
         R"({"result":{"ok":true}})",
         {{"invoices", 12}}},
        {"an accepted deletion whose result leaves ok out",
         "tasks_delete",
         R"({"id":2})",
         200,
         R"({"result":{}})",
         {{"tasks", 2}}},
        {"an accepted deletion of several",
         "messages_delete",
         R"({"ids":[4,5]})",
         200,
         R"({"result":{"ok":true}})",
         {{"messages", 4}, {"messages", 5}}},
        {"a deletion the server did not carry out", "contacts_delete", R"({"id":3})", 200, okFalse, {}},
        {"a deletion refused", "contacts_delete", R"({"id":3})", 409, {}, {}},
        {"a deletion of a part of a record is none of the record",
         "invoices_deletePayment",
         R"({"invoiceId":12,"paymentId":3})",
         200,
         R"({"result":{"ok":true}})",
         {}},
        {"a name without a tag", "upload", R"({"id":3})", 404, {}, {}},
        {"an id that names a part of a record", "questionnaires_deleteResponse", R"({"id":3})", 404, {}, {}},
        {"a 404 that names its record, which the request names by a member",
         "tasks_create",
         R"({"projectId":5,"title":"Album"})",
         404,
         R"({"error":{"code":"not_found","message":"…","record":{"kind":"projects","id":5}}})",
         {{"projects", 5}}},
        {"a 404 that names another record than the request's id",
         "projects_addContact",
         R"({"id":7,"contactId":4})",
         404,
         R"({"error":{"code":"not_found","message":"…","record":{"kind":"contacts","id":4}}})",
         {{"contacts", 4}}},
        {"a 404 whose named record has no id falls back to the request's id",
         "projects_get",
         R"({"id":7})",
         404,
         R"({"error":{"code":"not_found","message":"…","record":{"kind":"projects"}}})",
         {{"projects", 7}}},
        {"a 404 whose named record has an id of 0",
         "projects_get",
         R"({"id":7})",
         404,
         R"({"error":{"code":"not_found","message":"…","record":{"kind":"projects","id":0}}})",
         {{"projects", 7}}},
        {"a 404 whose named record has no kind",
         "tasks_create",
         R"({"projectId":5})",
         404,
         R"({"error":{"code":"not_found","message":"…","record":{"id":5}}})",
         {}},
        {"a record named in a refusal other than 404",
         "tasks_create",
         R"({"projectId":5})",
         400,
         R"({"error":{"code":"validation","message":"…","record":{"kind":"projects","id":5}}})",
         {}},
        {"a 404 reply that is no JSON", "projects_get", R"({"id":7})", 404, "Not Found", {{"projects", 7}}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(goneBy(QString::fromLatin1(each.operation), each.request, each.status, each.reply), each.gone);
    }
}

} // namespace
