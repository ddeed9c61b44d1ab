// Screens whose content is built once and handed each newer value: another client changes a record
// the screen shows, the screen reloads, and its content is the same widget showing the change, with the
// focus and the scroll place where the user left them.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/WorkspaceViews/AutomationsView.h"
#include "Screens/WorkspaceViews/TemplatesView.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/TaskTemplates.h"
#include "KeldoraAPI/Operations/Templates.h"
#include "KeldoraAPI/Operations/Workflows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace Keldora;

namespace {

// One screen: how it is made and shown, the content built once, the control that holds the focus (in
// a part the change leaves alone), the change another client makes, which gives back the text that
// shows it, and whether the screen shows that text.
struct BuiltOnceScreen {
    const char *name;
    std::function<std::unique_ptr<QWidget>(AppModel &model)> make;
    std::function<QWidget *(QWidget &screen)> content;
    std::function<QWidget *(QWidget &screen)> control;
    std::function<QString(AppModel &model)> changeElsewhere;
    std::function<bool(QWidget &screen, const QString &text)> shows;
};

// The content a Loadable under `screen` shows: its scroll area.
QScrollArea *loadedScroll(QWidget &screen)
{
    for (QScrollArea *scroll : screen.findChildren<QScrollArea *>()) {
        if (qobject_cast<UI::LoadableBase *>(scroll->parentWidget()) && scroll->isVisible())
            return scroll;
    }
    return nullptr;
}

bool showsLabel(QWidget &screen, const QString &text)
{
    for (QLabel *label : screen.findChildren<QLabel *>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

// The last of the visible widgets of that name.
template <class Widget>
Widget *lastNamed(QWidget &screen, const QString &name)
{
    Widget *last = nullptr;
    for (Widget *each : screen.findChildren<Widget *>(name)) {
        if (each->isVisible())
            last = each;
    }
    return last;
}

using Checklist = Operations::TemplatesPage::OutputOk::Body::JsonPayload::ResultPayload::TaskTemplatesPayloadPayload;

// The first checklist renamed.
QString checklistRenamed(AppModel &model)
{
    auto reading = model.api().templatesPage(Operations::TemplatesPage::Input{});
    const Checklist first = KeldoraTest::await(std::move(reading)).ok().body.json().result.taskTemplates.first();
    const QString name = first.name + QStringLiteral(" (neu)");
    Operations::TaskTemplatesSave::Input::Body body{{.id = first.id, .name = name}};
    for (const auto &item : first.items)
        body.payload.items.append({.title = item.title, .offsetDays = qint64(std::trunc(item.offsetDays))});
    KeldoraTest::await(model.api().taskTemplatesSave(std::move(body))).ok();
    return name;
}

// The first automation switched; its count of those that run.
QString workflowSwitched(AppModel &model)
{
    const auto page = [&model] {
        auto reading = model.api().workflowsPage(Operations::WorkflowsPage::Input{});
        return KeldoraTest::await(std::move(reading)).ok().body.json().result;
    };
    KeldoraTest::await(model.api().workflowsToggle(Operations::WorkflowsToggle::Input::Body{{.id = page().workflows.first().id}})).ok();
    const auto switched = page();
    return QStringLiteral("Deine Workflows · %1 gesamt, %2 aktiv").arg(switched.workflows.size()).arg(switched.activeCount);
}

const BuiltOnceScreen screens[] = {
    {"checklists",
     [](AppModel &model) {
         auto view = std::make_unique<TemplatesView>(model);
         view->setLibraryTab(false);
         return view;
     },
     loadedScroll, [](QWidget &screen) { return lastNamed<QPushButton>(screen, QStringLiteral("checklist")); }, checklistRenamed,
     showsLabel},
    {"automations", [](AppModel &model) { return std::make_unique<AutomationsView>(model); }, loadedScroll,
     [](QWidget &screen) { return lastNamed<QCheckBox>(screen, QStringLiteral("workflowSwitch")); }, workflowSwitched, showsLabel},
};

} // namespace

TEST(ScreensBuiltOnce, AChangedValueIsHandedToTheContentBuiltOnce)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    for (const BuiltOnceScreen &screen : screens) {
        SCOPED_TRACE(screen.name);
        const std::unique_ptr<QWidget> view = screen.make(*model);
        view->resize(1000, 220);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        QPointer<QWidget> control;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (control = screen.control(*view)) != nullptr; }, 10'000)) << "no control";
        control->setFocus();
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*view));
        const QPointer<QWidget> content = screen.content(*view);
        ASSERT_NE(content, nullptr);
        QScrollBar *bar = static_cast<QScrollArea *>(content.data())->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "nothing to scroll";
        bar->setValue(bar->maximum());
        const int place = bar->value();

        const QString shown = screen.changeElsewhere(*model);
        model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.shows(*view, shown); }, 10'000)) << "the change does not show";
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*view));
        EXPECT_TRUE(content && content == screen.content(*view)) << "a new content";
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left its control";
        EXPECT_TRUE(content && bar->value() == place) << "the scroll place moved";
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}
