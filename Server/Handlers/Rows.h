#pragma once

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

} // namespace KeldoraServer
