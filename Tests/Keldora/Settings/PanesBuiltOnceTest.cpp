// The settings panes built once: another client changes what a pane shows, the program loads again,
// and the pane's content takes the new value in place, keeping the focus, a caret and an open menu.
#include "SettingsTestSupport.h"
#include "../Sheets/SheetTestSupport.h"

#include "Settings/AccountPane.h"
#include "Settings/AvailabilitySheet.h"
#include "Settings/BookingPane.h"
#include "Settings/CalendarPane.h"
#include "Settings/CategoriesPane.h"
#include "Settings/DatevPane.h"
#include "Settings/DomainPane.h"
#include "Settings/EmailPane.h"
#include "Settings/FieldsPane.h"
#include "Settings/IntegrationsPane.h"
#include "Settings/NotificationsPane.h"
#include "Settings/PipelinePane.h"
#include "Settings/SecurityPane.h"
#include "Settings/ServicesPane.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsWindow.h"
#include "Settings/TeamPane.h"
#include "Settings/WhatsAppPane.h"
#include "Settings/WhatsAppSession.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Schemas/Availability.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/BookingTypes.h"
#include "KeldoraAPI/Operations/CalendarFeeds.h"
#include "KeldoraAPI/Operations/Categories.h"
#include "KeldoraAPI/Operations/CustomFields.h"
#include "KeldoraAPI/Operations/Domain.h"
#include "KeldoraAPI/Operations/EmailAccounts.h"
#include "KeldoraAPI/Operations/Integrations.h"
#include "KeldoraAPI/Operations/Packages.h"
#include "KeldoraAPI/Operations/Prefs.h"
#include "KeldoraAPI/Operations/Stages.h"
#include "KeldoraAPI/Operations/Team.h"
#include "KeldoraAPI/Operations/Whatsapp.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Keldora;
using namespace KeldoraTest;

namespace {

// The first checkbox labelled `label`: the push channel's.
QCheckBox *pushSwitch(QWidget &pane, const QString &label)
{
    for (QCheckBox *box : pane.findChildren<QCheckBox *>()) {
        // Matches the exact text and takes the first hit in child order, so a second box with the
        // same label further down is never returned.
        if (box->text() == label)
            return box;
    }
    return nullptr;
}

// The actions button of the first row that has one.
QWidget *firstActions(QWidget &pane)
{
    // The result is handed back as a plain QWidget, yet it is a QToolButton whose menu is not
    // null. The test casts it back and opens that menu on the strength of this condition.
    for (QToolButton *button : pane.findChildren<QToolButton *>()) {
        if (button->accessibleName().startsWith(u"Aktionen für ") && button->menu())
            return button;
    }
    return nullptr;
}

// `field`, focused, with `text` typed into it and the caret put after its second character.
QLineEdit *halfTyped(QLineEdit *field, const QString &text)
{
    // The text goes in as key presses, not through setText, because QLineEdit marks itself
    // modified for typed text and clears that mark in setText. The test reads isModified to tell a
    // field typed into from one that merely has the focus.
    field->setFocus();
    QTest::keyClicks(field, text);
    // setText would put the caret at the end, so a caret still at 2 shows that the field was not
    // written again, not even with the same text. The texts passed here are all longer than two
    // characters.
    field->setCursorPosition(2);
    return field;
}

// Counts the buttons named "Abmelden" by asking for index 0, 1, 2 and so on until none is found:
// with three of them, index 3 gives null and the result is 3. The security rows compare this count
// before and after another sign-in.
int deviceButtons(QWidget &pane)
{
    int count = 0;
    while (buttonNamed(pane, QStringLiteral("Abmelden"), count))
        ++count;
    return count;
}

// The picker labelled `name`.
QComboBox *pickerBeside(QWidget &pane, const QString &name)
{
    for (QLabel *label : pane.findChildren<QLabel *>()) {
        // The label is matched by its whole text and the picker is then searched for below the
        // label's parent. A label with that text but no picker beside it is passed over and the
        // search goes on.
        if (label->text() == name) {
            if (auto *picker = label->parentWidget()->findChild<QComboBox *>())
                return picker;
        }
    }
    return nullptr;
}

// The self-hosted setup's field `name`, the setup opened once the pane knows whether the hosted gateway
// serves.
QLineEdit *setupField(QWidget &pane, const QString &name)
{
    // The cast is unchecked, so this helper may be used with a WhatsAppPane alone. The session is
    // held by reference, so that the wait below sees the value arrive.
    const WhatsAppSession &session = static_cast<WhatsAppPane &>(pane).session();
    // The optional is empty until the answer is known; either answer ends the wait. After ten
    // seconds without one the null travels through the row's focusOn to the test's "no control"
    // assertion.
    if (!QTest::qWaitFor([&] { return session.platformWaha.has_value(); }, 10'000))
        return nullptr;
    // A click flips the toggle, so clicking while the setup is already open would close it and
    // hide the field.
    if (!session.setupOpen) {
        for (QToolButton *toggle : pane.findChildren<QToolButton *>()) {
            if (toggle->isCheckable() && toggle->text().contains(u"WAHA"))
                toggle->click();
        }
    }
    // Looked up by object name, after the click.
    return pane.findChild<QLineEdit *>(name);
}

// A row of the table: the pane, the control to hold the focus (made ready where it needs it), what
// another client changes, and whether the pane shows that change (for a pane that shows nothing of
// it, that the reload has come). A control that opens a menu or a picker's list has it open meanwhile.
struct Case {
    // Names the row in failure output. The part before the comma also goes into the screenshot's
    // file name, so "custom fields, a label half typed" gives "custom-fields".
    const char *pane;
    // The pane is made without a parent and belongs to the loop pass that asked for it, which
    // destroys it before the next row starts.
    std::function<std::unique_ptr<QWidget>(AppModel &model)> make;
    // Runs before changeElsewhere, so a row can also note its starting state here, as the security
    // rows do with their device count. A null result fails the test.
    std::function<QWidget *(QWidget &pane)> focusOn;
    // Has to wait for its write to be answered before it returns, because the test starts the
    // reload right afterwards and that reload must already find the change.
    std::function<void(AppModel &model, StandInServer &server)> changeElsewhere;
    // Polled until it is true or ten seconds have passed, so it must change nothing and must cope
    // with a label, box or value that is not there yet.
    std::function<bool(QWidget &pane)> showsChange;
    // When true, focusOn must return either a QComboBox or a QToolButton with a menu; whatever is
    // not a QComboBox is cast to a QToolButton unchecked.
    bool opensMenu = false;
};

// Googletest makes a new fixture object for each test, and with it a new server. The rows of the
// table below run inside one test and therefore share one server and one signed-in client.
class PanesBuiltOnce : public testing::Test {
protected:
    StandInServer server;
};

// The settings the pane's loading wrapper holds: handed to its content as soon as they came.
const Components::Schemas::Settings *heldSettings(QWidget &pane)
{
    // The wrapper is found through its base class and cast to the settings type without a check,
    // so this fits panes whose first loading wrapper holds Settings. No wrapper, or one without a
    // value yet, gives null. The pointer leads into the wrapper and is not the caller's to keep,
    // so the rows ask again on each poll.
    const auto *loader =
        static_cast<UI::Loadable<Components::Schemas::Settings> *>(pane.findChild<UI::LoadableBase *>());
    return loader && loader->value() ? &*loader->value() : nullptr;
}

// Each pane takes the changed value in place: its form is the same widget and shows the change, the
// control keeps the focus (a field also its text and caret) and a menu opened stays open.
TEST_F(PanesBuiltOnce, AChangeElsewhereIsHandedToThePaneBuiltOnce)
{
    // These locals are captured by reference in the table's functions and carry values from one
    // step of a row to the next, so they have to outlive the loop.
    ModelParts otherParts;
    // Keeps the second client alive after the function that signed it in has returned. It is
    // declared after the parts it was made with, so it is destroyed before them.
    std::shared_ptr<KeldoraKit::AuthClient> otherDevice;
    // Becomes 0 or 1 once the notifications row has chosen the value to save; -1 stands for not
    // chosen yet.
    int pushReplies = -1;
    int devicesBefore = 0;
    // The rows run in this order against the same server. Each writes something of its own to look
    // for, such as a name or label, or measures its own starting count, so that it does not take
    // an earlier row's change for its own.
    const Case cases[] = {
        {"notifications", [](AppModel &model) { return std::make_unique<NotificationsPane>(model); },
         [](QWidget &pane) -> QWidget * { return pushSwitch(pane, QStringLiteral("Neue Anfragen")); },
         [&](AppModel &model, StandInServer &) {
             // The current preference is read first and its opposite saved, so there is a change
             // to see whatever the server started with: a stored true makes pushReplies 0 and
             // saves false. The box that changes is "Kundenantworten", while the focus sits on
             // "Neue Anfragen".
             const auto prefs =
                 await(model.api().prefsGet(Operations::PrefsGet::Input::Body{})).ok().body.json().result;
             pushReplies = prefs.push.clientReply ? 0 : 1;
             Operations::PrefsSave::Input input;
             input.body.payload.channel = Operations::PrefsSave::InputBody::JsonPayload::ChannelPayload::push;
             input.body.payload.prefs.clientReply = pushReplies == 1;
             await(model.api().prefsSave(std::move(input))).ok();
         },
         [&](QWidget &pane) {
             // The box is looked up again on each poll, not remembered from before the reload, and
             // its state is compared with the value saved: 0 expects it unchecked, 1 checked.
             const QCheckBox *box = pushSwitch(pane, QStringLiteral("Kundenantworten"));
             return box && box->isChecked() == (pushReplies == 1);
         }},
        {"team", [](AppModel &model) { return std::make_unique<TeamPane>(model); }, &firstActions,
         [](AppModel &model, StandInServer &) {
             // The invitation adds a member while the actions menu of an existing row is open, so
             // the list has to grow without rebuilding the button that menu belongs to.
             await(model.api().teamInvite(Operations::TeamInvite::Input::Body{
                       {.email = QStringLiteral("anderswo@example.org"),
                        .name = QStringLiteral("Mara Anders"),
                        .role = Operations::TeamInvite::InputBody::JsonPayload::RolePayload::mitglied}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Mara Anders")); }, true},
        {"security", [](AppModel &model) { return std::make_unique<SecurityPane>(model); },
         [&](QWidget &pane) -> QWidget * {
             // Counted before the other client signs in; the row then waits for exactly one more,
             // for example 3 after 2.
             devicesBefore = deviceButtons(pane);
             return buttonNamed(pane, QStringLiteral("Passwort ändern …"));
         },
         [&](AppModel &, StandInServer &standIn) {
             // The change here is a sign-in with the same account, so it goes through a separate
             // client and leaves the model alone.
             otherDevice = signedInClient(otherParts, standIn, StandInServer::demoAdmin, StandInServer::demoPassword);
         },
         [&](QWidget &pane) { return deviceButtons(pane) == devicesBefore + 1; }},
        {"security, a code half typed", [](AppModel &model) { return std::make_unique<SecurityPane>(model); },
         [&](QWidget &pane) -> QWidget * {
             // Taken anew, because the sign-in of the row before this one may already be among the
             // devices.
             devicesBefore = deviceButtons(pane);
             // The code field appears some time after this click, so the wait below assigns the
             // pointer inside its condition and ends as soon as the field is found.
             buttonNamed(pane, QStringLiteral("Einrichten …"))->click();
             QLineEdit *code = nullptr;
             if (!QTest::qWaitFor([&] { return (code = pane.findChild<QLineEdit *>(QStringLiteral("twoFactorCode"))); },
                                  10'000))
                 return nullptr;
             // The four digits are not sent, so they exist in the field alone; a pane that rebuilt
             // it on the reload would lose them.
             return halfTyped(code, QStringLiteral("1234"));
         },
         [&](AppModel &, StandInServer &standIn) {
             otherDevice = signedInClient(otherParts, standIn, StandInServer::demoAdmin, StandInServer::demoPassword);
         },
         [&](QWidget &pane) { return deviceButtons(pane) == devicesBefore + 1; }},
        {"account", [](AppModel &model) { return std::make_unique<AccountPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Ändern …")); },
         [](AppModel &model, StandInServer &) {
             await(model.api().accountUpdateStudioName(Operations::AccountUpdateStudioName::Input::Body{
                       {.studioName = QStringLiteral("Studio Nordlicht")}}))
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
             // The new stage is of the kind "offen" and has a label no other row uses, so its
             // label appearing can come from this write alone.
             await(model.api().stagesCreate(Operations::StagesCreate::Input::Body{
                       {.label = QStringLiteral("Nachbesprechung"),
                        .color = QStringLiteral("#336699"),
                        .kind = Operations::StagesCreate::InputBody::JsonPayload::KindPayload::offen}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Nachbesprechung")); }, true},
        {"custom fields, a label half typed", [](AppModel &model) { return std::make_unique<FieldsPane>(model); },
         [](QWidget &pane) -> QWidget * { return halfTyped(pane.findChild<QLineEdit *>(), QStringLiteral("Anreise")); },
         [](AppModel &model, StandInServer &) {
             using Payload = Operations::CustomFieldsCreate::InputBody::JsonPayload;
             // The new field is called "Parkplatz" while "Anreise" stands half typed in the pane's
             // first line edit. The list has to show the one without clearing the other.
             await(model.api().customFieldsCreate(
                       Operations::CustomFieldsCreate::Input::Body{{.entity = Payload::EntityPayload::project,
                                                                    .label = QStringLiteral("Parkplatz"),
                                                                    ._type = Payload::_TypePayload::text}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Parkplatz")); }},
        {"services", [](AppModel &model) { return std::make_unique<ServicesPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Produkt anlegen …")); },
         [](AppModel &model, StandInServer &) {
             // The price is in cents, so 25000 is 250.00. The check looks for the name and not for
             // the amount.
             await(model.api().packagesSave(Operations::PackagesSave::Input::Body{
                       {.name = QStringLiteral("Drohnenflug"), .priceCents = 25000}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Drohnenflug")); }},
        {"e-mail", [](AppModel &model) { return std::make_unique<EmailPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Postfach hinzufügen …")); },
         [](AppModel &model, StandInServer &) {
             await(model.api().emailAccountsSave(Operations::EmailAccountsSave::Input::Body{
                       {.label = QStringLiteral("Buchhaltung Kranich"),
                        .smtpHost = QStringLiteral("smtp.example.org"),
                        .smtpPort = 587,
                        .smtpUser = QStringLiteral("buchhaltung@example.org")}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Buchhaltung Kranich")); }},
        {"calendar", [](AppModel &model) { return std::make_unique<CalendarPane>(model); },
         [](QWidget &pane) -> QWidget * { return buttonNamed(pane, QStringLiteral("Kalender abonnieren …")); },
         [](AppModel &model, StandInServer &) {
             // A link nothing answers at: the feed is stored with its failed sync.
             await(model.api().calendarFeedsAdd(Operations::CalendarFeedsAdd::Input::Body{
                       {.name = QStringLiteral("Hochzeitsmessen"),
                        .url = QStringLiteral("http://127.0.0.1:1/messen.ics")}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Hochzeitsmessen")); }},
        {"domain, the field focused", [](AppModel &model) { return std::make_unique<DomainPane>(model); },
         [](QWidget &pane) -> QWidget * { return static_cast<DomainPane &>(pane).domainField(); },
         [](AppModel &model, StandInServer &) {
             // The domain is set first because the provisioning request names none itself. Both
             // calls are awaited, so the reload comes after both.
             await(model.api().domainSet(
                       Operations::DomainSet::Input::Body{{.domain = QStringLiteral("galerie.lichtblick.de")}}))
                 .ok();
             await(model.api().domainProvision(Operations::DomainProvision::Input::Body{})).ok();
         },
         [](QWidget &pane) {
             // Here the focused field itself has to change. Nothing was typed into it, so the test
             // does not hold it to its old text, but it must stay the same widget and keep the
             // focus.
             return static_cast<DomainPane &>(pane).domainField()->text() == u"galerie.lichtblick.de";
         }},
        {"booking", [](AppModel &model) { return std::make_unique<BookingPane>(model); }, &firstActions,
         [](AppModel &model, StandInServer &) {
             await(model.api().bookingTypesSave(Operations::BookingTypesSave::Input::Body{
                       {.name = QStringLiteral("Kaffee & Kennenlernen"), .durationMin = 45}}))
                 .ok();
         },
         [](QWidget &pane) { return showsLabel(pane, QStringLiteral("Kaffee & Kennenlernen")); }, true},
        {"WhatsApp, a link half typed", [](AppModel &model) { return std::make_unique<WhatsAppPane>(model); },
         [](QWidget &pane) -> QWidget * {
             QLineEdit *url = setupField(pane, QStringLiteral("WAHA-URL"));
             // A missing field is passed on as null, so that the test reports it as "no control"
             // and halfTyped is not called on it.
             return url ? halfTyped(url, QStringLiteral("http://waha.local")) : nullptr;
         },
         [](AppModel &model, StandInServer &) {
             await(model.api().whatsappSave(
                       Operations::WhatsappSave::Input::Body{{.enabled = true,
                                                              .wahaUrl = QStringLiteral("http://127.0.0.1:1"),
                                                              .wahaSession = QStringLiteral("default")}}))
                 .ok();
         },
         [](QWidget &pane) {
             // The field goes on showing what was typed and cannot prove that the reload came. The
             // held settings prove that, and the "Aktiv" label proves that the content has taken
             // them up.
             const auto *settings = heldSettings(pane);
             return settings && settings->whatsapp.wahaUrl == u"http://127.0.0.1:1"
                 && showsLabel(pane, QStringLiteral("Aktiv"));
         }},
        {"integrations", [](AppModel &model) { return std::make_unique<IntegrationsPane>(model); },
         [](QWidget &pane) -> QWidget * {
             // Takes the first button whose accessible name ends in " einrichten"; the ending
             // includes the space, so it has to be a word of its own.
             for (QPushButton *button : pane.findChildren<QPushButton *>()) {
                 if (button->accessibleName().endsWith(u" einrichten"))
                     return button;
             }
             return nullptr;
         },
         [](AppModel &model, StandInServer &) {
             // A category serves as the marker here: it travels in the same settings object that
             // the pane loads, so finding it there shows that a fresh load has arrived.
             await(model.api().categoriesCreate(Operations::CategoriesCreate::Input::Body{
                       {.label = QStringLiteral("Architektur"), .color = QStringLiteral("#663399")}}))
                 .ok();
         },
         [](QWidget &pane) {
             const auto *settings = heldSettings(pane);
             return settings && std::ranges::any_of(settings->categories, [](const auto &category) {
                        return category.label == u"Architektur";
                    });
         }},
        {"DATEV, the chart picker open", [](AppModel &model) { return std::make_unique<DatevPane>(model); },
         [](QWidget &pane) -> QWidget * { return pickerBeside(pane, QStringLiteral("Kontenrahmen")); },
         [](AppModel &model, StandInServer &) {
             using Payload = Operations::IntegrationsSaveDatev::InputBody::JsonPayload;
             // The chart is changed as well while its own picker is open, so the reload touches
             // the very control whose list must stay open. The check reads "1234567" from the held
             // settings.
             await(model.api().integrationsSaveDatev(
                       Operations::IntegrationsSaveDatev::Input::Body{{.skr = Payload::SkrPayload::_04,
                                                                       .beraterNr = QStringLiteral("1234567"),
                                                                       .mandantNr = QStringLiteral("42"),
                                                                       .sachkontenlaenge = 4,
                                                                       .festschreibung = false}}))
                 .ok();
         },
         [](QWidget &pane) {
             // The fields keep what they show: the reload is seen in what the wrapper holds.
             const auto *settings = heldSettings(pane);
             return settings && settings->integrations.datev.beraterNr == u"1234567";
         },
         true},
    };
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    // Stays in place for the whole loop, and its list is checked once after the last row, so an
    // alert raised by an earlier row still fails the test.
    AlertRecorder alerts;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.pane);
        const std::unique_ptr<QWidget> pane = each.make(*admin);
        pane->resize(900, 700);
        pane->show();
        pane->activateWindow();
        // QApplication::focusWidget names a widget in the active window alone, so without this
        // wait the focus check at the end could fail for a reason that has nothing to do with the
        // pane.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
        // The controls belong to content that comes with the first load, so focusOn must not run
        // before it is there.
        ASSERT_TRUE(contentShown(*pane));
        // A QPointer turns null when its widget is deleted, so a control that was replaced shows
        // up as null below and is not read after its end.
        QPointer<QWidget> control = each.focusOn(*pane);
        ASSERT_NE(control, nullptr) << "no control";
        control->setFocus();
        // A field typed into keeps what was typed; one only focused shows the new value.
        auto *field = qobject_cast<QLineEdit *>(control.data());
        // From here on a non-null field means that text was typed. The code, label and link rows
        // keep it; the domain row drops it, because its text is meant to change, and buttons and
        // pickers never had one.
        if (field && !field->isModified())
            field = nullptr;
        const QString typed = field ? field->text() : QString();
        QPointer<QWidget> menu;
        auto *picker = qobject_cast<QComboBox *>(control.data());
        // A picker's list lives in a window of its own, which is reached through the view. A tool
        // button's menu is itself the window to watch.
        if (each.opensMenu && picker) {
            picker->showPopup();
            menu = picker->view()->window();
        } else if (each.opensMenu) {
            QMenu *opened = static_cast<QToolButton *>(control.data())->menu();
            // popup returns at once, whereas exec would wait here until the menu closed and the
            // change could not be made while it is open.
            opened->popup(control->mapToGlobal(QPoint(0, control->height())));
            menu = opened;
        }
        if (each.opensMenu) {
            // An open menu is the starting condition of these rows; without this wait, a menu that
            // never opened would be reported later as one the reload had closed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5'000)) << "the menu did not open";
        }
        // Remembered before the change, for comparison afterwards. With a plain pointer, a new
        // form placed at the old one's address would pass for the same; the QPointer is null by
        // then.
        const QPointer<SettingsForm> form = pane->findChild<SettingsForm *>();
        ASSERT_NE(form, nullptr);

        each.changeElsewhere(*admin, server);
        // Starts the reload without waiting for it. Its arrival is noticed through showsChange in
        // the next step.
        admin->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return each.showsChange(*pane); }, 10'000)) << "the change does not show";
        // Content replaced is gone before what stays is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Asks two things: the old form still lives, and it is the one found in the pane now.
        EXPECT_TRUE(form && form == pane->findChild<SettingsForm *>()) << "a new form";
        if (field) {
            // field is a plain pointer to the same widget as control, so control is tested first;
            // if the widget is gone, the condition ends there and field is not read.
            EXPECT_TRUE(control && field->text() == typed && field->cursorPosition() == 2)
                << "the typed code or its caret went";
        }
        if (each.opensMenu) {
            EXPECT_TRUE(menu && menu->isVisible()) << "the menu closed";
            // The popup is closed before the focus is checked and before the next row opens its
            // window, so that neither happens under an open popup. A picker closes its list
            // through hidePopup, a menu through close.
            if (picker && control)
                picker->hidePopup();
            else if (menu)
                menu->close();
        }
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left the control";
        // Cuts the name at the first comma and replaces spaces, so the first size of "domain, the
        // field focused" is saved as "built-once-domain-1280".
        const QString name = QString::fromUtf8(each.pane).section(u',', 0, 0).replace(u' ', u'-');
        // Taken last, since resizing is no part of what is tested; both sizes are larger than the
        // 900 by 700 the checks ran at.
        for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
            pane->resize(size);
            EXPECT_TRUE(saveScreenshot(*pane, QStringLiteral("built-once-%1-%2").arg(name).arg(size.width())));
        }
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

} // namespace

// The settings window after it closed reads nothing on a write elsewhere and a reload; opened again,
// its pane reads the settings once and shows the change.
TEST_F(PanesBuiltOnce, AClosedWindowLoadsAgainOnlyWhenItOpens)
{
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    AlertRecorder alerts;
    // Chosen before the window is made, so that the window opens on the booking pane, where the
    // new booking type will be looked for.
    admin->setSettingsPane(SettingsPane::booking);
    SettingsWindow window(*admin);
    window.show();
    // paneView can still be null at first, so it is tested before it is used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.paneView() && contentShown(*window.paneView()); }, 10'000));
    const KeldoraTest::CountingNetwork &network = admin.parts().network();
    const QString read = QStringLiteral("settings.get");
    // The count has to start from rest: a read still under way from opening could otherwise be
    // added later and look like one made while closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    // The starting count for both comparisons below. If opening took 2 reads, the count must still
    // be 2 after the reload and 3 after the window is shown again.
    const int reads = network.sent(read);

    // The window is a local variable, so closing hides it and the object lives on, able to react
    // to the reload. That makes the unchanged count below meaningful.
    window.close();
    await(admin->api().bookingTypesSave(Operations::BookingTypesSave::Input::Body{
              {.name = QStringLiteral("Abendsprechstunde"), .durationMin = 30}}))
        .ok();
    admin->reloadEverything();
    // Waits for whatever the reload did send, so the comparison is made after the traffic and not
    // in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    EXPECT_EQ(network.sent(read), reads) << "read while closed";

    window.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return showsLabel(*window.paneView(), QStringLiteral("Abendsprechstunde")); }, 10'000));
    // The label can show while requests are still running. Waiting again lets a second read, if
    // there is one, be counted too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    // Exactly one: no further read would mean that the pane shows old settings, and two that the
    // same load was asked for twice.
    EXPECT_EQ(network.sent(read), reads + 1) << "opened again";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// The availability sheets are built once too: what the user does in a weekday changes that day in
// place, so that the focus stays on the control it was on and a key typed next goes there, never into
// "Vorlauf (Std.)". Each row is one action on the standard availability and on a booking type's own.
struct AvailabilityAction {
    // Also becomes the last part of the test's name, where Googletest accepts letters, digits and
    // underscores and wants each name once.
    const char *name;
    // The control the focus is on, pressed with the space bar.
    std::function<QAbstractButton *(AvailabilitySheet &sheet)> control;
    // What the day holds afterwards.
    qsizetype mondayWindows;
    // Tuesday starts closed, so true is expected from the one action that opens it, and false
    // shows that the others left it alone.
    bool tuesdayOn;
};

// Googletest finds this overload by the argument's type, so it has to stay in the same namespace
// as the struct. Without it, a failing row would be printed as raw bytes.
void PrintTo(const AvailabilityAction &row, std::ostream *out)
{
    *out << row.name;
}

class AvailabilitySheetsBuiltOnce : public testing::TestWithParam<AvailabilityAction> {
protected:
    StandInServer server;
};

// The sheet's shown buttons of that text or tip, in order.
QList<QAbstractButton *> sheetButtons(QWidget &sheet, const QString &text)
{
    QList<QAbstractButton *> found;
    for (QAbstractButton *button : sheet.findChildren<QAbstractButton *>()) {
        // isVisibleTo leaves out buttons hidden inside the sheet, so the indexes used by the tests
        // count the buttons a user could see. Text and tip are both compared, so a button that has
        // its name in the tip alone is found as well.
        if (button->isVisibleTo(&sheet) && (button->text() == text || button->toolTip() == text))
            found.append(button);
    }
    return found;
}

// A day's lead, 60 days ahead, starts every half hour, no weekday open.
Components::Schemas::Availability bookableDays()
{
    // weekly is left empty, and each test adds the days it needs. The lead of 24 is relied on
    // later, where a sheet must still hold "24".
    Components::Schemas::Availability days;
    days.leadHours = 24;
    days.daysAhead = 60;
    days.slotStepMin = 30;
    return days;
}

// Escape closes "Standard-Verfügbarkeit" at once while it holds what it opened with, and asks first
// once a weekday was switched, as the composer asks; a "no" keeps the change.
TEST(AvailabilitySheetDiscard, EscapeAsksBeforeChangesAreDropped)
{
    StandInServer server;
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    const Components::Schemas::Availability initial = bookableDays();
    // Answers each question with no and keeps its text. Both sheets share it, and the first must
    // leave the list empty, so the one entry expected at the end belongs to the second.
    KeldoraTest::ConfirmRecorder keeping(false);
    AvailabilitySheet untouched(*admin, AvailabilityDraft(std::nullopt, initial, true));
    untouched.show();
    QTest::keyClick(&untouched, Qt::Key_Escape);
    EXPECT_FALSE(untouched.isVisible());
    EXPECT_TRUE(keeping.asked.isEmpty());

    AvailabilitySheet sheet(*admin, AvailabilityDraft(std::nullopt, initial, true));
    sheet.show();
    QCheckBox *monday = sheet.daySwitch(QStringLiteral("Montag"));
    ASSERT_NE(monday, nullptr);
    monday->click();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    // The whole list is compared, so asking twice would fail as well as not asking.
    EXPECT_EQ(keeping.asked, QStringList{QStringLiteral("Änderungen verwerfen?")});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(monday->isChecked());
}

// A change is what differs from what was stored: an edit taken back is none, and Escape closes at
// once; what still differs asks first.
TEST(AvailabilitySheetDiscard, OnlyWhatDiffersFromTheStoredAsks)
{
    StandInServer server;
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    Components::Schemas::Availability initial = bookableDays();
    // Weekdays are keyed by number as text: "1" is Monday and "2" is Tuesday. Tuesday is therefore
    // the stored day in the rows below, open from 09:00 to 17:00, and Monday is a closed one.
    initial.weekly.additionalProperties[QStringLiteral("2")] = {{QStringLiteral("09:00"), QStringLiteral("17:00")}};
    // Finds the day's first time edit, the start time, beside its switch. It is looked up at each
    // call, so a row does not hold on to an edit from before its first change.
    const auto tuesdayTime = [](AvailabilitySheet &sheet) {
        return sheet.daySwitch(QStringLiteral("Dienstag"))->parentWidget()->findChildren<QTimeEdit *>().value(0);
    };
    // Clicks nothing itself but returns a function that does. A row can thus use click("Montag")
    // directly as its edit, or call the result on the sheet within a longer one.
    const auto click = [](const char *day) {
        return [day](AvailabilitySheet &sheet) { sheet.daySwitch(QString::fromUtf8(day))->click(); };
    };
    const struct {
        const char *name;
        // Empty stands for the standard availability; a number is the id of a booking type.
        std::optional<qint64> typeId;
        bool own;
        std::function<void(AvailabilitySheet &)> edit;
        // Also says whether the sheet is still open afterwards: the recorder answers no, so a
        // sheet that asks stays, and one that does not ask closes.
        bool asks;
    } cases[] = {
        {"a day switched on and off again", std::nullopt, true,
         [&](AvailabilitySheet &sheet) {
             click("Montag")(sheet);
             click("Montag")(sheet);
         },
         false},
        {"a stored day switched off and on again", std::nullopt, true,
         [&](AvailabilitySheet &sheet) {
             // Switching the day on again has to bring back the stored 09:00 to 17:00; any other
             // window would differ from what was stored, and the sheet would ask.
             click("Dienstag")(sheet);
             click("Dienstag")(sheet);
         },
         false},
        {"a time changed and back", std::nullopt, true,
         [&](AvailabilitySheet &sheet) {
             // The start goes to 10:00 and back to the stored 09:00, two edits that leave no
             // difference.
             tuesdayTime(sheet)->setTime(QTime(10, 0));
             tuesdayTime(sheet)->setTime(QTime(9, 0));
         },
         false},
        {"a window added and removed", std::nullopt, true,
         [](AvailabilitySheet &sheet) {
             // The buttons are searched for again after the click, because adding a window brings
             // another remove button. The last one is pressed, so that the stored window is the
             // one left.
             sheetButtons(sheet, QStringLiteral("Zeitfenster hinzufügen")).value(0)->click();
             sheetButtons(sheet, QStringLiteral("Zeitfenster entfernen")).constLast()->click();
         },
         false},
        {"a number typed and typed back", std::nullopt, true,
         [](AvailabilitySheet &sheet) {
             // 24 is the lead hours the sheet was opened with, so the second text restores it.
             sheet.field(QStringLiteral("Vorlauf (Std.)"))->setText(QStringLiteral("25"));
             sheet.field(QStringLiteral("Vorlauf (Std.)"))->setText(QStringLiteral("24"));
         },
         false},
        {"own times switched on, edited and off again", 4, false,
         [&](AvailabilitySheet &sheet) {
             // The booking type starts without times of its own. Opening Monday within them must
             // no longer count once they are switched off again.
             sheet.ownSwitch()->click();
             click("Montag")(sheet);
             sheet.ownSwitch()->click();
         },
         false},
        {"a day switched on", std::nullopt, true, click("Montag"), true},
        {"a stored day switched off", std::nullopt, true, click("Dienstag"), true},
        {"a time changed", std::nullopt, true,
         [&](AvailabilitySheet &sheet) { tuesdayTime(sheet)->setTime(QTime(10, 0)); }, true},
        {"own times switched on", 4, false, [](AvailabilitySheet &sheet) { sheet.ownSwitch()->click(); }, true},
    };
    // Each row gets its own recorder and sheet, so neither a question asked nor an edit made
    // carries over to the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KeldoraTest::ConfirmRecorder keeping(false);
        AvailabilitySheet sheet(*admin, AvailabilityDraft(c.typeId, initial, c.own));
        sheet.show();
        c.edit(sheet);
        QTest::keyClick(&sheet, Qt::Key_Escape);
        EXPECT_EQ(keeping.asked, c.asks ? QStringList{QStringLiteral("Änderungen verwerfen?")} : QStringList{});
        EXPECT_EQ(sheet.isVisible(), c.asks);
    }
}

TEST_P(AvailabilitySheetsBuiltOnce, TheFocusStaysOnWhatWasPressed)
{
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    // Monday 09:00–12:00 and 14:00–18:00, Tuesday off.
    Components::Schemas::Availability initial = bookableDays();
    // Two windows at the start give each action its own result: adding makes 3, ticking Tuesday
    // leaves 2, removing the first leaves 1.
    initial.weekly.additionalProperties.insert(QStringLiteral("1"),
                                               {{.start = QStringLiteral("09:00"), .end = QStringLiteral("12:00")},
                                                {.start = QStringLiteral("14:00"), .end = QStringLiteral("18:00")}});
    // The same action runs on both kinds of sheet. The draft is made with own times on in either
    // case, so the weekdays can be edited in both.
    for (const std::optional<qint64> typeId : {std::optional<qint64>(), std::optional<qint64>(1)}) {
        SCOPED_TRACE(typeId ? "a booking type's own" : "the standard availability");
        AvailabilitySheet sheet(*admin, AvailabilityDraft(typeId, initial, true));
        sheet.show();
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        // Held weakly, so a button that was deleted and made anew counts as lost even if its
        // successor looks the same. For the remove action this means that the pressed button has
        // to survive the removal of the window it stood for.
        const QPointer<QAbstractButton> control = GetParam().control(sheet);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        // A button reacts to the space bar when it is released, and keyClick sends both press and
        // release.
        QTest::keyClick(control, Qt::Key_Space);
        // Two turns, so that work posted by the click, and work which that in turn posts, has run
        // before the focus is read.
        turnEventLoop();
        turnEventLoop();
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data())
            << "the focus went to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        // Sent to whatever has the focus now, as a real key press would be. Had the focus slipped
        // into the lead hours, the "7" would change the "24" there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        EXPECT_EQ(sheet.draft().lead, u"24") << "the key went into the lead hours";
        // Read from the draft and not from the widgets, so the action is shown to have reached the
        // data. A day missing from the map comes back as an empty list, which counts as closed.
        EXPECT_EQ(sheet.draft().days.value(QStringLiteral("1")).size(), GetParam().mondayWindows);
        EXPECT_EQ(!sheet.draft().days.value(QStringLiteral("2")).isEmpty(), GetParam().tuesdayOn);
    }
}

// Each action becomes a test of its own, named by the function at the end, and runs on both kinds
// of sheet within it.
INSTANTIATE_TEST_SUITE_P(
    Actions, AvailabilitySheetsBuiltOnce,
    testing::Values(
        AvailabilityAction{"adding_a_window",
                           [](AvailabilitySheet &sheet) {
                               // value(0) gives null when no such button is shown, which the test
                               // then reports, whereas first() on an empty list would be
                               // undefined.
                               return sheetButtons(sheet, QStringLiteral("Zeitfenster hinzufügen")).value(0);
                           },
                           3, false},
        AvailabilityAction{
            "ticking_a_day",
            [](AvailabilitySheet &sheet) -> QAbstractButton * { return sheet.daySwitch(QStringLiteral("Dienstag")); },
            2, true},
        AvailabilityAction{"removing_the_first_window",
                           [](AvailabilitySheet &sheet) {
                               // The first remove button belongs to Monday's 09:00 to 12:00, so
                               // the window from 14:00 to 18:00 is the one that remains.
                               return sheetButtons(sheet, QStringLiteral("Zeitfenster entfernen")).value(0);
                           },
                           1, false}),
    [](const auto &info) { return std::string(info.param.name); });
