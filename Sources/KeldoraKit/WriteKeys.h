#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace KeldoraKit {

// The idempotency keys of one session's writes, held per user action rather than per request: a
// write that failed keeps its key for its operation and input (the request body, or what names an
// upload), so that the user's retry of the same action, with the same input, sends the same key and
// gets the reply of what the server may have carried out already instead of a second effect. A
// success forgets the key, so that a later write of the same input is an action of its own, and a
// write whose input changed gets a new key. Who listens is told of every write the server accepted.
// A main-thread object.
class WriteKeys {
public:
    // The key of the last failed write of `operation` with `input`, else a new one.
    QByteArray keyFor(const QString &operation, const QByteArray &input) const;
    // The write sent with `key` failed: its retry sends the same key.
    void failed(const QString &operation, const QByteArray &input, const QByteArray &key);
    // The write succeeded: the next one of the same input gets a new key.
    void succeeded(const QString &operation, const QByteArray &input);
    // Told of each write the server accepted (a reply in 2xx, or the offline queue's stand-in for one),
    // by its operation ("notes_create", "notes.create") or, for an upload, its path.
    void setOnAccepted(std::function<void(const QString &operation)> listener);
    void accepted(const QString &operation) const;

private:
    std::function<void(const QString &operation)> m_onAccepted;
    QHash<QByteArray, QByteArray> m_keys; // by digest of operation and input
    QList<QByteArray> m_order;            // the digests, the oldest failure first
};

// Sends a write of `operation` with `input` through `send`, which puts the key it is given on the
// request, and records in `keys` how it ended and whether the server accepted it (`isAccepted`).
template <class T>
QCoro::Task<T> sendWithKey(std::shared_ptr<WriteKeys> keys, QString operation, QByteArray input,
                           std::function<QCoro::Task<T>(QByteArray key)> send, bool (*isAccepted)(const T &reply))
{
    const QByteArray key = keys->keyFor(operation, input);
    try {
        auto sending = send(key);
        T result = co_await std::move(sending);
        keys->succeeded(operation, input);
        if (isAccepted(result))
            keys->accepted(operation);
        co_return result;
    } catch (...) {
        keys->failed(operation, input, key);
        throw;
    }
}

} // namespace KeldoraKit
