// The tab "Notizen": the quick note form, the notes queued while the server is away and the project's
// notes, pinned ones marked.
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
#include "UI/QueuedNotes.h"
#include "UI/RebuiltRow.h"
#include "UI/PartSwap.h"
#include "UI/RowsById.h"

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

QWidget *noteCard(ProjectPageActions &actions, const ProjectNote &note, QWidget *parent)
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

// The tab's card, taking each newer page in place: the quick form stays with what is typed in it and
// its focus, and so does each note's row, kept by note id with its editor. The notes queued while the
// server is away show above, as waiting.
class NotesCard final : public UI::Card, public UI::ValueView<ProjectPage> {
public:
    NotesCard(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
        : UI::Card(QStringLiteral("Notizen"), parent)
        , m_actions(actions)
    {
        body()->addWidget(quickNoteForm(actions, page.project.id, this));
        body()->addWidget(UI::PageParts::divider(this));
        m_empty = secondary(QStringLiteral("Keine Notizen."), this);
        body()->addWidget(m_empty);
        m_waiting = UI::noPart(this);
        body()->addWidget(m_waiting);
        m_rows = new UI::RowsById<ProjectNote>([](const ProjectNote &note) { return note.id; },
                                        [&actions](const ProjectNote &note, QWidget *parent) {
                                            return new UI::RebuiltRow<ProjectNote>(
                                                [&actions](const ProjectNote &shown, QWidget *row) { return noteCard(actions, shown, row); },
                                                note, parent);
                                        },
                                        this);
        body()->addWidget(m_rows);
    }

    void showValue(const ProjectPage &page) override
    {
        showWaiting(UI::queuedNoteTexts(m_actions.model(), QStringLiteral("projectId"), page.project.id));
        m_empty->setVisible(page.project.notes.isEmpty() && m_waitingTexts.isEmpty());
        m_rows->showValue(page.project.notes);
    }

private:
    void showWaiting(const QStringList &texts)
    {
        if (texts == m_waitingTexts)
            return;
        m_waitingTexts = texts;
        auto *waiting = new QWidget(this);
        auto *column = new QVBoxLayout(waiting);
        column->setContentsMargins(0, 0, 0, 0);
        for (const QString &text : texts)
            column->addWidget(UI::waitingNoteRow(text, waiting));
        waiting->setVisible(!texts.isEmpty());
        UI::swapPart(*body(), m_waiting, waiting);
    }

    ProjectPageActions &m_actions;
    QWidget *m_empty;
    QWidget *m_waiting;
    QStringList m_waitingTexts;
    UI::RowsById<ProjectNote> *m_rows;
};

} // namespace

QWidget *notesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *tab = new NotesCard(actions, page, parent);
    tab->showValue(page);
    return tab;
}

} // namespace Keldora
