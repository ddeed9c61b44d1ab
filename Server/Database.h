#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <mutex>
#include <optional>
#include <stdexcept>

namespace KeldoraServer {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection in WAL mode, shared by all request threads under one lock.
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
    Statement prepare(const char *sql) { return Statement(m_db, sql); }
    void exec(const char *sql);
    qint64 lastInsertId() const;
    std::mutex &mutex() { return m_mutex; }

    // Runs `work` alone against the database (under its lock) in one transaction, rolled back when
    // it throws.
    template <class F>
    auto write(F &&work)
    {
        const std::lock_guard lock(m_mutex);
        return transaction(std::forward<F>(work));
    }

    // Runs `work` inside a transaction, rolled back when it throws.
    template <class F>
    auto transaction(F &&work)
    {
        exec("BEGIN IMMEDIATE");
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
    void migrate();

    QString m_path;
    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
};

} // namespace KeldoraServer
