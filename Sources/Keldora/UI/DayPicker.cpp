#include "UI/DayPicker.h"

#include "UI/Alerts.h"
#include "UI/Format.h"
#include "UI/TypedDateEntry.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTimeEdit>

namespace Keldora::UI {

namespace {

void shapeField(QDateTimeEdit *field, const QString &format)
{
    field->setLocale(Format::locale());
    field->setDisplayFormat(format);
    if (field->displayedSections() & QDateTimeEdit::DateSections_Mask) {
        field->setCalendarPopup(true);
        field->calendarWidget()->setFirstDayOfWeek(Format::locale().firstDayOfWeek());
    }
    readTypedText(field);
}

} // namespace

QDateEdit *dayPicker(const QDate &day, QWidget *parent)
{
    auto *picker = new QDateEdit(day, parent);
    shapeField(picker, QStringLiteral("dd.MM.yyyy"));
    return picker;
}

QDateTimeEdit *momentPicker(const QDateTime &moment, QWidget *parent)
{
    auto *picker = new QDateTimeEdit(moment, parent);
    shapeField(picker, QStringLiteral("dd.MM.yyyy HH:mm"));
    return picker;
}

QTimeEdit *timePicker(const QTime &time, QWidget *parent)
{
    auto *picker = new QTimeEdit(time, parent);
    shapeField(picker, QStringLiteral("HH:mm"));
    return picker;
}

bool alertRefusedTypedDate(const QWidget &root)
{
    for (const QDateTimeEdit *field : root.findChildren<QDateTimeEdit *>()) {
        if (const QString refusal = typedTextRefusal(*field); !refusal.isEmpty()) {
            Alerts::refuse(refusal);
            return true;
        }
    }
    return false;
}

} // namespace Keldora::UI
