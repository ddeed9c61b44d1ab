#include "InstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace Keldora {

namespace {
constexpr int timeoutMilliseconds = 1000;
constexpr qint64 largestMessage = 8192;
} // namespace

QString InstanceChannel::defaultName()
{
    return nameFor(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString InstanceChannel::nameFor(const QString &settingsFolder)
{
    const QByteArray folder = QDir::cleanPath(QDir(settingsFolder).absolutePath()).toUtf8();
    const QByteArray key = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("keldora-") + QString::fromLatin1(key.left(16));
}

InstanceChannel::InstanceChannel(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

bool InstanceChannel::sendToRunning(const QString &message) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    socket.write(message.toUtf8() + '\n');
    return socket.waitForBytesWritten(timeoutMilliseconds);
}

bool InstanceChannel::isRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    return socket.waitForConnected(timeoutMilliseconds);
}

bool InstanceChannel::listen()
{
    if (isRunning())
        return false;
    QLocalServer::removeServer(m_name); // a socket left behind by a crash
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() > largestMessage) {
                    socket->abort();
                    return;
                }
                while (socket->canReadLine())
                    Q_EMIT received(QString::fromUtf8(socket->readLine()).trimmed());
            });
        }
    });
    return true;
}

} // namespace Keldora
