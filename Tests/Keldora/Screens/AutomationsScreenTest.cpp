// The automations hub against the stand-in server: an automation made from the preset, changed in
// the flow editor (trigger, a wait and a mail step, a step dragged into place), saved, switched off
// and on, run by a stage change, and deleted, each checked by a fresh read; a switch the server
// refuses goes back with the server's reason; a member sees the cards without changing them.
#include "../ApplicationModel/SignedInModel.h"
#include "../Settings/SettingsTestSupport.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/WorkflowEditor/FlowCanvas.h"
#include "Screens/WorkflowEditor/WorkflowCatalog.h"
#include "Screens/WorkflowEditor/WorkflowEditorModel.h"
#include "Screens/WorkflowEditor/WorkflowEditorSheet.h"
#include "Screens/WorkspaceViews/AutomationsModel.h"
#include "Screens/WorkspaceViews/AutomationsView.h"
#include "UI/Alerts.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Workflows.h"
#include "KeldoraKit/IdempotencyKey.h"
#include "KeldoraKit/JSONReadings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Keldora;
using Components::Schemas::Workflow;
using Keldora::WorkflowOptions;
using KeldoraAPI::JSONValue;

namespace {

bool pageShown(AutomationsView &view)
{
    return QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000);
}

QList<Workflow> storedWorkflows(KeldoraTest::SignedInModel &model)
{
    auto reading = model->api().workflowsPage(Operations::WorkflowsPage::Input{});
    return KeldoraTest::await(std::move(reading)).ok().body.json().result.workflows;
}

std::optional<Workflow> storedNamed(KeldoraTest::SignedInModel &model, const QString &name)
{
    for (const Workflow &workflow : storedWorkflows(model)) {
        if (workflow.name == name)
            return workflow;
    }
    return std::nullopt;
}

QStringList stepTypes(const Workflow &workflow)
{
    QStringList types;
    for (const auto &action : workflow.actions)
        types.append(action._type);
    return types;
}

// The card of the automation of that name, once the reloaded page shows it.
QWidget *cardNamed(AutomationsView &view, const QString &name)
{
    QWidget *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget *card : view.findChildren<QWidget *>(QStringLiteral("workflowCard"))) {
                for (QLabel *label : card->findChildren<QLabel *>()) {
                    if (label->text() == name && card->isVisible())
                        found = card;
                }
            }
            return found != nullptr;
        },
        10'000);
    return found;
}

WorkflowEditorSheet *openedSheet(AutomationsView &view, const std::function<void()> &open)
{
    WorkflowEditorSheet *sheet = nullptr;
    const auto connection =
        QObject::connect(&view, &AutomationsView::editorOpened, [&](WorkflowEditorSheet *opened) { sheet = opened; });
    open();
    (void)QTest::qWaitFor([&] { return sheet != nullptr; }, 10'000);
    QObject::disconnect(connection);
    return sheet;
}

bool dropOnto(FlowCanvas &canvas, const QString &text, std::optional<int> target)
{
    return canvas.dropText(text, canvas.nodeRect(target).center());
}

} // namespace

TEST(AutomationsScreen, APresetBecomesAStageAutomationThatRunsAndIsSwitchedAndDeleted)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    AutomationsView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(pageShown(view));
    ASSERT_TRUE(view.newButton()->isVisible()); // an admin may create
    const qsizetype before = storedWorkflows(model).size();
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("automations-1280")));
    view.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("automations-1024")));

    WorkflowEditorSheet *sheet = openedSheet(view, [&] { view.automations().openPreset(0); });
    ASSERT_NE(sheet, nullptr);
    WorkflowEditorModel &editor = sheet->editor();
    EXPECT_EQ(sheet->saveButton()->text(), QStringLiteral("Workflow erstellen"));
    EXPECT_EQ(editor.draft().trigger, QStringLiteral("anfrage_erstellt"));

    // Moved into "kontaktiert", with a wait and a mail step; the mail step is dragged to the front.
    editor.setName(QStringLiteral("Nach dem Erstkontakt"));
    editor.setTrigger(QStringLiteral("status_geaendert"));
    editor.setConfigText(QStringLiteral("status"), QStringLiteral("kontaktiert"));
    sheet->findChild<QToolButton *>(QStringLiteral("add-warten"))->click();
    EXPECT_EQ(editor.selectedStep(), 1);
    editor.setStepNumberText(1, QStringLiteral("delayValue"), QStringLiteral("2 Tage"));
    sheet->findChild<QToolButton *>(QStringLiteral("add-email_vorlage"))->click();
    editor.setStepText(2, QStringLiteral("templateKey"), QStringLiteral("danke"));
    EXPECT_FALSE(dropOnto(*sheet->canvas(), QStringLiteral("wf-step-7"), 0)); // no such step
    EXPECT_FALSE(dropOnto(*sheet->canvas(), QStringLiteral("wf-step-2"), 2)); // onto itself
    EXPECT_FALSE(dropOnto(*sheet->canvas(), QStringLiteral("step-2"), 0));
    EXPECT_FALSE(dropOnto(*sheet->canvas(), QStringLiteral("wf-step-2"), std::nullopt)); // the trigger takes no drop
    EXPECT_EQ(editor.selectedStep(), 2);
    EXPECT_TRUE(dropOnto(*sheet->canvas(), QStringLiteral("wf-step-2"), 0));
    EXPECT_FALSE(editor.selectedStep());
    sheet->resize(1280, 800);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("workflow-editor-1280")));
    sheet->resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("workflow-editor-1024")));

    const qint64 reloads = model->changeCount();
    const QPointer<WorkflowEditorSheet> open(sheet);
    sheet->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 10'000));
    EXPECT_EQ(model->changeCount(), reloads + 1);

    auto saved = storedNamed(model, QStringLiteral("Nach dem Erstkontakt"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(storedWorkflows(model).size(), before + 1);
    EXPECT_EQ(saved->trigger, QStringLiteral("status_geaendert"));
    EXPECT_EQ(saved->triggerConfig.additionalProperties.value(QStringLiteral("status")),
              JSONValue::string(QStringLiteral("kontaktiert")));
    EXPECT_EQ(
        stepTypes(*saved),
        (QStringList{QStringLiteral("email_vorlage"), QStringLiteral("email_vorlage"), QStringLiteral("warten")}));
    EXPECT_EQ(saved->actions.at(2).additionalProperties.value(QStringLiteral("delayValue")), JSONValue::number(2));
    EXPECT_EQ(saved->actions.at(0).additionalProperties.value(QStringLiteral("templateKey")),
              JSONValue::string(QStringLiteral("danke")));
    EXPECT_TRUE(saved->enabled);

    // Off and on again, through the card's switch; each time the server's state is read afresh.
    for (const bool expected : {false, true}) {
        // The card of the last reload, once its switch takes clicks again.
        QCheckBox *active = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget *card = cardNamed(view, saved->name);
                active = card ? card->findChild<QCheckBox *>(QStringLiteral("workflowSwitch")) : nullptr;
                return active && active->isEnabled();
            },
            10'000));
        active->click();
        EXPECT_FALSE(active->isEnabled()); // a second click while the request runs does nothing
        ASSERT_TRUE(QTest::qWaitFor([&] { return storedNamed(model, saved->name)->enabled == expected; }, 10'000));
    }
    EXPECT_TRUE(alerts.shown.isEmpty());

    // Moving a project into that stage starts a run that the project's page lists.
    const qint64 project = 1;
    auto reading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = project}});
    if (KeldoraTest::await(std::move(reading)).ok().body.json().result.project.status == u"kontaktiert") {
        auto away = model->api().projectsSetStatus(
            Operations::ProjectsSetStatus::Input::Body{{.id = project, .status = QStringLiteral("angebot")}});
        KeldoraTest::await(std::move(away)).ok();
    }
    const qint64 beforeMove = model->changeCount();
    auto moving = model->api().projectsSetStatus(
        Operations::ProjectsSetStatus::Input::Body{{.id = project, .status = QStringLiteral("kontaktiert")}});
    KeldoraTest::await(std::move(moving)).ok();
    auto page = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = project}});
    const auto runs = KeldoraTest::await(std::move(page)).ok().body.json().result.workflowRuns;
    EXPECT_TRUE(
        std::any_of(runs.cbegin(), runs.cend(), [&](const auto &run) { return run.workflowName == saved->name; }));
    // The move may have started automations: the screen loads again, and its cards are built anew.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->changeCount() > beforeMove && model.parts().network().idle(); }, 10'000));

    // Deleting asks first; declined, nothing is sent.
    bool answer = false;
    UI::Alerts::installConfirm([&](const QString &, const QString &, const QString &) { return answer; });
    QWidget *card = cardNamed(view, saved->name);
    ASSERT_NE(card, nullptr);
    QToolButton *trash = nullptr;
    for (QToolButton *button : card->findChildren<QToolButton *>()) {
        if (button->toolTip() == u"Löschen")
            trash = button;
    }
    ASSERT_NE(trash, nullptr);
    trash->click();
    EXPECT_TRUE(storedNamed(model, saved->name));
    answer = true;
    trash->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !storedNamed(model, saved->name); }, 10'000));
    UI::Alerts::installConfirm({});
}

TEST(AutomationsScreen, ARefusedSwitchShowsTheServersReasonAndAFailedSaveKeepsTheSheet)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    AutomationsView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(pageShown(view));

    // A blank automation without a name: the server refuses it, and the sheet keeps it with the message.
    WorkflowEditorSheet *sheet = openedSheet(view, [&] { view.automations().openBlank(); });
    ASSERT_NE(sheet, nullptr);
    sheet->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->errorLabel()->isVisible(); }, 10'000));
    EXPECT_EQ(sheet->errorLabel()->text(), QStringLiteral("Bitte gib der Automatisierung einen Namen."));
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_TRUE(sheet->isVisible());

    // Saved without steps, it stays off; switching it on is refused with the server's reason.
    sheet->findChild<QLineEdit *>(QStringLiteral("workflowName"))->setText(QStringLiteral("Leer"));
    sheet->editor().setName(QStringLiteral("Leer"));
    const QPointer<WorkflowEditorSheet> open(sheet);
    sheet->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 10'000));
    ASSERT_TRUE(storedNamed(model, QStringLiteral("Leer")));
    EXPECT_FALSE(storedNamed(model, QStringLiteral("Leer"))->enabled);
    QWidget *card = cardNamed(view, QStringLiteral("Leer"));
    ASSERT_NE(card, nullptr);
    auto *active = card->findChild<QCheckBox *>(QStringLiteral("workflowSwitch"));
    active->click();
    EXPECT_FALSE(active->isChecked()); // back to the stored state at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(alerts.shown.first().contains(QStringLiteral("Die Automatisierung hat noch keine Schritte.")));
    EXPECT_TRUE(active->isEnabled());
    EXPECT_FALSE(active->isChecked());
    EXPECT_FALSE(storedNamed(model, QStringLiteral("Leer"))->enabled);

    // Made elsewhere after the editor's data was read: the opening loads it first, then opens it. Sent
    // with a key of its own, as a write of another device reaches the server, the program hears nothing
    // of it.
    const WorkflowDraft elsewhere =
        WorkflowDraft::make(std::nullopt, QStringLiteral("Von anderswo"), QStringLiteral("followup"), {}, {});
    auto saving = model->auth()->rpcRawData(QStringLiteral("workflows.save"), elsewhere.saveBody().toJson(),
                                            model->apiBase(), KeldoraKit::IdempotencyKey::make());
    KeldoraTest::await(std::move(saving));
    const auto stored = storedNamed(model, QStringLiteral("Von anderswo"));
    ASSERT_TRUE(stored);
    ASSERT_FALSE(view.automations().drafts().contains(stored->id));
    WorkflowEditorSheet *later = openedSheet(view, [&] { view.automations().openExisting(stored->id); });
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->editor().draft().workflowId, stored->id);
    EXPECT_EQ(later->saveButton()->text(), QStringLiteral("Änderungen speichern"));
    later->reject();

    // One that is nowhere: the editor cannot open, and says so.
    alerts.shown.clear();
    view.automations().openExisting(987654);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(alerts.shown.first().startsWith(QStringLiteral("Workflow lässt sich gerade nicht öffnen")));
    EXPECT_FALSE(view.automations().opening());
}

// The hub as the user of `email` sees it, against a stand-in of its own.
struct ShownHub {
    explicit ShownHub(const QString &email)
        : model(server, email)
    {
    }
    // Whether the user is signed in and the hub shows its page.
    bool shown()
    {
        if (!model.signedIn)
            return false;
        view.emplace(*model);
        view->resize(1280, 800);
        view->show();
        return pageShown(*view);
    }

    KeldoraTest::StandInServer server;
    KeldoraTest::SignedInAs model;
    std::optional<AutomationsView> view;
};

// One switch, one read of what it changed: the stand-in gets one workflows.page after an automation is
// switched off, whose reply both the cards and the editor's data take.
TEST(AutomationsScreen, OneSwitchIsFollowedByOneReadOfThePage)
{
    ShownHub hub(KeldoraTest::StandInServer::demoAdmin);
    ASSERT_TRUE(hub.shown());
    KeldoraTest::SignedInAs &model = hub.model;
    AutomationsView &view = *hub.view;
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    QCheckBox *active = nullptr;
    for (QCheckBox *candidate : view.findChildren<QCheckBox *>(QStringLiteral("workflowSwitch")))
        active = active ? active : (candidate->isChecked() ? candidate : nullptr);
    ASSERT_NE(active, nullptr);
    const int before = network.sent(QStringLiteral("workflows.page"));
    const qint64 changes = model->changeCount();
    active->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > changes && network.idle(); }, 10'000));
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(network.sent(QStringLiteral("workflows.page")) - before, 1) << "reads of the page after one switch";
    auto reading = model->api().workflowsPage(Operations::WorkflowsPage::Input{});
    const auto stored = KeldoraTest::await(std::move(reading)).ok().body.json().result.workflows;
    EXPECT_EQ(view.automations().drafts().size(), stored.size()) << "the editor's data came too";
}

TEST(AutomationsScreen, AMemberSeesTheCardsWithoutChangingThem)
{
    ShownHub hub(KeldoraTest::StandInServer::demoMember);
    ASSERT_TRUE(hub.shown());
    AutomationsView &view = *hub.view;
    EXPECT_FALSE(view.newButton()->isVisible());
    const auto switches = view.findChildren<QCheckBox *>(QStringLiteral("workflowSwitch"));
    ASSERT_FALSE(switches.isEmpty());
    for (QCheckBox *active : switches) {
        EXPECT_FALSE(active->isEnabled());
        EXPECT_EQ(active->toolTip(), QStringLiteral("Nur Inhaber und Admins können Workflows ändern"));
    }
    for (QToolButton *button : view.findChildren<QToolButton *>())
        EXPECT_NE(button->toolTip(), QStringLiteral("Bearbeiten"));
}

// Every kind of step the editor's palette offers, added with its defaults and saved, is stored as the
// editor made it: the stand-in takes each new step as it comes.
TEST(AutomationsScreen, EveryKindOfNewStepIsStoredAsAdded)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const QString name = QStringLiteral("Alle Schritte");
    WorkflowEditorModel editor(
        *model, WorkflowDraft::make(std::nullopt, name, QStringLiteral("anfrage_erstellt"), {}, {}), WorkflowOptions{});
    QStringList kinds;
    for (const WorkflowCatalog::Action &action : WorkflowCatalog::actions()) {
        kinds.append(action.key);
        editor.addStep(action.key);
    }
    bool saved = false;
    QObject::connect(&editor, &WorkflowEditorModel::saved, [&] { saved = true; });
    editor.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved || editor.error(); }, 10'000));
    ASSERT_FALSE(editor.error()) << editor.error()->toStdString();
    const std::optional<Workflow> stored = storedNamed(model, name);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stepTypes(*stored), kinds);
    for (qsizetype step = 0; step < kinds.size(); ++step) {
        KeldoraAPI::JSONObject added = WorkflowCatalog::defaultAction(kinds.at(step));
        added.remove(QStringLiteral("type"));
        EXPECT_EQ(stored->actions.at(step).additionalProperties, added) << kinds.at(step).toStdString();
    }
}

TEST(AutomationsScreen, ThePanelsWriteWhatTheUserChangesAndNothingElse)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    WorkflowOptions options;
    options.stageOptions.append({QStringLiteral("gebucht"), std::nullopt, QStringLiteral("Gebucht")});
    WorkflowEditorSheet sheet(
        *model,
        WorkflowDraft::make(std::nullopt, QStringLiteral("Abwesend"), QStringLiteral("anfrage_erstellt"), {}, {}),
        options);
    sheet.resize(1280, 800);
    sheet.show();
    WorkflowEditorModel &editor = sheet.editor();
    // The form shown now: a form replaced by a choice is hidden at once and deleted later.
    const auto shownForm = [&](const QString &name) -> QWidget * {
        for (QWidget *form : sheet.findChildren<QWidget *>(name)) {
            if (form->isVisibleTo(&sheet))
                return form;
        }
        return nullptr;
    };
    const auto panel = [&] { return shownForm(QStringLiteral("triggerPanel")); };
    const auto pickers = [&](QWidget *form) {
        QList<QComboBox *> shown;
        for (QComboBox *box : form->findChildren<QComboBox *>()) {
            if (box->isVisibleTo(&sheet))
                shown.append(box);
        }
        return shown;
    };
    const auto choose = [](QComboBox *box, const QString &value) {
        const int index = box->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    };
    QCoreApplication::processEvents();

    // The request's active window: immediate until planned, then from now for seven days.
    QList<QComboBox *> boxes = pickers(panel());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(1)->currentText(), QStringLiteral("Sofort aktiv (immer)"));
    choose(boxes.at(1), QStringLiteral("planen"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.draft().config.contains(QStringLiteral("activeFrom")));
    EXPECT_TRUE(editor.draft().config.contains(QStringLiteral("activeUntil")));
    EXPECT_EQ(panel()->findChildren<QDateTimeEdit *>().size(), 2);

    // Days before an appointment: 7 shown, nothing stored until the stepper moves.
    choose(pickers(panel()).at(0), QStringLiteral("tage_vor_termin"));
    QCoreApplication::processEvents();
    auto *stepper = panel()->findChild<QSpinBox *>();
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->value(), 7);
    EXPECT_FALSE(editor.draft().config.contains(QStringLiteral("tage")));
    stepper->stepUp();
    EXPECT_EQ(editor.draft().config.value(QStringLiteral("tage")), JSONValue::number(8));
    EXPECT_TRUE(editor.draft().config.contains(QStringLiteral("activeFrom"))); // another kind's keys stay

    // A wait step's number field keeps the digits of what is typed and shows what it stored.
    sheet.findChild<QToolButton *>(QStringLiteral("add-warten"))->click();
    QCoreApplication::processEvents();
    QWidget *action = shownForm(QStringLiteral("actionPanel"));
    ASSERT_NE(action, nullptr);
    QLineEdit *amount = action->findChild<QLineEdit *>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), QStringLiteral("1"));
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("12a"));
    EXPECT_EQ(amount->text(), QStringLiteral("12"));
    EXPECT_EQ(editor.draft().actions.at(0).value(QStringLiteral("delayValue")), JSONValue::number(12));
    amount->selectAll();
    QTest::keyClick(amount, Qt::Key_Backspace);
    EXPECT_FALSE(editor.draft().actions.at(0).contains(QStringLiteral("delayValue")));
    EXPECT_EQ(amount->placeholderText(), QStringLiteral("1"));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(sheet, QStringLiteral("workflow-step-panel")));

    // The header's trash removes the step and shows the trigger's form again.
    for (QToolButton *button : action->findChildren<QToolButton *>()) {
        if (button->toolTip() == u"Schritt entfernen")
            button->click();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.draft().actions.isEmpty());
    EXPECT_FALSE(editor.selectedStep());
    EXPECT_NE(panel(), nullptr);
}
