#include "PaymentPlanEditor.h"

#include "UI/AppSymbol.h"
#include "UI/DayPicker.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/InvoiceMathText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace Keldora {

using namespace KeldoraKit;
using RuleKind = PlanIssueRule::Kind;
using StepKind = PlanStep::Kind;

namespace {

// What decides which controls the rows hold: the steps' kinds and every rule's kind.
QList<int> shapeOf(const PaymentPlan &plan)
{
    QList<int> shape;
    for (const PlanStep &step : plan.steps)
        shape << int(step.kind) << int(step.issue.type);
    shape << int(plan.rest.issue.type);
    return shape;
}

// Euros of an amount step in the German form, with no more decimals than it has: "357", "1.234,5".
QString amountText(qint64 cents)
{
    QString text = UI::Format::locale().toString(static_cast<double>(cents) / 100.0, 'f', 2);
    if (text.endsWith(QStringLiteral(",00")))
        text.chop(3);
    else if (text.endsWith(u'0') && text.contains(u','))
        text.chop(1);
    return text;
}

QLineEdit *labelField(const QString &text, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(QStringLiteral("Bezeichnung"));
    field->setMaximumWidth(220);
    return field;
}

QSpinBox *wholeNumberField(qint64 value, int maximum, int width, QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    field->setRange(0, maximum);
    field->setValue(int(std::clamp<qint64>(value, 0, maximum)));
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(width);
    return field;
}

QLabel *secondaryText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QHBoxLayout *row(QWidget *owner)
{
    auto *line = new QHBoxLayout(owner);
    line->setContentsMargins(0, 0, 0, 0);
    return line;
}

// `box` holding the two lines of a step or of the rest, 6 points apart.
QWidget *stacked(QWidget *box, QWidget *first, QWidget *second)
{
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    lines->addWidget(first);
    lines->addWidget(second);
    return box;
}

} // namespace

PaymentPlanEditor::PaymentPlanEditor(PaymentPlan plan, std::optional<PaymentPlanMath::PlanTotalsInput> offer,
                                     const TaxSettings &tax, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(plan), std::move(offer), tax)
    , m_layout(new QVBoxLayout(this))
    , m_preview(new QFrame(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_preview->setObjectName(QStringLiteral("planPreview"));
    m_preview->setStyleSheet(QStringLiteral("#planPreview { background: palette(window); border-radius: 8px; }"));
    auto *preview = new QVBoxLayout(m_preview);
    preview->setContentsMargins(10, 10, 10, 10);
    preview->setSpacing(4);
    m_layout->addWidget(m_preview);
    auto *caption =
        UI::captionLabel(QStringLiteral("Anzahlungen werden als Anzahlungsrechnung gestellt, die Schlussrechnung zieht "
                                        "sie samt Umsatzsteuer ab (§ 14 Abs. 5 UStG / AT § 11 UStG)."),
                         this);
    caption->setWordWrap(true);
    m_layout->addWidget(caption);
    buildRows();
    showPreview();
}

void PaymentPlanEditor::setPlan(PaymentPlan plan)
{
    m_model.setPlan(std::move(plan));
    buildRows();
    showPreview();
}

void PaymentPlanEditor::setTax(const TaxSettings &tax)
{
    m_model.setTax(tax);
    showPreview();
}

void PaymentPlanEditor::setOffer(std::optional<KeldoraKit::PaymentPlanMath::PlanTotalsInput> offer)
{
    m_model.setOffer(std::move(offer));
    showPreview();
}

void PaymentPlanEditor::edit(const std::function<void(PlanEditorModel &)> &write)
{
    const PaymentPlan before = m_model.plan();
    write(m_model);
    if (m_model.plan() == before)
        return;
    if (shapeOf(m_model.plan()) != m_shape)
        buildRows();
    showPreview();
    Q_EMIT planChanged();
}

void PaymentPlanEditor::buildRows()
{
    m_shape = shapeOf(m_model.plan());
    QVBoxLayout *rows = UI::freshRows(m_rows, this, 12);
    for (qsizetype i = 0; i < m_model.plan().steps.size(); ++i) {
        rows->addWidget(stepRow(i, m_rows));
        rows->addWidget(UI::divider(m_rows));
    }
    m_add = new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 13, {QPalette::ButtonText, this}),
                            QStringLiteral("Anzahlung hinzufügen"), m_rows);
    m_add->setEnabled(m_model.canAddStep());
    m_add->setToolTip(m_model.addStepTip());
    connect(m_add, &QPushButton::clicked, this, [this] { edit([](PlanEditorModel &model) { model.addStep(); }); });
    rows->addWidget(m_add, 0, Qt::AlignLeft);
    rows->addWidget(UI::divider(m_rows));
    rows->addWidget(restRow(m_rows));
    rows->addWidget(UI::divider(m_rows));
    rows->addWidget(termRow(m_rows));
    m_layout->insertWidget(0, m_rows);
}

QWidget *PaymentPlanEditor::stepRow(qsizetype index, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *first = new QWidget(box);
    QHBoxLayout *line = labelLine(index, QStringLiteral("Anzahlung"), first);
    line->addWidget(valueField(index, first));
    line->addWidget(kindPicker(index, first));
    line->addStretch(1);
    auto *remove = new QToolButton(first);
    remove->setObjectName(QStringLiteral("removeStep"));
    remove->setAutoRaise(true);
    remove->setIcon(UI::AppSymbol::icon(QStringLiteral("minus.circle"), 14, {QPalette::ButtonText, this}));
    remove->setAccessibleName(QStringLiteral("Anzahlung entfernen"));
    remove->setToolTip(m_model.removeStepTip());
    remove->setEnabled(m_model.canRemoveStep());
    connect(remove, &QToolButton::clicked, this,
            [this, index] { edit([&](PlanEditorModel &model) { model.removeStep(index); }); });
    line->addWidget(remove);
    return stacked(box, first, ruleRow(index, PlanIssueRule::depositKinds(), box));
}

QHBoxLayout *PaymentPlanEditor::labelLine(PlanEditorModel::Part part, const QString &placeholder, QWidget *line)
{
    auto *parts = row(line);
    auto *label = labelField(part ? m_model.step(*part).label : m_model.plan().rest.label, placeholder, line);
    connect(label, &QLineEdit::textEdited, this,
            [this, part](const QString &text) { edit([&](PlanEditorModel &model) { model.setLabel(part, text); }); });
    parts->addWidget(label);
    return parts;
}

QWidget *PaymentPlanEditor::valueField(qsizetype index, QWidget *parent)
{
    const PlanStep step = m_model.step(index);
    if (step.kind == StepKind::percent) {
        auto *percent = wholeNumberField(step.value, std::numeric_limits<int>::max(), 64, parent);
        percent->setObjectName(QStringLiteral("percentField"));
        connect(percent, &QSpinBox::valueChanged, this,
                [this, index](int value) { edit([&](PlanEditorModel &model) { model.setPercent(index, value); }); });
        return percent;
    }
    auto *amount = new QLineEdit(amountText(step.value), parent);
    amount->setObjectName(QStringLiteral("amountField"));
    amount->setAlignment(Qt::AlignRight);
    amount->setFixedWidth(96);
    // What does not read as an amount is not taken; leaving the field shows what the plan holds.
    connect(amount, &QLineEdit::textEdited, this, [this, index](const QString &text) {
        if (const std::optional<qint64> cents = InvoiceMath::readCents(text))
            edit([&](PlanEditorModel &model) { model.setAmountCents(index, *cents); });
    });
    connect(amount, &QLineEdit::editingFinished, this,
            [this, index, amount] { amount->setText(amountText(m_model.step(index).value)); });
    return amount;
}

QWidget *PaymentPlanEditor::kindPicker(qsizetype index, QWidget *parent)
{
    auto *picker = new QWidget(parent);
    picker->setToolTip(QStringLiteral("Prozent vom Angebotsbetrag oder fester Bruttobetrag"));
    picker->setAccessibleName(QStringLiteral("Art"));
    auto *line = row(picker);
    line->setSpacing(0);
    auto *group = new QButtonGroup(picker);
    const StepKind current = m_model.step(index).kind;
    for (const StepKind kind : {StepKind::percent, StepKind::amount}) {
        auto *option = new QToolButton(picker);
        option->setText(kind == StepKind::percent ? QStringLiteral("%") : QStringLiteral("€ brutto"));
        option->setCheckable(true);
        option->setChecked(kind == current);
        group->addButton(option);
        line->addWidget(option);
        connect(option, &QToolButton::clicked, this,
                [this, index, kind] { edit([&](PlanEditorModel &model) { model.setKind(index, kind); }); });
    }
    return picker;
}

QWidget *PaymentPlanEditor::restRow(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *first = new QWidget(box);
    QHBoxLayout *line = labelLine(std::nullopt, QStringLiteral("Restzahlung"), first);
    line->addWidget(secondaryText(QStringLiteral("Schlussrechnung über den Restbetrag"), first));
    line->addStretch(1);
    return stacked(box, first, ruleRow(std::nullopt, PlanIssueRule::restKinds(), box));
}

QWidget *PaymentPlanEditor::ruleRow(PlanEditorModel::Part part, const QList<RuleKind> &kinds, QWidget *parent)
{
    const PlanIssueRule rule = m_model.rule(part);
    auto *box = new QWidget(parent);
    auto *line = row(box);
    line->addWidget(new QLabel(QStringLiteral("Rechnung"), box));
    auto *type = new QComboBox(box);
    type->setObjectName(QStringLiteral("ruleType"));
    type->setAccessibleName(QStringLiteral("Rechnung"));
    for (const RuleKind kind : kinds)
        type->addItem(PlanEditorModel::kindText(kind), int(kind));
    type->setCurrentIndex(int(kinds.indexOf(rule.type)));
    connect(type, &QComboBox::activated, this, [this, part, type] {
        const auto kind = RuleKind(type->currentData().toInt());
        edit([&](PlanEditorModel &model) { model.setRuleType(part, kind, QDate::currentDate()); });
    });
    line->addWidget(type);

    if (rule.type == RuleKind::beforeEvent || rule.type == RuleKind::afterEvent) {
        auto *days = wholeNumberField(rule.days.value_or(0), 365, 56, box);
        days->setObjectName(QStringLiteral("daysField"));
        connect(days, &QSpinBox::valueChanged, this,
                [this, part](int value) { edit([&](PlanEditorModel &model) { model.setDays(part, value); }); });
        line->addWidget(days);
        line->addWidget(secondaryText(QStringLiteral("Tage"), box));
    } else if (rule.type == RuleKind::date) {
        QDateEdit *day = UI::dayPicker(m_model.shownDay(part, QDate::currentDate()), box);
        day->setObjectName(QStringLiteral("dayField"));
        connect(day, &QDateEdit::dateChanged, this,
                [this, part](QDate picked) { edit([&](PlanEditorModel &model) { model.setDay(part, picked); }); });
        line->addWidget(day);
    }
    line->addStretch(1);
    return box;
}

QWidget *PaymentPlanEditor::termRow(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *line = row(box);
    line->addWidget(new QLabel(QStringLiteral("Zahlungsziel"), box));
    auto *text = secondaryText(m_model.termText(), box);
    auto *term = wholeNumberField(m_model.plan().termDays, 90, 64, box);
    term->setObjectName(QStringLiteral("termField"));
    term->setAccessibleName(QStringLiteral("Zahlungsziel"));
    connect(term, &QSpinBox::valueChanged, this, [this, text](int value) {
        edit([&](PlanEditorModel &model) { model.setTermDays(value); });
        text->setText(m_model.termText());
    });
    line->addWidget(term);
    line->addWidget(text);
    line->addStretch(1);
    return box;
}

void PaymentPlanEditor::showPreview()
{
    QLayout *content = m_preview->layout();
    while (QLayoutItem *item = content->takeAt(0)) {
        delete item->widget();
        delete item;
    }

    auto *title = UI::captionLabel(m_model.previewTitle(), m_preview);
    title->setForegroundRole(QPalette::WindowText);
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);
    content->addWidget(title);

    for (const PlanEditorModel::PreviewLine &preview : m_model.previewLines()) {
        auto *line = new QWidget(m_preview);
        auto *parts = row(line);
        auto *name = UI::captionLabel(preview.title, line);
        name->setForegroundRole(QPalette::WindowText);
        parts->addWidget(name);
        parts->addWidget(UI::captionLabel(QStringLiteral("· ") + preview.ruleText, line));
        parts->addStretch(1);
        auto *amount = UI::captionLabel(UI::Format::price(preview.cents), line);
        amount->setForegroundRole(QPalette::WindowText);
        parts->addWidget(amount);
        content->addWidget(line);
    }

    for (const QString &message : m_model.messages()) {
        auto *line = new QWidget(m_preview);
        line->setObjectName(QStringLiteral("planMessage"));
        auto *parts = row(line);
        auto *symbol = new QLabel(line);
        symbol->setPixmap(
            UI::AppSymbol::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 11, Qt::red, devicePixelRatioF()));
        parts->addWidget(symbol);
        auto *text = UI::captionLabel(message, line);
        QPalette red = text->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        text->setPalette(red);
        text->setForegroundRole(QPalette::WindowText);
        text->setWordWrap(true);
        parts->addWidget(text, 1);
        content->addWidget(line);
    }
}

} // namespace Keldora
