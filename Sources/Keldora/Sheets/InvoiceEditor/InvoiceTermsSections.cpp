#include "InvoiceTermsSections.h"

#include "Sheets/InvoiceEditor/InvoiceEditorDraft.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"
#include "UI/Color.h"
#include "UI/PageParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Keldora {

using KeldoraKit::PricingMode;

namespace {

void showRow(QFormLayout *form, QWidget *field, bool visible)
{
    form->setRowVisible(field, visible);
}

QString uidNoteText(bool warns)
{
    return (warns ? QStringLiteral("⚠ ") : QStringLiteral("ⓘ "))
        + QStringLiteral("Österreich: Ab 10.000 € brutto muss die UID des Leistungsempfängers auf der "
                         "Rechnung stehen (§ 11 Abs. 1 Z 3 lit. i UStG).");
}

// A warning in the caption's font, added as the last row of `form`; returns its row.
int addNotice(QFormLayout &form, UI::KeptNotice &notice)
{
    UI::asCaption(&notice);
    UI::PageParts::tint(&notice, UI::Color::warningTint());
    const int row = form.rowCount();
    notice.addTo(form);
    return row;
}

// Room for the discount's error as it quotes a value as long as its field shows.
const QString longestShownDiscount(12, u'0');

} // namespace

InvoiceTermsSection::InvoiceTermsSection(InvoiceEditorDraft &draft, QWidget *parent)
    : InvoiceEditorSection(QStringLiteral("Konditionen"), draft, parent)
    , m_form(new QFormLayout(this))
    , m_discountKind(new QComboBox(this))
    , m_discountValue(new QLineEdit(this))
    , m_discountError(new UI::KeptNotice(this, InvoiceEditorDraft::discountErrorsFor(longestShownDiscount)))
    , m_lastRate(new QLabel(QStringLiteral("mit der letzten Rate"), this))
    , m_dueDate(new OptionalDateRow(QStringLiteral("Fällig am"), this))
    , m_serviceDate(new OptionalDateRow(QStringLiteral("Leistungsdatum"), this))
    , m_validUntil(new OptionalDateRow(QStringLiteral("Gültig bis"), this))
    , m_vatId(new QLineEdit(this))
    , m_uidNote(new UI::KeptNotice(this, {uidNoteText(true), uidNoteText(false)}))
{
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_discountKind->addItem(QStringLiteral("Kein Rabatt"), QStringLiteral("none"));
    m_discountKind->addItem(QStringLiteral("Prozent"), QStringLiteral("percent"));
    m_discountKind->addItem(QStringLiteral("Betrag"), QStringLiteral("fixed"));
    m_form->addRow(QStringLiteral("Rabatt"), m_discountKind);
    m_discountValue->setAlignment(Qt::AlignRight);
    m_discountValue->setMaximumWidth(140);
    m_form->addRow(QStringLiteral("Rabatt %"), m_discountValue);
    m_discountErrorRow = addNotice(*m_form, *m_discountError);
    m_form->addRow(QStringLiteral("Fällig am"), m_lastRate);
    m_form->addRow(QString(), m_dueDate);
    m_form->addRow(QString(), m_serviceDate);
    m_form->addRow(QString(), m_validUntil);
    m_vatId->setPlaceholderText(QStringLiteral("z. B. ATU12345678"));
    m_form->addRow(QStringLiteral("USt-IdNr./UID des Kunden"), m_vatId);
    m_uidNoteRow = addNotice(*m_form, *m_uidNote);

    connect(m_discountKind, &QComboBox::activated, this, [this](int index) {
        m_draft.discountKind = m_discountKind->itemData(index).toString();
        Q_EMIT edited();
    });
    connect(m_discountValue, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.discountValue = text;
        Q_EMIT edited();
    });
    const auto writeDate = [this](std::optional<QDate> InvoiceEditorDraft::*field) {
        return [this, field](std::optional<QDate> date) {
            m_draft.*field = date;
            Q_EMIT edited();
        };
    };
    connect(m_dueDate, &OptionalDateRow::dateChanged, this, writeDate(&InvoiceEditorDraft::dueDate));
    connect(m_serviceDate, &OptionalDateRow::dateChanged, this, writeDate(&InvoiceEditorDraft::serviceDate));
    connect(m_validUntil, &OptionalDateRow::dateChanged, this, writeDate(&InvoiceEditorDraft::validUntil));
    connect(m_vatId, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.customerVatId = text;
        Q_EMIT edited();
    });
}

void InvoiceTermsSection::showDraft()
{
    {
        const QSignalBlocker blocker(m_discountKind);
        m_discountKind->setCurrentIndex(m_discountKind->findData(m_draft.discountKind));
    }
    const bool discount = m_draft.discountKind != u"none";
    showRow(m_form, m_discountValue, discount);
    if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(m_discountValue)))
        label->setText(m_draft.discountKind == u"percent" ? QStringLiteral("Rabatt %") : QStringLiteral("Rabatt €"));
    if (m_discountValue->text() != m_draft.discountValue)
        m_discountValue->setText(m_draft.discountValue);
    m_form->setRowVisible(m_discountErrorRow, discount);
    m_discountError->say(m_draft.discountError().value_or(QString()));

    const bool lastRate = m_draft.isInvoice() && m_draft.useRates;
    showRow(m_form, m_lastRate, lastRate);
    showRow(m_form, m_dueDate, !lastRate);
    showRow(m_form, m_serviceDate, m_draft.isInvoice());
    showRow(m_form, m_validUntil, m_draft.isOffer());
    m_dueDate->setDate(m_draft.dueDate);
    m_serviceDate->setDate(m_draft.serviceDate);
    m_validUntil->setDate(m_draft.validUntil);
    if (m_vatId->text() != m_draft.customerVatId)
        m_vatId->setText(m_draft.customerVatId);

    m_form->setRowVisible(m_uidNoteRow, m_draft.tax.country == KeldoraKit::TaxCountry::at);
    const bool warns = m_draft.uidNoteWarns();
    m_uidNote->say(m_draft.showsUidNote() ? uidNoteText(warns) : QString());
    UI::PageParts::tint(m_uidNote, warns ? UI::Color::warningTint() : palette().color(QPalette::WindowText));
}

InvoiceSumSection::InvoiceSumSection(InvoiceEditorDraft &draft, QWidget *parent)
    : InvoiceEditorSection(QStringLiteral("Summe"), draft, parent)
    , m_form(new QFormLayout(this))
    , m_notice(new UI::KeptNotice(this, InvoiceEditorDraft::totalNotices()))
{
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    addNotice(*m_form, *m_notice);
}

void InvoiceSumSection::showDraft()
{
    // The amounts are laid anew above the notice, which stays as the last row.
    while (m_form->rowCount() > 1)
        m_form->removeRow(0);
    const KeldoraKit::InvoiceMath::Totals totals = m_draft.totals();
    const qint64 rate = m_draft.taxRate;
    const bool net = rate != 0 && m_draft.pricingMode == PricingMode::netto;
    const bool gross = rate != 0 && m_draft.pricingMode == PricingMode::brutto;
    enum class Style { plain, bold, secondary };
    const auto add = [this](const QString &label, qint64 cents, Style style, const QString &prefix = QString()) {
        auto *amount = new QLabel(prefix + UI::Format::price(cents), this);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *title = new QLabel(label, this);
        QFont font = amount->font();
        font.setBold(style == Style::bold);
        amount->setFont(font);
        if (style == Style::secondary)
            for (QLabel *part : {title, amount}) {
                QPalette secondary = part->palette();
                secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
                part->setPalette(secondary);
            }
        m_form->insertRow(m_form->rowCount() - 1, title, amount);
    };
    const QString suffix = rate == 0 ? QString() : gross ? QStringLiteral(" (brutto)") : QStringLiteral(" (netto)");
    add(QStringLiteral("Zwischensumme") + suffix, totals.subtotalCents, Style::plain);
    if (totals.docDiscountCents >= 1)
        add(QStringLiteral("Rabatt"), totals.docDiscountCents, Style::plain, QStringLiteral("− "));
    if (net && totals.docDiscountCents >= 1)
        add(QStringLiteral("Gesamtbetrag netto"), totals.taxableCents, Style::plain);
    if (net)
        add(QStringLiteral("zzgl. %1 % MwSt.").arg(rate), totals.taxCents, Style::plain);
    add(rate == 0 ? QStringLiteral("Gesamt") : QStringLiteral("Gesamt brutto"), totals.grossCents, Style::bold);
    if (gross) {
        add(QStringLiteral("darin enthalten: Netto"), totals.taxableCents, Style::secondary);
        add(QStringLiteral("darin enthalten: %1 % MwSt.").arg(rate), totals.taxCents, Style::secondary);
    }
    m_notice->say(m_draft.totalNotice().value_or(QString()));
}

QLabel *InvoiceSumSection::notice() const
{
    return m_notice->isHidden() ? nullptr : m_notice;
}

QList<std::pair<QString, QString>> InvoiceSumSection::shownRows() const
{
    QList<std::pair<QString, QString>> rows;
    for (int row = 0; row < m_form->rowCount(); ++row) {
        if (!m_form->itemAt(row, QFormLayout::LabelRole))
            continue;
        const auto *label = qobject_cast<QLabel *>(m_form->itemAt(row, QFormLayout::LabelRole)->widget());
        const auto *amount = qobject_cast<QLabel *>(m_form->itemAt(row, QFormLayout::FieldRole)->widget());
        rows.append({label->text(), amount->text()});
    }
    return rows;
}

} // namespace Keldora
