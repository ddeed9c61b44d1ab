#include "QuickForms.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/DocumentCard.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "UI/DayPicker.h"
#include "UI/KeyText.h"
#include "UI/PageParts.h"
#include "UI/PlainText.h"

#include "KeldoraKit/CalendarMath.h"
#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Notes/NotesCreate.h"
#include "KeldoraAPI/Operations/Tasks/TasksCreate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// Clears the form at once and sends; when the server refuses, the typed text comes back into the form
// (unless something new has been typed meanwhile).
template <class Send, class Restore>
void sendClearing(ProjectPageActions &actions, QWidget *button, QString text, Send send, Restore restore)
{
    actions.run(button,
                [send = std::move(send), restore = std::move(restore), text = std::move(text)]() -> QCoro::Task<> {
                    std::exception_ptr refused;
                    try {
                        auto sending = send(text);
                        co_await std::move(sending);
                    } catch (...) {
                        refused = std::current_exception();
                    }
                    if (refused) {
                        restore(text);
                        std::rethrow_exception(refused);
                    }
                });
}

} // namespace

QWidget *quickTaskForm(ProjectPageActions &actions, qint64 projectId, QWidget *parent)
{
    ProjectPageState &state = actions.state();
    auto *form = new QWidget(parent);
    form->setObjectName(QStringLiteral("quickTaskForm"));
    auto *row = new QHBoxLayout(form);
    row->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLineEdit(state.taskTitle, form);
    title->setPlaceholderText(QStringLiteral("Neue Aufgabe, z. B. Sneak Peek senden"));
    row->addWidget(title, 1);
    auto *due = new QCheckBox(QStringLiteral("Fällig"), form);
    due->setToolTip(QStringLiteral("Fälligkeitsdatum setzen"));
    due->setChecked(state.taskHasDue);
    row->addWidget(due);
    QDateEdit *day = UI::dayPicker(state.taskDue.date(), form);
    day->setToolTip(QStringLiteral("Fällig am"));
    day->setVisible(state.taskHasDue);
    row->addWidget(day);
    QPushButton *add =
        UI::PageParts::button(QStringLiteral("Hinzufügen"), QStringLiteral("plus"),
                              UI::withKeys(QStringLiteral("Aufgabe hinzufügen"), QKeySequence(Qt::Key_Return)), form);
    add->setObjectName(QStringLiteral("addTask"));
    row->addWidget(add);

    const auto refresh = [add, title] { add->setEnabled(!UI::trimmedSpacesAndTabs(title->text()).isEmpty()); };
    refresh();
    QObject::connect(title, &QLineEdit::textChanged, form, [&state, refresh](const QString &text) {
        state.taskTitle = text;
        refresh();
    });
    QObject::connect(due, &QCheckBox::toggled, form, [&state, day](bool on) {
        state.taskHasDue = on;
        day->setVisible(on);
    });
    QObject::connect(day, &QDateEdit::dateChanged, form, [&state](QDate date) {
        state.taskDue = KeldoraKit::CalendarMath::onDay(date, state.taskDue.time());
    });
    const auto submit = [&actions, &state, projectId, add, form, title = QPointer(title)] {
        const QString typed = UI::trimmedSpacesAndTabs(state.taskTitle);
        // A due day typed that names no day is said, and the task waits with its title.
        if (typed.isEmpty() || (state.taskHasDue && UI::alertRefusedTypedDate(*form)))
            return;
        const std::optional<QString> dueAt =
            state.taskHasDue ? std::optional(KeldoraKit::CalendarMath::instantText(state.taskDue)) : std::nullopt;
        state.taskTitle.clear();
        if (title)
            title->clear();
        sendClearing(
            actions, add, typed,
            [&api = actions.model().api(), dueAt, projectId](const QString &text) -> QCoro::Task<> {
                auto creating = api.tasksCreate(
                    Operations::TasksCreate::InputBody{{.title = text, .dueAt = dueAt, .projectId = projectId}});
                const auto output = co_await std::move(creating);
                output.ok();
            },
            [owner = QPointer(&actions), title](const QString &text) {
                if (!owner || !owner->state().taskTitle.isEmpty())
                    return;
                owner->state().taskTitle = text;
                if (title)
                    title->setText(text);
            });
    };
    QObject::connect(add, &QPushButton::clicked, form, submit);
    QObject::connect(title, &QLineEdit::returnPressed, form, submit);
    return form;
}

QWidget *quickNoteForm(ProjectPageActions &actions, qint64 projectId, QWidget *parent)
{
    ProjectPageState &state = actions.state();
    auto *form = new QWidget(parent);
    form->setObjectName(QStringLiteral("quickNoteForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *text = new QPlainTextEdit(state.noteText, form);
    text->setPlaceholderText(QStringLiteral("Notiz zum Projekt …"));
    text->setMinimumHeight(60);
    text->setMaximumHeight(120);
    column->addWidget(text);
    QPushButton *add =
        UI::PageParts::button(QStringLiteral("Notiz hinzufügen"), QStringLiteral("plus"), QString(), form);
    add->setObjectName(QStringLiteral("addNote"));
    column->addWidget(add, 0, Qt::AlignLeft);
    const auto refresh = [add, &state] { add->setEnabled(!state.noteText.trimmed().isEmpty()); };
    refresh();
    QObject::connect(text, &QPlainTextEdit::textChanged, form, [&state, text, refresh] {
        state.noteText = text->toPlainText();
        refresh();
    });
    QObject::connect(add, &QPushButton::clicked, form, [&actions, &state, projectId, add, text = QPointer(text)] {
        const QString typed = state.noteText.trimmed();
        if (typed.isEmpty())
            return;
        state.noteText.clear();
        if (text)
            text->clear();
        sendClearing(
            actions, add, typed,
            [&api = actions.model().api(), projectId](const QString &body) -> QCoro::Task<> {
                auto creating =
                    api.notesCreate(Operations::NotesCreate::InputBody{{.body = body, .projectId = projectId}});
                const auto output = co_await std::move(creating);
                output.ok();
            },
            [owner = QPointer(&actions), text](const QString &body) {
                if (!owner || !owner->state().noteText.isEmpty())
                    return;
                owner->state().noteText = body;
                if (text)
                    text->setPlainText(body);
            });
    });
    return form;
}

} // namespace Keldora
