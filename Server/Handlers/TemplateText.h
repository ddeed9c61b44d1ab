#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace KeldoraServer {

class Database;

// The values of a template's placeholders ("{{kunde.name}}") for one contact and project of a
// workspace, written by `senderId`; a known placeholder without a value (no project chosen, no phone
// known) renders empty. The ids must belong to the workspace.
QHash<QString, QString> templateValues(Database &db, qint64 tenantId, qint64 senderId, std::optional<qint64> contactId,
                                       std::optional<qint64> projectId);

// The text with its placeholders filled, HTML-escaped for `html`; a name the values do not know stays
// as written, so that the writer sees it.
QString fillPlaceholders(const QString &text, const QHash<QString, QString> &values, bool html);
// The placeholders of `text` that the values know but leave empty (blank), each once, in their order.
QStringList emptyPlaceholders(const QString &text, const QHash<QString, QString> &values);

} // namespace KeldoraServer
