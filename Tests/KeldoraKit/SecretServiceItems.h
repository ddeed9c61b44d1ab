#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The session's Secret Service seen from outside the keyring library: how an entry (service and key,
// as the program's keyring jobs name it) is stored, and an entry stored as earlier versions wrote
// one, its secret as base64 text.
namespace KeldoraTest::SecretServiceItems {

// The "type" attribute of every item stored for the entry ("plaintext", "base64").
QStringList storedTypes(const QString &service, const QString &key);

// Stores `bytes` for the entry as bytes; false when the Secret Service refused.
bool storeAsBytes(const QString &service, const QString &key, const QByteArray &bytes);

} // namespace KeldoraTest::SecretServiceItems
