#include "ProjectInspector.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/ElidedButton.h"
#include "UI/Format.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QLabel *value(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The customer's section: their name, which opens their page, with their e-mail address and phone
// number where they have them.
QWidget *contactSection(NavigationContext &model, const Components::Schemas::Contact &person, QWidget *parent)
{
    auto *contact = new QGroupBox(QStringLiteral("Kontakt"), parent);
    auto *form = new QFormLayout(contact);
    auto *name = new UI::ElidedButton(person.name, contact);
    name->setFlat(true);
    name->setCursor(Qt::PointingHandCursor);
    QObject::connect(name, &QPushButton::clicked, contact,
                     [&model, id = person.id] { model.open(SidebarItem::contacts, Route::contact(id)); });
    form->addRow(name);
    if (person.email)
        form->addRow(QStringLiteral("E-Mail"), value(*person.email, contact));
    if (person.phone)
        form->addRow(QStringLiteral("Telefon"), value(*person.phone, contact));
    return contact;
}

} // namespace

UI::PartsView<ProjectPage> *projectInspector(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *column = new UI::PartsView<ProjectPage>(parent);
    column->setObjectName(QStringLiteral("inspector"));
    column->setMinimumWidth(220);
    column->setMaximumWidth(340);
    UI::ValueParts<ProjectPage> &parts = column->parts();
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);

    auto *facts = new QGroupBox(QStringLiteral("Projekt"), column);
    auto *form = new QFormLayout(facts);
    // A value set only when it changed, so that text selected in it stays selected.
    const auto fact = [&](const QString &caption, QString (*text)(const ProjectPage &shown)) {
        QLabel *shows = value(QString(), facts);
        form->addRow(caption, shows);
        parts.onValue([shows, text](const ProjectPage &shown) { shows->setText(text(shown)); });
    };
    fact(QStringLiteral("Kategorie"), &ProjectTexts::categoryText);
    fact(QStringLiteral("Datum"),
         [](const ProjectPage &shown) { return UI::Format::eventDate(shown.project.eventDate); });
    fact(QStringLiteral("Ort"),
         [](const ProjectPage &shown) { return shown.project.location.value_or(QStringLiteral("—")); });
    fact(QStringLiteral("Preis"), [](const ProjectPage &shown) { return UI::Format::price(shown.project.priceCents); });
    fact(QStringLiteral("Angelegt"),
         [](const ProjectPage &shown) { return UI::Format::date(shown.project.createdAt); });
    layout->addWidget(facts);

    layout->addWidget(parts.rebuilt([](const ProjectPage &shown) { return shown.project.contact; },
                                    [&model = actions.model()](const auto &person, QWidget *parent) {
                                        return contactSection(model, person, parent);
                                    },
                                    column));

    auto *portal = new QPushButton(QStringLiteral("Kundenportal-Link kopieren"), column);
    portal->setToolTip(QStringLiteral("Link zur Kundenseite dieses Projekts in die Zwischenablage kopieren"));
    QObject::connect(portal, &QPushButton::clicked, column, [&page] { ProjectPageActions::copy(page.publicUrl); });
    layout->addWidget(portal);
    layout->addStretch(1);
    return column;
}

} // namespace Keldora
