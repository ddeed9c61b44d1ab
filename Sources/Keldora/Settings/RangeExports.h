#pragma once

#include "Settings/DataExports.h"

#include <QDateTime>
#include <QList>

class QVBoxLayout;
class QWidget;

namespace Keldora {

class SessionContext;

// The days of the accounting exports, kept by the pane across rebuilds of its form.
struct ExportRange {
    QDate from;
    QDate to;
};

// The two range exports in the order of their buttons.
enum class RangeExport { datevBatch, accountingCsv };
struct RangeExportButton {
    RangeExport kind;
    QString label;
};

namespace RangeExports {

// A new pane's range at `now`: one month back to the studio's day then (the day the server dates
// documents by, whatever the machine's zone), within that year.
ExportRange startingAt(const QDateTime &now);
// The same now.
ExportRange startingToday();
// The request of a button for the range.
ServerExportRequest request(RangeExport kind, const ExportRange &range);
// The date pickers "Von" and "Bis" over `range`, then a button per entry that saves its export.
void add(QVBoxLayout *section, SessionContext &model, ExportRange &range, const QList<RangeExportButton> &buttons,
         QWidget *parent);
// Saves the server's export where the user chooses (the save panel first).
void save(SessionContext &model, const ServerExportRequest &request, QWidget *parent);

} // namespace RangeExports

} // namespace Keldora
