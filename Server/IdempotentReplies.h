#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace KeldoraServer {

class Database;

// The replies of completed writes, by workspace and idempotency key, so that a write sent again
// (its reply was lost, the client's queue replayed it, the network layer resent it) takes effect
// once: a repeat with the same operation and body gets the first reply and writes nothing, one with
// another operation or body is refused. Kept in the database, so they outlive a restart. The replies
// that carry a secret the stand-in otherwise keeps only as a hash (a token pair, backup codes, a
// one-time address) are never kept: those operations run again on a repeat and hand out new ones.
class IdempotentReplies {
public:
    struct Limits {
        std::chrono::milliseconds keptFor = std::chrono::hours(24);
        // The most replies kept per workspace; the oldest go first.
        qint64 perWorkspace = 2'000;
    };
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    static constexpr qsizetype maxKeyLength = 200;
    // Whether the reply of `operation` ("mfa.confirm") may be kept.
    static bool keepsReplyOf(const QString &operation);
    // Printable ASCII, 1 to maxKeyLength characters.
    static bool isValidKey(QByteArrayView key);

    // The usual limits and the system clock.
    explicit IdempotentReplies(Database &database);
    IdempotentReplies(Database &database, Limits limits, Clock now);

    // Runs `write` once per workspace and key, inside the caller's write transaction: a repeat gets
    // the reply `write` gave the first time. A refusal that `write` throws is not remembered, so the
    // key can be used again. Throws ApiFailure (422) when the key was used for another request.
    QByteArray once(qint64 tenantId, const QString &key, const QString &operation, QByteArrayView body,
                    const std::function<QByteArray()> &write) const;

private:
    static qint64 currentTime();
    void remember(qint64 tenantId, const QString &key, const QByteArray &fingerprint, const QByteArray &reply) const;

    Database &m_db;
    Limits m_limits;
    Clock m_now;
};

} // namespace KeldoraServer
