#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <stdexcept>
#include <vector>

namespace KeldoraServer {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write tried on a reading connection: the work has to run on the write path.
class ReadOnlyAttempt : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The SQLite database in WAL mode: one writing connection, used alone under the write lock, and
// reading connections (read-only, as many as requests read at once), each giving one request a
// snapshot of its own beside the writer. Statements run on the connection that `read` or `write`
// gave the calling thread, otherwise on the writer (start-up: migrations and demo data).
class Database {
public:
    class Statement {
    public:
        Statement(sqlite3 *db, const char *sql);
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;

        Statement &bind(int index, qint64 value);
        Statement &bind(int index, int value) { return bind(index, qint64(value)); }
        Statement &bind(int index, bool value) { return bind(index, qint64(value ? 1 : 0)); }
        Statement &bind(int index, const QString &value);
        Statement &bind(int index, const char *value) { return bind(index, QString::fromUtf8(value)); }
        Statement &bindBlob(int index, const QByteArray &value);
        Statement &bind(int index, std::nullopt_t);
        template <class T>
        Statement &bind(int index, const std::optional<T> &value)
        {
            return value ? bind(index, *value) : bind(index, std::nullopt);
        }

        // Steps once; true while a row is available.
        bool step();
        // Runs a statement that returns no rows.
        void run();

        bool isNull(int column) const;
        qint64 integer(int column) const;
        bool boolean(int column) const { return integer(column) != 0; }
        QString text(int column) const;
        std::optional<QString> optionalText(int column) const;
        std::optional<qint64> optionalInteger(int column) const;
        QByteArray blob(int column) const;

    private:
        sqlite3 *m_db;
        sqlite3_stmt *m_statement = nullptr;
    };

    explicit Database(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return m_path; }
    Statement prepare(const char *sql) { return Statement(connection(), sql); }
    void exec(const char *sql);
    qint64 lastInsertId() const;
    // The rows inserted, changed or deleted so far on the connection the calling thread uses; two
    // counts around a piece of work tell whether it wrote anything.
    qint64 changeCount() const;

    // Runs `work` alone against the database (under the write lock) in one transaction, rolled back
    // when it throws.
    template <class F>
    auto write(F &&work)
    {
        const std::lock_guard lock(m_writeMutex);
        return transaction(std::forward<F>(work));
    }

    // Runs one request's work alone against the database (under the write lock) in one transaction,
    // kept only when `work` returns true. When it returns false (a refusal it answered itself) or
    // throws, the transaction is rolled back and only what the work wrote through `keepThroughRefusal`
    // is written again, in a transaction of its own: a refused request changes nothing else.
    template <class F>
    void request(F &&work)
    {
        const std::lock_guard lock(m_writeMutex);
        const KeptRecords kept(*this);
        exec("BEGIN IMMEDIATE");
        m_changedTables.clear();
        bool keep = false;
        try {
            keep = work();
        } catch (...) {
            exec("ROLLBACK");
            kept.writeAgain();
            throw;
        }
        if (keep) {
            exec("COMMIT");
            keepChangedTables();
            return;
        }
        exec("ROLLBACK");
        kept.writeAgain();
    }

    // The tables whose rows the last request that the calling thread ran through `request` changed,
    // when that request kept its transaction (none for a read or a refusal), by name; taken, so that
    // the thread's next request starts with none.
    static QStringList takeTablesChangedHere();

    // Runs `record` now, and once more after the rollback when the request it is part of is refused:
    // what a refusal must keep (a spent code, a revoked session), named by the one who writes it.
    // `record` holds what it writes by value: it runs again after its caller has returned.
    void keepThroughRefusal(std::function<void()> record);

    // Runs `work` on a reading connection in one read transaction, beside other reads and the
    // writer. A write in `work` throws ReadOnlyAttempt.
    template <class F>
    auto read(F &&work)
    {
        const ReaderLease lease(*this);
        return transaction(std::forward<F>(work), "BEGIN");
    }

    // Runs `work` inside a transaction, rolled back when it throws.
    template <class F>
    auto transaction(F &&work, const char *begin = "BEGIN IMMEDIATE")
    {
        exec(begin);
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                exec("COMMIT");
            } else {
                auto result = work();
                exec("COMMIT");
                return result;
            }
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
    }

private:
    // A reading connection bound to the calling thread for the lease's life.
    class ReaderLease {
    public:
        explicit ReaderLease(Database &database);
        ~ReaderLease();
        ReaderLease(const ReaderLease &) = delete;
        ReaderLease &operator=(const ReaderLease &) = delete;

    private:
        Database &m_database;
        sqlite3 *m_reader;
    };

    // The records kept through a refusal of the request under way, as long as it runs.
    class KeptRecords {
    public:
        explicit KeptRecords(Database &database);
        ~KeptRecords();
        KeptRecords(const KeptRecords &) = delete;
        KeptRecords &operator=(const KeptRecords &) = delete;
        void writeAgain() const;

    private:
        Database &m_database;
        std::vector<std::function<void()>> m_records;
    };

    static void noteChange(void *database, int operation, const char *schema, const char *table, sqlite3_int64 row);
    void keepChangedTables() const;

    sqlite3 *connection() const;
    sqlite3 *takeReader();
    void giveBack(sqlite3 *reader);
    void migrate();

    QString m_path;
    sqlite3 *m_db = nullptr;
    std::mutex m_writeMutex;
    std::mutex m_readersMutex;
    std::vector<sqlite3 *> m_idleReaders;
    std::vector<sqlite3 *> m_readers;
    std::vector<std::function<void()>> *m_keptRecords = nullptr; // under the write lock
    std::set<std::string> m_changedTables; // by the writer, under the write lock
};

} // namespace KeldoraServer
