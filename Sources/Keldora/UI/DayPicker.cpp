#include "UI/DayPicker.h"

#include "UI/Format.h"

#include <QCalendarWidget>
#include <QDateEdit>

namespace Keldora::UI {

QDateEdit *dayPicker(const QDate &day, QWidget *parent)
{
    auto *picker = new QDateEdit(day, parent);
    picker->setLocale(Format::locale());
    picker->setCalendarPopup(true);
    picker->calendarWidget()->setFirstDayOfWeek(Format::locale().firstDayOfWeek());
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return picker;
}

} // namespace Keldora::UI
