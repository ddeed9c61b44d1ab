// A 404 names the record it did not find, so that the client can tell every view showing that record,
// also where the call names it by a member other than its own id ("projectId" of a new task).
#include "ContractFixture.h"

namespace {

using namespace KeldoraTest;
using KeldoraAPI::JSONValue;

struct MissingRecordCall {
    const char *name;
    const char *operation;
    const char *body;
    // The record the refusal names; none where the missing thing is a part of a record.
    const char *kind;
    qint64 id;
};

void PrintTo(const MissingRecordCall &row, std::ostream *out)
{
    printFields(out, {"name", "operation", "body"}, row.name, row.operation, row.body);
}

class MissingRecords : public ContractFixture, public testing::WithParamInterface<MissingRecordCall> {};

TEST_P(MissingRecords, TheRefusalNamesTheRecord)
{
    const MissingRecordCall &call = GetParam();
    RawClient raw(*s_server);
    const auto reply = raw.post(std::string("/api/v1/rpc/") + call.operation, call.body, tokenFor(studioAdmin));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 404) << reply->body;
    const JSONValue error = object(reply).value(QStringLiteral("error"));
    ASSERT_TRUE(error.asObject()) << reply->body;
    const JSONValue record = error.asObject()->value(QStringLiteral("record"));
    if (!call.kind) {
        EXPECT_FALSE(record.asObject()) << reply->body;
        return;
    }
    ASSERT_TRUE(record.asObject()) << reply->body;
    EXPECT_EQ(record.asObject()->value(QStringLiteral("kind")), JSONValue::string(QString::fromLatin1(call.kind)));
    EXPECT_EQ(record.asObject()->value(QStringLiteral("id")), JSONValue::number(double(call.id)));
}

const MissingRecordCall missingRecordCalls[] = {
    {"aProjectRead", "projects.get", R"({"id":9001})", "projects", 9001},
    {"aContactRead", "contacts.get", R"({"id":9002})", "contacts", 9002},
    {"anInvoiceRead", "invoices.get", R"({"id":9003})", "invoices", 9003},
    {"aMessageRead", "messages.get", R"({"id":9004})", "messages", 9004},
    {"aTaskChange", "tasks.update", R"({"id":9005,"title":"Album"})", "tasks", 9005},
    {"aNewTaskOfAMissingProject", "tasks.create", R"({"title":"Album","projectId":9006})", "projects", 9006},
    {"aNewNoteOfAMissingContact", "notes.create", R"({"contactId":9007,"body":"Rückruf"})", "contacts", 9007},
    {"anAppointmentChange", "appointments.delete", R"({"id":9008})", "appointments", 9008},
    {"aTaskTemplate", "taskTemplates.delete", R"({"id":9009})", "taskTemplates", 9009},
    {"aQuestionnaireAnswerIsAPartOfARecord", "questionnaires.deleteResponse", R"({"id":9010})", nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(Calls, MissingRecords, testing::ValuesIn(missingRecordCalls),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
