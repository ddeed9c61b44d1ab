#pragma once

#include "Database.h"

#include "KeldoraAPI/Components.h"
#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraAPI/Runtime/DateTranscoder.h"

#include <QDateTime>
#include <QString>

namespace KeldoraServer {

// Instants are stored in the wire form; JSON columns hold values in their generated types' form.
inline QString storedNow()
{
    return KeldoraAPI::LenientISO8601::shared().encode(QDateTime::currentDateTimeUtc());
}

inline QDateTime storedDate(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return KeldoraAPI::LenientISO8601::shared().decode({utf8.constData(), size_t(utf8.size())}).value_or(QDateTime());
}

template <class T>
T storedJson(const QString &text)
{
    return KeldoraAPI::decodeJson<T>(text.toUtf8());
}

template <class T>
QString jsonColumn(const T &value)
{
    return QString::fromUtf8(KeldoraAPI::encodeJson(value));
}

// The workspace's custom fields for one entity ("contact" or "project"), in creation order.
QList<Components::Schemas::FieldDefinition> fieldDefinitions(Database &db, qint64 tenantId, const char *entity);

} // namespace KeldoraServer
