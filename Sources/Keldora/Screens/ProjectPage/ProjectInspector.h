#pragma once

class QWidget;

namespace Keldora {

class ProjectPageActions;
struct ProjectPage;

// The side column of a project's page: the project's facts, the customer with a way to their page,
// and "Kundenportal-Link kopieren".
QWidget *projectInspector(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);

} // namespace Keldora
