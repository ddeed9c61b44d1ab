#pragma once

// What the tests of the task board, on the screen and in the window, ask of the board a screen shows.
#include "Screens/Tasks/TaskLine.h"
#include "Screens/Tasks/TasksModel.h"

#include <QString>

#include <algorithm>

namespace KeldoraTest {

// Whether the board holds a task titled `title`.
inline bool showsTask(const Keldora::TasksModel &tasks, const QString &title)
{
    const QList<Keldora::TaskLine> &lines = tasks.board().lines;
    return std::any_of(lines.begin(), lines.end(), [&](const Keldora::TaskLine &line) { return line.title == title; });
}

} // namespace KeldoraTest
