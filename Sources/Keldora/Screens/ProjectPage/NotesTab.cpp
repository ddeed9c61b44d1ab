// The tab "Notizen": the quick note form, the notes queued while the server is away and the project's
// notes, pinned ones marked.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/QuickForms.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "UI/NoteColumn.h"
#include "UI/ValueView.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Notes/NotesDelete.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using ProjectNote = Components::Schemas::Note;

QWidget *noteCard(ProjectPageActions &actions, const ProjectNote &note, UI::NoteBodyModel &body, QWidget *parent)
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
    top->addWidget(new UI::NoteBody(body, card), 1);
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
    // A note deleted elsewhere has nothing left to delete.
    const auto showRemove = [remove, &body] { remove->setVisible(!body.isGone()); };
    showRemove();
    QObject::connect(&body, &UI::NoteBodyModel::changed, remove, showRemove);
    column->addLayout(foot);
    return card;
}

// The tab's card, taking each newer page in place: the quick form stays with what is typed in it and
// its focus, and so do the notes (see UI::NoteColumn).
class NotesCard final : public UI::Card, public UI::ValueView<ProjectPage> {
public:
    NotesCard(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
        : UI::Card(QStringLiteral("Notizen"), parent)
    {
        body()->addWidget(quickNoteForm(actions, page.project.id, this));
        body()->addWidget(UI::divider(this));
        m_notes = new UI::NoteColumn(
            actions.model(), actions.notes(), secondary(QStringLiteral("Keine Notizen."), this),
            [&actions](const ProjectNote &note, UI::NoteBodyModel &body, QWidget *parent) {
                return noteCard(actions, note, body, parent);
            },
            this);
        body()->addWidget(m_notes);
    }

    void showValue(const ProjectPage &page) override
    {
        m_notes->showNotes({.projectId = page.project.id}, page.project.notes);
    }

private:
    UI::NoteColumn *m_notes;
};

} // namespace

QWidget *notesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *tab = new NotesCard(actions, page, parent);
    tab->showValue(page);
    return tab;
}

} // namespace Keldora
