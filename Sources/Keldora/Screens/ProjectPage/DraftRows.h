#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace Components::Schemas {
struct MessageWithAttachments;
}

namespace Keldora {

class ProjectPageActions;
struct ProjectPage;

// A card outlined in orange with one row per prepared mail ("prüfen und senden"), each opening the
// draft sheet; null when there are none. The communication and questionnaire tabs share it.
QWidget *draftsCard(ProjectPageActions &actions, const ProjectPage &page, const QString &title,
                    const QList<Components::Schemas::MessageWithAttachments> &drafts, QWidget *parent);

} // namespace Keldora
