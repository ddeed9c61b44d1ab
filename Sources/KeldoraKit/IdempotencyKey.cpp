#include "IdempotencyKey.h"

#include "OfflinePolicy.h"

#include <QUuid>

namespace KeldoraKit::IdempotencyKey {

QByteArray make()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

bool isCarriedBy(const QString &operation)
{
    QString id = operation;
    id.replace(u'.', u'_');
    return !OfflinePolicy::isQuery(id);
}

} // namespace KeldoraKit::IdempotencyKey
