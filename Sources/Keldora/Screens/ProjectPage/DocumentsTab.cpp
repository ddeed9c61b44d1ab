// The tab "Verträge": a new contract from a template, then one card per document.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/DocumentCard.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "UI/FlowLayout.h"
#include "UI/PageParts.h"
#include "UI/Card.h"
#include "UI/ValueParts.h"

#include "KeldoraKit/CalendarMath.h"
#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using Document = Components::Schemas::Document;

QWidget *newDocumentCard(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    ProjectPageState &state = actions.state();
    const auto &templates = page.options.documentTemplates;
    // The chosen template is kept while it exists; otherwise the choice is the one the picker shows.
    if (std::none_of(templates.cbegin(), templates.cend(),
                     [&state](const auto &entry) { return entry.id == state.templateId; }))
        state.templateId = templates.isEmpty() ? std::nullopt : std::optional(templates.first().id);
    auto *card = new UI::Card(QStringLiteral("Neuer Vertrag aus Vorlage"), parent);
    card->setObjectName(QStringLiteral("newDocument"));
    // The controls wrap into a second row where the page is narrow.
    auto *row = new UI::FlowLayout(16);
    if (!templates.isEmpty()) {
        auto *picker = new QComboBox(card);
        // A long template's name ends in "…" in the field; its list shows every name whole.
        picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        picker->setMinimumContentsLength(24);
        picker->setToolTip(QStringLiteral("Vertragsvorlage"));
        for (const auto &entry : templates) {
            picker->addItem(entry.name, entry.id);
            if (entry.id == state.templateId)
                picker->setCurrentIndex(picker->count() - 1);
        }
        QObject::connect(picker, &QComboBox::currentIndexChanged, card,
                         [&state, picker](int index) { state.templateId = picker->itemData(index).toLongLong(); });
        row->addWidget(new QLabel(QStringLiteral("Vorlage"), card));
        row->addWidget(picker);
    }
    auto *sendNow = new QCheckBox(QStringLiteral("direkt per E-Mail senden"), card);
    sendNow->setToolTip(QStringLiteral("Vertrag nach dem Erstellen sofort mit Signaturlink an den Kunden senden"));
    sendNow->setChecked(state.sendNow);
    row->addWidget(sendNow);
    QWidget *validity = validityControls(state.newDocumentValidity, card);
    validity->setVisible(state.sendNow);
    QObject::connect(sendNow, &QCheckBox::toggled, card, [&state, validity](bool on) {
        state.sendNow = on;
        validity->setVisible(on);
    });
    row->addWidget(validity);
    QPushButton *create = button(QStringLiteral("Erstellen"), QStringLiteral("plus"),
                                 QStringLiteral("Vertrag aus der Vorlage erstellen"), card, true);
    QObject::connect(create, &QPushButton::clicked, card, [&actions, &state, create, id = page.project.id] {
        const std::optional<qint64> templateId = state.templateId;
        const bool send = state.sendNow;
        std::optional<QString> until;
        if (send && state.newDocumentValidity.on)
            until = KeldoraKit::CalendarMath::instantText(state.newDocumentValidity.until);
        actions.run(create, [&api = actions.model().api(), id, templateId, send, until]() -> QCoro::Task<> {
            auto creating = api.documentsCreate(Operations::DocumentsCreate::InputBody{
                {.projectId = id, .templateId = templateId, .sendNow = send, .validUntil = until}});
            const auto output = co_await std::move(creating);
            output.ok();
        });
    });
    row->addWidget(create);
    card->body()->addLayout(row);

    auto *hint = new QHBoxLayout;
    hint->setSpacing(4);
    QLabel *lead = caption(QStringLiteral("Verträge gestaltest du frei unter"), card);
    lead->setWordWrap(false);
    hint->addWidget(lead);
    QPushButton *library = linkButton(QStringLiteral("Vorlagen"), QStringLiteral("Meine Vorlagen öffnen"), card);
    QObject::connect(library, &QPushButton::clicked, card,
                     [&model = actions.model()] { model.setSection(SidebarItem::templates); });
    hint->addWidget(library);
    hint->addStretch(1);
    card->body()->addLayout(hint);
    return card;
}

} // namespace

QWidget *documentsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ProjectPage>(parent, layout, 16);
    UI::ValueParts<ProjectPage> &parts = content->parts();
    layout->addWidget(parts.rebuilt(
        [](const ProjectPage &shown) { return shown.options.documentTemplates; },
        [&actions, &page](const auto &, QWidget *card) { return newDocumentCard(actions, page, card); }, content));
    // A document's card shows its links under the page's public address.
    using Shown = std::pair<Document, QString>;
    UI::RowColumn *cards = parts.rows(
        [](const ProjectPage &shown) {
            QList<Shown> documents;
            for (const Document &doc : shown.project.documents)
                documents.append({doc, shown.publicUrl});
            return documents;
        },
        [](const Shown &shown) { return shown.first.id; },
        [&actions, &page](const Shown &shown, QWidget *card) {
            return new DocumentCard(actions, shown.first, page, card);
        },
        content);
    cards->setSpacing(16);
    layout->addWidget(cards);
    layout->addWidget(parts.shownWhile([](const ProjectPage &shown) { return shown.project.documents.isEmpty(); },
                                       secondary(QStringLiteral("Noch keine Dokumente."), content)));
    content->showValue(page);
    return content;
}

} // namespace Keldora
