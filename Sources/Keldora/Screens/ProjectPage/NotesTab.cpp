// The tab "Notizen": the quick note form and the project's notes, pinned ones marked.
#include "Application/AppModel.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/QuickForms.h"
#include "UI/PageParts.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/NoteBody.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Notes/NotesDelete.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;

QWidget *noteCard(ProjectPageActions &actions, const Components::Schemas::Note &note, QWidget *parent)
{
    QWidget *card = borderedRow(parent);
    card->setObjectName(QStringLiteral("noteCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    if (note.pinned) {
        auto *pin = new UI::AppSymbol(QStringLiteral("pin.fill"), 11, card);
        tint(pin, UI::Color::keldora(card->palette()));
        pin->setToolTip(QStringLiteral("Angeheftet"));
        top->addWidget(pin, 0, Qt::AlignTop);
    }
    top->addWidget(new UI::NoteBody(actions.notes().note(actions.model(), note.id, note.body), card), 1);
    column->addLayout(top);
    auto *foot = new QHBoxLayout;
    foot->addWidget(caption(UI::Format::dateTime(note.createdAt), card));
    foot->addStretch(1);
    QPushButton *remove = linkButton(QStringLiteral("löschen"), QString(), card);
    QObject::connect(remove, &QPushButton::clicked, card, [&actions, remove, id = note.id] {
        actions.run(remove, [&api = actions.model().api(), id]() -> QCoro::Task<> {
            auto deleting = api.notesDelete(Operations::NotesDelete::InputBody{{.id = id}});
            const auto output = co_await std::move(deleting);
            output.ok();
        });
    });
    foot->addWidget(remove);
    column->addLayout(foot);
    return card;
}

} // namespace

QWidget *notesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *card = new UI::Card(QStringLiteral("Notizen"), parent);
    card->body()->addWidget(quickNoteForm(actions, page.project.id, card));
    card->body()->addWidget(UI::PageParts::divider(card));
    if (page.project.notes.isEmpty())
        card->body()->addWidget(secondary(QStringLiteral("Keine Notizen."), card));
    for (const auto &note : page.project.notes)
        card->body()->addWidget(noteCard(actions, note, card));
    return card;
}

} // namespace Keldora
