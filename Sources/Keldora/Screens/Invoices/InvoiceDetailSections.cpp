#include "InvoiceDetailSections.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Invoices/InvoiceActions.h"
#include "Screens/Invoices/InvoiceFigures.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/Invoices/InvoiceText.h"
#include "Sheets/PaymentPlanViews/InstallmentsCard.h"
#include "Sheets/PaymentPlanViews/PlanOverviewCard.h"
#include "UI/AppSymbol.h"
#include "UI/SmallViews.h"
#include "UI/Card.h"
#include "UI/Format.h"
#include "UI/PageParts.h"
#include "UI/PartSwap.h"
#include "UI/ValueParts.h"

#include "KeldoraKit/OpenAmount.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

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

// What the header shows of the document.
struct HeaderFacts {
    QString title;
    QString subtitle;
    QString amount;
    QString status;
    bool overdue = false;
    std::optional<QString> stornoOf;
    std::optional<QString> customerVatId;
    friend bool operator==(const HeaderFacts &, const HeaderFacts &) = default;
};

HeaderFacts headerFacts(const Document &document)
{
    QStringList subtitle;
    if (document.contact)
        subtitle.append(document.contact->name);
    if (document.project)
        subtitle.append(document.project->title);
    const bool storno = document.kind == Document::KindPayload::storno;
    return {.title = InvoiceText::title(document),
            .subtitle = subtitle.join(QStringLiteral(" · ")),
            .amount = UI::Format::price(storno ? document.payableCents : document.grossCents),
            .status = InvoiceText::status(document),
            .overdue = document.overdue,
            .stornoOf = storno ? document.stornoOfNumber : std::nullopt,
            .customerVatId =
                document.customerVatId && !document.customerVatId->isEmpty() ? document.customerVatId : std::nullopt};
}

QWidget *header(const HeaderFacts &facts, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("invoiceHeader"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *left = nullptr;
    QWidget *leftColumn = column(box, left, 4);
    QLabel *title = plainText(facts.title, leftColumn);
    title->setObjectName(QStringLiteral("documentTitle"));
    scaleFont(title, 1.8, QFont::DemiBold);
    left->addWidget(title);
    QLabel *who = secondary(facts.subtitle, leftColumn);
    who->setObjectName(QStringLiteral("documentSubtitle"));
    left->addWidget(who);
    left->addStretch(1);
    row->addWidget(leftColumn, 1, Qt::AlignTop);

    QVBoxLayout *right = nullptr;
    QWidget *rightColumn = column(box, right, 4);
    QLabel *amount = plainText(facts.amount, rightColumn, Qt::AlignRight);
    amount->setObjectName(QStringLiteral("documentAmount"));
    scaleFont(amount, 2.0, QFont::DemiBold);
    right->addWidget(amount);
    QLabel *status = plainText(facts.status, rightColumn, Qt::AlignRight);
    status->setObjectName(QStringLiteral("documentStatus"));
    status->setToolTip(facts.overdue ? QStringLiteral("Status – Zahlung überfällig") : QStringLiteral("Status"));
    if (facts.overdue)
        tint(status, red);
    else
        status->setForegroundRole(QPalette::PlaceholderText);
    right->addWidget(status);
    if (facts.stornoOf) {
        QLabel *line = secondary(QStringLiteral("Storno zu Rechnung ") + *facts.stornoOf, rightColumn);
        line->setAlignment(Qt::AlignRight);
        right->addWidget(line);
    }
    if (facts.customerVatId) {
        QLabel *vat = caption(QStringLiteral("USt-IdNr./UID des Kunden: ") + *facts.customerVatId, rightColumn);
        vat->setTextInteractionFlags(Qt::TextSelectableByMouse);
        vat->setAlignment(Qt::AlignRight);
        right->addWidget(vat);
    }
    row->addWidget(rightColumn, 0, Qt::AlignTop);
    return box;
}

// An invoice's step of its offer's plan and that offer; none for an offer or an invoice outside a plan.
std::optional<std::pair<qint64, qint64>> planStepOf(const Document &document)
{
    if (document._type != Document::_TypePayload::rechnung || !document.planStep || !document.sourceOfferId)
        return std::nullopt;
    return std::pair(*document.planStep, *document.sourceOfferId);
}

QWidget *lockNote(bool accepted, QWidget *parent)
{
    if (!accepted)
        return UI::noPart(parent);
    QLabel *text =
        secondary(QStringLiteral("Angenommene Angebote sind unveränderbar (GoBD). Für Änderungen bitte ein neues "
                                 "Angebot erstellen."),
                  parent);
    QWidget *lock = symbolRow(QStringLiteral("lock.fill"), 12, text, parent);
    lock->setObjectName(QStringLiteral("lockNote"));
    return lock;
}

QWidget *planReference(NavigationContext &model, const std::pair<qint64, qint64> &step, QWidget *parent)
{
    QLabel *text = secondary(step.first == -1 ? QStringLiteral("Schlussrechnung aus einem Zahlungsplan")
                                              : QStringLiteral("Anzahlungsrechnung aus einem Zahlungsplan"),
                             parent);
    QWidget *line = symbolRow(QStringLiteral("calendar.badge.clock"), 12, text, parent);
    line->setObjectName(QStringLiteral("planReference"));
    QPushButton *offer = linkButton(QStringLiteral("Zum Angebot"), QString(), line);
    QObject::connect(offer, &QPushButton::clicked, line,
                     [&model, id = step.second] { model.push(Route::invoice(id)); });
    static_cast<QHBoxLayout *>(line->layout())->addWidget(offer);
    return line;
}

// What an offer's plan block shows: the plan, whether it may start and whether the offer is accepted.
struct PlanFacts {
    Components::Schemas::PlanOverview plan;
    bool canStart = false;
    bool accepted = false;
    friend bool operator==(const PlanFacts &, const PlanFacts &) = default;
};

std::optional<PlanFacts> planFacts(const Document &document)
{
    if (document._type == Document::_TypePayload::rechnung || !document.plan)
        return std::nullopt;
    return PlanFacts{*document.plan, InvoiceRules::canStartPlan(document), InvoiceRules::isAccepted(document)};
}

// The start button acts on a copy of `shown`, the document as it stands when it is clicked.
QWidget *planBlock(NavigationContext &model, const PlanFacts &facts, const Document &shown, QWidget *parent)
{
    QVBoxLayout *lines = nullptr;
    QWidget *block = column(parent, lines, 10);
    lines->addWidget(new PlanOverviewCard(model, facts.plan, block));
    if (!facts.canStart)
        return block;
    const bool accepted = facts.accepted;
    auto *row = new QHBoxLayout;
    QPushButton *start =
        button(accepted ? QStringLiteral("Zahlungsplan starten") : QStringLiteral("Annehmen & Zahlungsplan starten"),
               QString(),
               QStringLiteral("Angebot im Namen des Kunden annehmen (z. B. telefonische Zusage) — Anzahlungs- und "
                              "Schlussrechnung werden angelegt"),
               block, true);
    start->setObjectName(QStringLiteral("startPlan"));
    QObject::connect(start, &QPushButton::clicked, block, [&model, start, &shown] {
        const Document offer = shown; // a reload may replace the page while it asks
        InvoiceActions::acceptOffer(model, start, offer, true);
    });
    row->addWidget(start);
    row->addWidget(secondary(accepted ? QStringLiteral("Die Plan-Rechnungen wurden noch nicht angelegt.")
                                      : QStringLiteral("z. B. nach telefonischer oder schriftlicher Zusage"),
                             block),
                   1);
    lines->addLayout(row);
    return block;
}

// What the positions card shows: the items, the help on their unit prices, the totals and what is payable.
struct PositionsFacts {
    QList<Components::Schemas::InvoiceItem> items;
    QString priceHelp;
    QList<InvoiceFigures::Row> totals;
    std::optional<qint64> payableCents;
    friend bool operator==(const PositionsFacts &, const PositionsFacts &) = default;
};

PositionsFacts positionsFacts(const Document &document)
{
    return {.items = document.items,
            .priceHelp = InvoiceFigures::unitPriceHelp(document),
            .totals = InvoiceFigures::totalsRows(document),
            .payableCents =
                InvoiceFigures::showsPayable(document) ? std::optional(document.payableCents) : std::nullopt};
}

QWidget *positionsCard(const PositionsFacts &facts, QWidget *parent)
{
    auto *card = new UI::Card(QStringLiteral("Positionen"), parent);
    card->setObjectName(QStringLiteral("positionsCard"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    const QString &priceHelp = facts.priceHelp;
    int row = 0;
    for (const auto &item : facts.items) {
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
    card->body()->addWidget(UI::divider(card));
    for (const InvoiceFigures::Row &figure : facts.totals) {
        if (figure.style == Style::note) {
            QLabel *note = secondary(figure.label, card);
            note->setObjectName(QStringLiteral("zeroTaxNote"));
            note->setContentsMargins(0, 4, 0, 0);
            card->body()->addWidget(note);
            continue;
        }
        QLabel *label =
            figure.style == Style::secondary ? secondary(figure.label, card) : plainText(figure.label, card);
        QLabel *value =
            figure.style == Style::secondary ? secondary(figure.value, card) : plainText(figure.value, card);
        if (figure.style == Style::bold) {
            scaleFont(label, 1.0, QFont::Bold);
            scaleFont(value, 1.0, QFont::Bold);
        }
        label->setObjectName(QStringLiteral("totalsLabel"));
        card->body()->addLayout(labelledRow(label, value));
    }
    if (facts.payableCents)
        card->body()->addLayout(labelledRow(plainText(QStringLiteral("Zahlbar (nach Anzahlung)"), card),
                                            plainText(UI::Format::price(*facts.payableCents), card)));
    return card;
}

// What the payments card shows: the document's payments and what is still open after them.
struct PaymentsFacts {
    qint64 documentId = 0;
    QString documentTitle; // what the question names the document by

    QList<Components::Schemas::InvoicePayment> payments;
    std::optional<qint64> openCents;
    friend bool operator==(const PaymentsFacts &, const PaymentsFacts &) = default;
};

std::optional<PaymentsFacts> paymentsFacts(const Document &document)
{
    if (document.payments.isEmpty())
        return std::nullopt;
    const qint64 owed = KeldoraKit::openCents(document);
    return PaymentsFacts{document.id, InvoiceText::draftNaming(document).value_or(InvoiceText::title(document)),
                         document.payments, document.paidCents >= 1 && owed >= 1 ? std::optional(owed) : std::nullopt};
}

QWidget *paymentsCard(NavigationContext &model, const PaymentsFacts &facts, QWidget *parent)
{
    auto *card = new UI::Card(QStringLiteral("Zahlungen"), parent);
    card->setObjectName(QStringLiteral("paymentsCard"));
    for (const auto &payment : facts.payments) {
        QString label = UI::Format::date(payment.paidAt);
        if (payment.note)
            label += QStringLiteral(" · ") + *payment.note;
        const QString amount = UI::Format::price(payment.amountCents);
        QHBoxLayout *row = labelledRow(plainText(label, card), plainText(amount, card));
        QToolButton *remove = symbolButton(QStringLiteral("trash"), QStringLiteral("Zahlung entfernen"), card);
        QObject::connect(
            remove, &QToolButton::clicked, card,
            [&model, remove, document = facts.documentId, id = payment.id,
             shown = label + QStringLiteral(" – ") + amount + QStringLiteral("\nvon ") + facts.documentTitle] {
                InvoiceActions::deletePayment(model, remove, document, id, shown);
            });
        row->addWidget(remove);
        card->body()->addLayout(row);
    }
    if (facts.openCents) {
        QLabel *open = secondary(QStringLiteral("Offen: ") + UI::Format::price(*facts.openCents), card);
        open->setObjectName(QStringLiteral("paymentsOpen"));
        card->body()->addWidget(open);
    }
    return card;
}

// The part of the document that the instalments card reads, and whether an instalment may be moved.
std::optional<std::pair<Document, bool>> installmentsFacts(const Document &document)
{
    if (!document.installmentStates || document.installmentStates->isEmpty())
        return std::nullopt;
    Document read;
    read.id = document.id;
    read.nextInstallment = document.nextInstallment;
    read.planAdjustments = document.planAdjustments;
    read.installmentStates = document.installmentStates;
    return std::pair(read, InvoiceRules::canReschedule(document));
}

// A part shown for a share that is there, none for one that is not.
template <class Share, class Build>
auto whereThere(Build build)
{
    return [build = std::move(build)](const std::optional<Share> &share, QWidget *parent) -> QWidget * {
        return share ? build(*share, parent) : UI::noPart(parent);
    };
}

} // namespace

QWidget *build(NavigationContext &model, UI::ValueParts<Document> &parts, const Document &shown, QWidget *parent)
{
    QVBoxLayout *sections = nullptr;
    QWidget *box = UI::PageParts::column(parent, sections, 20);
    sections->addWidget(parts.rebuilt(headerFacts, header, box));
    sections->addWidget(parts.rebuilt(InvoiceRules::isAccepted, lockNote, box));
    sections->addWidget(
        parts.rebuilt(planStepOf, whereThere<std::pair<qint64, qint64>>([&model](const auto &step, QWidget *parent) {
                          return planReference(model, step, parent);
                      }),
                      box));
    sections->addWidget(parts.rebuilt(planFacts,
                                      whereThere<PlanFacts>([&model, &shown](const PlanFacts &facts, QWidget *parent) {
                                          return planBlock(model, facts, shown, parent);
                                      }),
                                      box));
    sections->addWidget(parts.rebuilt(
        installmentsFacts, whereThere<std::pair<Document, bool>>([&model](const auto &facts, QWidget *parent) {
            return new InstallmentsCard(model, facts.first, *facts.first.installmentStates, facts.second, parent);
        }),
        box));
    sections->addWidget(parts.rebuilt(positionsFacts, positionsCard, box));
    sections->addWidget(parts.rebuilt(paymentsFacts,
                                      whereThere<PaymentsFacts>([&model](const PaymentsFacts &facts, QWidget *parent) {
                                          return paymentsCard(model, facts, parent);
                                      }),
                                      box));
    return box;
}

} // namespace Keldora::InvoiceDetailSections
