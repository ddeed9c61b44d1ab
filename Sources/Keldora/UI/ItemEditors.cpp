#include "UI/ItemEditors.h"

#include "UI/DayPicker.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QItemEditorFactory>
#include <QTimeEdit>

namespace Keldora::UI {

namespace {

class KitItemEditors final : public QItemEditorFactory {
public:
    explicit KitItemEditors(const QItemEditorFactory &qts)
        : m_qts(qts)
    {
    }

    QWidget *createEditor(int userType, QWidget *parent) const override
    {
        switch (userType) {
        case QMetaType::QDate: return dayPicker(QDate::currentDate(), parent);
        case QMetaType::QDateTime: return momentPicker(QDateTime::currentDateTime(), parent);
        case QMetaType::QTime: return timePicker(QTime(0, 0), parent);
        default: return m_qts.createEditor(userType, parent);
        }
    }

    QByteArray valuePropertyName(int userType) const override { return m_qts.valuePropertyName(userType); }

private:
    // Qt's own factory, which the default gives way to.
    const QItemEditorFactory &m_qts;
};

} // namespace

void installItemEditors()
{
    static const QItemEditorFactory *const qts = QItemEditorFactory::defaultFactory();
    if (QItemEditorFactory::defaultFactory() == qts)
        QItemEditorFactory::setDefaultFactory(new KitItemEditors(*qts)); // Qt owns its default factory
}

} // namespace Keldora::UI
