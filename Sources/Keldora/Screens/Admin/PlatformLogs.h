#pragma once

#include "KeldoraAPI/Schemas/LogRow.h"

#include <QList>
#include <QString>

namespace Operations::AdminLogs {
struct InputBody;
}

// The rules of the console's platform logs.
namespace Keldora::PlatformLogs {

// A log kind: the control's label and the kind asked for.
struct Kind {
    QString value;
    QString label;
};
// "errors" ("Fehler", the default), "audit" ("Aktionen"), "logins" ("Anmeldungen").
const QList<Kind> &kinds();
inline constexpr int limit = 200;

// The request of a kind: every workspace, at most `limit` rows; an unknown kind asks for errors.
Operations::AdminLogs::InputBody request(const QString &kind);

// The rows newest first by their instant; rows of the same instant keep the server's order.
QList<Components::Schemas::LogRow> ordered(QList<Components::Schemas::LogRow> rows);

enum class Column { time, workspace, what, details, count };
QString columnTitle(Column column);
// The cell texts: the time in the user's time zone, the workspace ("—" without one), the label and
// the detail.
QString cellText(const Components::Schemas::LogRow &row, Column column);

} // namespace Keldora::PlatformLogs
