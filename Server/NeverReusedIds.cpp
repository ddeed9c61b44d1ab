#include "NeverReusedIds.h"

#include "Database.h"

#include <QRegularExpression>
#include <QStringList>

namespace KeldoraServer {

namespace {

// The declaration of a table's own id that lacks AUTOINCREMENT.
const QRegularExpression &reusingId()
{
    static const QRegularExpression declaration(
        QStringLiteral("\\bid\\s+INTEGER\\s+PRIMARY\\s+KEY\\b(?!\\s+AUTOINCREMENT)"),
        QRegularExpression::CaseInsensitiveOption);
    return declaration;
}

struct Table {
    QString name;
    QString sql;
};

QList<Table> tablesReusingIds(Database &db)
{
    QList<Table> tables;
    auto row = db.prepare("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (row.step()) {
        if (reusingId().match(row.text(1)).hasMatch())
            tables.append({row.text(0), row.text(1)});
    }
    return tables;
}

void run(Database &db, const QString &sql)
{
    db.exec(sql.toUtf8().constData());
}

// The table again with AUTOINCREMENT, its rows (ids included) copied over; its indexes and triggers
// go with the old table and are made again.
void rebuild(Database &db, const Table &table)
{
    QStringList companions;
    auto companion = db.prepare(
        "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') AND sql IS NOT NULL");
    companion.bind(1, table.name);
    while (companion.step())
        companions.append(companion.text(0));
    const QString quoted = u'"' + table.name + u'"';
    const QString before = u'"' + table.name + QStringLiteral("_before_autoincrement\"");
    run(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted, before));
    run(db, withIdsNeverReused(table.sql));
    run(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted, before));
    run(db, QStringLiteral("DROP TABLE %1").arg(before));
    for (const QString &sql : std::as_const(companions))
        run(db, sql);
}

} // namespace

QString withIdsNeverReused(QString sql)
{
    // From the last declaration to the first, so that each insertion leaves the earlier ones' places.
    QList<qsizetype> ends;
    for (const QRegularExpressionMatch &id : reusingId().globalMatch(sql))
        ends.prepend(id.capturedEnd());
    for (const qsizetype end : std::as_const(ends))
        sql.insert(end, QStringLiteral(" AUTOINCREMENT"));
    return sql;
}

void keepIdsNeverReused(Database &db)
{
    const QList<Table> tables = tablesReusingIds(db);
    if (tables.isEmpty())
        return;
    // A table is rebuilt under its own name: the references of other tables to it stay as they are
    // and hold again once it is back, so they are neither followed nor rewritten meanwhile.
    db.exec("PRAGMA foreign_keys = OFF");
    db.exec("PRAGMA legacy_alter_table = ON");
    db.transaction([&] {
        for (const Table &table : tables)
            rebuild(db, table);
        auto broken = db.prepare("PRAGMA foreign_key_check");
        if (broken.step())
            throw DatabaseError("the rebuilt tables break a reference of " + broken.text(0).toStdString());
    });
    db.exec("PRAGMA legacy_alter_table = OFF");
    db.exec("PRAGMA foreign_keys = ON");
}

} // namespace KeldoraServer
