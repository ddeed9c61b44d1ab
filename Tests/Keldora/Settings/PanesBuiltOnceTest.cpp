// The settings panes built once: another client changes what a pane shows, the program loads again,
// and the pane's content takes the new value in place, keeping the focus, a caret and an open menu.
#include "SettingsTestSupport.h"

#include "Settings/AccountPane.h"
#include "Settings/CalendarPane.h"
#include "Settings/CategoriesPane.h"
#include "Settings/DomainPane.h"
#include "Settings/EmailPane.h"
#include "Settings/FieldsPane.h"
#include "Settings/NotificationsPane.h"
#include "Settings/PipelinePane.h"
#include "Settings/SecurityPane.h"
#include "Settings/ServicesPane.h"
#include "Settings/SettingsForm.h"
#include "Settings/TeamPane.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/CalendarFeeds.h"
#include "KeldoraAPI/Operations/Categories.h"
#include "KeldoraAPI/Operations/CustomFields.h"
#include "KeldoraAPI/Operations/Domain.h"
#include "KeldoraAPI/Operations/EmailAccounts.h"
#include "KeldoraAPI/Operations/Packages.h"
#include "KeldoraAPI/Operations/Prefs.h"
#include "KeldoraAPI/Operations/Stages.h"
#include "KeldoraAPI/Operations/Team.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Keldora;
using namespace KeldoraTest;

namespace {

// The first checkbox labelled `label`: the push channel's.
QCheckBox *pushSwitch(QWidget &pane, const QString &label)
{
    for (QCheckBox *box : pane.findChildren<QCheckBox *>()) {
        if (box->text() == label)
            return box;
    }
    return nullptr;
}

// The actions button of the first row that has one.
QWidget *firstActions(QWidget &pane)
{
    for (QToolButton *button : pane.findChildren<QToolButton *>()) {
        if (button->accessibleName().startsWith(u"Aktionen für ") && button->menu())
            return button;
    }
    return nullptr;
}

// `field`, focused, with `text` typed into it and the caret put after its second character.
QLineEdit *halfTyped(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    field->setCursorPosition(2);
    return field;
}

int deviceButtons(QWidget &pane)
{
    int count = 0;
    while (buttonNamed(pane, QStringLiteral("Abmelden"), count))
        ++count;
    return count;
}

// A row of the table: the pane, the control to hold the focus (made ready where it needs it), what
// another client changes, and whether the pane shows that change.
struct Case {
    const char *pane;
    std::function<std::unique_ptr<QWidget>(AppModel &model)> make;
    std::function<QWidget *(QWidget &pane)> focusOn;
    std::function<void(AppModel &model, StandInServer &server)> changeElsewhere;
    std::function<bool(QWidget &pane)> showsChange;
    bool opensMenu = false;
};

class PanesBuiltOnce : public testing::Test {
protected:
    StandInServer server;
};

// Each pane takes the changed value in place: its form is the same widget and shows the change, the
// control keeps the focus (a field also its text and caret) and a menu opened stays open.
TEST_F(PanesBuiltOnce, AChangeElsewhereIsHandedToThePaneBuiltOnce)
{
    ModelParts otherParts;
    std::shared_ptr<KeldoraKit::AuthClient> otherDevice;
    int pushReplies = -1;
    int devicesBefore = 0;
    const Case cases[] = {
        {"notifications", [](AppModel &model) { return std::make_unique<NotificationsPane>(model); },
         [](QWidget &pane) -> QWidget * { return pushSwitch(pane, QStringLiteral("Neue Anfragen")); },
         [&](AppModel &model, StandInServer &) {
             const auto prefs = await(model.api().prefsGet(Operations::PrefsGet::Input::Body{})).ok().body.json().result;
             pushReplies = prefs.push.clientReply ? 0 : 1;
             Operations::PrefsSave::Input input;
             input.body.payload.channel = Operations::PrefsSave::InputBody::JsonPayload::ChannelPayload::push;
             input.body.payload.prefs.clientReply = pushReplies == 1;
             await(model.api().prefsSave(std::move(input))).ok();
         },
         [&](QWidget &pane) {
             const QCheckBox *box = pushSwitch(pane, QStringLiteral("Kundenantworten"));
             return box && box->isChecked() == (pushReplies == 1);
         }},
        {"team", [](AppModel &model) { return std::make_unique<TeamPane>(model); },
         &firstActions,
         [](AppModel &model, StandInServer &) {
             await(model.api().teamInvite(Operations::TeamInvite::Input::Body{
                       {.email = QStringLiteral("anderswo@example.org"), .name = QStringLiteral("Mara Anders"),
                        .role = Operations::TeamInvite::InputBody::JsonPayload::RolePayload::mitglied}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Mara Anders")); }, true},
        {"security", [](AppModel &model) { return std::make_unique<SecurityPane>(model); },
         [&](QWidget &pane) -> QWidget * {
             devicesBefore = deviceButtons(pane);
             return buttonNamed(pane, QStringLiteral("Passwort ändern …"));
         },
         [&](AppModel &, StandInServer &standIn) {
             otherDevice = signedInClient(otherParts, standIn, StandInServer::demoAdmin, StandInServer::demoPassword);
         },
         [&](QWidget &pane) { return deviceButtons(pane) == devicesBefore + 1; }},
        {"security, a code half typed", [](AppModel &model) { return std::make_unique<SecurityPane>(model); },
         [&](QWidget &pane) -> QWidget * {
             devicesBefore = deviceButtons(pane);
             buttonNamed(pane, QStringLiteral("Einrichten …"))->click();
             QLineEdit *code = nullptr;
             if (!QTest::qWaitFor([&] { return (code = pane.findChild<QLineEdit *>(QStringLiteral("twoFactorCode"))); }, 10'000))
                 return nullptr;
             return halfTyped(code, QStringLiteral("1234"));
         },
         [&](AppModel &, StandInServer &standIn) {
             otherDevice = signedInClient(otherParts, standIn, StandInServer::demoAdmin, StandInServer::demoPassword);
         },
         [&](QWidget &pane) { return deviceButtons(pane) == devicesBefore + 1; }},
        {"account", [](AppModel &model) { return std::make_unique<AccountPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Ändern …")); },
         [](AppModel &model, StandInServer &) {
             await(model.api().accountUpdateStudioName(
                       Operations::AccountUpdateStudioName::Input::Body{{.studioName = QStringLiteral("Studio Nordlicht")}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Studio Nordlicht")); }},
        {"categories", [](AppModel &model) { return std::make_unique<CategoriesPane>(model); }, &firstActions,
         [](AppModel &model, StandInServer &) {
             await(model.api().categoriesCreate(Operations::CategoriesCreate::Input::Body{
                       {.label = QStringLiteral("Luftaufnahmen"), .color = QStringLiteral("#336699")}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Luftaufnahmen")); }, true},
        {"pipeline", [](AppModel &model) { return std::make_unique<PipelinePane>(model); }, &firstActions,
         [](AppModel &model, StandInServer &) {
             await(model.api().stagesCreate(Operations::StagesCreate::Input::Body{
                       {.label = QStringLiteral("Nachbesprechung"), .color = QStringLiteral("#336699"),
                        .kind = Operations::StagesCreate::InputBody::JsonPayload::KindPayload::offen}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Nachbesprechung")); }, true},
        {"custom fields, a label half typed", [](AppModel &model) { return std::make_unique<FieldsPane>(model); },
         [](QWidget &pane) -> QWidget * { return halfTyped(pane.findChild<QLineEdit *>(), QStringLiteral("Anreise")); },
         [](AppModel &model, StandInServer &) {
             using Payload = Operations::CustomFieldsCreate::InputBody::JsonPayload;
             await(model.api().customFieldsCreate(Operations::CustomFieldsCreate::Input::Body{
                       {.entity = Payload::EntityPayload::project, .label = QStringLiteral("Parkplatz"), ._type = Payload::_TypePayload::text}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Parkplatz")); }},
        {"services", [](AppModel &model) { return std::make_unique<ServicesPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Produkt anlegen …")); },
         [](AppModel &model, StandInServer &) {
             await(model.api().packagesSave(Operations::PackagesSave::Input::Body{{.name = QStringLiteral("Drohnenflug"), .priceCents = 25000}})).ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Drohnenflug")); }},
        {"e-mail", [](AppModel &model) { return std::make_unique<EmailPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Postfach hinzufügen …")); },
         [](AppModel &model, StandInServer &) {
             await(model.api().emailAccountsSave(Operations::EmailAccountsSave::Input::Body{
                       {.label = QStringLiteral("Buchhaltung Kranich"), .smtpHost = QStringLiteral("smtp.example.org"),
                        .smtpPort = 587, .smtpUser = QStringLiteral("buchhaltung@example.org")}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Buchhaltung Kranich")); }},
        {"calendar", [](AppModel &model) { return std::make_unique<CalendarPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Kalender abonnieren …")); },
         [](AppModel &model, StandInServer &) {
             // A link nothing answers at: the feed is stored with its failed sync.
             await(model.api().calendarFeedsAdd(Operations::CalendarFeedsAdd::Input::Body{
                       {.name = QStringLiteral("Hochzeitsmessen"), .url = QStringLiteral("http://127.0.0.1:1/messen.ics")}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Hochzeitsmessen")); }},
        {"domain, the field focused", [](AppModel &model) { return std::make_unique<DomainPane>(model); },
         [](QWidget &pane) -> QWidget * { return static_cast<DomainPane &>(pane).domainField(); },
         [](AppModel &model, StandInServer &) {
             await(model.api().domainSet(Operations::DomainSet::Input::Body{{.domain = QStringLiteral("galerie.lichtblick.de")}})).ok();
             await(model.api().domainProvision(Operations::DomainProvision::Input::Body{})).ok();
         },
         [](QWidget &pane) { return static_cast<DomainPane &>(pane).domainField()->text() == u"galerie.lichtblick.de"; }},
    };
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    AlertRecorder alerts;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.pane);
        const std::unique_ptr<QWidget> pane = each.make(*admin);
        pane->resize(900, 700);
        pane->show();
        pane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
        ASSERT_TRUE(contentShown(*pane));
        QPointer<QWidget> control = each.focusOn(*pane);
        ASSERT_NE(control, nullptr) << "no control";
        control->setFocus();
        // A field typed into keeps what was typed; one only focused shows the new value.
        auto *field = qobject_cast<QLineEdit *>(control.data());
        if (field && !field->isModified())
            field = nullptr;
        const QString typed = field ? field->text() : QString();
        QPointer<QMenu> menu;
        if (each.opensMenu) {
            menu = static_cast<QToolButton *>(control.data())->menu();
            menu->popup(control->mapToGlobal(QPoint(0, control->height())));
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5'000)) << "the menu did not open";
        }
        const QPointer<SettingsForm> form = pane->findChild<SettingsForm *>();
        ASSERT_NE(form, nullptr);

        each.changeElsewhere(*admin, server);
        admin->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return each.showsChange(*pane); }, 10'000)) << "the change does not show";
        EXPECT_TRUE(form && form == pane->findChild<SettingsForm *>()) << "a new form";
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left the control";
        if (field) {
            EXPECT_TRUE(control && field->text() == typed && field->cursorPosition() == 2) << "the typed code or its caret went";
        }
        if (each.opensMenu) {
            EXPECT_TRUE(menu && menu->isVisible()) << "the menu closed";
            if (menu)
                menu->close();
        }
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

} // namespace
