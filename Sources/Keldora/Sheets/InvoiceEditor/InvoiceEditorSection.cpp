#include "InvoiceEditorSection.h"

#include "UI/DayPicker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace Keldora {

InvoiceEditorSection::InvoiceEditorSection(const QString &title, InvoiceEditorDraft &draft, QWidget *parent)
    : QGroupBox(title, parent)
    , m_draft(draft)
{
}

QButtonGroup *segmentedControl(const QStringList &titles, QWidget *parent)
{
    auto *group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (int index = 0; index < titles.size(); ++index) {
        auto *segment = new QPushButton(titles.at(index), parent);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        group->addButton(segment, index);
    }
    return group;
}

void chooseSegment(QButtonGroup *group, int index)
{
    const QSignalBlocker blocker(group);
    if (QAbstractButton *segment = group->button(index))
        segment->setChecked(true);
}

OptionalDateRow::OptionalDateRow(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_toggle(new QCheckBox(label, this))
    , m_picker(UI::dayPicker(QDate::currentDate(), this))
{
    m_picker->setAccessibleName(label);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_toggle);
    row->addWidget(m_picker);
    row->addStretch(1);
    setDate(std::nullopt);
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        const std::optional<QDate> date = on ? std::optional(QDate::currentDate()) : std::nullopt;
        setDate(date);
        Q_EMIT dateChanged(date);
    });
    connect(m_picker, &QDateEdit::userDateChanged, this, [this](QDate date) {
        if (m_toggle->isChecked())
            Q_EMIT dateChanged(date);
    });
}

void OptionalDateRow::setDate(const std::optional<QDate> &date)
{
    const QSignalBlocker toggleBlocker(m_toggle);
    const QSignalBlocker pickerBlocker(m_picker);
    m_toggle->setChecked(date.has_value());
    m_picker->setDate(date.value_or(QDate::currentDate()));
    m_picker->setVisible(date.has_value());
}

} // namespace Keldora
