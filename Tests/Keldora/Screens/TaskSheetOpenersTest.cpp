// The task sheet as each place that opens it shows it: a task another client deleted while the sheet
// is open is said to be gone at once, wherever the sheet was opened from.
#include "../ApplicationModel/SignedInAs.h"
#include "../ApplicationModel/SignedInModel.h"
#include "ProjectPageSheetsSupport.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/Dashboard/DashboardView.h"
#include "Screens/Tasks/TasksModel.h"
#include "Screens/Tasks/TasksView.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Keldora;

namespace {

// Shows `view` and waits until it has loaded its content.
template <class View>
bool shownLoaded(View &view)
{
    view.resize(1300, 900);
    view.show();
    return QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000);
}

// A project that has a task, as the server holds it now.
std::optional<qint64> projectWithATask(Client &api)
{
    const auto board = KeldoraTest::await(api.tasksBoard(Operations::TasksBoard::Input{}));
    for (const auto &task : board.ok().body.json().result.tasks) {
        if (task.projectId)
            return task.projectId;
    }
    return std::nullopt;
}

// Each opener shows its screen in `shown` and opens the task sheet for one of the tasks it lists.
struct TaskSheetOpener {
    const char *name;
    std::function<TaskSheet *(AppModel &model, std::unique_ptr<QWidget> &shown)> open;
};

const TaskSheetOpener taskSheetOpeners[] = {
    {"the dashboard's due tasks",
     [](AppModel &model, std::unique_ptr<QWidget> &shown) -> TaskSheet * {
         auto *view = new DashboardView(model);
         shown.reset(view);
         if (!shownLoaded(*view) || !KeldoraTest::layoutsHoldStill(*view))
             return nullptr;
         for (QPushButton *button : view->findChildren<QPushButton *>()) {
             if (button->toolTip() == QStringLiteral("Aufgabe bearbeiten")) {
                 button->click();
                 return view->findChild<TaskSheet *>();
             }
         }
         return nullptr;
     }},
    {"a project's page",
     [](AppModel &model, std::unique_ptr<QWidget> &shown) -> TaskSheet * {
         const std::optional<qint64> project = projectWithATask(model.api());
         if (!project)
             return nullptr;
         auto *view = new ProjectDetailView(model, *project);
         shown.reset(view);
         view->resize(1280, 900);
         view->show();
         if (!KeldoraTest::loaded(*view))
             return nullptr;
         return KeldoraTest::opened<TaskSheet>(*view, "aufgaben", "Aufgabe bearbeiten");
     }},
    {"the tasks screen",
     [](AppModel &model, std::unique_ptr<QWidget> &shown) -> TaskSheet * {
         auto *view = new TasksView(model);
         shown.reset(view);
         if (!shownLoaded(*view) || view->tasks().board().lines.isEmpty())
             return nullptr;
         TaskSheet *sheet = nullptr;
         QObject::connect(view, &TasksView::sheetOpened, view,
                          [&sheet](QWidget *opened) { sheet = qobject_cast<TaskSheet *>(opened); });
         view->openTaskSheet(view->tasks().board().lines.first().id);
         return sheet;
     }},
};

// Wherever it was opened, the sheet of a task that another client deleted says so as soon as the
// change is announced, and cannot be saved; the typed title stays.
TEST(TaskSheetOpeners, EachSaysAtOnceThatItsTaskWasDeletedElsewhere)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::SignedInAs elsewhere(model.server(), KeldoraTest::StandInServer::demoAdmin);
    ASSERT_TRUE(elsewhere.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still{false};
    for (const TaskSheetOpener &opener : taskSheetOpeners) {
        SCOPED_TRACE(opener.name);
        std::unique_ptr<QWidget> shown;
        const QPointer<TaskSheet> sheet = opener.open(*model, shown);
        ASSERT_NE(sheet, nullptr) << "no task sheet opened";
        ASSERT_TRUE(sheet->draft().editing);
        EXPECT_FALSE(sheet->goneNotice()->isVisible());
        sheet->titleField()->setPlainText(QStringLiteral("Noch getippt"));

        const qint64 task = sheet->draft().editing->id;
        KeldoraTest::await(elsewhere->api().tasksDelete(Operations::TasksDelete::Input::Body{{.id = task}})).ok();
        model->reloadEverything();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet && sheet->goneNotice()->isVisible(); }, 10'000))
            << "the sheet says nothing of task " << task << " gone";
        ASSERT_NE(sheet, nullptr) << "the sheet closed";
        EXPECT_EQ(sheet->goneNotice()->text(), QStringLiteral("Diese Aufgabe wurde inzwischen anderswo gelöscht."));
        EXPECT_FALSE(sheet->saveButton()->isEnabled());
        EXPECT_EQ(sheet->titleField()->toPlainText(), QStringLiteral("Noch getippt"));
        sheet->reject();
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

} // namespace
