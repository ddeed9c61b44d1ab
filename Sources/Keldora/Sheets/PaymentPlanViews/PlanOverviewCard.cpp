#include "PlanOverviewCard.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/PaymentPlanViews/StatusPill.h"
#include "UI/Gauge.h"
#include "UI/AppSymbol.h"
#include "UI/Format.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraAPI/Schemas/PlanOverview.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Keldora {

namespace {

using namespace UI::PageParts;
namespace PlanText = KeldoraKit::PlanText;

QWidget *stepTitle(const Components::Schemas::PlanStep &step, QWidget *parent)
{
    QVBoxLayout *lines = nullptr;
    QWidget *box = column(parent, lines, 1);
    QString title = step.label;
    if (step.share)
        title += QStringLiteral(" (") + *step.share + QLatin1Char(')');
    lines->addWidget(plainText(title, box));
    lines->addWidget(caption(step.rule, box));
    return box;
}

} // namespace

std::optional<QString> PlanOverviewCard::nextStepText(const Components::Schemas::PlanOverview &plan)
{
    if (!plan.next)
        return std::nullopt;
    const auto &next = *plan.next;
    const QString timing = next.issueDate ? QStringLiteral("Rechnung am ") + PlanText::day(next.issueDate) : next.rule;
    return QStringLiteral("Nächster Schritt: <b>%1</b> über %2 — %3")
        .arg(next.label.toHtmlEscaped(), UI::Format::price(next.amountCents).toHtmlEscaped(), timing.toHtmlEscaped());
}

PlanOverviewCard::PlanOverviewCard(NavigationContext &model, const Components::Schemas::PlanOverview &plan,
                                   QWidget *parent)
    : UI::Card(QStringLiteral("Zahlungsplan"), parent)
{
    setObjectName(QStringLiteral("planOverviewCard"));
    const int stepCount = int(plan.steps.size());
    auto *progress = new QHBoxLayout;
    QLabel *paid = plainText(QStringLiteral("%1 von %2 bezahlt").arg(plan.paidCount).arg(stepCount), this);
    paid->setForegroundRole(QPalette::PlaceholderText);
    progress->addWidget(paid);
    auto *bar = new UI::Gauge(
        double(std::clamp<qint64>(plan.paidCount, 0, std::max(1, stepCount))) / double(std::max(1, stepCount)), this);
    bar->setMaximumWidth(160);
    progress->addWidget(bar, 0, Qt::AlignVCenter);
    progress->addStretch(1);
    QLabel *term = plainText(QStringLiteral("Zahlungsziel %1 Tage").arg(plan.termDays), this);
    term->setForegroundRole(QPalette::PlaceholderText);
    progress->addWidget(term);
    body()->addLayout(progress);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    const char *const headers[] = {"Schritt", "Betrag", "Rechnung", "Fällig", "Status", "Beleg"};
    for (int column = 0; column < 6; ++column)
        grid->addWidget(caption(QString::fromUtf8(headers[column]), this), 0, column,
                        column == 1 ? Qt::AlignRight : Qt::AlignLeft);
    int row = 1;
    for (const auto &step : plan.steps) {
        grid->addWidget(stepTitle(step, this), row, 0);
        grid->addWidget(plainText(UI::Format::price(step.amountCents), this, Qt::AlignRight), row, 1, Qt::AlignRight);
        grid->addWidget(plainText(PlanText::day(step.issueDate), this), row, 2);
        grid->addWidget(plainText(PlanText::day(step.dueDate), this), row, 3);
        grid->addWidget(statusPill(PlanText::stepStatus(KeldoraAPI::rawValue(step.status)), this), row, 4,
                        Qt::AlignLeft);
        if (step.invoiceId) {
            QPushButton *open = linkButton(step.invoiceNumber.value_or(QStringLiteral("Entwurf")),
                                           QStringLiteral("Rechnung öffnen"), this);
            connect(open, &QPushButton::clicked, this,
                    [&model, id = *step.invoiceId] { model.push(Route::invoice(id)); });
            grid->addWidget(open, row, 5, Qt::AlignLeft);
        } else {
            grid->addWidget(secondary(QStringLiteral("—"), this), row, 5);
        }
        ++row;
    }
    grid->setColumnStretch(6, 1);
    body()->addLayout(grid);
    body()->addWidget(UI::divider(this));
    auto *total = new QHBoxLayout;
    total->addWidget(plainText(QStringLiteral("Gesamt"), this));
    total->addStretch(1);
    total->addWidget(plainText(UI::Format::price(plan.totalCents), this));
    body()->addLayout(total);
    if (const std::optional<QString> next = nextStepText(plan)) {
        auto *line = new QLabel(this);
        line->setObjectName(QStringLiteral("nextStep"));
        line->setTextFormat(Qt::RichText);
        line->setText(*next);
        body()->addWidget(line);
    } else if (std::any_of(plan.steps.cbegin(), plan.steps.cend(), [](const Components::Schemas::PlanStep &step) {
                   return step.status == Components::Schemas::PlanStep::StatusPayload::storniert;
               })) {
        // A cancelled step is not billed: its part of the offer is still to be billed anew.
        QLabel *text =
            plainText(QStringLiteral("Nicht abgeschlossen: ein stornierter Schritt ist neu zu berechnen."), this);
        text->setObjectName(QStringLiteral("planOpen"));
        tint(text, toneColor(PlanText::Tone::orange, *this));
        body()->addWidget(text);
    } else {
        auto *done = new QHBoxLayout;
        const QColor green = toneColor(PlanText::Tone::green, *this);
        done->addWidget(new UI::AppSymbol(QStringLiteral("checkmark.circle.fill"), 13, this));
        QLabel *text = plainText(QStringLiteral("Zahlungsplan abgeschlossen"), this);
        text->setObjectName(QStringLiteral("planDone"));
        tint(text, green);
        done->addWidget(text);
        done->addStretch(1);
        body()->addLayout(done);
    }
}

} // namespace Keldora
