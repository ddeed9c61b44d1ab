#include "SheetForm.h"

#include "UI/Alerts.h"
#include "UI/DayPicker.h"
#include "UI/KeptNotice.h"
#include "UI/Perform.h"
#include "UI/SecondClick.h"
#include "UI/SheetHost.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/FailureText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace Keldora {

SheetForm::SheetForm(const QString &title, const QString &saveTitle, int width, QWidget *parent)
    : QDialog(parent)
    , m_headline(new QLabel(title, this))
    , m_form(new QFormLayout)
    , m_buttons(new QHBoxLayout)
    , m_cancel(new QPushButton(QStringLiteral("Abbrechen"), this))
    , m_save(new QPushButton(saveTitle, this))
{
    setWindowTitle(title);
    setFixedWidth(width);

    QLabel *headline = m_headline;
    headline->setTextFormat(Qt::PlainText);
    QFont font = headline->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    headline->setFont(font);
    headline->setAlignment(Qt::AlignCenter);
    UI::setSheetHeadline(*headline);

    m_form->setContentsMargins(20, 12, 20, 0);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Labels keep clear of their fields.
    m_form->setHorizontalSpacing(14);
    m_form->setVerticalSpacing(8);

    QHBoxLayout *buttons = m_buttons;
    buttons->setContentsMargins(12, 12, 12, 12);
    buttons->addStretch(1);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    m_save->setDefault(true);
    buttons->addWidget(m_save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &SheetForm::save);
    UI::swallowSecondClickAfter(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headline);
    layout->addLayout(m_form);
    layout->addLayout(buttons);
    showButtonState();
}

void SheetForm::setCanSave(bool canSave)
{
    m_canSave = canSave;
    showButtonState();
}

void SheetForm::setTitle(const QString &title)
{
    setWindowTitle(title);
    m_headline->setText(title);
}

void SheetForm::addFooterWidget(QWidget *widget)
{
    m_buttons->insertWidget(0, widget);
}

bool SheetForm::busy() const
{
    return UI::Trigger(m_save).runsNow();
}

void SheetForm::showButtonState()
{
    m_save->setEnabled(m_canSave && !recordGone() && !busy());
}

void SheetForm::showsRecord(UI::ScreenContext &context, std::optional<UI::RecordRef> shown,
                            UI::ShownRecord::Follow follow)
{
    if (!shown) {
        // A new record cannot go: its row is there but stays hidden, and a form gives a hidden row no room.
        m_goneNotice = new UI::KeptNotice(this);
        m_form->addRow(QString(), m_goneNotice);
        return;
    }
    // The notice keeps its room, so that nothing of the sheet moves when it says the record went.
    m_goneNotice = addNoticeRowKeepingRoom(UI::goneText(shown->kind));
    UI::keepThroughRemoval(*m_goneNotice);
    UI::keepThroughRemoval(*m_cancel);
    m_shown = std::make_unique<UI::ShownRecord>(
        context, *this, *shown,
        [this, record = *shown] {
            showRefusal(m_goneNotice, UI::goneText(record.kind));
            showButtonState();
            UI::withdraw(*this);
        },
        follow);
}

void SheetForm::fitHeight()
{
    layout()->activate();
    resize(width(), sizeHint().height());
}

UI::KeptNotice *SheetForm::addRefusalRow()
{
    // A line's room kept for it, so that nothing below moves as it comes and goes while the user types.
    return addNoticeRowKeepingRoom(QString());
}

UI::KeptNotice *SheetForm::addNoticeRowKeepingRoom(const QString &text)
{
    auto *row = new UI::KeptNotice(this, text.isEmpty() ? QStringList() : QStringList{text});
    UI::asCaption(row);
    row->setText(text);
    row->addTo(*m_form);
    return row;
}

void SheetForm::showRefusal(UI::KeptNotice *row, const QString &text)
{
    row->say(text);
}

void SheetForm::asksBeforeDiscarding(std::function<bool()> changed, QString informative)
{
    m_changed = std::move(changed);
    m_unsaved = std::move(informative);
}

void SheetForm::reject()
{
    // A record that went can take nothing of what was typed: nothing to keep the sheet open for.
    if (m_changed && !recordGone() && m_changed() && !UI::Alerts::confirmDiscard(m_unsaved))
        return;
    QDialog::reject();
}

void SheetForm::save()
{
    if (!m_canSave || recordGone() || !m_action || UI::Trigger(m_save).running() || UI::alertRefusedTypedDate(*this))
        return;
    run();
}

QCoro::Task<> SheetForm::run()
{
    const QPointer<SheetForm> self(this);
    // The save button's claim: a second press of it within the double-click interval after the
    // save ended is part of the same save.
    std::optional<UI::RunningWrite> claim(std::in_place, m_save);
    std::exception_ptr failure;
    try {
        auto saving = m_action();
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is shown under the claim: once the user closed it, the next press is a retry.
    if (failure)
        UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
    claim.reset();
    if (!self)
        co_return;
    if (!failure)
        self->accept();
    self->showButtonState();
}

QPlainTextEdit *multiLineField(int minLines, int maxLines, QWidget *parent)
{
    auto *field = new QPlainTextEdit(parent);
    field->setTabChangesFocus(true);
    const int line = field->fontMetrics().lineSpacing();
    const int frame = 2 * field->frameWidth() + 8;
    field->setMinimumHeight(minLines * line + frame);
    field->setMaximumHeight(maxLines * line + frame);
    return field;
}

} // namespace Keldora
