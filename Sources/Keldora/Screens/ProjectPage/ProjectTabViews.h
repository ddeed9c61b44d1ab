#pragma once

#include <QString>

class QWidget;

namespace Keldora {

class ProjectPageActions;
struct ProjectPage;

// The content of the tab `key` of a project's page; any key that is none of the tabs shows the
// details. Each tab is a ValueView<ProjectPage>, which takes newer pages in place while it stays the
// one shown.
QWidget *projectTab(const QString &key, ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);

// The tabs, one source each.
QWidget *detailsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *activityTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *communicationTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *documentsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *filesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *questionnairesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *receiptsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *tasksTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *appointmentsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);
QWidget *notesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent);

} // namespace Keldora
