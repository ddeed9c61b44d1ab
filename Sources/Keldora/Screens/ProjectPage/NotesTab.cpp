// The tab "Notizen": the quick note form, the notes queued while the server is away and the project's
// notes, pinned ones marked.
#include "ApplicationModel/AppModel.h"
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
#include "UI/NoteBodyModel.h"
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

#include <map>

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
    UI::NoteBodyModel &body = actions.notes().note(actions.model(), note.id, note.body);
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

// A note as its card shows it. The card draws the note's text through the note's model, which takes a
// newer text in place, editor, caret and focus kept: two notes that differ in their text alone make
// the same card.
struct CardNote {
    ProjectNote note;

    friend bool operator==(const CardNote &a, const CardNote &b)
    {
        ProjectNote sameText = b.note;
        sameText.body = a.note.body;
        return a.note == sameText;
    }
};

// The tab's card, taking each newer page in place: the quick form stays with what is typed in it and
// its focus, and so does each note's row, kept by note id with its editor, also when another client
// deleted the note being edited. The notes queued while the server is away show above, as waiting.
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
        m_rows = new UI::RowsById<CardNote>([](const CardNote &card) { return card.note.id; },
                                        [&actions](const CardNote &card, QWidget *parent) {
                                            return new UI::RebuiltRow<CardNote>(
                                                [&actions](const CardNote &shown, QWidget *row) { return noteCard(actions, shown.note, row); },
                                                card, parent);
                                        },
                                        this);
        body()->addWidget(m_rows);
    }

    void showValue(const ProjectPage &page) override
    {
        QList<qint64> listed;
        for (const ProjectNote &note : page.project.notes)
            listed.append(note.id);
        showWaiting(m_waitingNotes.texts(m_actions.model(), QStringLiteral("projectId"), page.project.id, listed));
        // A note deleted elsewhere while it is edited keeps its row as it was, editor and focus with it.
        QList<CardNote> shown;
        for (const UI::NoteBodyModel *gone : m_actions.notes().gone(listed, {.projectId = page.project.id})) {
            if (const auto last = m_shown.find(gone->id()); last != m_shown.end())
                shown.append({last->second});
        }
        for (const ProjectNote &note : page.project.notes) {
            m_actions.notes().note(m_actions.model(), note.id, note.body);
            shown.append({note});
        }
        m_shown.clear();
        for (const CardNote &card : shown)
            m_shown.emplace(card.note.id, card.note);
        m_empty->setVisible(shown.isEmpty() && m_waitingTexts.isEmpty());
        m_rows->showValue(shown);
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
    UI::WaitingNotes m_waitingNotes;
    QStringList m_waitingTexts;
    UI::RowsById<CardNote> *m_rows;
    // The notes shown last, by id: a note deleted elsewhere while it is edited stays as it was.
    std::map<qint64, ProjectNote> m_shown;
};

} // namespace

QWidget *notesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *tab = new NotesCard(actions, page, parent);
    tab->showValue(page);
    return tab;
}

} // namespace Keldora
