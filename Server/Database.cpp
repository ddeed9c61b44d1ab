#include "Database.h"

#include "Migrations.h"
#include "NeverReusedIds.h"

#include <utility>

namespace KeldoraServer {

namespace {

void check(sqlite3 *db, int result)
{
    if (result == SQLITE_READONLY)
        throw ReadOnlyAttempt(sqlite3_errmsg(db));
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw DatabaseError(sqlite3_errmsg(db));
}

// The connection that `Database::read` lent the calling thread, and whose it is.
struct ThreadReader {
    const Database *database = nullptr;
    sqlite3 *connection = nullptr;
};
thread_local ThreadReader threadReader;
thread_local QStringList tablesChangedHere;

} // namespace

Database::Statement::Statement(sqlite3 *db, const char *sql)
    : m_db(db)
{
    check(db, sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr));
}

Database::Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Database::Statement &Database::Statement::bind(int index, qint64 value)
{
    check(m_db, sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Database::Statement &Database::Statement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    check(m_db,
          sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

Database::Statement &Database::Statement::bindBlob(int index, const QByteArray &value)
{
    check(m_db,
          sqlite3_bind_blob64(m_statement, index, value.constData(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT));
    return *this;
}

Database::Statement &Database::Statement::bind(int index, std::nullopt_t)
{
    check(m_db, sqlite3_bind_null(m_statement, index));
    return *this;
}

bool Database::Statement::step()
{
    const int result = sqlite3_step(m_statement);
    check(m_db, result);
    return result == SQLITE_ROW;
}

void Database::Statement::run()
{
    while (step()) {}
}

bool Database::Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 Database::Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString Database::Statement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

std::optional<QString> Database::Statement::optionalText(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(text(column));
}

std::optional<qint64> Database::Statement::optionalInteger(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(integer(column));
}

QByteArray Database::Statement::blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

namespace {

// fold(text): the text case-folded over all of Unicode, for searches that ignore case ("Ö" finds "ö");
// SQLite's own lower() knows only ASCII.
void foldFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(arguments[0])).toCaseFolded().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace {

void execOn(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        if (result == SQLITE_READONLY)
            throw ReadOnlyAttempt(message);
        throw DatabaseError(message);
    }
}

// SQLite counts every allocation under one mutex of the whole process while it keeps memory
// statistics; with many requests at once every thread queued on that mutex. Nothing here reads the
// statistics, so they are off before the library first starts.
void leaveOutMemoryStatistics()
{
    [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

sqlite3 *openConnection(const QString &path, int flags)
{
    leaveOutMemoryStatistics();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DatabaseError(message);
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_create_function(db, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &foldFunction, nullptr,
                            nullptr);
    return db;
}

} // namespace

Database::Database(const QString &path)
    : m_path(path)
    , m_db(openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
{
    exec("PRAGMA journal_mode = WAL");
    // A commit is durable once the log is synced at a checkpoint: a crash of the process loses
    // nothing, a power cut at most the last commits, which a stand-in can afford.
    exec("PRAGMA synchronous = NORMAL");
    exec("PRAGMA foreign_keys = ON");
    sqlite3_update_hook(m_db, &Database::noteChange, this);
    migrate();
}

void Database::noteChange(void *database, int, const char *, const char *table, sqlite3_int64)
{
    static_cast<Database *>(database)->m_changedTables.insert(table);
}

void Database::keepChangedTables() const
{
    tablesChangedHere.clear();
    for (const std::string &table : m_changedTables)
        tablesChangedHere.append(QString::fromStdString(table));
}

QStringList Database::takeTablesChangedHere()
{
    return std::exchange(tablesChangedHere, {});
}

Database::~Database()
{
    for (sqlite3 *reader : m_readers)
        sqlite3_close(reader);
    sqlite3_close(m_db);
}

sqlite3 *Database::connection() const
{
    return threadReader.database == this ? threadReader.connection : m_db;
}

sqlite3 *Database::takeReader()
{
    {
        const std::lock_guard lock(m_readersMutex);
        if (!m_idleReaders.empty()) {
            sqlite3 *reader = m_idleReaders.back();
            m_idleReaders.pop_back();
            return reader;
        }
    }
    sqlite3 *reader = openConnection(m_path, SQLITE_OPEN_READONLY);
    const std::lock_guard lock(m_readersMutex);
    m_readers.push_back(reader);
    return reader;
}

void Database::giveBack(sqlite3 *reader)
{
    const std::lock_guard lock(m_readersMutex);
    m_idleReaders.push_back(reader);
}

Database::ReaderLease::ReaderLease(Database &database)
    : m_database(database)
    , m_reader(database.takeReader())
{
    threadReader = {&database, m_reader};
}

Database::ReaderLease::~ReaderLease()
{
    threadReader = {};
    m_database.giveBack(m_reader);
}

Database::KeptRecords::KeptRecords(Database &database)
    : m_database(database)
{
    m_database.m_keptRecords = &m_records;
}

Database::KeptRecords::~KeptRecords()
{
    m_database.m_keptRecords = nullptr;
}

void Database::KeptRecords::writeAgain() const
{
    if (m_records.empty())
        return;
    m_database.transaction([this] {
        for (const auto &record : m_records)
            record();
    });
}

void Database::keepThroughRefusal(std::function<void()> record)
{
    record();
    if (m_keptRecords && threadReader.database != this)
        m_keptRecords->push_back(std::move(record));
}

void Database::exec(const char *sql)
{
    execOn(connection(), sql);
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(connection());
}

qint64 Database::changeCount() const
{
    return sqlite3_total_changes64(connection());
}

void Database::migrate()
{
    exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    // The read is finished before the steps run: an open statement would keep a read of the old
    // schema alive through the steps' transaction. The steps due run in one transaction: a step that
    // fails leaves the database as it was before the first, and a new database, which takes them all,
    // is made in about seven tenths of the time that a commit after each step took.
    const qint64 version = [this] {
        Statement current(m_db, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        current.step();
        return current.integer(0);
    }();
    const auto &steps = migrations();
    transaction([&] {
        for (qint64 next = version; next < qint64(steps.size()); ++next) {
            exec(withIdsNeverReused(QString::fromUtf8(steps[size_t(next)])).toUtf8().constData());
            Statement(m_db, "INSERT INTO schema_version (version) VALUES (?)").bind(1, next + 1).run();
        }
    });
    keepIdsNeverReused(*this);
}

} // namespace KeldoraServer
