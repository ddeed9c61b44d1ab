#pragma once

#include "Desktop/DesktopHost.h"

#include <QCoroTask>
#include <QStringList>

// The actions of the program's desktop entry, the ready-made shortcuts without a parameter: each
// runs in the program, which shows an answer in its window or changes what the window shows.
namespace Keldora::Desktop {

// The actions' names as the desktop entry lists them.
const QStringList &desktopActionNames();
// Runs the action `name`; a failure is shown in the program's window. False for an unknown name.
bool runDesktopAction(const DesktopHost &host, const QString &name);

} // namespace Keldora::Desktop
