#pragma once

// What the stand-in says each request changed, held against the client's table of what a write
// changed (KeldoraKit/WriteEffects.h). The stand-in ends each request's log line with the tables whose
// rows the request changed ("POST /api/v1/rpc/tasks.create 200 changed project_activity,tasks").
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace KeldoraTest {

// The kinds of records the stand-in's table `table` holds as the client names them (any one of them
// stands for a change of it; "own" where the kind that the write names for itself does, as for the
// settings document that each connection keeps its settings in); empty for a table that holds nothing
// a screen shows (tokens, kept replies, the outbox, the counters behind the numbers); none for a table
// it does not know.
std::optional<QStringList> kindsOfTable(const QString &table);

// The tables that `operation` ("tasks.create") changed, by the log line "<method> <path> <status>
// changed <tables>", which the caller found to answer it with success, and which the client does not
// expect: for a read, any table; for a write, a table whose kind the client does not load again after
// it, or a table not known. Each as "<table> (<kinds>)".
QStringList unexpectedChanges(const QString &operation, const QStringList &changed);

// The faults of every successful RPC request in `log`, the stand-in's output: each names the
// operation and the tables the client misses ("invoices.get changed invoices (invoices), but the
// client counts it as a read").
QStringList unexpectedChangesIn(const QByteArray &log);

} // namespace KeldoraTest
