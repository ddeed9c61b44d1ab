#pragma once

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Keldora::Desktop {

// Reads pages with `load(cursor)` (each with `items` and an optional `nextCursor`) and joins their
// items, converted, in order: until `max` are held, the server names no next cursor, a page comes
// back empty or a cursor comes back that was used already. The last two keep a server that repeats
// itself from keeping the reading going.
template <class Entity, class Load, class Convert>
QCoro::Task<QList<Entity>> pagesUntil(Load load, qsizetype max, Convert convert)
{
    QList<Entity> result;
    QSet<QString> usedCursors;
    std::optional<QString> cursor;
    for (;;) {
        const auto page = co_await load(cursor);
        for (const auto &item : page.items)
            result.append(convert(item));
        if (!page.nextCursor || page.items.isEmpty() || result.size() >= max || usedCursors.contains(*page.nextCursor))
            break;
        usedCursors.insert(*page.nextCursor);
        cursor = page.nextCursor;
    }
    co_return result;
}

} // namespace Keldora::Desktop
