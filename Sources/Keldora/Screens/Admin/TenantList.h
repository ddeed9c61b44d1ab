#pragma once

#include "KeldoraAPI/Schemas/AdminStats.h"
#include "KeldoraAPI/Schemas/AdminTenant.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The rules of the console's workspace list: the search and the status filter, the table's sort
// order, the key figures and the texts of a row. Plain functions over the loaded records.
namespace Keldora::TenantList {

using Components::Schemas::AdminStats;
using Components::Schemas::AdminTenant;

// The status filter's choices: "alle" (label "Alle Status") and the three account statuses.
struct StatusFilter {
    QString value;
    QString label;
};
const QList<StatusFilter> &statusFilters();
inline const QString allStatuses = QStringLiteral("alle");

struct Filter {
    QString search;
    QString status = allStatuses;

    // Whether the filter narrows anything: a status other than "alle" or any search text, blanks
    // included (the reset button's test).
    bool isSet() const { return status != allStatuses || !search.isEmpty(); }
    // The workspace passes the exact status and, with a search, contains it in its name, short
    // name, e-mail, domain and id joined by spaces, case ignored; the search is trimmed of blanks and
    // tabs.
    bool passes(const AdminTenant &tenant) const;
};

enum class Column { workspace, status, users, lastActive, since, count };
QString columnTitle(Column column);

struct SortKey {
    Column column;
    Qt::SortOrder order;
    friend bool operator==(const SortKey &, const SortKey &) = default;
};
// Newest workspace first.
QList<SortKey> defaultSort();
// A click on a column's header: the column becomes the first key, ascending; clicked again while
// first, its direction turns.
QList<SortKey> sortedBy(QList<SortKey> order, Column column);

// The workspaces that pass, in the order given, then sorted stably by the keys: texts code point by
// code point after canonical composition (capitals before small letters, umlauts after z), the
// users as numbers, "Zuletzt aktiv" with never-active workspaces as the empty text.
QList<AdminTenant> rows(const QList<AdminTenant> &tenants, const Filter &filter, const QList<SortKey> &order);

// One key-figure tile.
struct Figure {
    QString value;
    QString label;
    QString symbol;
    QString hint;
    QString tooltip;
};
QList<Figure> figures(const AdminStats &stats);

// The cells of a row.
// Second line of "Workspace": the custom domain, else "/" and the short name.
QString addressLine(const AdminTenant &tenant);
QString addressTooltip(const AdminTenant &tenant);
// "—" for a workspace never active, else how long ago (as of `now`); empty for a stamp that cannot be read.
QString lastActiveText(const AdminTenant &tenant, const QDateTime &now = QDateTime::currentDateTimeUtc());
QString lastActiveTooltip(const AdminTenant &tenant);

} // namespace Keldora::TenantList
