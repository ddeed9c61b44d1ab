/*
 * Lays out the studio's packages as one scrolling page with a single centred card: an intro line
 * with the way to the settings, then a row for each package or a hint when there are none. The
 * constructor does all of it once from the list it is given and keeps no copy, so a changed
 * catalogue needs a new widget. Each row asks `packageDescription` for its second line and the
 * navigation model for the tax tag beside the price. The model is held by reference for the later
 * click and has to outlive the widget.
 */
#include "ServicesCatalog.h"

#include "ApplicationModel/NavigationContext.h"
#include "UI/Card.h"
#include "UI/Format.h"
#include "UI/HTMLText.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;

QWidget *packageRow(const NavigationContext &model, const CataloguePackage &package, QWidget *parent)
{
    QWidget *frame = borderedRow(parent);
    frame->setObjectName(QStringLiteral("packageRow"));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 10, 10, 10);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    auto *name = new QLabel(frame);
    name->setTextFormat(Qt::RichText);
    // Name and unit are escaped because the label reads rich text, where a "<" or "&" in them
    // would be taken for markup. One `arg` call with three values fills %1 to %3 in a single pass,
    // so a name that itself contains "%2" stays as typed.
    name->setText(QStringLiteral("<span style=\"font-weight:500\">%1</span><span style=\"color:%3\"> / %2</span>")
                      .arg(package.name.toHtmlEscaped(), package.unit.toHtmlEscaped(),
                           frame->palette().color(QPalette::PlaceholderText).name()));
    left->addWidget(name);
    if (const std::optional<QString> description = packageDescription(package)) {
        QLabel *line = secondary(*description, frame);
        line->setObjectName(QStringLiteral("packageDescription"));
        left->addWidget(line);
    }
    row->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    QLabel *price = medium(UI::Format::price(package.priceCents), frame);
    price->setAlignment(Qt::AlignRight);
    right->addWidget(price);
    if (const std::optional<QString> tag = model.tax().priceTag()) {
        QLabel *caption = UI::PageParts::caption(*tag, frame);
        caption->setAlignment(Qt::AlignRight);
        right->addWidget(caption);
    }
    // Keeps the price level with the name when the description makes the left side taller.
    right->addStretch(1);
    row->addLayout(right);
    return frame;
}

} // namespace

std::optional<QString> packageDescription(const CataloguePackage &package)
{
    // Each text may be absent or present but empty, and both cases fall through to the next
    // choice. "<p>Album </p>" comes out as "Album".
    if (package.descriptionHtml && !package.descriptionHtml->isEmpty())
        return UI::HTMLText::attributed(*package.descriptionHtml)->toPlainText().trimmed();
    if (package.description && !package.description->isEmpty())
        return *package.description;
    return std::nullopt;
}

ServicesCatalog::ServicesCatalog(NavigationContext &model, const QList<CataloguePackage> &packages, QWidget *parent)
    : QWidget(parent)
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    auto *card = new UI::Card(QStringLiteral("Leistungen"), page);
    card->setMaximumWidth(900);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    // The stretch 100 against 1 gives the card nearly the whole width until its maximum stops it.
    // A page 1200 wide has 1152 inside its margins: 900 for the card and 126 on each side.
    centred->addWidget(card, 100); // up to its 900 points, the rest to both sides alike
    centred->addStretch(1);
    column->addLayout(centred);
    column->addStretch(1);

    auto *header = new QHBoxLayout;
    header->addWidget(
        secondary(
            QStringLiteral(
                "Zentraler Katalog — beim Erstellen per Auswahl einfügen. Anlegen & bearbeiten in den Einstellungen."),
            card),
        1);
    QPushButton *manage = button(QStringLiteral("Verwalten"), QStringLiteral("slider.horizontal.3"),
                                 QStringLiteral("Leistungen in den Einstellungen verwalten"), card);
    connect(manage, &QPushButton::clicked, this, [&model] {
        // The pane is set before the overlay is shown, so the settings appear with the services
        // already chosen.
        model.setSettingsPane(SettingsPane::services);
        model.setShown(NavigationContext::Overlay::settings, true);
    });
    header->addWidget(manage, 0, Qt::AlignTop);
    card->body()->addLayout(header);
    if (packages.isEmpty())
        card->body()->addWidget(UI::emptyHint(
            QStringLiteral("Noch keine Leistungen. Lege sie unter Einstellungen → Leistungen an."), card));
    for (const CataloguePackage &package : packages)
        card->body()->addWidget(packageRow(model, package, card));

    // The page goes into the scroll area only once its layout is set, as Qt requires; the scroll
    // area owns it from then on.
    scroll->setWidget(page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

} // namespace Keldora
