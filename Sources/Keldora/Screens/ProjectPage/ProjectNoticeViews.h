#pragma once

class QWidget;

namespace Keldora {

class AppModel;
struct ProjectPage;

// The notices between a project's header and its tabs, in order: the requested date (with "Zum
// Kalender" beside a conflict), then the lost project. Null when none applies.
QWidget *projectNotices(AppModel &model, const ProjectPage &page, QWidget *parent);

} // namespace Keldora
