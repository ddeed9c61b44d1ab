/*
 * Lays out an invoice's instalments as a read-only table, with the next payment above it and the
 * agreed moves below. The constructor builds everything once from the invoice and the states it is
 * given, and the card has no way to refresh them. The two static functions only put texts
 * together. A reschedule button opens its own sheet, and the card passes that sheet on through
 * sheetOpened.
 */
#include "InstallmentsCard.h"

#include "Sheets/PaymentPlanViews/RescheduleInstallmentSheet.h"
#include "Sheets/PaymentPlanViews/StatusPill.h"
#include "UI/Format.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Keldora {

namespace {

using namespace UI::PageParts;
namespace PlanText = KeldoraKit::PlanText;
using State = Components::Schemas::InstallmentState;

QWidget *dueCell(const State &state, QWidget *parent)
{
    QVBoxLayout *lines = nullptr;
    QWidget *box = column(parent, lines, 1);
    lines->addWidget(plainText(PlanText::day(state.dueDate), box));
    if (state.rescheduled) {
        // The original day is added only for a moved instalment; without wrapping, it stays on one
        // line in the narrow column.
        QLabel *moved =
            caption(QStringLiteral("verschoben (ursprünglich %1)").arg(PlanText::day(state.originalDueDate)), box);
        moved->setWordWrap(false);
        lines->addWidget(moved);
    }
    return box;
}

} // namespace

QString InstallmentsCard::nextInstallmentText(const State &next)
{
    // The open part is the amount less what was paid: 30000 - 10000 cents gives 200,00 €. Both
    // values are escaped because the label shows this text as rich text.
    return QStringLiteral("Nächste Rate: <b>%1</b> fällig am %2")
        .arg(UI::Format::price(next.amountCents - next.paidCents).toHtmlEscaped(),
             PlanText::day(next.dueDate).toHtmlEscaped());
}

QString InstallmentsCard::adjustmentText(qint64 installmentIndex, const QString &dueDate, const QDateTime &createdAt,
                                         const std::optional<QString> &note)
{
    // The index counts from 0, so 2 reads "3. Rate". The first arg fills %1, and the second call
    // fills %2 and %3 together.
    QString text = QStringLiteral("%1. Rate → %2 · vereinbart am %3")
                       .arg(installmentIndex + 1)
                       .arg(PlanText::day(dueDate), UI::Format::date(createdAt));
    if (note)
        text += QStringLiteral(" · ") + *note;
    // The note is appended after the placeholders are filled, so a "%1" typed in it stays as it
    // is.
    return text;
}

InstallmentsCard::InstallmentsCard(UI::ScreenContext &context, const Components::Schemas::InvoiceDetail &invoice,
                                   const QList<State> &states, bool canReschedule, QWidget *parent)
    : UI::Card(QStringLiteral("Raten"), parent)
{
    setObjectName(QStringLiteral("installmentsCard"));
    if (invoice.nextInstallment) {
        auto *next = new QLabel(this);
        next->setObjectName(QStringLiteral("nextInstallment"));
        next->setTextFormat(Qt::RichText);
        next->setText(nextInstallmentText(*invoice.nextInstallment));
        body()->addWidget(next);
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    // One heading for each of the six columns; the empty one stands over the reschedule buttons.
    // Amounts, in columns 1 and 3, are aligned right, as their cells are below.
    const char *const headers[] = {"Rate", "Betrag", "Fällig", "Bezahlt", "Status", ""};
    for (int column = 0; column < 6; ++column) {
        const bool trailing = column == 1 || column == 3;
        grid->addWidget(caption(QString::fromUtf8(headers[column]), this), 0, column,
                        trailing ? Qt::AlignRight : Qt::AlignLeft);
    }
    // Row 0 holds the headings.
    int row = 1;
    const qint64 invoiceId = invoice.id;
    for (const State &state : states) {
        grid->addWidget(plainText(QStringLiteral("%1. Rate").arg(state.index + 1), this), row, 0);
        grid->addWidget(plainText(UI::Format::price(state.amountCents), this, Qt::AlignRight), row, 1, Qt::AlignRight);
        grid->addWidget(dueCell(state, this), row, 2);
        QLabel *paid = plainText(UI::Format::price(state.paidCents), this, Qt::AlignRight);
        // Dims the paid amount while nothing has been paid.
        if (state.paidCents < 1)
            paid->setForegroundRole(QPalette::PlaceholderText);
        grid->addWidget(paid, row, 3, Qt::AlignRight);
        grid->addWidget(statusPill(PlanText::installmentStatus(KeldoraAPI::rawValue(state.status)), this), row, 4,
                        Qt::AlignLeft);
        if (canReschedule && state.status != State::StatusPayload::bezahlt) {
            QPushButton *move = linkButton(QStringLiteral("Rate verschieben …"), QString(), this);
            move->setObjectName(QStringLiteral("reschedule"));
            // The handler runs long after the constructor, so it keeps copies of the invoice id
            // and the state. The context is captured by reference and must outlive the card.
            connect(move, &QPushButton::clicked, this, [this, &context, invoiceId, state] {
                Q_EMIT sheetOpened(openRescheduleInstallmentSheet(context, invoiceId, state, this));
            });
            grid->addWidget(move, row, 5, Qt::AlignLeft);
        }
        ++row;
    }
    // Column 6 holds nothing and takes the spare width, which keeps the six real columns close
    // together.
    grid->setColumnStretch(6, 1);
    body()->addLayout(grid);
    if (!invoice.planAdjustments.isEmpty()) {
        body()->addWidget(UI::divider(this));
        body()->addWidget(medium(QStringLiteral("Vereinbarte Verschiebungen"), this));
        for (const auto &adjustment : invoice.planAdjustments) {
            body()->addWidget(caption(
                adjustmentText(adjustment.installmentIndex, adjustment.dueDate, adjustment.createdAt, adjustment.note),
                this));
        }
    }
}

} // namespace Keldora
