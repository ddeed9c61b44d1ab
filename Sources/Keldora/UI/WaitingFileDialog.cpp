#include "WaitingFileDialog.h"

#include "UI/ChosenFile.h"
#include "UI/SheetHost.h"
#include "UI/WaitingDialog.h"

#include <QFileDialog>
#include <QPointer>

namespace Keldora::UI {

namespace {

struct Asked {
    QString title;
    QString path;
    QString filter;
    QFileDialog::FileMode files;
    QFileDialog::AcceptMode mode;
};

QStringList chosenFiles(QWidget *window, const Asked &asked)
{
    QFileDialog dialog(window, asked.title, asked.path, asked.filter);
    dialog.setFileMode(asked.files);
    dialog.setAcceptMode(asked.mode);
    if (execOutsideAnyClaim(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Asks over the window of `opener` from the event loop, and hands a chosen answer on while `receiver`
// still exists.
void askLater(QWidget *opener, QObject *receiver, Asked asked, std::function<void(const QStringList &)> answer)
{
    const QPointer<QWidget> window = dialogParent(opener);
    QMetaObject::invokeMethod(
        receiver,
        [window, asked = std::move(asked), answer = std::move(answer), receiver = QPointer(receiver)] {
            const QStringList chosen = chosenFiles(window, asked);
            if (receiver && !chosen.isEmpty())
                answer(chosen);
        },
        Qt::QueuedConnection);
}

Asked toOpen(const QString &title, const QString &filter, QFileDialog::FileMode files)
{
    return {title, usersFolder(), filter, files, QFileDialog::AcceptOpen};
}

Asked toSave(const QString &title, const QString &name, const QString &filter)
{
    return {title, proposedSavePath(name), filter, QFileDialog::AnyFile, QFileDialog::AcceptSave};
}

} // namespace

void askForFilesToOpen(QWidget *opener, const QString &title, QObject *receiver,
                       std::function<void(const QStringList &)> answer)
{
    askLater(opener, receiver, toOpen(title, {}, QFileDialog::ExistingFiles), std::move(answer));
}

void askForFileToSave(QWidget *opener, const QString &title, const QString &name, const QString &filter,
                      QObject *receiver, std::function<void(const QString &)> answer)
{
    askLater(opener, receiver, toSave(title, name, filter),
             [answer = std::move(answer)](const QStringList &chosen) { answer(chosen.constFirst()); });
}

QString chosenFileToOpen(QWidget *opener, const QString &title, const QString &filter)
{
    return chosenFiles(dialogParent(opener), toOpen(title, filter, QFileDialog::ExistingFile)).value(0);
}

QString chosenFileToSave(QWidget *opener, const QString &title, const QString &name, const QString &filter)
{
    return chosenFiles(dialogParent(opener), toSave(title, name, filter)).value(0);
}

} // namespace Keldora::UI
