#pragma once

// What the screen tests against the stand-in server share: a place for their screenshots under the
// build tree, and the alerts they would show, collected instead.
#include "UI/Alerts.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>

namespace KeldoraTest {

// Saves a picture of `widget` as screenshots/<name>.png beside the test program.
inline bool saveScreenshot(QWidget &widget, const QString &name)
{
    QCoreApplication::processEvents(); // the lists lay out their items after the event loop's turn
    const QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("screenshots"));
    return widget.grab().save(folder.filePath(QStringLiteral("screenshots/%1.png").arg(name)));
}

class AlertRecorder {
public:
    AlertRecorder()
    {
        Keldora::UI::Alerts::install([this](const QString &title, const QString &text) { shown.append(title + text); });
    }
    ~AlertRecorder() { Keldora::UI::Alerts::install({}); }
    AlertRecorder(const AlertRecorder &) = delete;
    AlertRecorder &operator=(const AlertRecorder &) = delete;

    QStringList shown;
};

} // namespace KeldoraTest
