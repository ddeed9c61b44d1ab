/*
 * Offers accounting exports over a range of days. `add` puts two date pickers and the buttons into
 * a section; a press turns the range into a request through `request` and hands it to `save`. The
 * `ExportRange` belongs to the caller and is shared by reference between pickers and buttons, so
 * it must live as long as `parent`, the context of every connection.
 */
#include "RangeExports.h"

#include "Sheets/AccountingExport.h"
#include "Settings/SettingsForm.h"
#include "UI/DayPicker.h"

#include "KeldoraKit/CalendarMath.h"

#include <QDateEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora::RangeExports {

ExportRange startingAt(const QDateTime &now)
{
    // The day depends on the zone: with a studio two hours ahead of UTC, 22:30 UTC on 31 May
    // already counts as 1 June.
    const QDate today = now.toTimeZone(KeldoraKit::CalendarMath::studioZone()).date();
    return {DataExports::rangeStart(today), today};
}

ExportRange startingToday()
{
    return startingAt(QDateTime::currentDateTimeUtc());
}

ServerExportRequest request(RangeExport kind, const ExportRange &range)
{
    // Every kind but `datevBatch` falls to the CSV export, so a further kind needs its own branch
    // here.
    return kind == RangeExport::datevBatch ? DataExports::datevBatch(range.from, range.to)
                                           : DataExports::accountingCsv(range.from, range.to);
}

void add(QVBoxLayout *section, SessionContext &model, ExportRange &range, const QList<RangeExportButton> &buttons,
         QWidget *parent)
{
    QDateEdit *from = UI::dayPicker(range.from, parent);
    QDateEdit *to = UI::dayPicker(range.to, parent);
    from->setAccessibleName(QStringLiteral("Von"));
    to->setAccessibleName(QStringLiteral("Bis"));
    // Writing each change back is what lets a rebuilt form start with the days last chosen.
    QObject::connect(from, &QDateEdit::dateChanged, parent, [&range](const QDate &day) { range.from = day; });
    QObject::connect(to, &QDateEdit::dateChanged, parent, [&range](const QDate &day) { range.to = day; });
    section->addWidget(labelledRow(QStringLiteral("Von"), from, parent));
    section->addWidget(labelledRow(QStringLiteral("Bis"), to, parent));
    for (const RangeExportButton &button : buttons) {
        auto *press = new QPushButton(button.label, parent);
        // Copied because the loop's `button` is gone by the time of a press; `range`, by contrast,
        // is read at the press and so holds the latest days.
        const RangeExport kind = button.kind;
        // A typed day that names no day is said, and nothing is exported for the days the field had.
        QObject::connect(press, &QPushButton::clicked, parent, [&model, &range, kind, parent] {
            if (!UI::alertRefusedTypedDate(*parent))
                save(model, request(kind, range), parent);
        });
        section->addWidget(press, 0, Qt::AlignLeft);
    }
}

void save(SessionContext &model, const ServerExportRequest &request, QWidget *parent)
{
    AccountingExport::saveDownload(model, request.path, request.proposedName, parent);
}

} // namespace Keldora::RangeExports
