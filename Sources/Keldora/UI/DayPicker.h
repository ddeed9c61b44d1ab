#pragma once

class QDate;
class QDateEdit;
class QWidget;

namespace Keldora::UI {

// A field for a day without a time: "19.12.2025", its calendar in German (month and weekday names,
// Monday first) whatever locale the machine keeps, opened from the field.
QDateEdit *dayPicker(const QDate &day, QWidget *parent);

} // namespace Keldora::UI
