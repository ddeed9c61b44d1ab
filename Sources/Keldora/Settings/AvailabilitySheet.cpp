#include "AvailabilitySheet.h"

#include "ApplicationModel/SessionContext.h"
#include "ApplicationModel/RawWrite.h"
#include "Settings/AvailabilityDay.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/CalendarMath.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora {

QCoro::Task<> saveAvailability(QPointer<SessionContext> model, AvailabilityDraft draft)
{
    if (!model)
        co_return;
    auto saving = writeAndReload(model, draft.operation(), draft.body());
    co_await std::move(saving);
}

AvailabilitySheet::AvailabilitySheet(SessionContext &model, AvailabilityDraft draft, QWidget *parent)
    : SheetForm(draft.typeId ? QStringLiteral("Verfügbarkeit der Terminart") : QStringLiteral("Standard-Verfügbarkeit"),
                QStringLiteral("Sichern"), 480, parent)
    , m_model(&model)
    , m_draft(std::move(draft))
    , m_details(new QWidget(this))
    , m_detailsLayout(new QVBoxLayout(m_details))
    , m_scroll(new QScrollArea(m_details))
    , m_days(new QWidget(m_scroll))
{
    asksBeforeDiscarding([this, start = m_draft] { return !(m_draft == start); },
                         QStringLiteral("Die Verfügbarkeit hat Änderungen, die noch nicht gesichert sind."));
    if (m_draft.typeId) {
        m_own = new QCheckBox(QStringLiteral("Eigene Zeiten (sonst Standard)"), this);
        m_own->setChecked(m_draft.own);
        connect(m_own, &QCheckBox::toggled, this, [this](bool on) {
            m_draft.own = on;
            m_details->setVisible(on);
            fitHeight();
        });
        form()->addRow(m_own);
    }
    m_detailsLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The windows are the studio's clock times, which the stand-in books by.
    if (!KeldoraKit::CalendarMath::studioClockIsLocal(QDateTime::currentDateTimeUtc()))
        m_detailsLayout->addWidget(UI::captionLabel(QStringLiteral("Uhrzeiten in Studiozeit"), m_details));
    m_detailsLayout->addWidget(m_scroll);
    auto *numbers = new QFormLayout;
    numbers->setContentsMargins(0, 0, 0, 0);
    m_detailsLayout->addLayout(numbers);
    form()->addRow(m_details);
    // The week scrolls once it is taller than a small screen leaves room for.
    auto *days = new QVBoxLayout(m_days);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(8);
    for (const auto &[key, name] : AvailabilityDraft::weekdays()) {
        auto *day = new AvailabilityDay(name,
                                        {.switched =
                                             [this, key](bool on) {
                                                 m_draft.setDayOn(key, on);
                                                 showDay(key);
                                             },
                                         .timeChanged =
                                             [this, key](qsizetype place, QTime TimeWindow::*member, QTime time) {
                                                 auto found = m_draft.days.find(key);
                                                 if (found != m_draft.days.end() && place < found->size())
                                                     (*found)[place].*member = time;
                                             },
                                         .remove =
                                             [this, key](qsizetype place) {
                                                 m_draft.removeWindow(key, place);
                                                 showDay(key);
                                             },
                                         .add =
                                             [this, key] {
                                                 m_draft.addWindow(key);
                                                 showDay(key);
                                             }},
                                        m_days);
        m_dayViews.insert(key, day);
        days->addWidget(day);
        day->showWindows(m_draft.days.value(key));
    }
    m_scroll->setWidget(m_days);
    m_scroll->setMinimumHeight(std::min(m_days->sizeHint().height(), 400));
    numbers->addRow(QStringLiteral("Vorlauf (Std.)"),
                    addText(QStringLiteral("Vorlauf (Std.)"), &AvailabilityDraft::lead));
    numbers->addRow(QStringLiteral("Im Voraus buchbar (Tage)"),
                    addText(QStringLiteral("Im Voraus buchbar (Tage)"), &AvailabilityDraft::ahead));
    numbers->addRow(QStringLiteral("Raster (Min.)"),
                    addText(QStringLiteral("Raster (Min.)"), &AvailabilityDraft::step));
    m_details->setVisible(!m_draft.typeId || m_draft.own);

    setSaveAction([this] { return saveAvailability(m_model, m_draft); });
    setCanSave(true);
}

QLineEdit *AvailabilitySheet::addText(const QString &label, QString AvailabilityDraft::*member)
{
    auto *field = new QLineEdit(m_draft.*member, m_details);
    field->setObjectName(label);
    connect(field, &QLineEdit::textChanged, this, [this, member](const QString &text) { m_draft.*member = text; });
    return field;
}

QLineEdit *AvailabilitySheet::field(const QString &label) const
{
    return findChild<QLineEdit *>(label);
}

QCheckBox *AvailabilitySheet::daySwitch(const QString &name) const
{
    for (const AvailabilityDay *day : m_dayViews) {
        if (day->daySwitch()->text() == name)
            return day->daySwitch();
    }
    return nullptr;
}

void AvailabilitySheet::showDay(const QString &key)
{
    m_dayViews.value(key)->showWindows(m_draft.days.value(key));
    m_scroll->setMinimumHeight(std::min(m_days->sizeHint().height(), 400));
    fitHeight();
}

QDialog *openAvailabilitySheet(SessionContext &model, AvailabilityDraft draft, QWidget *parent)
{
    return presentSheet(new AvailabilitySheet(model, std::move(draft), parent));
}

} // namespace Keldora
