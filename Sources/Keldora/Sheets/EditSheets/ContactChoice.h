#pragma once

#include <QString>

namespace Keldora {

// A contact picked for a sheet: its id and the name shown for it.
struct ContactChoice {
    qint64 id{};
    QString name;
    friend bool operator==(const ContactChoice &, const ContactChoice &) = default;
};

} // namespace Keldora
