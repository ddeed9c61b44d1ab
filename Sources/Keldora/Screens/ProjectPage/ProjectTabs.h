#pragma once

#include <QList>
#include <QString>

namespace Keldora {

struct ProjectPage;

// The tabs of a project's page: their keys, labels, order and titles.
namespace ProjectTabs {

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
// prepared drafts).
QString title(const QString &key, const ProjectPage &page);

// How many questionnaires were sent: the responses that are not drafts.
qsizetype sentQuestionnaires(const ProjectPage &page);

} // namespace ProjectTabs

} // namespace Keldora
