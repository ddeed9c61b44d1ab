#pragma once

#include "Assistant/AiAnswer.h"
#include "Caller.h"

#include <QDate>
#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// Answers a question about the workspace from its data: a project or contact it names, the calendar,
// the tasks, the inquiries or the figures; a request to remember something, or to move a named
// project to a stage it names, is answered with the action that does it.
AiAnswer answerQuestion(Database &db, const Caller &caller, const QString &question);

// The task a request such as "Erinnere mich morgen daran, die Galerie zu schicken" asks for: its title
// and the day it is due. Exposed for its tests.
struct RequestedTask {
    QString title;
    std::optional<QDate> due;
};
RequestedTask requestedTask(const QString &question, const QDate &today);

} // namespace KeldoraServer
