#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace Keldora::UI {

// The file dialogs, each made over `opener`'s window and waiting for its answer through
// `execOutsideAnyClaim`, opened in the user's folder (`usersFolder`, or a save's proposed place there).

// Asked for once the event that asked (a menu's entry, a click) has been handled, so a reload that
// replaces `opener` (and the menu it was chosen from) while the dialog is open deletes neither the
// dialog nor code that still runs. The answer goes to `answer` only while `receiver` exists, and only
// when a file was chosen.
void askForFilesToOpen(QWidget *opener, const QString &title, QObject *receiver,
                       std::function<void(const QStringList &)> answer);
void askForFileToSave(QWidget *opener, const QString &title, const QString &name, const QString &filter,
                      QObject *receiver, std::function<void(const QString &)> answer);

// The same answered to the code that asks, for an opener that no reload replaces (a sheet's own
// button): the file chosen, empty when none was. `filter` as Qt's dialogs take it, empty for all files.
QString chosenFileToOpen(QWidget *opener, const QString &title, const QString &filter);
QString chosenFileToSave(QWidget *opener, const QString &title, const QString &name, const QString &filter);

} // namespace Keldora::UI
