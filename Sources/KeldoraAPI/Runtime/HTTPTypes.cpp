#include "HTTPTypes.h"

#include "Hasher.h"

namespace KeldoraAPI {

std::optional<QByteArray> HTTPFields::value(QByteArrayView name) const
{
    for (const Field &field : m_fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field.value;
    }
    return std::nullopt;
}

void HTTPFields::set(QByteArray name, QByteArray value)
{
    remove(name);
    m_fields.append({std::move(name), std::move(value)});
}

void HTTPFields::append(QByteArray name, QByteArray value)
{
    m_fields.append({std::move(name), std::move(value)});
}

void HTTPFields::remove(QByteArrayView name)
{
    m_fields.removeIf([&](const Field &field) { return field.name.compare(name, Qt::CaseInsensitive) == 0; });
}

bool operator==(const HTTPFields &a, const HTTPFields &b)
{
    if (a.m_fields.size() != b.m_fields.size())
        return false;
    for (qsizetype i = 0; i < a.m_fields.size(); ++i) {
        if (a.m_fields[i].name.compare(b.m_fields[i].name, Qt::CaseInsensitive) != 0
            || a.m_fields[i].value != b.m_fields[i].value)
            return false;
    }
    return true;
}

void HTTPFields::hash(Hasher &hasher) const
{
    hasher.combine(quint64(m_fields.size()));
    for (const Field &field : m_fields) {
        hasher.combine(QString::fromLatin1(field.name.toLower()));
        hasher.combine(QString::fromLatin1(field.value));
    }
}

} // namespace KeldoraAPI
