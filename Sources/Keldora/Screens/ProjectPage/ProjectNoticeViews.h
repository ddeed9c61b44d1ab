#pragma once

#include "UI/ValueParts.h"

class QWidget;

namespace Keldora {

class NavigationContext;
struct ProjectPage;

// The notices between a project's header and its tabs, in order: the requested date (with "Zum
// Kalender" beside a conflict), then the lost project; hidden while none applies. Built once and
// handed each page: a notice is built anew only when what it says changed.
UI::PartsView<ProjectPage> *projectNotices(NavigationContext &model, QWidget *parent);

} // namespace Keldora
