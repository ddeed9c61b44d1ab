#pragma once

namespace Keldora::UI {

// The editors Qt's item delegates make for a list's or table's cell: for a day, a day with its time and
// a clock time the kit's own fields (`dayPicker`, `momentPicker`, `timePicker`), which read what is typed
// whole; Qt's own for every other kind of value. Installed as Qt's default item editor factory by the
// view kit's start-up function, so that no delegate makes a date field of Qt's.
void installItemEditors();

} // namespace Keldora::UI
