#include "IdempotencyKey.h"

#include "Models.h"
#include "OfflinePolicy.h"

#include <algorithm>

#include <QUuid>

namespace KeldoraKit::IdempotencyKey {

QByteArray make()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

bool isValid(QByteArrayView key)
{
    return !key.isEmpty() && key.size() <= maxLength
        && std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

QByteArray checked(QByteArray key)
{
    if (!isValid(key))
        throw APIError(0, QStringLiteral("invalid_idempotency_key"),
                       QStringLiteral("Der Schlüssel im Feld „Idempotency-Key“ der Anfrage ist ungültig."));
    return key;
}

bool isCarriedBy(const QString &operation)
{
    QString id = operation;
    id.replace(u'.', u'_');
    return !OfflinePolicy::isQuery(id);
}

} // namespace KeldoraKit::IdempotencyKey
