#include "WaitingFileDialog.h"

#include "UI/ChosenFile.h"
#include "UI/SheetHost.h"

#include <QFileDialog>
#include <QPointer>

namespace Keldora::UI {

namespace {

// Runs `ask` over the window of `opener` from the event loop, and hands a chosen answer on while
// `receiver` still exists.
template <class Answer>
void askLater(QWidget *opener, QObject *receiver, std::function<Answer(QWidget *window)> ask,
              std::function<void(const Answer &)> answer)
{
    const QPointer<QWidget> window = dialogParent(opener);
    QMetaObject::invokeMethod(
        receiver,
        [window, ask = std::move(ask), answer = std::move(answer), receiver = QPointer(receiver)] {
            const Answer chosen = ask(window);
            if (receiver && !chosen.isEmpty())
                answer(chosen);
        },
        Qt::QueuedConnection);
}

} // namespace

void askForFilesToOpen(QWidget *opener, const QString &title, QObject *receiver,
                       std::function<void(const QStringList &)> answer)
{
    askLater<QStringList>(
        opener, receiver,
        [title](QWidget *window) { return QFileDialog::getOpenFileNames(window, title, usersFolder()); },
        std::move(answer));
}

void askForFileToSave(QWidget *opener, const QString &title, const QString &name, const QString &filter,
                      QObject *receiver, std::function<void(const QString &)> answer)
{
    askLater<QString>(
        opener, receiver,
        [title, path = proposedSavePath(name), filter](QWidget *window) {
            return QFileDialog::getSaveFileName(window, title, path, filter);
        },
        std::move(answer));
}

} // namespace Keldora::UI
