#include "ProjectHeader.h"

#include "ApplicationModel/AppModel.h"
#include "Screens/ProjectPage/PageCards.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/StatusChip.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsSetStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

void setStatus(ProjectPageActions &actions, QWidget *menuButton, qint64 id, QString status, std::optional<QString> lostReason)
{
    actions.run(menuButton, [&api = actions.model().api(), id, status = std::move(status),
                 lostReason = std::move(lostReason)]() -> QCoro::Task<> {
        auto setting = api.projectsSetStatus(Operations::ProjectsSetStatus::InputBody{
            {.id = id, .status = status, .lostReason = lostReason}});
        const auto output = co_await std::move(setting);
        output.ok();
    });
}

} // namespace

QWidget *stageMenu(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    const QColor tint = UI::Color::fromHex(ProjectTexts::stageColor(page));
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("stageMenu"));
    // A long stage name ends in "…"; the menu names every stage whole.
    button->setText(UI::literalTitle(button->fontMetrics().elidedText(ProjectTexts::stageText(page), Qt::ElideRight, 160)));
    button->setIcon(UI::AppSymbol::icon(QStringLiteral("circle.fill"), 9, tint));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolTip(QStringLiteral("Phase ändern"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPalette tinted = button->palette();
    tinted.setColor(QPalette::ButtonText, tint);
    button->setPalette(tinted); // the button's own text role
    auto *menu = new QMenu(button);
    const qint64 id = page.project.id;
    const std::optional<KeldoraKit::Meta> &meta = actions.model().meta();
    for (const auto &stage : page.options.stages) {
        if (stage.kind == QLatin1String("verloren")) {
            QMenu *reasons = menu->addMenu(UI::literalTitle(stage.label));
            for (const auto &reason : meta ? meta->lostReasons : QList<KeldoraKit::Meta::Option>()) {
                reasons->addAction(UI::literalTitle(reason.label), button,
                                   [&actions, button, id, key = stage.key, reason = reason.key] { setStatus(actions, button, id, key, reason); });
            }
            continue;
        }
        QAction *entry = menu->addAction(UI::literalTitle(stage.label), button,
                                         [&actions, button, id, key = stage.key] { setStatus(actions, button, id, key, std::nullopt); });
        if (stage.key == page.project.status)
            entry->setIcon(UI::AppSymbol::icon(QStringLiteral("checkmark"), 11, button->palette().color(QPalette::Text)));
    }
    button->setMenu(menu);
    return button;
}

QWidget *projectHeader(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    const auto &project = page.project;
    auto *card = new UI::PageParts::Panel(18, UI::PageParts::Panel::Style::filled, parent);
    card->setObjectName(QStringLiteral("projectHeader"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);

    auto *first = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    names->setSpacing(4);
    auto *title = new UI::ElidedLabel(project.title, card);
    title->setObjectName(QStringLiteral("projectTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setWeight(QFont::DemiBold);
    title->setFont(big);
    names->addWidget(title);
    QPushButton *customer = UI::PageParts::elidedLinkButton(project.contact.name, card);
    QPalette quiet = customer->palette();
    quiet.setColor(QPalette::ButtonText, quiet.color(QPalette::PlaceholderText));
    customer->setPalette(quiet);
    QObject::connect(customer, &QPushButton::clicked, card, [&model = actions.model(), contact = project.contact.id] {
        model.open(SidebarItem::contacts, Route::contact(contact));
    });
    names->addWidget(customer);
    first->addLayout(names, 1);
    first->addWidget(stageMenu(actions, page, card), 0, Qt::AlignTop);
    auto *edit = new QPushButton(UI::AppSymbol::icon(QStringLiteral("pencil"), 13, card->palette().color(QPalette::ButtonText)),
                                 QStringLiteral("Bearbeiten"), card);
    edit->setToolTip(QStringLiteral("Projekt bearbeiten"));
    edit->setAccessibleName(QStringLiteral("Projekt bearbeiten"));
    QObject::connect(edit, &QPushButton::clicked, card,
                     [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::edit), page); });
    first->addWidget(edit, 0, Qt::AlignTop);
    column->addLayout(first);

    auto *facts = new QHBoxLayout;
    facts->setSpacing(24);
    auto *chip = new UI::StatusChip(ProjectTexts::categoryText(page),
                                    UI::Color::fromHex(ProjectTexts::categoryColor(page, actions.model().meta() ? &*actions.model().meta() : nullptr)),
                                    true, card);
    facts->addWidget(headerMeta(QStringLiteral("tag"), QStringLiteral("Kategorie"), chip, card), 1);
    chip->setToolTip(UI::plainToolTip(QStringLiteral("Kategorie: ") + ProjectTexts::categoryText(page)));
    facts->addWidget(headerMeta(QStringLiteral("calendar"), QStringLiteral("Datum"),
                                new QLabel(ProjectTexts::dateOrDash(project.eventDate), card), card),
                     1);
    QWidget *place = nullptr;
    if (const std::optional<QUrl> map = ProjectTexts::locationLink(project.location)) {
        QPushButton *link = UI::PageParts::linkButton(*project.location, QStringLiteral("In Karten öffnen"), card);
        QObject::connect(link, &QPushButton::clicked, card, [url = *map] { UI::Desktop::open(url); });
        place = link;
    } else {
        place = new QLabel(QStringLiteral("—"), card);
    }
    place->setObjectName(QStringLiteral("location"));
    QWidget *placeBlock = headerMeta(QStringLiteral("mappin.and.ellipse"), QStringLiteral("Ort"), place, card);
    place->setToolTip(place->inherits("QPushButton") ? QStringLiteral("In Karten öffnen") : QStringLiteral("Ort"));
    facts->addWidget(placeBlock, 1);
    facts->addWidget(headerMeta(QStringLiteral("eurosign"), QStringLiteral("Umsatz"),
                                new QLabel(ProjectTexts::priceOrDash(project.priceCents), card), card),
                     1);
    column->addLayout(facts);
    return card;
}

} // namespace Keldora
