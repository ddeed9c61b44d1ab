#pragma once

// What a sheet shows only after a choice made inside it, and the sheets it opens in turn: the
// inspector of each kind of field a designer adds, the fields of each kind of block a document's
// builder inserts, the import wizard's mapping once a file is read, and the windows a sheet opens from
// its own controls.
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace KeldoraTest::Walk {

// Makes each such choice in `sheet` one after the other and, after each, lets `settle` end what it
// started and calls `look` with what then shows (the sheet, or the window it opened, which is closed
// after the look) and a name for it: the sheet's class and the choice. `look` tells how many controls
// it met there; a choice that shows none where some are due fails, naming the sheet.
void eachChoice(QDialog &sheet, const std::function<void()> &settle,
                const std::function<int(QWidget &shown, const QString &form)> &look);

} // namespace KeldoraTest::Walk
