#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Keldora {

// One project as the overview's list, board and timeline show it: an item of "projects.list".
struct ProjectRow {
    qint64 id = 0;
    qint64 contactId = 0;
    QString title;
    QString category;
    QString status;
    std::optional<QDateTime> eventDate;
    std::optional<qint64> priceCents;
    QDateTime createdAt;
    QDateTime updatedAt;
    QString contactName;
    qint64 taskTotal = 0;
    qint64 taskDone = 0;

    friend bool operator==(const ProjectRow &, const ProjectRow &) = default;
};

} // namespace Keldora
