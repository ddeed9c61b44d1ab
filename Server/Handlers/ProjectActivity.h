#pragma once

#include "KeldoraAPI/Schemas/ActivityEvent.h"

#include <QList>
#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

using ActivityKind = Components::Schemas::ActivityEvent::KindPayload;

// Records a change of a project in its activity timeline and marks the project as changed now.
void recordChange(Database &db, qint64 projectId, ActivityKind kind, const QString &title,
                  const std::optional<QString> &subtitle = std::nullopt);

// The project's timeline, newest first: its recorded changes and the messages, notes and
// appointments that concern it.
QList<Components::Schemas::ActivityEvent> projectActivity(Database &db, qint64 projectId);

// A contact's timeline, newest first: the changes of the projects it is the contact of, its messages,
// the notes on it and on those projects, and those projects' appointments.
QList<Components::Schemas::ActivityEvent> contactActivity(Database &db, qint64 contactId);

} // namespace KeldoraServer
