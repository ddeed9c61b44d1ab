// The tab "Details": the first inquiry, the studio's own fields, the people of the project and the
// booked packages, and the way to merge it with another project.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/Card.h"
#include "UI/Format.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsAddPackage.h"
#include "KeldoraAPI/Operations/Projects/ProjectsRemoveContact.h"
#include "KeldoraAPI/Operations/Projects/ProjectsRemovePackage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;

// The row ends right after the name, with no stretch, so that callers can decide what follows it.
// They cast its layout to `QHBoxLayout`, so another layout here would break them without an error
// from the compiler.
QWidget *personRow(ProjectPageActions &actions, const Components::Schemas::Contact &contact, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton *name = elidedLinkButton(contact.name, row);
    // Only the id is copied for the click; the contact itself belongs to a page that may have
    // changed by then.
    QObject::connect(name, &QPushButton::clicked, row, [&model = actions.model(), id = contact.id] {
        model.open(SidebarItem::contacts, Route::contact(id));
    });
    layout->addWidget(name);
    return row;
}

// The main contact comes first and has a chip but no way to remove it; the other participants
// follow, each with "Entfernen".
QWidget *peopleCard(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    const auto &project = page.project;
    UI::DisclosureCard *card =
        actions.foldingCard(QStringLiteral("people"), ProjectTexts::participantsTitle(page), true, parent);
    QLayout *body = card->content()->layout();
    QWidget *main = personRow(actions, project.contact, card);
    auto *chip = new UI::StatusChip(QStringLiteral("Hauptkontakt"), UI::secondaryTint(*card), false, main);
    chip->setToolTip(QStringLiteral("Hauptkontakt des Projekts"));
    static_cast<QHBoxLayout *>(main->layout())->addWidget(chip);
    // Here the stretch comes last, which keeps the chip next to the name. In the participants'
    // rows it comes before the button, which moves that to the right edge.
    static_cast<QHBoxLayout *>(main->layout())->addStretch(1);
    body->addWidget(main);
    for (const auto &participant : project.projectContacts) {
        QWidget *row = personRow(actions, participant.contact, card);
        auto *rowLayout = static_cast<QHBoxLayout *>(row->layout());
        rowLayout->addStretch(1);
        auto *remove = new QPushButton(QStringLiteral("Entfernen"), row);
        remove->setFlat(true);
        remove->setToolTip(QStringLiteral("Person aus dem Projekt entfernen"));
        // `rowId` is the id of the participant's entry in this project, not that of the contact;
        // the request needs it together with the project's id. Both are copied, since the loop
        // variable is gone by the time of the click.
        QObject::connect(remove, &QPushButton::clicked, row,
                         [&actions, remove, id = project.id, rowId = participant.id] {
                             actions.run(remove, [&api = actions.model().api(), id, rowId]() -> QCoro::Task<> {
                                 auto removing = api.projectsRemoveContact(
                                     Operations::ProjectsRemoveContact::InputBody{{.id = id, .rowId = rowId}});
                                 const auto output = co_await std::move(removing);
                                 output.ok();
                             });
                         });
        rowLayout->addWidget(remove);
        body->addWidget(row);
    }
    QPushButton *add =
        button(QStringLiteral("Person hinzufügen …"), QStringLiteral("person.badge.plus"), QString(), card);
    QObject::connect(add, &QPushButton::clicked, card,
                     [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::participant), page); });
    body->addWidget(add);
    // Keeps the button at its own width on the left instead of stretched across the card. The cast
    // relies on the content's layout being a `QVBoxLayout`.
    static_cast<QVBoxLayout *>(body)->setAlignment(add, Qt::AlignLeft);
    return card;
}

QLabel *amount(qint64 cents, QWidget *parent)
{
    return new QLabel(UI::Format::price(cents), parent);
}

// Works with two lists: the project's booked packages give the rows, and the catalogue in the
// page's options fills the menu. The booked rows show their own label and price, not those of the
// catalogue.
QWidget *packagesCard(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    const auto &project = page.project;
    UI::DisclosureCard *card =
        actions.foldingCard(QStringLiteral("packages"), ProjectTexts::packagesTitle(page), true, parent);
    QLayout *body = card->content()->layout();
    for (const auto &package : project.projectPackages) {
        auto *row = new QWidget(card);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(UI::plainLabel(package.label, row), 1);
        layout->addWidget(amount(package.priceCents, row));
        QToolButton *remove = symbolButton(QStringLiteral("minus.circle"), QStringLiteral("Paket entfernen"), row);
        // `package.id` names the booked entry, not the catalogue's package, so a package booked
        // twice can be removed one entry at a time.
        QObject::connect(remove, &QToolButton::clicked, row, [&actions, remove, id = project.id, rowId = package.id] {
            actions.run(remove, [&api = actions.model().api(), id, rowId]() -> QCoro::Task<> {
                auto removing =
                    api.projectsRemovePackage(Operations::ProjectsRemovePackage::InputBody{{.id = id, .rowId = rowId}});
                const auto output = co_await std::move(removing);
                output.ok();
            });
        });
        layout->addWidget(remove);
        body->addWidget(row);
    }
    // The sum comes from `ProjectTexts`, not from adding up the rows here, and is left out when
    // nothing is booked.
    if (!project.projectPackages.isEmpty()) {
        auto *sum = new QWidget(card);
        auto *layout = new QHBoxLayout(sum);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("Summe"), sum), 1);
        QLabel *total = amount(ProjectTexts::packagesSum(page), sum);
        total->setObjectName(QStringLiteral("packagesSum"));
        QFont bold = total->font();
        bold.setBold(true);
        total->setFont(bold);
        layout->addWidget(total);
        body->addWidget(sum);
    }
    auto *add = new QToolButton(card);
    add->setText(QStringLiteral("Paket hinzufügen"));
    // The button has no action of its own, so a press opens the menu at once.
    add->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new UI::Menu(add);
    // The catalogue is offered in full, including packages the project already has.
    for (const auto &offer : page.options.packages) {
        // Qt takes "&" in a menu title as the mark of a shortcut letter, so the name goes through
        // `literalTitle`; a package called "Foto & Film" should keep its "&".
        menu->entry(UI::literalTitle(ProjectTexts::packageOffer(offer.name, offer.unitPriceCents)), add,
                    [&actions, add, id = project.id, packageId = offer.id] {
                        // The button stands for the running call, not the menu entry, which is out
                        // of sight once the menu has closed.
                        actions.run(add, [&api = actions.model().api(), id, packageId]() -> QCoro::Task<> {
                            auto adding = api.projectsAddPackage(
                                Operations::ProjectsAddPackage::InputBody{{.id = id, .packageId = packageId}});
                            const auto output = co_await std::move(adding);
                            output.ok();
                        });
                    });
    }
    add->setMenu(menu);
    const bool empty = page.options.packages.isEmpty();
    // With an empty catalogue the menu would have no entries, so the button is disabled and its
    // tooltip says where to create services.
    add->setEnabled(!empty);
    add->setToolTip(empty ? QStringLiteral("Noch keine Leistungen angelegt (Einstellungen → Leistungen)")
                          : QStringLiteral("Paket aus dem Leistungskatalog hinzufügen"));
    body->addWidget(add);
    return card;
}

// `inquiry` reaches the folding card inverted: a page with an inquiry passes false, one without
// passes true.
QWidget *fieldsCard(ProjectPageActions &actions, const ProjectPage &page, bool inquiry, QWidget *parent)
{
    UI::DisclosureCard *fields =
        actions.foldingCard(QStringLiteral("fields"), QStringLiteral("Eigene Felder"), !inquiry, parent);
    // Without definitions there is nothing to edit either, so the card ends with the hint and gets
    // no button.
    if (page.fieldDefinitions.isEmpty()) {
        fields->content()->layout()->addWidget(secondary(QStringLiteral("Keine eigenen Felder angelegt."), fields));
        return fields;
    }
    auto *values = new QFormLayout;
    // The rows follow the definitions, not the stored values: a value whose key no longer has a
    // definition is not listed.
    for (const auto &definition : page.fieldDefinitions)
        values->addRow(UI::plainLabel(definition.label, fields),
                       UI::plainLabel(ProjectTexts::customValue(page, definition.key), fields));
    // `QLayout` itself has no `addLayout`, hence the cast, which relies on the content having a
    // `QVBoxLayout`.
    static_cast<QVBoxLayout *>(fields->content()->layout())->addLayout(values);
    QPushButton *edit = button(QStringLiteral("Bearbeiten …"), QString(), QString(), fields);
    // Heard on its own, "Bearbeiten …" would not tell a screen reader's user what is edited.
    edit->setAccessibleName(QStringLiteral("Eigene Felder bearbeiten"));
    QObject::connect(edit, &QPushButton::clicked, fields, [&actions, &page] {
        actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::customFields), page);
    });
    fields->content()->layout()->addWidget(edit);
    return fields;
}

// An empty text counts as no inquiry, the same as a missing one. The inquiry's card and the
// fields' card both use this test, so they cannot disagree.
bool hasInquiry(const ProjectPage &page)
{
    return page.project.inquiryText && !page.project.inquiryText->isEmpty();
}

} // namespace

// Built once; each card is built anew from the page shown only when what it shows of it differs.
QWidget *detailsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ProjectPage>(parent, layout, 16);
    UI::ValueParts<ProjectPage> &parts = content->parts();
    // For the cards of this tab the first function only tells when to rebuild; the builder ignores
    // its value and reads `page`. So `page` must outlive the tab and already hold the new contents
    // when a newer page is shown. Whatever a builder reads also has to be part of the compared
    // value, or the card would keep old contents.
    layout->addWidget(parts.rebuilt(
        [](const ProjectPage &shown) { return shown.project.inquiryText; },
        [&actions, &page](const auto &, QWidget *parent) -> QWidget * {
            if (!hasInquiry(page))
                return UI::noPart(parent);
            UI::DisclosureCard *card =
                actions.foldingCard(QStringLiteral("inquiry"), QStringLiteral("Ursprüngliche Anfrage"), true, parent);
            card->content()->layout()->addWidget(selectableText(*page.project.inquiryText, card));
            return card;
        },
        content));
    layout->addWidget(parts.rebuilt(
        [](const ProjectPage &shown) {
            // Only whether there is an inquiry counts here, not its text: a first inquiry rebuilds
            // the fields' card, a reworded one does not.
            return std::tuple(hasInquiry(shown), shown.fieldDefinitions, shown.project.customFields);
        },
        [&actions, &page](const auto &, QWidget *parent) {
            return fieldsCard(actions, page, hasInquiry(page), parent);
        },
        content));
    layout->addWidget(parts.rebuilt(
        [](const ProjectPage &shown) { return std::pair(shown.project.contact, shown.project.projectContacts); },
        [&actions, &page](const auto &, QWidget *parent) { return peopleCard(actions, page, parent); }, content));
    layout->addWidget(parts.rebuilt(
        [](const ProjectPage &shown) {
            // The catalogue is compared too, because the menu is built from it: a new service
            // rebuilds this card even when the project's own packages are unchanged.
            return std::tuple(shown.project.projectPackages, shown.project.priceCents, shown.options.packages);
        },
        [&actions, &page](const auto &, QWidget *parent) { return packagesCard(actions, page, parent); }, content));
    // Made once outside the rebuilt parts, since its text and action stay the same; only its
    // visibility changes, with whether there are projects to merge with.
    QPushButton *merge = button(QStringLiteral("Mit anderem Projekt zusammenführen …"),
                                QStringLiteral("arrow.triangle.merge"), QString(), content);
    QObject::connect(merge, &QPushButton::clicked, content,
                     [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::merge), page); });
    layout->addWidget(
        parts.shownWhile([](const ProjectPage &shown) { return !shown.options.mergeCandidates.isEmpty(); }, merge), 0,
        Qt::AlignLeft);
    // Must follow the registration of the parts above, which get their first contents from this
    // call.
    content->showValue(page);
    return content;
}

} // namespace Keldora
