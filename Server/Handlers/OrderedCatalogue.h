#pragma once

#include "Caller.h"

#include <QString>

namespace KeldoraServer {

class Database;

// The refusal to delete an entry that projects still use, naming how many: `one` for a single
// project, `many` for more, with "%1" for their number.
struct InUseText {
    QString one;
    QString many;

    QString of(qint64 projects) const;
};

// What categories and pipeline stages share: entries of a workspace in an order of their own
// (`position` from 0), each with a key unique in the workspace. `table` is always a literal of the
// handlers, never outside input; `missing` is the not_found text of an entry of another workspace.
struct OrderedCatalogue {
    const char *table;
    QString missing;

    // The position after the last entry.
    qint64 endPosition(Database &db, const Caller &caller) const;
    // A key from the label that no entry of the workspace has yet.
    QString newKey(Database &db, const Caller &caller, const QString &label) const;
    // The entry's key; not_found unless it belongs to the caller's workspace.
    QString requireKey(Database &db, const Caller &caller, qint64 id) const;
    // Swaps the entry with its neighbour above (-1) or below (1); at either end nothing moves.
    void move(Database &db, const Caller &caller, qint64 id, qint64 direction) const;
    // Deletes the entry unless projects still use its key in `projectColumn` (a literal too); closes the gap.
    void remove(Database &db, const Caller &caller, qint64 id, const char *projectColumn, const InUseText &inUse) const;
};

} // namespace KeldoraServer
