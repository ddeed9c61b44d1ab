#pragma once

#include <QByteArray>
#include <QString>

namespace KeldoraKit::IdempotencyKey {

// The request header that lets the server tell a repeat of a write from a new one.
inline constexpr char header[] = "Idempotency-Key";

// A new key for one user action: a random UUID in lowercase text.
QByteArray make();

// Whether the operation ("notes_create" or "notes.create") changes data and so carries a key:
// every operation but the read-only ones the offline layer caches.
bool isCarriedBy(const QString &operation);

} // namespace KeldoraKit::IdempotencyKey
