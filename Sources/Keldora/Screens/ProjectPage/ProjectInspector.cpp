#include "ProjectInspector.h"

#include "ApplicationModel/AppModel.h"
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

} // namespace

QWidget *projectInspector(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    const auto &project = page.project;
    auto *column = new QWidget(parent);
    column->setObjectName(QStringLiteral("inspector"));
    column->setMinimumWidth(220);
    column->setMaximumWidth(340);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);

    auto *facts = new QGroupBox(QStringLiteral("Projekt"), column);
    auto *form = new QFormLayout(facts);
    form->addRow(QStringLiteral("Kategorie"), value(ProjectTexts::categoryText(page), facts));
    form->addRow(QStringLiteral("Datum"), value(UI::Format::eventDate(project.eventDate), facts));
    form->addRow(QStringLiteral("Ort"), value(project.location.value_or(QStringLiteral("—")), facts));
    form->addRow(QStringLiteral("Preis"), value(UI::Format::price(project.priceCents), facts));
    form->addRow(QStringLiteral("Angelegt"), value(UI::Format::date(project.createdAt), facts));
    layout->addWidget(facts);

    auto *contact = new QGroupBox(QStringLiteral("Kontakt"), column);
    auto *contactForm = new QFormLayout(contact);
    auto *name = new UI::ElidedButton(project.contact.name, contact);
    name->setFlat(true);
    name->setCursor(Qt::PointingHandCursor);
    QObject::connect(name, &QPushButton::clicked, contact, [&model = actions.model(), id = project.contact.id] {
        model.open(SidebarItem::contacts, Route::contact(id));
    });
    contactForm->addRow(name);
    if (project.contact.email)
        contactForm->addRow(QStringLiteral("E-Mail"), value(*project.contact.email, contact));
    if (project.contact.phone)
        contactForm->addRow(QStringLiteral("Telefon"), value(*project.contact.phone, contact));
    layout->addWidget(contact);

    auto *portal = new QPushButton(QStringLiteral("Kundenportal-Link kopieren"), column);
    portal->setToolTip(QStringLiteral("Link zur Kundenseite dieses Projekts in die Zwischenablage kopieren"));
    QObject::connect(portal, &QPushButton::clicked, column,
                     [link = page.publicUrl] { ProjectPageActions::copy(link); });
    layout->addWidget(portal);
    layout->addStretch(1);
    return column;
}

} // namespace Keldora
