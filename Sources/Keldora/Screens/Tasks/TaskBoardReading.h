#pragma once

// Turns the tasks.board reply into the table's board. Include in sources only: it brings the
// operation's generated types.
#include "Screens/Tasks/TaskLine.h"

#include "KeldoraAPI/Operations/Tasks/TasksBoard.h"

namespace Keldora {

using TasksBoardResult = Operations::TasksBoard::OutputOk::Body::JsonPayload::ResultPayload;

// One line per task in the board's order; `now` decides which tasks are overdue.
TaskBoard taskBoard(const TasksBoardResult &board, const QDateTime &now);

} // namespace Keldora
