#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace KeldoraKit::IdempotencyKey {

// The request header that lets the server tell a repeat of a write from a new one.
inline constexpr char header[] = "Idempotency-Key";

// A new key for one user action: a random UUID in lowercase text.
QByteArray make();

// The longest key the server takes.
inline constexpr qsizetype maxLength = 200;
// Whether a key can travel whole: 1 to maxLength characters of printable ASCII. A line break or a NUL
// would end the header early, and the server would take the key for its prefix or not see it.
bool isValid(QByteArrayView key);
// `key` when it is valid; otherwise fails with an APIError in German, before anything is sent.
QByteArray checked(QByteArray key);

// Whether the operation ("notes_create" or "notes.create") changes data and so carries a key:
// every operation but the read-only ones the offline layer caches.
bool isCarriedBy(const QString &operation);

} // namespace KeldoraKit::IdempotencyKey
