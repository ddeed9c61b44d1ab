/*
 * Edits a list of instalments against an amount to pay. m_rates is the one source: generating
 * replaces it, the row fields write into it by index, and showState derives the sum, the messages
 * and the button text from it. Changes made by the user end in ratesChanged, while setRates and
 * setPayableCents stay silent, so an embedder can hand a list back without a loop. The amount to
 * pay has to be set before generating, since it is what gets spread.
 */
#include "InstallmentsEditor.h"

#include "UI/Alerts.h"
#include "UI/DayPicker.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"
#include "UI/TypedDateEntry.h"

#include "KeldoraKit/CentsArithmetic.h"
#include "KeldoraKit/Installments.h"
#include "KeldoraKit/InvoiceMathText.h"
#include "KeldoraKit/PlanCalendar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Keldora {

namespace PlanMath = KeldoraKit::PaymentPlanMath;

InstallmentsEditor::InstallmentsEditor(QWidget *parent)
    : QWidget(parent)
    , m_count(new QSpinBox(this))
    , m_firstDue(UI::dayPicker(QDate::currentDate().addDays(14), this))
    , m_interval(new QComboBox(this))
    , m_days(new QSpinBox(this))
    , m_generate(new QPushButton(this))
    , m_rowsLayout(new QVBoxLayout)
    , m_sum(new QLabel(this))
    , m_messages(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Anzahl"), this));
    m_count->setRange(2, 12);
    m_count->setValue(3);
    m_count->setAccessibleName(QStringLiteral("Anzahl der Raten"));
    countRow->addWidget(m_count);
    countRow->addSpacing(8);
    countRow->addWidget(new QLabel(QStringLiteral("erste Fälligkeit"), this));
    m_firstDue->setAccessibleName(QStringLiteral("erste Fälligkeit"));
    countRow->addWidget(m_firstDue);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    auto *intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(QStringLiteral("Abstand"), this));
    // The order of the two entries counts: index 1 shows the days field, and generate() takes
    // index 0 as monthly.
    m_interval->addItem(QStringLiteral("monatlich"));
    m_interval->addItem(QStringLiteral("alle X Tage"));
    intervalRow->addWidget(m_interval);
    m_days->setRange(-365, 365);
    m_days->setValue(14);
    m_days->setSuffix(QStringLiteral(" Tage"));
    m_days->setVisible(false);
    intervalRow->addWidget(m_days);
    intervalRow->addStretch(1);
    // Keeps Enter in a field of a surrounding dialog from pressing this button and replacing the
    // list.
    m_generate->setAutoDefault(false);
    m_generate->setToolTip(QStringLiteral("Betrag gleichmäßig verteilen — danach je Rate änderbar"));
    intervalRow->addWidget(m_generate);
    layout->addLayout(intervalRow);

    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_rowsLayout);
    layout->addWidget(m_sum);
    m_messages->setWordWrap(true);
    m_messages->setTextFormat(Qt::PlainText);
    QPalette red = m_messages->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_messages->setPalette(red);
    layout->addWidget(m_messages);
    QLabel *note =
        UI::captionLabel(QStringLiteral("Die Raten werden mit der Festschreibung Teil der Rechnung. Spätere "
                                        "Verschiebungen werden als Vereinbarung dokumentiert, der Beleg bleibt "
                                        "unverändert (GoBD)."),
                         this);
    note->setWordWrap(true);
    layout->addWidget(note);

    connect(m_interval, &QComboBox::currentIndexChanged, this, [this](int index) { m_days->setVisible(index == 1); });
    connect(m_generate, &QPushButton::clicked, this, &InstallmentsEditor::generate);
    // Creates the still empty row container. The texts from showState, the generate button's among
    // them, first appear once setRates or setPayableCents is called.
    buildRows();
}

void InstallmentsEditor::setRates(QList<KeldoraKit::Installment> rates)
{
    // With the same number of rows the fields are left alone, so a list handed back during typing
    // does not destroy the field in use. The fields then also keep their own texts; only the sum
    // and the messages follow the new list.
    const bool reshaped = rates.size() != m_rates.size();
    m_rates = std::move(rates);
    if (reshaped)
        buildRows();
    showState();
}

void InstallmentsEditor::setPayableCents(qint64 cents)
{
    // Existing instalments are not spread again; only the comparison with the sum changes.
    m_payable = cents;
    showState();
}

void InstallmentsEditor::generate()
{
    // A first due day typed that names no day is said; the instalments stay as they were.
    if (const QString refusal = UI::typedTextRefusal(*m_firstDue); !refusal.isEmpty()) {
        UI::Alerts::refuse(refusal);
        return;
    }
    // 0 steps monthly; every few days, at least one.
    const qint64 interval = m_interval->currentIndex() == 0 ? 0 : std::max(1, m_days->value());
    // Replaces the whole list, amounts and days changed by hand included. A day interval below 1
    // was raised before: -5 becomes 1, 14 stays 14.
    m_rates = PlanMath::buildInstallments(m_payable, m_count->value(), PlanMath::isoDate(m_firstDue->date()), interval,
                                          QDate::currentDate());
    // Built again even when the count is the same, because the fields must show the new values.
    // The signal comes last, so a listener finds list and display in step.
    buildRows();
    showState();
    Q_EMIT ratesChanged();
}

void InstallmentsEditor::buildRows()
{
    // Starts a new container for the rows. The remove button calls this from inside the old one,
    // which therefore has to survive until that click has been handled.
    QVBoxLayout *rows = UI::freshRows(m_rows, this, 6);
    for (qsizetype index = 0; index < m_rates.size(); ++index) {
        const KeldoraKit::Installment &rate = m_rates.at(index);
        auto *line = new QHBoxLayout;
        auto *number = new QLabel(QStringLiteral("%1. Rate").arg(index + 1), m_rows);
        number->setFixedWidth(60);
        line->addWidget(number);
        auto *amount = new QLineEdit(KeldoraKit::InvoiceMath::centsText(rate.amountCents), m_rows);
        amount->setFixedWidth(110);
        amount->setAlignment(Qt::AlignRight);
        amount->setAccessibleName(QStringLiteral("Betrag der %1. Rate").arg(index + 1));
        line->addWidget(amount);
        line->addWidget(new QLabel(QStringLiteral("€"), m_rows));
        // A stored day that cannot be read shows as today, but the stored text changes only when
        // the picker's day does. The picker gets its day before its signal is connected, so
        // building rows writes nothing back.
        QDateEdit *due = UI::dayPicker(PlanMath::dateFromISO(rate.dueDate).value_or(QDate::currentDate()), m_rows);
        due->setAccessibleName(QStringLiteral("Fälligkeit der %1. Rate").arg(index + 1));
        line->addWidget(due);
        auto *remove = new QPushButton(QStringLiteral("−"), m_rows);
        remove->setFlat(true);
        remove->setFixedWidth(24);
        remove->setAutoDefault(false);
        remove->setToolTip(QStringLiteral("Rate entfernen"));
        remove->setAccessibleName(QStringLiteral("Rate entfernen"));
        line->addWidget(remove);
        line->addStretch(1);
        rows->addLayout(line);

        // A text that is no amount leaves the stored amount as it was.
        connect(amount, &QLineEdit::textEdited, this, [this, index](const QString &text) {
            const std::optional<qint64> cents = KeldoraKit::InvoiceMath::readCents(text);
            if (!cents || index >= m_rates.size())
                return;
            m_rates[index].amountCents = *cents;
            showState();
            Q_EMIT ratesChanged();
        });
        connect(due, &QDateEdit::userDateChanged, this, [this, index](QDate day) {
            // The index was fixed when the row was built. A field of a replaced row may still
            // report after the list has shrunk, and is then ignored.
            if (index >= m_rates.size())
                return;
            m_rates[index].dueDate = PlanMath::isoDate(day);
            showState();
            Q_EMIT ratesChanged();
        });
        connect(remove, &QPushButton::clicked, this, [this, index] {
            if (index >= m_rates.size())
                return;
            // The rows must be built again, since each later row holds an index that is now one
            // too high. The other amounts stay: removing one of three 100,00 € instalments leaves
            // 200,00 € of 300,00 €, without the tick.
            m_rates.removeAt(index);
            buildRows();
            showState();
            Q_EMIT ratesChanged();
        });
    }
    m_rowsLayout->addWidget(m_rows);
    // Makes the new container visible even when the editor is already on screen.
    m_rows->show();
}

void InstallmentsEditor::showState()
{
    m_generate->setText(m_rates.isEmpty() ? QStringLiteral("Raten erzeugen") : QStringLiteral("Neu verteilen"));
    qint64 sum = 0;
    for (const KeldoraKit::Installment &rate : m_rates)
        sum = KeldoraKit::Cents::plus(sum, rate.amountCents);
    // An empty list is not an error: it is not validated, and both the sum and the messages are
    // hidden.
    const bool any = !m_rates.isEmpty();
    m_sum->setVisible(any);
    // The tick needs equality to the cent: 30000 of 30000 has it, 29999 does not.
    m_sum->setText(QStringLiteral("Summe der Raten: %1 von %2%3")
                       .arg(UI::Format::price(sum), UI::Format::price(m_payable),
                            sum == m_payable ? QStringLiteral("  ✓") : QString()));
    // Says in words what the tick shows, for screen readers.
    m_sum->setAccessibleDescription(sum == m_payable ? QStringLiteral("Summe stimmt") : QString());
    // Validation gets today's date, so the same list can be judged differently on another day.
    const QStringList found = any
        ? PlanMath::validateInstallments(m_rates, m_payable, PlanMath::isoDate(QDate::currentDate()))
        : QStringList();
    QStringList lines;
    for (const QString &message : found)
        lines.append(QStringLiteral("⚠ ") + message);
    m_messages->setText(lines.join(u'\n'));
    m_messages->setVisible(any && !found.isEmpty());
}

} // namespace Keldora
