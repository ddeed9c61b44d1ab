#pragma once

#include "UI/ScreenContext.h"

#include <QCoroTask>

#include <functional>

namespace Keldora::UI {

// Runs a user's action and returns at once: a success makes every screen load again; a failure is
// reported (context "Aktion") and shown in the alert "Nicht möglich". The action is built by the
// function when the run starts. `finished`, when given, is told once the run has ended either way
// (after the alert was closed): a control disabled for the run is enabled there again.
void perform(ScreenContext &context, std::function<QCoro::Task<>()> action, std::function<void()> finished = {});

} // namespace Keldora::UI
