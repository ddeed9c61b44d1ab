// The tab "Belege": the project's offers and invoices, and a new offer or invoice.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/ReceiptTexts.h"
#include "UI/PageParts.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/Color.h"
#include "UI/StatusChip.h"
#include "UI/ValueParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;

const QColor red(0xE5, 0x48, 0x4D);

// One offer or invoice; a click opens it in the offers and invoices section.
class ReceiptRow : public Panel {
public:
    ReceiptRow(NavigationContext &model, const Components::Schemas::Invoice &invoice, QWidget *parent)
        : Panel(12, Style::filled, parent)
        , m_model(model)
        , m_id(invoice.id)
    {
        setObjectName(QStringLiteral("receiptRow"));
        setCursor(Qt::PointingHandCursor);
        const ReceiptTexts texts = ReceiptTexts::of(invoice, QDateTime::currentDateTime());
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(medium(texts.title, this));
        QLabel *caption = UI::PageParts::caption(texts.caption, this);
        if (texts.overdue)
            tint(caption, red);
        lines->addWidget(caption);
        row->addLayout(lines, 1);
        if (texts.paid) {
            QLabel *paid = UI::PageParts::caption(*texts.paid, this);
            paid->setToolTip(QStringLiteral("Bereits eingegangene Teilzahlungen"));
            row->addWidget(paid);
        }
        row->addWidget(medium(texts.amount, this));
        const QColor chipColour = texts.paidInFull ? UI::Color::keldora(palette())
            : texts.overdue                        ? red
                                                   : UI::secondaryTint(*this);
        auto *chip = new UI::StatusChip(texts.status, chipColour, texts.paidInFull, this);
        chip->setToolTip(texts.statusHelp);
        row->addWidget(chip);
        row->addWidget(new UI::AppSymbol(QStringLiteral("chevron.right"), 11, this));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_model.open(SidebarItem::invoices, Route::invoice(m_id));
    }

private:
    NavigationContext &m_model;
    qint64 m_id;
};

} // namespace

QWidget *receiptsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ProjectPage>(parent, layout, 10);
    UI::ValueParts<ProjectPage> &parts = content->parts();
    UI::RowColumn *rows =
        parts.rows([](const ProjectPage &shown) { return shown.invoices; },
                   [](const Components::Schemas::Invoice &invoice) { return invoice.id; },
                   [&model = actions.model()](const Components::Schemas::Invoice &invoice, QWidget *row) {
                       return new ReceiptRow(model, invoice, row);
                   },
                   content);
    rows->setSpacing(10);
    layout->addWidget(rows);
    layout->addWidget(parts.shownWhile([](const ProjectPage &shown) { return shown.invoices.isEmpty(); },
                                       secondary(QStringLiteral("Noch keine Angebote oder Rechnungen."), content)));
    auto *bar = new UI::Card(QString(), content);
    auto *row = new QHBoxLayout;
    QLabel *heading = medium(QStringLiteral("Neues Angebot / neue Rechnung"), bar);
    QFont bold = heading->font();
    bold.setWeight(QFont::DemiBold);
    heading->setFont(bold);
    row->addWidget(heading, 1);
    const struct {
        const char *text;
        const char *type;
        const char *tip;
        bool prominent;
    } kinds[] = {{"Angebot", "angebot", "Neues Angebot für dieses Projekt", false},
                 {"Rechnung", "rechnung", "Neue Rechnung für dieses Projekt", true}};
    for (const auto &kind : kinds) {
        QPushButton *create = button(QString::fromUtf8(kind.text), QStringLiteral("plus"), QString::fromUtf8(kind.tip),
                                     bar, kind.prominent);
        QObject::connect(create, &QPushButton::clicked, bar, [&actions, &page, type = QString::fromLatin1(kind.type)] {
            actions.openSheet(ProjectSheet::newReceipt(type), page);
        });
        row->addWidget(create);
    }
    bar->body()->addLayout(row);
    layout->addWidget(bar);
    content->showValue(page);
    return content;
}

} // namespace Keldora
