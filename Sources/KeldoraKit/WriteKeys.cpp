#include "WriteKeys.h"

#include "IdempotencyKey.h"

#include <QCryptographicHash>

namespace KeldoraKit {

namespace {

// Failed writes kept for a retry; the oldest goes first when more fail before any is retried.
constexpr qsizetype keptFailures = 256;

QByteArray writeDigest(const QString &operation, const QByteArray &input)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(operation.toUtf8());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(input);
    return hash.result();
}

} // namespace

QByteArray WriteKeys::keyFor(const QString &operation, const QByteArray &input) const
{
    const QByteArray kept = m_keys.value(writeDigest(operation, input));
    return kept.isEmpty() ? IdempotencyKey::make() : kept;
}

void WriteKeys::failed(const QString &operation, const QByteArray &input, const QByteArray &key)
{
    const QByteArray digest = writeDigest(operation, input);
    if (!m_keys.contains(digest))
        m_order.append(digest);
    m_keys.insert(digest, key);
    while (m_order.size() > keptFailures)
        m_keys.remove(m_order.takeFirst());
}

void WriteKeys::succeeded(const QString &operation, const QByteArray &input)
{
    const QByteArray digest = writeDigest(operation, input);
    if (m_keys.remove(digest))
        m_order.removeOne(digest);
}

void WriteKeys::setOnAccepted(std::function<void(const QString &operation)> listener)
{
    m_onAccepted = std::move(listener);
}

void WriteKeys::accepted(const QString &operation) const
{
    if (m_onAccepted)
        m_onAccepted(operation);
}

} // namespace KeldoraKit
