#pragma once

#include <QDate>
#include <QDateTime>

namespace KeldoraServer {

// When a task due on `day` falls due: at the end of the studio's working day, 17:00, on the clock of
// the one whose request names the day (`ReaderZone`), so that the task falls on that day for them.
// A checklist's rows, an automation's tasks and the assistant's all fall due so.
QDateTime taskDueOn(QDate day);

} // namespace KeldoraServer
