#pragma once

// The folder and files a file dialog shows as it opens, caught from the event loop while it is
// installed; it closes the dialog at once.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QStringList>

namespace KeldoraTest {

class FileDialogCatcher : public QObject {
public:
    FileDialogCatcher() { qApp->installEventFilter(this); }
    ~FileDialogCatcher() override { qApp->removeEventFilter(this); }

    QString folder;
    QStringList files;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *dialog = qobject_cast<QFileDialog *>(watched); dialog && event->type() == QEvent::Show) {
            folder = dialog->directory().absolutePath();
            files = dialog->selectedFiles();
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace KeldoraTest
