#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace Keldora {

// What the security pane shows: whether two-factor sign-in is on, and the devices signed in.
struct Device {
    qint64 id{};
    QString name;
    QString platform;
    QDateTime lastUsedAt;
    bool current = false;
    friend bool operator==(const Device &, const Device &) = default;
};

struct SecurityRecord {
    bool mfaEnabled = false;
    QList<Device> devices;
};

} // namespace Keldora
