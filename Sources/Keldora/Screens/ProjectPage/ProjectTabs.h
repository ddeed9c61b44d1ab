#pragma once

#include <QList>
#include <QString>

namespace Keldora {

struct ProjectPage;

namespace UI {
class ScreenContext;
}

// The tabs of a project's page: their keys, labels, order and titles.
namespace ProjectTabs {

// What the offline queue holds for a project's page and its tabs count: the notes added, and by how
// much the tasks made, ticked and reopened change the number of open tasks.
struct Waiting {
    qsizetype notes = 0;
    qsizetype openTasks = 0;
};
Waiting waiting(const UI::ScreenContext &context, const ProjectPage &page);

struct Label {
    QString key;
    QString label;
};

// The ten tab keys with their labels, in the default order.
const QList<Label> &labels();
// The label of a key; the key itself for a key that is none of the ten.
QString label(const QString &key);

// The workspace's saved order when it names any key, else the default order; keys that are none of
// the ten are dropped, nothing is sorted, made unique or added.
QStringList order(const QStringList &saved);
// The title on a tab: the label, for the counted tabs with " (n)" (communication only when it has
// prepared drafts), what still waits in the queue counted in.
QString title(const QString &key, const ProjectPage &page, const Waiting &waiting = {});

// How many questionnaires were sent: the responses that are not drafts.
qsizetype sentQuestionnaires(const ProjectPage &page);

} // namespace ProjectTabs

} // namespace Keldora
