#include "RescheduleInstallmentSheet.h"

#include "Sheets/SheetForm.h"
#include "UI/AppSymbol.h"
#include "UI/DayPicker.h"
#include "UI/Format.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/ScreenContext.h"
#include "UI/Color.h"

#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/PlanCalendar.h"
#include "KeldoraKit/PlanText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace Keldora {

RescheduleInstallmentSheet::RescheduleInstallmentSheet(UI::ScreenContext &context, qint64 invoiceId,
                                                       Components::Schemas::InstallmentState state, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_invoiceId(invoiceId)
    , m_state(std::move(state))
{
    setWindowTitle(QStringLiteral("Rate verschieben"));
    setFixedWidth(460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);
    auto *title = new QLabel(QStringLiteral("%1. Rate verschieben").arg(m_state.index + 1), this);
    QFont bold = title->font();
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(UI::PageParts::secondary(
        QStringLiteral("%1 · bisher fällig am %2")
            .arg(UI::Format::price(m_state.amountCents), KeldoraKit::PlanText::day(m_state.dueDate)),
        this));
    auto *form = new QFormLayout;
    m_date =
        UI::dayPicker(KeldoraKit::PaymentPlanMath::dateFromISO(m_state.dueDate).value_or(QDate::currentDate()), this);
    form->addRow(QStringLiteral("Neue Fälligkeit"), m_date);
    m_note = multiLineField(2, 4, this);
    m_note->setPlaceholderText(QStringLiteral("z. B. telefonisch vereinbart"));
    form->addRow(QStringLiteral("Notiz"), m_note);
    layout->addLayout(form);
    auto *info = new QHBoxLayout;
    info->addWidget(new UI::AppSymbol(QStringLiteral("info.circle"), 12, this));
    info->addWidget(
        UI::PageParts::secondary(
            QStringLiteral("Der Beleg bleibt unverändert; die Vereinbarung wird dokumentiert (GoBD)."), this),
        1);
    layout->addLayout(info);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("rescheduleError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    UI::PageParts::tint(m_error, UI::Color::errorTint());
    m_error->hide();
    layout->addWidget(m_error);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_move = new QPushButton(QStringLiteral("Verschieben"), this);
    m_move->setDefault(true);
    connect(m_move, &QPushButton::clicked, this, &RescheduleInstallmentSheet::save);
    buttons->addWidget(m_move);
    layout->addLayout(buttons);
}

bool RescheduleInstallmentSheet::busy() const
{
    return UI::Trigger(m_move).running();
}

void RescheduleInstallmentSheet::save()
{
    if (!busy() && !UI::alertRefusedTypedDate(*this))
        run();
}

QCoro::Task<> RescheduleInstallmentSheet::run()
{
    const QPointer<RescheduleInstallmentSheet> self(this);
    const QPointer<UI::ScreenContext> context(&m_context);
    // The move button's claim: disabled while the move runs, and a second press of it within the
    // double-click interval after it ended is part of the same move.
    std::optional<UI::RunningWrite> claim(std::in_place, m_move);
    Operations::InvoicesRescheduleInstallment::Input::Body::JsonPayload body{
        .id = m_invoiceId,
        .installmentIndex = m_state.index,
        .dueDate = KeldoraKit::PaymentPlanMath::isoDate(m_date->date())};
    const QString note = m_note->toPlainText().trimmed();
    if (!note.isEmpty())
        body.note = note;
    std::optional<QString> failure;
    {
        // What the move changed is announced before the sheet closes.
        const UI::ScreenContext::ChangeHold hold(context);
        try {
            auto moving = m_context.api().invoicesRescheduleInstallment(
                Operations::InvoicesRescheduleInstallment::Input::Body{body});
            const auto output = co_await std::move(moving);
            output.ok();
        } catch (...) {
            failure = KeldoraKit::errorMessage(std::current_exception());
        }
    }
    claim.reset();
    if (!self)
        co_return;
    if (!failure) {
        accept();
        co_return;
    }
    m_error->setText(*failure);
    m_error->show();
}

QDialog *openRescheduleInstallmentSheet(UI::ScreenContext &context, qint64 invoiceId,
                                        const Components::Schemas::InstallmentState &state, QWidget *parent)
{
    return presentSheet(new RescheduleInstallmentSheet(context, invoiceId, state, parent));
}

} // namespace Keldora
