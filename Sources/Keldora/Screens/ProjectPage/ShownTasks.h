#pragma once

#include "Screens/ProjectPage/ProjectPage.h"

#include <QList>

namespace Keldora {

namespace UI {
class ScreenContext;
}

// A task as a project's page shows it: with the status the offline queue holds for it, or made while
// the server is away, whose id then only stands in below zero.
struct ShownTask {
    Components::Schemas::Task task;
    bool waiting = false;
    bool queuedNew = false;

    friend bool operator==(const ShownTask &a, const ShownTask &b) = default;
};

// The project's tasks as the queue will leave them, then the tasks queued to be made for it.
QList<ShownTask> shownTasks(const UI::ScreenContext &context, const ProjectPage &page);

} // namespace Keldora
