#pragma once

#include <QtGlobal>

class QWidget;

namespace Keldora {

class ProjectPageActions;

// The one-line task form of the tasks tab: a title, "Fällig" with a day, "Hinzufügen" (and Return).
QWidget *quickTaskForm(ProjectPageActions &actions, qint64 projectId, QWidget *parent);
// The note form of the notes tab: a text of several lines and "Notiz hinzufügen".
QWidget *quickNoteForm(ProjectPageActions &actions, qint64 projectId, QWidget *parent);

} // namespace Keldora
