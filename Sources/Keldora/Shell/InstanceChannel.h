#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace Keldora {

// One running program per settings folder: a second start hands its sign-in callback address (the
// desktop starts the program with it for the "keldora" scheme), or an empty message when it has none,
// to the running one and ends; the running one comes to the front. A program started with another
// settings folder (the demo beside an installed program) runs on its own.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    // The channel's name for this user's settings folder ($XDG_CONFIG_HOME).
    static QString defaultName();
    // The channel's name for the program whose settings live in `settingsFolder`.
    static QString nameFor(const QString &settingsFolder);

    explicit InstanceChannel(QString name = defaultName(), QObject *parent = nullptr);

    // Delivers `message` to a running program; false when none listens.
    bool sendToRunning(const QString &message) const;
    // Starts listening; false when another program already does.
    bool listen();

Q_SIGNALS:
    // Each message of a second start, the empty one included.
    void received(const QString &message);

private:
    // Whether a program listens on the channel; it is only asked, and hears nothing.
    bool isRunning() const;

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace Keldora
