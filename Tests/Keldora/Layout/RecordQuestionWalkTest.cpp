// The questions about one record, each asked in its dialog over a screen of the studio (a prompt or an
// alert from an entry of a button's menu, from a button of a card or a row, from a desktop's assistant
// or from what the desktop opens nowhere): while one is open the program reloads and a desktop call
// puts another project in the screen's place; answered then, the question acts on the record it named.
// The table of those questions is RecordQuestions.cpp; the walk's other entries are InPlaceWalkTest.cpp.
#include "RecordQuestions.h"

#include "UI/Alerts.h"
#include "UI/Prompts.h"

using namespace Keldora;

// The questions about one record, each asked in its dialog over a screen that a desktop call may
// replace: a project's appointment, contract, file and questionnaire, the forms hub's forms and
// questionnaires, a workflow, a dashboard, a mail, a bill's payment, a template in its editor, and in
// the settings a custom field, a booking type, a category, a stage, a product, a service package, a
// mailbox, a team member, a calendar feed and a linked account; and the prompts for a new dashboard's
// name and for a dashboard's new name (filled in with the old), for a mail's forwarding, a deposit, a
// bill's payment, a calendar feed, a team member's invitation, a linked account, a new password and a
// new login e-mail. Also the questions of the settings' connections (the WhatsApp number, the stored
// WAHA key, the inbound link made anew, a calendar and a meeting service connected in the browser), of
// the account (its name, the studio's, a signed-in device, turning the second factor off with a backup
// code), of a desktop's assistant (deleting an appointment or a task, replying to a mail), of what the
// desktop opens nowhere (a contact's link, its telephone number and its address on the map, a
// project's file and its folder, an attachment saved from a project's history or from the mailbox, the
// calendar subscription, a bill's PDF), and the deletion of a project and of a contact from their
// pages. While the question is open the program reloads, and a desktop call opens another project in
// the screen's place; answered then, the question deletes the record it named, and only that, renames
// it, adds the one typed (what the desktop opens nowhere: copies exactly that, or saves it where the
// user chose), or makes the one it is about anew exactly once (the inbound link), and the project the
// desktop opened stays open; cancelled, it leaves every record as it was. None ends in an alert.
TEST_F(InPlaceWalk, AQuestionOutlastsItsScreenAndActsOnTheRecordItNames)
{
    UI::Alerts::installConfirm({});
    UI::Prompts::install({});
    RecordQuestions questions;
    fillRecordQuestions(questions);
    ASSERT_FALSE(HasFatalFailure());
    const QList<std::pair<qint64, KeldoraTest::ProjectResult>> &pages = questions.pages;
    for (const Question &each : questions.cases) {
        // A desktop call opens another project in the screen's place.
        const qint64 shown = each.place.route.value_or(Route::project(0)).id;
        const qint64 elsewhere = pages.last().first == shown ? pages.first().first : pages.last().first;
        askOverReplacedContent(each, [&] { model->open(SidebarItem::projects, Route::project(elsewhere)); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(model->path(), QList<Route>{Route::project(elsewhere)})
            << each.name.toStdString() << ": the answer left the page the desktop opened";
        EXPECT_TRUE(alerts.shown.isEmpty()) << each.name.toStdString() << ": " << alerts.shown.join(u'|').toStdString();
        alerts.shown.clear();
    }
}
