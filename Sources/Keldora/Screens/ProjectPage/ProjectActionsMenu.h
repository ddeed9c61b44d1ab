#pragma once

class QMenu;
class QWidget;

namespace Keldora {

class ProjectPageActions;
struct ProjectPage;

// The toolbar's "Aktionen": the sheets for editing, a note, an offer, a customer's reply, merging and
// the tab order, uploading files, the project in the browser, and deleting it after a question.
QMenu *projectActionsMenu(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);

} // namespace Keldora
