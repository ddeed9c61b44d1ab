#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

class QPalette;

// What the console's tabs share: the account statuses, the reading of the server's stamps into the
// user's own time, and the colours of statuses and log levels.
namespace Keldora::AdminTexts {

// An account status of a workspace: its wire value and its German label.
struct StatusOption {
    QString value;
    QString label;
};
// "aktiv", "gesperrt", "gekuendigt" with "Aktiv", "Gesperrt", "Gekündigt".
const QList<StatusOption> &statusOptions();
// The German word of a workspace's status ("gekuendigt" is "Gekündigt"); a status the console does
// not know as it is written.
QString statusLabel(const QString &status);

// The instant of a stamp the server sent as text; none for a text that is no internet date-time.
std::optional<QDateTime> stamp(const QString &text);
// How long ago a stamp was ("vor 3 Stunden"), now or as of `now`; empty for a text that is no stamp.
QString relativeStamp(const QString &text, const QDateTime &now = QDateTime::currentDateTimeUtc());
// Date and time of a stamp in the user's time zone ("5.3.2025, 10:15"); empty for no stamp.
QString stampTime(const QString &text);
// The day of a stamp in the user's time zone ("17.5.2024"); for a text that is no stamp, its first
// ten characters as written.
QString stampDay(const QString &text);
// Sorts items newest first by the stamp `at` reads from each; items whose stamp cannot be read go
// last. Items of the same instant keep their order.
template <class Item, class At>
void sortNewestFirst(QList<Item> &items, At at)
{
    std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
        const std::optional<QDateTime> first = stamp(at(a));
        const std::optional<QDateTime> second = stamp(at(b));
        if (!second)
            return bool(first);
        return first && *first > *second;
    });
}

// The colours of the console: green for what is fine, red for what is refused or failed, orange for
// warnings.
QColor green();
QColor red();
QColor orange();

// The colour of a log row's label: red for the level "error", orange for "warn" (exactly), the
// palette's text colour otherwise.
QColor levelColor(const QString &level, const QPalette &palette);

} // namespace Keldora::AdminTexts
