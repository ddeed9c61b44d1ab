// The client's table of what each write changed, checked against the stand-in itself: a
// representative call of each kind of write is sent, the tables of the stand-in's database that it
// changed are read back, and each changed table's kind of records must be among those the client
// loads again after that write. (Every request of the contract tests is held so by the tables the
// stand-in names in its log, ContractFixture::TearDown; these read the tables back themselves.)
#include "ContractFixture.h"
#include "Support/StandInChanges.h"

#include "Database.h"

namespace {

using namespace KeldoraTest;
using namespace Qt::Literals::StringLiterals;

struct WriteCall {
    const char *name;
    const char *operation;
    const char *body;
};

void PrintTo(const WriteCall &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "operation", "body"}, row.name, row.operation, row.body);
}

class WriteEffects : public ContractFixture, public testing::WithParamInterface<WriteCall> {};

TEST_P(WriteEffects, TheClientLoadsAgainWhatTheStandInChanged)
{
    const WriteCall &call = GetParam();
    const DatabaseSnapshot before(*s_server);
    RawClient raw(*s_server);
    const auto reply = raw.post(std::string("/api/v1/rpc/") + call.operation, call.body, tokenFor(studioAdmin));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    const QStringList changed = before.changedTables();
    EXPECT_FALSE(changed.isEmpty()) << "the call changed nothing: no representative of its write";
    EXPECT_EQ(unexpectedChanges(QString::fromUtf8(call.operation), changed), QStringList())
        << call.operation << " changed these tables, which the client does not load again after it";
}

// What the check holds a request's changed tables against: a read changes no table, not even one that no
// screen shows; a write changes only tables of the kinds it announces, a table that no screen shows, or
// the writer's own state where it announces anything; a table not known is always a fault.
TEST(StandInChanges, HoldEachChangedTableAgainstWhatTheClientLoadsAgain)
{
    const struct {
        const char *name;
        const char *operation;
        QStringList changed;
        QStringList unexpected;
    } cases[] = {
        {"a read that changed nothing", "tasks.board", {}, {}},
        {"a read that changed a table", "tasks.board", {u"tasks"_s}, {u"tasks (tasks)"_s}},
        {"a read that changed a table no screen shows", "tasks.board", {u"outbox"_s}, {u"outbox ()"_s}},
        {"a write that changed what it announces", "tasks.create", {u"tasks"_s}, {}},
        {"a write that changed another kind", "tasks.create", {u"tasks"_s, u"contacts"_s}, {u"contacts (contacts)"_s}},
        {"a write that changed a table no screen shows", "tasks.create", {u"outbox"_s}, {}},
        {"a write that changed the writer's own state", "tasks.create", {u"sessions"_s}, {}},
        {"a write announcing nothing that changed the writer's own state",
         "errors.report",
         {u"sessions"_s},
         {u"sessions (own)"_s}},
        {"a write that changed a table not known", "tasks.create", {u"nirgends"_s}, {u"nirgends (not known)"_s}},
        {"a read mark that changed the messages", "messages.setRead", {u"messages"_s}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(unexpectedChanges(QString::fromLatin1(c.operation), c.changed), c.unexpected) << c.name;
}

// Every table of the stand-in's database is known: what it holds, or that no screen shows it. A new
// table is named here before any write may change it unnoticed.
using StandInTables = ContractFixture;

TEST_F(StandInTables, EachIsKnown)
{
    KeldoraServer::Database database(s_server->databasePath());
    auto tables = database.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    QStringList unknown;
    while (tables.step()) {
        if (!kindsOfTable(tables.text(0)))
            unknown << tables.text(0);
    }
    EXPECT_EQ(unknown, QStringList()) << "tables of the stand-in that StandInChanges.cpp does not know";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, WriteEffects,
    testing::Values(WriteCall{"aContact", "contacts.create", R"({"name":"Neu angelegt"})"},
                    WriteCall{"aContactsNote", "notes.create", R"({"body":"Angerufen","contactId":1})"},
                    WriteCall{"aTask", "tasks.create", R"({"title":"Angebot nachfassen","projectId":1})"},
                    WriteCall{"aStageOfAProject", "projects.setStatus", R"({"id":1,"status":"kontaktiert"})"},
                    WriteCall{"aProject", "projects.create", R"({"contactId":1,"title":"Zweite Feier"})"},
                    WriteCall{"anAppointment", "appointments.create",
                              R"({"title":"Vorgespräch","startsAt":"2031-05-02T09:00:00Z"})"},
                    WriteCall{"aContractKept", "documents.create", R"({"projectId":1,"sendNow":false})"},
                    WriteCall{"aContractSentAtOnce", "documents.create", R"({"projectId":1,"sendNow":true})"},
                    WriteCall{"aContractSent", "documents.send", R"({"id":2,"validUntil":"2099-12-29T17:00:00Z"})"},
                    WriteCall{"anOfferSent", "invoices.send", R"({"id":5})"},
                    WriteCall{"aPayment", "invoices.recordPayment", R"({"id":11,"amountCents":100})"},
                    WriteCall{"aCategory", "categories.create", R"({"label":"Neu","color":"#336699"})"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
