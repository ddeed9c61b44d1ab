#include "InvoiceDetailSections.h"

#include "ApplicationModel/AppModel.h"
#include "Screens/Invoices/InvoiceActions.h"
#include "Screens/Invoices/InvoiceFigures.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/Invoices/InvoiceText.h"
#include "Sheets/PaymentPlanViews/InstallmentsCard.h"
#include "Sheets/PaymentPlanViews/PlanOverviewCard.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/Format.h"
#include "UI/PageParts.h"

#include "KeldoraKit/OpenAmount.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::InvoiceDetailSections {

namespace {

using namespace UI::PageParts;
using Document = Components::Schemas::InvoiceDetail;
using Style = InvoiceFigures::Row::Style;

const QColor red(0xFF, 0x3B, 0x30);

void scaleFont(QLabel *label, qreal factor, QFont::Weight weight)
{
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    label->setFont(font);
}

// A label on the left and its value on the right.
QHBoxLayout *labelledRow(QLabel *label, QLabel *value)
{
    auto *row = new QHBoxLayout;
    row->addWidget(label, 1);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return row;
}

QWidget *header(const Document &document, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("invoiceHeader"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *left = nullptr;
    QWidget *leftColumn = column(box, left, 4);
    QLabel *title = plainText(InvoiceText::title(document), leftColumn);
    title->setObjectName(QStringLiteral("documentTitle"));
    scaleFont(title, 1.8, QFont::DemiBold);
    left->addWidget(title);
    QStringList subtitle;
    if (document.contact)
        subtitle.append(document.contact->name);
    if (document.project)
        subtitle.append(document.project->title);
    QLabel *who = secondary(subtitle.join(QStringLiteral(" · ")), leftColumn);
    who->setObjectName(QStringLiteral("documentSubtitle"));
    left->addWidget(who);
    left->addStretch(1);
    row->addWidget(leftColumn, 1, Qt::AlignTop);

    QVBoxLayout *right = nullptr;
    QWidget *rightColumn = column(box, right, 4);
    const bool storno = document.kind == Document::KindPayload::storno;
    QLabel *amount = plainText(UI::Format::price(storno ? document.payableCents : document.grossCents), rightColumn, Qt::AlignRight);
    amount->setObjectName(QStringLiteral("documentAmount"));
    scaleFont(amount, 2.0, QFont::DemiBold);
    right->addWidget(amount);
    QLabel *status = plainText(InvoiceText::status(document), rightColumn, Qt::AlignRight);
    status->setObjectName(QStringLiteral("documentStatus"));
    status->setToolTip(document.overdue ? QStringLiteral("Status – Zahlung überfällig") : QStringLiteral("Status"));
    if (document.overdue)
        tint(status, red);
    else
        status->setForegroundRole(QPalette::PlaceholderText);
    right->addWidget(status);
    if (storno && document.stornoOfNumber) {
        QLabel *line = secondary(QStringLiteral("Storno zu Rechnung ") + *document.stornoOfNumber, rightColumn);
        line->setAlignment(Qt::AlignRight);
        right->addWidget(line);
    }
    if (document.customerVatId && !document.customerVatId->isEmpty()) {
        QLabel *vat = caption(QStringLiteral("USt-IdNr./UID des Kunden: ") + *document.customerVatId, rightColumn);
        vat->setTextInteractionFlags(Qt::TextSelectableByMouse);
        vat->setAlignment(Qt::AlignRight);
        right->addWidget(vat);
    }
    row->addWidget(rightColumn, 0, Qt::AlignTop);
    return box;
}

QWidget *planReference(AppModel &model, const Document &document, QWidget *parent)
{
    QLabel *text = secondary(*document.planStep == -1 ? QStringLiteral("Schlussrechnung aus einem Zahlungsplan")
                                                      : QStringLiteral("Anzahlungsrechnung aus einem Zahlungsplan"),
                             parent);
    QWidget *line = symbolRow(QStringLiteral("calendar.badge.clock"), 12, text, parent);
    line->setObjectName(QStringLiteral("planReference"));
    QPushButton *offer = linkButton(QStringLiteral("Zum Angebot"), QString(), line);
    QObject::connect(offer, &QPushButton::clicked, line, [&model, id = *document.sourceOfferId] { model.push(Route::invoice(id)); });
    static_cast<QHBoxLayout *>(line->layout())->addWidget(offer);
    return line;
}

QWidget *planBlock(AppModel &model, const Document &document, QWidget *parent)
{
    QVBoxLayout *lines = nullptr;
    QWidget *block = column(parent, lines, 10);
    lines->addWidget(new PlanOverviewCard(model, *document.plan, block));
    if (!InvoiceRules::canStartPlan(document))
        return block;
    const bool accepted = InvoiceRules::isAccepted(document);
    auto *row = new QHBoxLayout;
    QPushButton *start = button(accepted ? QStringLiteral("Zahlungsplan starten") : QStringLiteral("Annehmen & Zahlungsplan starten"),
                                QString(),
                                QStringLiteral("Angebot im Namen des Kunden annehmen (z. B. telefonische Zusage) — Anzahlungs- und "
                                               "Schlussrechnung werden angelegt"),
                                block, true);
    start->setObjectName(QStringLiteral("startPlan"));
    QObject::connect(start, &QPushButton::clicked, block, [&model, start, document] { InvoiceActions::acceptOffer(model, start, document, true); });
    row->addWidget(start);
    row->addWidget(secondary(accepted ? QStringLiteral("Die Plan-Rechnungen wurden noch nicht angelegt.")
                                      : QStringLiteral("z. B. nach telefonischer oder schriftlicher Zusage"),
                             block),
                   1);
    lines->addLayout(row);
    return block;
}

QWidget *positionsCard(const Document &document, QWidget *parent)
{
    auto *card = new UI::Card(QStringLiteral("Positionen"), parent);
    card->setObjectName(QStringLiteral("positionsCard"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    const QString priceHelp = InvoiceFigures::unitPriceHelp(document);
    int row = 0;
    for (const auto &item : document.items) {
        QVBoxLayout *lines = nullptr;
        QWidget *name = column(card, lines, 2);
        lines->addWidget(plainText(item.name, name));
        if (item.description && !item.description->isEmpty())
            lines->addWidget(caption(*item.description, name));
        grid->addWidget(name, row, 0);
        QLabel *quantity = secondary(InvoiceFigures::quantityText(item.quantityMilli), card);
        quantity->setToolTip(QStringLiteral("Menge"));
        grid->addWidget(quantity, row, 1);
        QLabel *price = plainText(UI::Format::price(item.unitPriceCents), card, Qt::AlignRight);
        price->setToolTip(priceHelp);
        grid->addWidget(price, row, 2);
        grid->addWidget(plainText(InvoiceFigures::lineTotalText(item), card, Qt::AlignRight), row, 3);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    card->body()->addLayout(grid);
    card->body()->addWidget(divider(card));
    for (const InvoiceFigures::Row &figure : InvoiceFigures::totalsRows(document)) {
        if (figure.style == Style::note) {
            QLabel *note = secondary(figure.label, card);
            note->setObjectName(QStringLiteral("zeroTaxNote"));
            note->setContentsMargins(0, 4, 0, 0);
            card->body()->addWidget(note);
            continue;
        }
        QLabel *label = figure.style == Style::secondary ? secondary(figure.label, card) : plainText(figure.label, card);
        QLabel *value = figure.style == Style::secondary ? secondary(figure.value, card) : plainText(figure.value, card);
        if (figure.style == Style::bold) {
            scaleFont(label, 1.0, QFont::Bold);
            scaleFont(value, 1.0, QFont::Bold);
        }
        label->setObjectName(QStringLiteral("totalsLabel"));
        card->body()->addLayout(labelledRow(label, value));
    }
    if (InvoiceFigures::showsPayable(document))
        card->body()->addLayout(labelledRow(plainText(QStringLiteral("Zahlbar (nach Anzahlung)"), card),
                                            plainText(UI::Format::price(document.payableCents), card)));
    return card;
}

QWidget *paymentsCard(AppModel &model, const Document &document, QWidget *parent)
{
    auto *card = new UI::Card(QStringLiteral("Zahlungen"), parent);
    card->setObjectName(QStringLiteral("paymentsCard"));
    for (const auto &payment : document.payments) {
        QString label = UI::Format::date(payment.paidAt);
        if (payment.note)
            label += QStringLiteral(" · ") + *payment.note;
        const QString amount = UI::Format::price(payment.amountCents);
        QHBoxLayout *row = labelledRow(plainText(label, card), plainText(amount, card));
        QToolButton *remove = symbolButton(QStringLiteral("trash"), QStringLiteral("Zahlung entfernen"), card);
        QObject::connect(remove, &QToolButton::clicked, card,
                         [&model, remove, document = document.id, id = payment.id, shown = label + QStringLiteral(" – ") + amount] {
            InvoiceActions::deletePayment(model, remove, document, id, shown);
        });
        row->addWidget(remove);
        card->body()->addLayout(row);
    }
    if (const qint64 owed = KeldoraKit::openCents(document); document.paidCents >= 1 && owed >= 1) {
        QLabel *open = secondary(QStringLiteral("Offen: ") + UI::Format::price(owed), card);
        open->setObjectName(QStringLiteral("paymentsOpen"));
        card->body()->addWidget(open);
    }
    return card;
}

} // namespace

QWidget *build(AppModel &model, const Document &document, QWidget *parent)
{
    QVBoxLayout *sections = nullptr;
    QWidget *box = UI::PageParts::column(parent, sections, 20);
    sections->addWidget(header(document, box));
    if (InvoiceRules::isAccepted(document)) {
        QLabel *text = secondary(QStringLiteral("Angenommene Angebote sind unveränderbar (GoBD). Für Änderungen bitte ein neues "
                                                "Angebot erstellen."),
                                 box);
        QWidget *lock = symbolRow(QStringLiteral("lock.fill"), 12, text, box);
        lock->setObjectName(QStringLiteral("lockNote"));
        sections->addWidget(lock);
    }
    const bool invoice = document._type == Document::_TypePayload::rechnung;
    if (invoice && document.planStep && document.sourceOfferId)
        sections->addWidget(planReference(model, document, box));
    if (!invoice && document.plan)
        sections->addWidget(planBlock(model, document, box));
    if (document.installmentStates && !document.installmentStates->isEmpty())
        sections->addWidget(
            new InstallmentsCard(model, document, *document.installmentStates, InvoiceRules::canReschedule(document), box));
    sections->addWidget(positionsCard(document, box));
    if (!document.payments.isEmpty())
        sections->addWidget(paymentsCard(model, document, box));
    return box;
}

} // namespace Keldora::InvoiceDetailSections
