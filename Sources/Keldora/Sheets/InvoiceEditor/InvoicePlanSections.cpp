#include "InvoicePlanSections.h"

#include "Sheets/InvoiceEditor/InvoiceEditorDraft.h"
#include "Sheets/PaymentPlanViews/PaymentPlanEditor.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/CentsArithmetic.h"
#include "KeldoraKit/Installments.h"
#include "KeldoraKit/InvoiceMathText.h"
#include "KeldoraKit/PlanCalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Keldora {

namespace PlanMath = KeldoraKit::PaymentPlanMath;

namespace {

QLabel *warnings(QColor color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QString warningLines(const QStringList &messages)
{
    QStringList lines;
    for (const QString &message : messages)
        lines.append(QStringLiteral("⚠ ") + message);
    return lines.join(u'\n');
}

} // namespace

InvoicePlanSection::InvoicePlanSection(InvoiceEditorDraft &draft, QWidget *parent)
    : InvoiceEditorSection(QStringLiteral("Zahlungsplan"), draft, parent)
    , m_layout(new QVBoxLayout(this))
    , m_toggle(new QCheckBox(QStringLiteral("Zahlungsplan verwenden"), this))
    , m_context(warnings(QColor(0xd9, 0x82, 0x2b), this))
    , m_footer(UI::captionLabel(QString(), this))
{
    m_layout->addWidget(m_toggle);
    m_layout->addWidget(m_context);
    m_footer->setWordWrap(true);
    m_layout->addWidget(m_footer);
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.setUsePlan(on);
        Q_EMIT edited();
    });
}

void InvoicePlanSection::showDraft()
{
    {
        const QSignalBlocker blocker(m_toggle);
        m_toggle->setChecked(m_draft.plan.has_value());
    }
    if (m_draft.plan && !m_editor) {
        m_editor = new PaymentPlanEditor(*m_draft.plan, m_draft.planInput(), m_draft.tax, this);
        m_layout->insertWidget(1, m_editor);
        m_editor->show();
        connect(m_editor, &PaymentPlanEditor::planChanged, this, [this] {
            m_draft.plan = m_editor->plan();
            Q_EMIT edited();
        });
    } else if (!m_draft.plan && m_editor) {
        m_editor->hide();
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    if (m_editor) {
        if (m_editor->plan() != *m_draft.plan)
            m_editor->setPlan(*m_draft.plan);
        m_editor->setTax(m_draft.tax);
        m_editor->setOffer(m_draft.planInput());
    }
    const QStringList context = m_draft.plan ? m_draft.planContextErrors(*m_draft.plan) : QStringList();
    m_context->setText(warningLines(context));
    m_context->setVisible(!context.isEmpty());
    m_footer->setText(m_draft.plan ? QStringLiteral("Bei Annahme legt keldora die Anzahlungsrechnungen und die Schlussrechnung "
                                                    "als Entwürfe an und stellt sie zum Termin aus.")
                                   : QStringLiteral("Ohne Plan: Anzahlung und Rechnung wie gewohnt von Hand."));
}

InvoiceRatesSection::InvoiceRatesSection(InvoiceEditorDraft &draft, QWidget *parent)
    : InvoiceEditorSection(QStringLiteral("Ratenzahlung"), draft, parent)
    , m_toggle(new QCheckBox(QStringLiteral("In Raten zahlen"), this))
    , m_body(new QWidget(this))
    , m_count(new QSpinBox(m_body))
    , m_firstDue(new QDateEdit(QDate::currentDate().addDays(14), m_body))
    , m_interval(new QComboBox(m_body))
    , m_days(new QSpinBox(m_body))
    , m_generate(new QPushButton(m_body))
    , m_rowsLayout(new QVBoxLayout)
    , m_sum(new QLabel(m_body))
    , m_messages(warnings(Qt::red, m_body))
    , m_hint(UI::captionLabel(QStringLiteral("Hinweis: Die Summe wird beim Festschreiben gegen den Zahlbetrag (nach Abzug "
                                             "von Anzahlungen) geprüft."),
                              m_body))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toggle);
    layout->addWidget(m_body);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);

    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Anzahl"), m_body));
    m_count->setRange(2, 12);
    m_count->setValue(3);
    m_count->setAccessibleName(QStringLiteral("Anzahl der Raten"));
    countRow->addWidget(m_count);
    countRow->addSpacing(8);
    countRow->addWidget(new QLabel(QStringLiteral("erste Fälligkeit"), m_body));
    m_firstDue->setCalendarPopup(true);
    m_firstDue->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    countRow->addWidget(m_firstDue);
    countRow->addStretch(1);
    body->addLayout(countRow);

    auto *intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(QStringLiteral("Abstand"), m_body));
    m_interval->addItem(QStringLiteral("monatlich"));
    m_interval->addItem(QStringLiteral("alle X Tage"));
    intervalRow->addWidget(m_interval);
    m_days->setRange(1, 365);
    m_days->setValue(14);
    m_days->setSuffix(QStringLiteral(" Tage"));
    intervalRow->addWidget(m_days);
    intervalRow->addStretch(1);
    m_generate->setAutoDefault(false);
    m_generate->setToolTip(QStringLiteral("Betrag gleichmäßig verteilen — danach je Rate änderbar"));
    intervalRow->addWidget(m_generate);
    body->addLayout(intervalRow);

    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_rowsLayout);
    body->addWidget(m_sum);
    body->addWidget(m_messages);
    m_hint->setWordWrap(true);
    body->addWidget(m_hint);
    QLabel *note = UI::captionLabel(QStringLiteral("Die Raten werden mit der Festschreibung Teil der Rechnung. Spätere "
                                                   "Verschiebungen werden als Vereinbarung dokumentiert, der Beleg bleibt "
                                                   "unverändert (GoBD)."),
                                    m_body);
    note->setWordWrap(true);
    body->addWidget(note);

    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.useRates = on;
        Q_EMIT edited();
    });
    connect(m_interval, &QComboBox::currentIndexChanged, this, [this](int index) { m_days->setVisible(index == 1); });
    m_days->setVisible(false);
    connect(m_generate, &QPushButton::clicked, this, [this] {
        const qint64 interval = m_interval->currentIndex() == 0 ? 0 : std::max(1, m_days->value());
        m_draft.rates = PlanMath::buildInstallments(m_draft.totals().grossCents, m_count->value(),
                                                    PlanMath::isoDate(m_firstDue->date()), interval, QDate::currentDate());
        m_shownRows = -1;
        Q_EMIT edited();
    });
}

void InvoiceRatesSection::buildRows()
{
    if (m_rows) {
        m_rows->hide();
        m_rows->deleteLater();
    }
    m_rows = new QWidget(m_body);
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    for (qsizetype index = 0; index < m_draft.rates.size(); ++index) {
        const KeldoraKit::Installment &rate = m_draft.rates.at(index);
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
        auto *due = new QDateEdit(PlanMath::dateFromISO(rate.dueDate).value_or(QDate::currentDate()), m_rows);
        due->setCalendarPopup(true);
        due->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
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
            if (!cents || index >= m_draft.rates.size())
                return;
            m_draft.rates[index].amountCents = *cents;
            Q_EMIT edited();
        });
        connect(due, &QDateEdit::userDateChanged, this, [this, index](QDate day) {
            if (index >= m_draft.rates.size())
                return;
            m_draft.rates[index].dueDate = PlanMath::isoDate(day);
            Q_EMIT edited();
        });
        connect(remove, &QPushButton::clicked, this, [this, index] {
            if (index >= m_draft.rates.size())
                return;
            m_draft.rates.removeAt(index);
            m_shownRows = -1;
            Q_EMIT edited();
        });
    }
    m_rowsLayout->addWidget(m_rows);
    m_rows->show();
    m_shownRows = m_draft.rates.size();
}

void InvoiceRatesSection::showDraft()
{
    {
        const QSignalBlocker blocker(m_toggle);
        m_toggle->setChecked(m_draft.useRates);
    }
    m_body->setVisible(m_draft.useRates);
    if (!m_draft.useRates)
        return;
    if (m_shownRows != m_draft.rates.size())
        buildRows();
    m_generate->setText(m_draft.rates.isEmpty() ? QStringLiteral("Raten erzeugen") : QStringLiteral("Neu verteilen"));

    const qint64 payable = m_draft.totals().grossCents;
    qint64 sum = 0;
    for (const KeldoraKit::Installment &rate : m_draft.rates)
        sum = KeldoraKit::Cents::plus(sum, rate.amountCents);
    const bool any = !m_draft.rates.isEmpty();
    m_sum->setVisible(any);
    m_sum->setText(QStringLiteral("Summe der Raten: %1 von %2%3")
                       .arg(UI::Format::price(sum), UI::Format::price(payable), sum == payable ? QStringLiteral("  ✓") : QString()));
    const QStringList messages =
        any ? PlanMath::validateInstallments(m_draft.rates, payable, PlanMath::isoDate(QDate::currentDate())) : QStringList();
    m_messages->setText(warningLines(messages));
    m_messages->setVisible(!messages.isEmpty());
    m_hint->setVisible(m_draft.showsRatesHint());
}

} // namespace Keldora
