#pragma once

class QWidget;

namespace Keldora {

class ProjectPageActions;
struct ProjectPage;

// The card at the top of a project's page: the title with the customer as a link, the stage menu and
// "Bearbeiten", then category, date, place (a map link) and amount.
QWidget *projectHeader(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);

// The stage menu: the current stage's label (or the raw status) tinted in its colour; one entry per
// stage option, the project's with a check mark; a lost stage as a submenu of the lost reasons.
QWidget *stageMenu(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);

} // namespace Keldora
