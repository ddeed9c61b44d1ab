#pragma once

#include "UI/ValueParts.h"

class QWidget;

namespace Keldora {

class ProjectPageActions;
struct ProjectPage;

// The side column of a project's page: the project's facts, the customer with a way to their page,
// and "Kundenportal-Link kopieren". Built once over `page`, the page shown last, whose link its button
// copies, and handed each newer page: the facts take it in place, the customer's section is built anew
// only for a changed customer.
UI::PartsView<ProjectPage> *projectInspector(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);

} // namespace Keldora
