#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace Keldora::UI {

// What stands in for a screen or a sheet that a later version of the program brings: its symbol and
// title with "Dieser Bereich folgt in einer späteren Version von Keldora."
QWidget *pendingScreen(const QString &symbol, const QString &title, QWidget *parent);
// The same in a sheet with a button that closes it.
QDialog *pendingSheet(const QString &symbol, const QString &title, QWidget *parent);
// The sheet opened, window-modal over `parent`, gone once closed.
QDialog *openPendingSheet(const QString &symbol, const QString &title, QWidget *parent);

} // namespace Keldora::UI
