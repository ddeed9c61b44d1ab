// Ids are never handed out twice: a record made after the newest one was deleted gets an id of its
// own, in every table, and a database made before the rule keeps its rows when it takes it on.
#include "ContractFixture.h"

#include "Database.h"
#include "NeverReusedIds.h"

#include <QTemporaryDir>

using namespace KeldoraTest;

namespace {

struct DeletedNewest {
    const char *table;
    const char *create;
    const char *createBody;
    const char *remove;
};

void PrintTo(const DeletedNewest &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"table", "create", "createBody", "remove"}, row.table, row.create, row.createBody,
                             row.remove);
}

const DeletedNewest deletedNewest[] = {
    {"notes", "notes.create", R"({"body":"Erste Notiz","contactId":3})", "notes.delete"},
    {"projects", "projects.create", R"({"contactId":2,"title":"Erstes Projekt"})", "projects.delete"},
    {"contacts", "contacts.create", R"({"name":"Erste Kundin"})", "contacts.delete"},
};

class NeverReusedIds : public ContractFixture, public testing::WithParamInterface<DeletedNewest> {
protected:
    static qint64 newestId(const char *table)
    {
        KeldoraServer::Database db(s_server->databasePath());
        return db.read([&] {
            auto newest = db.prepare(QByteArray("SELECT MAX(id) FROM ").append(table).constData());
            newest.step();
            return newest.integer(0);
        });
    }
    static int call(const char *operation, const std::string &body)
    {
        RawClient raw(*s_server);
        const auto reply = raw.post(std::string("/api/v1/rpc/") + operation, body, s_suiteTokens.value(studioAdmin));
        return reply ? reply->status : 0;
    }
};

TEST_P(NeverReusedIds, AfterTheNewestRecordWasDeleted)
{
    const DeletedNewest &row = GetParam();
    ASSERT_EQ(call(row.create, row.createBody), 200) << row.table;
    const qint64 deleted = newestId(row.table);
    ASSERT_EQ(call(row.remove, "{\"id\":" + std::to_string(deleted) + "}"), 200) << row.table;
    ASSERT_LT(newestId(row.table), deleted) << row.table;
    ASSERT_EQ(call(row.create, row.createBody), 200) << row.table;
    EXPECT_GT(newestId(row.table), deleted) << row.table;
}

INSTANTIATE_TEST_SUITE_P(Tables, NeverReusedIds, testing::ValuesIn(deletedNewest),
                         [](const testing::TestParamInfo<DeletedNewest> &info) {
                             return std::string(info.param.table);
                         });

// A table made before the rule, with an index, a trigger and a reference to it, as an older stand-in
// left it: reopened, it keeps its rows, its index, its trigger and the reference, and counts on
// from the highest id it ever held.
TEST(NeverReusedIdsOfAnOlderDatabase, AreTakenOnWithEveryRowKept)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("older.db"));
    {
        // Made after the database took the rule on, as an older stand-in made its tables.
        KeldoraServer::Database db(path);
        db.exec("CREATE TABLE older (id INTEGER PRIMARY KEY, label TEXT NOT NULL UNIQUE);"
                "CREATE INDEX older_by_label ON older (label);"
                "CREATE TABLE older_child (id INTEGER PRIMARY KEY, older_id INTEGER NOT NULL REFERENCES older(id));"
                "CREATE TABLE older_log (label TEXT);"
                "CREATE TRIGGER older_logged AFTER INSERT ON older BEGIN INSERT INTO older_log VALUES (NEW.label); END;"
                "INSERT INTO older (id, label) VALUES (1, 'eins'), (2, 'zwei'), (7, 'sieben');"
                "INSERT INTO older_child (older_id) VALUES (7);");
    }
    KeldoraServer::Database db(path);
    db.write([&] {
        auto schema = db.prepare(
            "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('older', 'older_child') AND sql LIKE '%AUTOINCREMENT%'");
        schema.step();
        EXPECT_EQ(schema.integer(0), 2);
        auto rows = db.prepare("SELECT group_concat(id || label, ',') FROM (SELECT id, label FROM older ORDER BY id)");
        rows.step();
        EXPECT_EQ(rows.text(0), QStringLiteral("1eins,2zwei,7sieben"));
        auto kept = db.prepare("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('older_by_label', 'older_logged')");
        kept.step();
        EXPECT_EQ(kept.integer(0), 2);
        db.exec("DELETE FROM older_child; DELETE FROM older WHERE id = 7; INSERT INTO older (label) VALUES ('neu')");
        auto newest = db.prepare("SELECT MAX(id) FROM older");
        newest.step();
        EXPECT_EQ(newest.integer(0), 8);
        auto logged = db.prepare("SELECT COUNT(*) FROM older_log WHERE label = 'neu'");
        logged.step();
        EXPECT_EQ(logged.integer(0), 1);
        EXPECT_THROW(db.exec("INSERT INTO older_child (older_id) VALUES (99)"), KeldoraServer::DatabaseError);
    });
}

// The migrations make their tables under the rule: each own id of a step's tables counts up with
// AUTOINCREMENT, however it is spelt, and nothing else in the step changes.
TEST(NeverReusedIdsOfAStep, AreDeclaredAsItsTablesAreMade)
{
    const struct {
        const char *step;
        const char *made;
    } cases[] = {
        {"CREATE TABLE a (id INTEGER PRIMARY KEY, b TEXT)",
         "CREATE TABLE a (id INTEGER PRIMARY KEY AUTOINCREMENT, b TEXT)"},
        {"CREATE TABLE a (id INTEGER PRIMARY KEY AUTOINCREMENT)",
         "CREATE TABLE a (id INTEGER PRIMARY KEY AUTOINCREMENT)"},
        {"CREATE TABLE a (\n  id integer primary  key,\n  b TEXT);\nCREATE TABLE c (id INTEGER PRIMARY KEY);",
         "CREATE TABLE a (\n  id integer primary  key AUTOINCREMENT,\n  b TEXT);\n"
         "CREATE TABLE c (id INTEGER PRIMARY KEY AUTOINCREMENT);"},
        {"CREATE TABLE a (parent_id INTEGER PRIMARY KEY, idea TEXT)",
         "CREATE TABLE a (parent_id INTEGER PRIMARY KEY, idea TEXT)"},
        {"CREATE TABLE a (a_id INTEGER, b_id INTEGER, PRIMARY KEY (a_id, b_id))",
         "CREATE TABLE a (a_id INTEGER, b_id INTEGER, PRIMARY KEY (a_id, b_id))"},
        {"ALTER TABLE a ADD COLUMN note TEXT", "ALTER TABLE a ADD COLUMN note TEXT"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(KeldoraServer::withIdsNeverReused(QString::fromUtf8(row.step)), QString::fromUtf8(row.made))
            << row.step;
}

} // namespace
