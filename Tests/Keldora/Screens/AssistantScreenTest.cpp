// The assistant against the stand-in server's deterministic answers: asking with sources that open
// their projects, stopping and starting over, action cards that create tasks (checked by reading the
// task board afresh), summarising a picked project, rewriting a draft in two modes, and where links lead.
#include "AssistantFixture.h"

#include "Screens/Assistant/AIActionCards.h"
#include "Screens/Assistant/AIAnswerViews.h"
#include "Screens/Assistant/AIKit.h"
#include "Screens/Assistant/AIResultBox.h"
#include "Screens/Assistant/AIResultSheet.h"
#include "Screens/Assistant/AISession.h"
#include "Screens/Assistant/AIStream.h"
#include "Screens/Assistant/AISummaryPanel.h"
#include "Screens/Assistant/AITargetPicker.h"
#include "Screens/Assistant/AIWritePanel.h"
#include "Screens/Assistant/AskPanel.h"
#include "Screens/Assistant/KeldoAIView.h"
#include "Screens/Tasks/TasksModel.h"
#include "Screens/Tasks/TasksView.h"
#include "UI/Loadable.h"

#include "KeldoraKit/KeldoAI/KeldoAIActions.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;
using KeldoraKit::KeldoAI::StreamState;
using KeldoraTest::AssistantScreen;
using KeldoraTest::runCard;
using KeldoraTest::settled;

namespace {

using Board = Operations::TasksBoard::OutputOk::Body::JsonPayload::ResultPayload;

// Reads the task board from the server at every call, so a check sees the tasks as stored and not
// the state a card claims for itself. `await` blocks until the reading has ended.
Board board(AppModel &model)
{
    auto reading = model.api().tasksBoard(Operations::TasksBoard::Input{});
    return KeldoraTest::await(std::move(reading)).ok().body.json().result;
}

// Compares whole titles and stops at the first match, so it shows that a task exists but not that
// it exists only once. Where a second copy would matter, the rows are counted instead.
bool hasTask(const Board &tasks, const QString &title)
{
    return std::any_of(tasks.tasks.begin(), tasks.tasks.end(), [&](const auto &task) { return task.title == title; });
}

// Waits until the `request`th request of the assistant has ended, aborted or answered, and the stream
// has taken in its end: it changes once more after that. Called as the stream stops, before the event
// loop runs.
bool tookInItsEnd(AIStream &stream, const KeldoraTest::CountingNetwork &network, int request)
{
    // Once true it stays true. The count of ended requests is compared with `request`, so a test
    // that sends a second question waits for 2, not for 1 again.
    bool tookIn = false;
    // Bounds the life of the connection below: the lambda holds references to locals, and the
    // connection goes with this object when the function returns. Being declared after `tookIn`,
    // it is destroyed first.
    const QObject context;
    // The count is read inside the `changed` signal, not in the waiting loop, because a request
    // that has ended is not enough: the stream must also have reacted to it.
    QObject::connect(&stream, &AIStream::changed, &context,
                     [&] { tookIn = tookIn || network.ended(QStringLiteral("ai")) >= request; });
    // Gives false after ten seconds, so the caller has to assert the result.
    return QTest::qWaitFor([&] { return tookIn; }, 10'000);
}

// Follows one question from the empty panel to the project behind its first source. The panel is
// asked through its buttons and directly, and the session's turns tell what was accepted.
TEST_F(AssistantScreen, AsksWithSourcesThatOpenTheirProjects)
{
    ASSERT_TRUE(model.signedIn);
    KeldoAIView view(*model);
    view.show();
    // The cast gives null if the view opens on another tab, so the check below also proves that
    // asking is the first thing shown.
    auto *ask = qobject_cast<AskPanel *>(view.panel());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->suggestions().size(), 5);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("assistant-empty")));

    // A blank question sends nothing and keeps the field's text.
    ask->input()->setPlainText(QStringLiteral("  \n "));
    EXPECT_FALSE(ask->sendButton()->isEnabled());
    // A disabled button cannot be clicked, so the method is called directly to show that it
    // refuses blank text by itself too.
    ask->ask(ask->input()->toPlainText());
    EXPECT_TRUE(view.session().turns().isEmpty());
    EXPECT_EQ(ask->input()->toPlainText(), QStringLiteral("  \n "));

    // Text is typed first so that the check after the click means something: choosing a suggestion
    // sends the suggestion and empties the field.
    ask->input()->setPlainText(QStringLiteral("getippt"));
    ask->suggestions().at(2)->click(); // "Welche Anfragen habe ich noch nicht beantwortet?"
    EXPECT_TRUE(ask->input()->toPlainText().isEmpty());
    EXPECT_TRUE(ask->stopButton()->isVisibleTo(ask));
    // While the answer streams, another question stays in the field.
    ask->input()->setPlainText(QStringLiteral("Noch eine"));
    // Refused while the first answer is under way: the turns stay at 1, and unlike an accepted
    // question this one is not taken out of the field.
    ask->ask(ask->input()->toPlainText());
    EXPECT_EQ(view.session().turns().size(), 1);
    // The question is turn 0 from the moment it is sent; the answer becomes turn 1 once it is
    // there, so a size of 2 marks its arrival.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.session().turns().size() == 2; }, 15'000));
    EXPECT_EQ(ask->input()->toPlainText(), QStringLiteral("Noch eine"));
    // A copy, since its id and sources are still needed after the panel that shows it has been
    // replaced.
    const auto answer = view.session().turns().at(1);
    EXPECT_EQ(answer.role, QStringLiteral("assistant"));
    EXPECT_TRUE(answer.content.contains(QStringLiteral("Anfragen")));
    ASSERT_FALSE(answer.sources.isEmpty());
    QWidget *answerView = ask->turnView(answer.id);
    ASSERT_NE(answerView, nullptr);
    SourceChips *chips = answerView->findChild<SourceChips *>();
    ASSERT_NE(chips, nullptr);
    ASSERT_EQ(chips->chips().size(), answer.sources.size());
    view.resize(672, 760);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("assistant-ask")));

    // Another tab and back: the conversation stays, drawn by a new panel.
    view.setTab(KeldoAIView::Tab::write);
    view.setTab(KeldoAIView::Tab::ask);
    // `ask` and `chips` still point into the former panel, so both are looked up again before they
    // are used. The answer's id is what finds the same turn in the new one.
    ask = qobject_cast<AskPanel *>(view.panel());
    ASSERT_EQ(view.session().turns().size(), 2);
    ASSERT_NE(ask->turnView(answer.id), nullptr);
    chips = ask->turnView(answer.id)->findChild<SourceChips *>();

    // A source chip closes the panel and opens its project in the main window.
    const qint64 projectId = answer.sources.first().href.section(u'/', -1).toLongLong();
    chips->chips().first()->click();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(model->section(), SidebarItem::projects);
    // The section changes at once, while the path may be filled later, so it is waited for before
    // its last entry is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 5'000));
    EXPECT_EQ(model->path().last(), Route::project(projectId));
    EXPECT_TRUE(alerts.shown.isEmpty());
}

// The walk of a user: the toolbar opens the assistant, a question about open inquiries streams in
// with sources that open their projects, an action card creates a task that "Aufgaben" then shows.
TEST_F(AssistantScreen, StopsAndStartsOverWithoutALateAnswer)
{
    ASSERT_TRUE(model.signedIn);
    KeldoAIView view(*model);
    view.show();
    auto *ask = qobject_cast<AskPanel *>(view.panel());
    ASSERT_NE(ask, nullptr);

    // Shift+Return adds a line at the end, wherever the caret is; Return alone sends.
    ask->input()->setPlainText(QStringLiteral("Was steht"));
    // Position 2 puts the caret inside the first word, after "Wa". A line break inserted at the
    // caret would give "Wa\ns steht", which the check below tells apart from one at the end.
    QTextCursor caret = ask->input()->textCursor();
    caret.setPosition(2);
    ask->input()->setTextCursor(caret);
    QTest::keyClick(ask->input(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(ask->input()->toPlainText(), QStringLiteral("Was steht\n"));
    EXPECT_TRUE(view.session().turns().isEmpty());
    ask->input()->setPlainText(QStringLiteral("Was steht diese Woche an?"));
    QTest::keyClick(ask->input(), Qt::Key_Return);
    ASSERT_EQ(view.session().turns().size(), 1);
    EXPECT_EQ(view.session().turns().first().content, QStringLiteral("Was steht diese Woche an?"));
    // Stopped, the question's request ends at once; had it gone on, its whole answer would be in by then.
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    // Proves that a request really is running before it is stopped. Without it, the wait for the
    // end of request 1 would have nothing to wait for.
    ASSERT_EQ(network.sent(QStringLiteral("ai")), 1);
    ask->stopButton()->click();
    // Stopping counts as done, neither as an error nor as idle; only starting over, further down,
    // brings the stream back to idle.
    EXPECT_EQ(ask->stream().state().status(), StreamState::Status::done);
    EXPECT_TRUE(ask->sendButton()->isVisibleTo(ask));
    // Lets the event loop run until the request's end has reached the stream. Checked before that,
    // the single turn would prove nothing, as a late answer could still be added.
    ASSERT_TRUE(tookInItsEnd(ask->stream(), network, 1));
    EXPECT_EQ(view.session().turns().size(), 1); // the question stays without an answer

    ask->ask(QStringLiteral("Welche Rechnungen sind überfällig?"));
    ASSERT_EQ(network.sent(QStringLiteral("ai")), 2);
    // Clicked while the second request runs, so it has to end the request as well as empty the
    // conversation. Both are checked again after the request's end has come in.
    ask->newConversationButton()->click();
    EXPECT_TRUE(view.session().turns().isEmpty());
    ASSERT_TRUE(tookInItsEnd(ask->stream(), network, 2));
    EXPECT_TRUE(view.session().turns().isEmpty());
    EXPECT_EQ(ask->stream().state().status(), StreamState::Status::idle);
}

// Goes the whole way from a sentence to a stored task: the answer carries one proposed action, its
// card runs it, and the board is read from the server to confirm it.
TEST_F(AssistantScreen, AnActionCardCreatesTheTaskItProposes)
{
    ASSERT_TRUE(model.signedIn);
    KeldoAIView view(*model);
    view.resize(672, 760);
    view.show();
    auto *ask = qobject_cast<AskPanel *>(view.panel());
    ASSERT_NE(ask, nullptr);
    ask->ask(QStringLiteral("Erinnere mich morgen daran, die Galerie zu schicken"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.session().turns().size() == 2; }, 15'000));
    auto *cards = ask->turnView(view.session().turns().at(1).id)->findChild<AIActionCards *>();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->runs().actions().size(), 1);
    // With a single card there is no button to run all.
    EXPECT_EQ(cards->runAllButton(), nullptr);
    // Taken just before the run, so that any rise below comes from the card and not from earlier
    // work.
    const qint64 reloads = model->changeCount();
    runCard(*cards, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards->runs().state(0).status == ActionRuns::Status::done; }, 10'000));
    EXPECT_GT(model->changeCount(), reloads);
    // The title is the one the answer proposes, not the words of the question.
    EXPECT_TRUE(hasTask(board(*model), QStringLiteral("Galerie schicken")));
    // The status turns to done before the card is redrawn. One pass of the event loop lets the new
    // widgets appear; without it the old button could still be found.
    QTest::qWait(0);
    EXPECT_EQ(cards->runButton(0), nullptr);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("assistant-action-done")));

    // "Kopieren" copies the answer without its block of actions.
    auto *copy = ask->turnView(view.session().turns().at(1).id)->findChild<CopyButton *>();
    ASSERT_NE(copy, nullptr);
    copy->click();
    // The expected text is computed from the turn's raw content, which still holds the block of
    // actions. The check after it guards against both sides keeping the block.
    EXPECT_EQ(QApplication::clipboard()->text(),
              KeldoraKit::KeldoAI::splitActions(view.session().turns().at(1).content).text);
    EXPECT_FALSE(QApplication::clipboard()->text().contains(QStringLiteral("keldora-actions")));
    EXPECT_EQ(copy->text(), QStringLiteral("Kopiert"));
}

// Runs cards built from hand-made actions, without a question or a view. An action that fails sits
// between two that work, to show that running all goes on after an error.
TEST_F(AssistantScreen, RunsTwoCardsAndThenAllTheRest)
{
    ASSERT_TRUE(model.signedIn);
    // Gives a project to attach the tasks to and the number of tasks to compare with at the end.
    const Board before = board(*model);
    ASSERT_FALSE(before.projects.isEmpty());
    const qint64 projectId = before.projects.first().id;
    // JSON numbers are doubles here, so the project's id is converted; ids stay exact up to 2^53.
    const auto task = [&](const char *title) {
        return JSONObject{{QStringLiteral("type"), JSONValue::string(QStringLiteral("create_task"))},
                          {QStringLiteral("title"), JSONValue::string(QString::fromUtf8(title))},
                          {QStringLiteral("projectId"), JSONValue::number(double(projectId))}};
    };
    // No such action exists, so this card fails whenever it is run, whatever the server holds.
    const JSONObject unknown{{QStringLiteral("type"), JSONValue::string(QStringLiteral("fly_to_moon"))}};
    QStringList opened;
    // The handler only records the links it is given, so that "Öffnen" can be checked without a
    // main window.
    AISession session(*model, [&](const QString &href) { opened.append(href); });
    // The order matters to the indexes below: 0, 1 and 3 create tasks, 2 is the one that fails.
    ActionRuns runs(*model, {task("Karte eins"), task("Karte zwei"), unknown, task("Karte vier")});
    AIActionCards cards(runs, session.openLink());
    cards.resize(600, 500);
    cards.show();
    const qint64 reloads = model->changeCount();

    runCard(cards, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards.runs().state(0).status == ActionRuns::Status::done; }, 10'000));
    EXPECT_TRUE(hasTask(board(*model), QStringLiteral("Karte eins")));
    runCard(cards, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards.runs().state(1).status == ActionRuns::Status::done; }, 10'000));
    EXPECT_TRUE(hasTask(board(*model), QStringLiteral("Karte zwei")));
    // Four actions less the two that are done. Pending means not done, so the unknown action
    // counts here both before and after it fails.
    EXPECT_EQ(cards.runs().pending(), 2);

    QTest::qWait(0);
    ASSERT_NE(cards.runAllButton(), nullptr);
    cards.runAllButton()->click();
    // Not being busy would also be true of a batch that has not begun. Asking in addition that the
    // last card has left idle makes sure the run has reached the end.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !cards.runs().busy() && cards.runs().state(3).status != ActionRuns::Status::idle; }, 10'000));
    // The third card fails and the fourth still runs: one error does not end the batch.
    EXPECT_EQ(cards.runs().state(2).status, ActionRuns::Status::error);
    EXPECT_EQ(cards.runs().state(2).message, QStringLiteral("Die Aktion ist fehlgeschlagen."));
    EXPECT_EQ(cards.runs().state(3).status, ActionRuns::Status::done);
    const Board after = board(*model);
    EXPECT_TRUE(hasTask(after, QStringLiteral("Karte vier")));
    // Cards 0, 1 and 3 add one task apiece, and the failed one adds none. A card run twice would
    // make it more than 3.
    EXPECT_EQ(after.tasks.size(), before.tasks.size() + 3);
    // The model is told of a change once for each action that succeeds: two single runs and one
    // success in the batch make 3, and the failure adds nothing.
    EXPECT_EQ(model->changeCount(), reloads + 3);
    QTest::qWait(0);
    EXPECT_NE(cards.runAllButton(), nullptr); // the failed card is still pending
    // A failed card offers another try under its own label, where a card not yet run says
    // "Ausführen".
    EXPECT_EQ(cards.runButton(2)->text(), QStringLiteral("Erneut"));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(cards, QStringLiteral("assistant-action-cards")));

    // "Öffnen" hands the record's link to the panel's handler.
    const auto links = cards.findChildren<QPushButton *>(QStringLiteral("open"));
    // Only finished cards have a link to open: three of the four, without the failed one.
    ASSERT_EQ(links.size(), 3);
    links.first()->click();
    // Compared as a whole list, so the click must have handed over exactly one link, that of the
    // first card.
    EXPECT_EQ(opened, QStringList{cards.runs().state(0).href.value_or(QString())});
    EXPECT_TRUE(opened.first().startsWith(QStringLiteral("/projekte/")));
}

// The run state of an answer's cards is the conversation's: drawn anew after a change of tab, a
// finished card still reads done, and neither its button nor "Alle ausführen" runs it again.
TEST_F(AssistantScreen, FinishedCardsStayDoneAcrossTabChanges)
{
    ASSERT_TRUE(model.signedIn);
    const Board before = board(*model);
    ASSERT_FALSE(before.projects.isEmpty());
    const qint64 projectId = before.projects.first().id;
    // Like an action the assistant would send, but as a value that can go into the JSON array
    // written into the answer's text below.
    const auto task = [&](const char *title) {
        return JSONValue::object({{QStringLiteral("type"), JSONValue::string(QStringLiteral("create_task"))},
                                  {QStringLiteral("title"), JSONValue::string(QString::fromUtf8(title))},
                                  {QStringLiteral("projectId"), JSONValue::number(double(projectId))}});
    };
    KeldoAIView view(*model);
    view.resize(672, 760);
    view.show();
    // Chosen here and not by the session, so that the same answer can be found again in each new
    // panel.
    const QUuid answer = QUuid::createUuid();
    // The turns go straight into the conversation, without a request, so the number and titles of
    // the cards are known beforehand.
    view.session().appendTurn({QUuid::createUuid(), QStringLiteral("user"), QStringLiteral("Zwei Aufgaben bitte"), {}});
    // The cards are read from the answer's text: a fenced block named keldora-actions that holds
    // an array of actions. The sentence before the block is what remains for reading.
    view.session().appendTurn({answer,
                               QStringLiteral("assistant"),
                               QStringLiteral("Zwei Vorschläge.\n\n```keldora-actions\n")
                                   + QString::fromUtf8(JSONValue::array({task("Tab eins"), task("Tab zwei")}).toJson())
                                   + QStringLiteral("\n```"),
                               {}});
    // Looks the cards up anew at every call, since a change of tab replaces the widgets. Gives
    // null when another panel is shown or the answer has no cards.
    const auto shownCards = [&]() -> AIActionCards * {
        auto *ask = qobject_cast<AskPanel *>(view.panel());
        QWidget *turn = ask ? ask->turnView(answer) : nullptr;
        return turn ? turn->findChild<AIActionCards *>() : nullptr;
    };
    // Counts instead of asking whether one exists: a card run twice would leave two rows of the
    // same title, which `hasTask` would accept.
    const auto tasksNamed = [&](const Board &tasks, const QString &title) {
        return std::count_if(tasks.tasks.begin(), tasks.tasks.end(),
                             [&](const auto &row) { return row.title == title; });
    };
    ASSERT_NE(shownCards(), nullptr);
    ASSERT_EQ(shownCards()->runs().actions().size(), 2);
    runCard(*shownCards(), 0);
    // A second start while it runs ends at once and sends nothing.
    EXPECT_TRUE(shownCards()->runs().runOne(0).isReady());
    // The first start is still the one being waited for; the refused second start has not
    // disturbed it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownCards()->runs().state(0).status == ActionRuns::Status::done; }, 10'000));

    // Leaving and coming back makes the view draw new cards, so what they show can only come from
    // state kept outside them.
    view.setTab(KeldoAIView::Tab::summary);
    view.setTab(KeldoAIView::Tab::ask);
    AIActionCards *cards = shownCards();
    ASSERT_NE(cards, nullptr);
    QTest::qWait(0);
    EXPECT_EQ(cards->runs().state(0).status, ActionRuns::Status::done);
    EXPECT_EQ(cards->runButton(0), nullptr);
    ASSERT_NE(cards->runButton(1), nullptr);
    EXPECT_EQ(cards->runButton(1)->text(), QStringLiteral("Ausführen"));
    // Counted from after the first card's run. "Alle ausführen" may raise it by 1, for the second
    // card; a rise of 2 would mean that the finished card had run again.
    const qint64 reloads = model->changeCount();
    ASSERT_NE(cards->runAllButton(), nullptr);
    cards->runAllButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards->runs().state(1).status == ActionRuns::Status::done; }, 10'000));
    EXPECT_EQ(model->changeCount(), reloads + 1);

    view.setTab(KeldoAIView::Tab::write);
    view.setTab(KeldoAIView::Tab::ask);
    cards = shownCards();
    ASSERT_NE(cards, nullptr);
    QTest::qWait(0);
    // Nothing is pending any more, so the button to run all is gone too.
    EXPECT_EQ(cards->runAllButton(), nullptr);
    // With no buttons left to click, the runs are started directly. Both come back already
    // finished, and the unchanged count below shows that nothing was done.
    EXPECT_TRUE(cards->runs().runOne(0).isReady());
    EXPECT_TRUE(cards->runs().runAll().isReady());
    EXPECT_EQ(model->changeCount(), reloads + 1);
    const Board after = board(*model);
    EXPECT_EQ(tasksNamed(after, QStringLiteral("Tab eins")), 1);
    EXPECT_EQ(tasksNamed(after, QStringLiteral("Tab zwei")), 1);
}

// Covers the summary panel from picking a record to clearing it. The target belongs to the session
// and outlives a change of tab, while the result belongs to the panel and does not.
TEST_F(AssistantScreen, SummarisesAProjectPickedInThePicker)
{
    ASSERT_TRUE(model.signedIn);
    // A new inquiry: the stand-in's next steps for one propose a task and the next stage.
    const auto projects = KeldoraTest::await(model->api().projectsList(Operations::ProjectsList::Input::Body{}))
                              .ok()
                              .body.json()
                              .result.items;
    // Searches by the projected status and gives an iterator, which is checked against the end
    // before it is dereferenced.
    const auto inquiry =
        std::ranges::find(projects, QStringLiteral("anfrage"), [](const auto &item) { return item.status; });
    ASSERT_NE(inquiry, projects.end());
    const auto project = *inquiry;
    KeldoAIView view(*model);
    view.resize(672, 760);
    view.show();
    view.setTab(KeldoAIView::Tab::summary);
    auto *summary = qobject_cast<AISummaryPanel *>(view.panel());
    ASSERT_NE(summary, nullptr);
    auto *picker = summary->findChild<AITargetPicker *>();
    ASSERT_NE(picker, nullptr);
    // Without a target there is nothing to summarise, so the button is hidden and not merely
    // disabled.
    EXPECT_FALSE(summary->summaryButton()->isVisibleTo(summary));

    picker->field()->setText(QStringLiteral(" x\t"));
    EXPECT_FALSE(picker->progress()->isVisibleTo(picker)); // one letter: no search
    // The first five letters of the title, with blanks around them that the search has to ignore.
    // The progress shows as soon as the text is set, before any answer.
    picker->field()->setText(QStringLiteral("\t") + project.title.left(5) + QStringLiteral("  "));
    EXPECT_TRUE(picker->progress()->isVisibleTo(picker));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->hits()->count() > 0; }, 10'000));
    EXPECT_FALSE(picker->progress()->isVisibleTo(picker));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("assistant-picker")));
    QListWidgetItem *hit = nullptr;
    // Five letters may match several projects, so the row is found by the project's id, which the
    // list keeps in the role after `Qt::UserRole`.
    for (int row = 0; row < picker->hits()->count(); ++row) {
        if (picker->hits()->item(row)->data(Qt::UserRole + 1).toLongLong() == project.id)
            hit = picker->hits()->item(row);
    }
    ASSERT_NE(hit, nullptr);
    // Sends the list's own signal in place of a mouse click, so the row need not be scrolled into
    // view.
    emit picker->hits()->itemClicked(hit);
    ASSERT_TRUE(view.session().target());
    EXPECT_EQ(view.session().target()->id, project.id);
    EXPECT_EQ(summary->summaryButton()->text(), QStringLiteral("Projekt zusammenfassen"));
    EXPECT_TRUE(summary->nextStepsButton()->isVisibleTo(summary));

    summary->summaryButton()->click();
    // Either the button itself or the widget around it may be disabled while the answer streams;
    // the check fails only if both are enabled.
    EXPECT_FALSE(summary->summaryButton()->isEnabled() && summary->summaryButton()->parentWidget()->isEnabled());
    // `settled` is also true after an error, so the status is checked on its own and the error's
    // text is printed with a failure.
    ASSERT_TRUE(settled(summary->stream()));
    EXPECT_EQ(summary->stream().state().status(), StreamState::Status::done)
        << summary->stream().state().error().value_or(QString()).toStdString();
    EXPECT_TRUE(summary->resultBox()->shownText().contains(project.title));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("assistant-summary")));

    // Switching tabs and back: the target stays, the result is gone.
    view.setTab(KeldoAIView::Tab::ask);
    view.setTab(KeldoAIView::Tab::summary);
    // The panel is a new one after the switch, with a stream that has not been started.
    summary = qobject_cast<AISummaryPanel *>(view.panel());
    EXPECT_EQ(summary->stream().state().status(), StreamState::Status::idle);
    EXPECT_TRUE(view.session().target());

    // Next steps end with the actions they propose, as cards under the answer.
    summary->nextStepsButton()->click();
    ASSERT_TRUE(settled(summary->stream()));
    ASSERT_EQ(summary->stream().state().status(), StreamState::Status::done);
    // The raw text of the stream still holds the block of actions. Splitting it here gives the
    // number of cards the box has to show, while its visible text must be free of the block.
    const auto proposed = KeldoraKit::KeldoAI::splitActions(summary->stream().state().text()).actions;
    ASSERT_EQ(proposed.size(), 2) << summary->stream().state().text().toStdString();
    ASSERT_NE(summary->resultBox()->actionCards(), nullptr);
    EXPECT_EQ(summary->resultBox()->actionCards()->runs().actions().size(), proposed.size());
    EXPECT_FALSE(summary->resultBox()->shownText().contains(QStringLiteral("keldora-actions")));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("assistant-next-steps")));

    // A record the server does not know: the error note, no copy, "Neu erzeugen" to try again.
    view.session().setTarget(KeldoraKit::KeldoAI::Target{"project", 999'999, "Verschwunden"});
    summary->summaryButton()->click();
    ASSERT_TRUE(settled(summary->stream()));
    EXPECT_EQ(summary->stream().state().status(), StreamState::Status::error);
    auto *note = summary->resultBox()->findChild<QLabel *>(QStringLiteral("errorNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(summary));
    EXPECT_FALSE(note->text().isEmpty());
    EXPECT_FALSE(summary->resultBox()->copyButton()->isVisibleTo(summary));
    EXPECT_TRUE(summary->resultBox()->retryButton()->isVisibleTo(summary));
    // A failed request is told in the result box alone; no alert comes up beside it.
    EXPECT_TRUE(alerts.shown.isEmpty());
    // Puts the existing project back, so that the request below has a record to work on.
    view.session().setTarget(KeldoraKit::KeldoAI::Target{"project", project.id, project.title});

    // Clearing the target ends a running request and hides the box.
    summary->nextStepsButton()->click();
    // The picker found earlier belonged to the panel from before the change of tab.
    picker = summary->findChild<AITargetPicker *>();
    // No event loop runs between the two clicks, so the request is certainly still under way when
    // the target is removed.
    picker->removeButton()->click();
    EXPECT_EQ(summary->stream().state().status(), StreamState::Status::idle);
    EXPECT_FALSE(summary->resultBox()->isVisibleTo(summary));
}

// Opens the assistant over a project, then with a question asked at once, then over an invoice, to
// show when the record in the main window becomes the target and when the tab follows it.
TEST_F(AssistantScreen, PresetsTheTargetFromTheDetailShown)
{
    ASSERT_TRUE(model.signedIn);
    const auto project = board(*model).projects.first();
    model->open(SidebarItem::projects, Route::project(project.id));
    // The detail must be in place before the view is made, because the view looks at it while
    // opening.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 5'000));
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    KeldoAIView view(*model);
    view.show();
    EXPECT_EQ(network.sent(QStringLiteral("ai.targetLabel")), 1) << "the view asks for the record's label as it opens";
    // The tab changes only once the label has come back, so it is waited for; the target is set by
    // then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.tab() == KeldoAIView::Tab::summary; }, 10'000));
    ASSERT_TRUE(view.session().target());
    EXPECT_EQ(*view.session().target(), (KeldoraKit::KeldoAI::Target{"project", project.id, project.title}));

    // A question asked before the label arrives keeps the tab on "Fragen"; the target is set all the same.
    KeldoAIView asked(*model);
    asked.show();
    // Asked right after showing the view, before the event loop has run, so the label cannot have
    // arrived yet.
    qobject_cast<AskPanel *>(asked.panel())->ask(QStringLiteral("Was steht diese Woche an?"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.session().target().has_value(); }, 10'000));
    EXPECT_EQ(asked.tab(), KeldoAIView::Tab::ask);

    // From an invoice nothing is preset.
    model->open(SidebarItem::invoices, Route::invoice(1));
    // The project opened before already fills the path, so a path that is not empty proves nothing
    // here. The wait is for an invoice as its last entry.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !model->path().isEmpty() && model->path().last().kind == Route::Kind::invoice; }, 5'000));
    // The views above have asked for labels already, so only a rise from here on would count.
    const int labelsAsked = network.sent(QStringLiteral("ai.targetLabel"));
    KeldoAIView fromInvoice(*model);
    fromInvoice.show();
    // Needs no wait: the first view had sent its request by this same point after being shown.
    EXPECT_EQ(network.sent(QStringLiteral("ai.targetLabel")), labelsAsked);
    EXPECT_EQ(fromInvoice.tab(), KeldoAIView::Tab::ask);
    EXPECT_FALSE(fromInvoice.session().target());
}

// Uses the write panel in two of its modes: chip 2 rewrites a draft, chip 0 writes a reply. Both
// share one stream and one result box.
TEST_F(AssistantScreen, RewritesADraftInTwoModes)
{
    ASSERT_TRUE(model.signedIn);
    KeldoAIView view(*model);
    view.resize(672, 760);
    view.show();
    view.setTab(KeldoAIView::Tab::write);
    auto *write = qobject_cast<AIWritePanel *>(view.panel());
    ASSERT_NE(write, nullptr);
    // There is neither a pasted message nor a target yet, so there is nothing to reply to.
    EXPECT_FALSE(write->replyButton()->isEnabled());
    write->modeChips().at(2)->click();
    const QString draft =
        QStringLiteral("hallo, wir kommen morgen um zehn ins studio. wir bringen die kleider mit. bis dann");
    write->rewriteField()->setPlainText(draft);
    EXPECT_EQ(write->rewriteButton()->text(), QStringLiteral("Verbessern"));

    QStringList results;
    for (const QString &mode : {QStringLiteral("friendly"), QStringLiteral("shorter")}) {
        // The chips stand in the order of `rewriteModes()`, so the distance of the mode from the
        // beginning is the index of its chip.
        const auto index =
            std::find_if(KeldoraKit::KeldoAI::rewriteModes().begin(), KeldoraKit::KeldoAI::rewriteModes().end(),
                         [&](const auto &entry) { return entry.key == mode; })
            - KeldoraKit::KeldoAI::rewriteModes().begin();
        write->rewriteChips().at(index)->click();
        EXPECT_EQ(write->rewriteButton()->text(), KeldoraKit::KeldoAI::rewriteTitle(mode));
        write->rewriteButton()->click();
        ASSERT_TRUE(settled(write->stream()));
        EXPECT_EQ(write->stream().state().status(), StreamState::Status::done)
            << write->stream().state().error().value_or(QString()).toStdString();
        // Kept for each mode, because the next run puts its own text into the same box.
        results.append(write->resultBox()->shownText());
        EXPECT_FALSE(results.last().isEmpty());
        EXPECT_NE(results.last(), draft);
        EXPECT_EQ(write->rewriteField()->toPlainText(), draft); // the typed text stays
    }
    EXPECT_NE(results.at(0), results.at(1));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("assistant-rewrite")));

    // A reply to a pasted message.
    write->modeChips().at(0)->click();
    write->pastedField()->setPlainText(
        QStringLiteral("Hallo, habt ihr am 14.6. noch Zeit für ein Shooting? Viele Grüße, Anna"));
    // A pasted message is enough for a reply; no target has been picked.
    ASSERT_TRUE(write->replyButton()->isEnabled());
    write->replyButton()->click();
    ASSERT_TRUE(settled(write->stream()));
    EXPECT_EQ(write->stream().state().status(), StreamState::Status::done)
        << write->stream().state().error().value_or(QString()).toStdString();
    EXPECT_FALSE(write->resultBox()->shownText().isEmpty());

    // A picked target hides the pasted message and keeps it; the mode chip ends a running request.
    view.session().setTarget(KeldoraKit::KeldoAI::Target{"contact", 1, "Anna"});
    // Only the visibility follows the target. The field's text is kept, as the check after
    // clearing the target shows.
    EXPECT_FALSE(write->pastedField()->isVisibleTo(write));
    view.session().setTarget(std::nullopt);
    EXPECT_TRUE(write->pastedField()->isVisibleTo(write));
    EXPECT_FALSE(write->pastedField()->toPlainText().isEmpty());
    write->replyButton()->click();
    EXPECT_TRUE(write->stream().state().busy());
    // This chip is already the chosen one; clicking it again still ends the request, empties the
    // stream to idle and hides the box.
    write->modeChips().at(0)->click();
    EXPECT_EQ(write->stream().state().status(), StreamState::Status::idle);
    EXPECT_FALSE(write->resultBox()->isVisibleTo(write));
}

TEST_F(AssistantScreen, LinksOpenInsideForRoutesAndOutsideForTheWebOnly)
{
    ASSERT_TRUE(model.signedIn);
    // A path without a route of the program is a page of the service, under the server's address.
    const KeldoraTest::ServerSettingScope server(QUrl(QStringLiteral("https://studio.example.org/app")));
    const auto service = [](const QString &path) { return QStringLiteral("https://studio.example.org/app/") + path; };
    // What a link must do: close the view or not, show a route in the main window, or hand an
    // address to the opener. With neither a route nor an address the link is ignored and the view
    // stays open.
    const struct {
        QString href;
        bool closes;
        std::optional<Route> route;
        QString outside;
    } cases[] = {
        {QStringLiteral("/projekte/12?tab=dateien"), true, Route::project(12), {}},
        {QStringLiteral("kontakte/5"), true, Route::contact(5), {}},
        {QStringLiteral("https://example.org/a"), false, std::nullopt, QStringLiteral("https://example.org/a")},
        {QStringLiteral("mailto:studio@example.org"), false, std::nullopt, QStringLiteral("mailto:studio@example.org")},
        {QStringLiteral("/rechnungen/4"), true, std::nullopt, service(QStringLiteral("rechnungen/4"))},
        {QStringLiteral("rechnungen/4"), true, std::nullopt, service(QStringLiteral("rechnungen/4"))},
        {QStringLiteral("projekte/abc"), true, std::nullopt, service(QStringLiteral("projekte/abc"))},
        {QStringLiteral("/kontakte/5/notizen"), true, std::nullopt, service(QStringLiteral("kontakte/5/notizen"))},
        {QStringLiteral("javascript:alert(1)"), false, std::nullopt, {}},
        {QStringLiteral("file:///etc/passwd"), false, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        // Leaves the detail opened by the former case; otherwise its route would still be in the
        // path and be taken for this case's result.
        model->setSection(SidebarItem::dashboard);
        // A new view for each case, since many of the links close it.
        KeldoAIView view(*model);
        QString outside;
        // Catches the address in place of the system's browser. `outside` is new in each round, so
        // it stays empty when nothing is handed over.
        view.setExternalOpener([&](const QUrl &url) { outside = url.toString(); });
        view.show();
        view.openLink(c.href);
        if (c.route) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 5'000));
        }
        EXPECT_EQ(!view.isVisible(), c.closes) << c.href.toStdString();
        // An empty path stands for no route, so both outcomes fit one comparison. "projekte/abc"
        // has no number, hence no route, and goes outside as a page of the service.
        EXPECT_EQ(model->path().isEmpty() ? std::nullopt : std::optional(model->path().last()), c.route)
            << c.href.toStdString();
        EXPECT_EQ(outside, c.outside) << c.href.toStdString();
    }
}

// The result sheet shows its answer as the panel does: a name that holds markup reads as it came,
// the answer's own markdown is drawn, and its links follow the panel's rule.
TEST_F(AssistantScreen, TheResultSheetShowsOutsideTextAsItCame)
{
    ASSERT_TRUE(model.signedIn);
    // Holds tags, an ampersand and an image with a quoted attribute, so that a missing escape at
    // any of these would change what is read.
    const QString name = QStringLiteral("Atelier <b>Fett</b> & <i>Co</i> <img src=\"x.png\">");
    // The contact is stored on the server first, so the name comes back inside the answer as well
    // as standing in the sheet's title.
    auto creating = model->api().contactsCreate(Operations::ContactsCreate::Input::Body{{.name = name}});
    const qint64 id = KeldoraTest::await(std::move(creating)).ok().body.json().result.id;
    AIResultSheet sheet(*model, QStringLiteral("Zusammenfassung: ") + name,
                        summaryRequest(QStringLiteral("contact"), id));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.done(); }, 15'000));
    // The sheet is also done after an error, so the error is ruled out before the text is looked
    // at.
    ASSERT_FALSE(sheet.error().has_value()) << sheet.error()->toStdString();
    auto *answer = sheet.findChild<AIMarkdownView *>(QStringLiteral("answer"));
    ASSERT_NE(answer, nullptr);
    // Renders the label's HTML and reads it back as plain text. Had the name's tags been taken as
    // markup, they would be missing from it and the name would not be found.
    QTextDocument shown;
    shown.setHtml(answer->text());
    EXPECT_TRUE(shown.toPlainText().contains(name)) << shown.toPlainText().toStdString();
    // The outer tag is real and comes from the answer's markdown, the inner one is escaped and
    // belongs to the name.
    EXPECT_TRUE(answer->text().contains(QStringLiteral("<b>Atelier &lt;b&gt;Fett&lt;/b&gt; &amp;")))
        << "the name is bold, as its markdown says";
    // The title holds the name too. A label may show it if its format is plain text; otherwise Qt
    // must not see markup in it, as it would then draw the tags instead of showing them.
    for (QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label != answer) {
            EXPECT_FALSE(label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text()))
                << label->text().toStdString();
        }
    }
    model->setSection(SidebarItem::dashboard);
    // Sends the signal a click on a link would cause, with a path that has no leading slash. The
    // sheet has to close and open the contact, as the panel does.
    Q_EMIT answer->linkActivated(QStringLiteral("kontakte/%1").arg(id));
    EXPECT_FALSE(sheet.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 5'000));
    EXPECT_EQ(model->path().last(), Route::contact(id));
}

} // namespace

namespace {

TEST(AssistantKit, TheMarkIsARosetteOf88UnitsCentred)
{
    // The rectangle is not square and starts at the origin, so its centre is (100, 50). The mark
    // keeps its 88 units instead of growing with the width.
    const QRectF bounds = AIKit::markPath(QRectF(0, 0, 200, 100)).boundingRect();
    EXPECT_NEAR(bounds.width(), 88, 0.5);
    EXPECT_NEAR(bounds.height(), 88, 0.5);
    EXPECT_NEAR(bounds.center().x(), 100, 0.5);
    EXPECT_NEAR(bounds.center().y(), 50, 0.5);
}

TEST(AssistantKit, AnswersLinkOnlyWhereTheyMay)
{
    // One text with everything that matters: a link to a route, a link with a scheme that is not
    // allowed, raw HTML, and both kinds of list.
    const QString html =
        markdownHtml(QStringLiteral("# Titel\n[Projekt](/projekte/3) [Skript](javascript:x) <b>roh</b>\n- a\n1. b"),
                     QColor(Qt::red));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"/projekte/3\"")));
    // Looks for the word anywhere in the HTML, so the address may not be left over as text or in
    // an attribute either.
    EXPECT_FALSE(html.contains(QStringLiteral("javascript")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;roh&lt;/b&gt;")));
    // Without the closing bracket, as the tag may carry attributes.
    EXPECT_TRUE(html.contains(QStringLiteral("<ul")));
    EXPECT_TRUE(html.contains(QStringLiteral("<ol")));
}

} // namespace
