#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

// The keyring's jobs (one entry each: service and key) run on a thread of their own with its own event
// loop. The keyring's library answers on the event loop of the thread that asked, so a job asked for
// here advances while the main thread is busy (building the first window, say). QtKeychain keeps one
// queue of jobs for the whole process, owned by the thread of the first job, so every job of the
// process runs on this one thread, never on another.
namespace KeldoraKit::Keyring {

// What a job answered: whether it succeeded, and for a read the bytes it found.
struct Answer {
    bool ok = false;
    QByteArray data;
};

QFuture<Answer> read(const QString &service, const QString &key);
// Stored as text, which a read finds at its first lookup in the keyring; an entry stored as bytes (as
// earlier versions wrote the session) takes a second lookup, and reads the same.
QFuture<Answer> write(const QString &service, const QString &key, const QString &text);
QFuture<Answer> remove(const QString &service, const QString &key);

} // namespace KeldoraKit::Keyring
