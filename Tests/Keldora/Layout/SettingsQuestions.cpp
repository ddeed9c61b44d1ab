// The questions about one record in the settings' window, the last of the table that the walk in place
// asks (RecordQuestions.h).
#include "RecordQuestions.h"

#include "../Settings/SettingsTestSupport.h"

#include "Database.h"
#include "Handlers/SettingsDocument.h"

#include "KeldoraAPI/Operations/Categories/CategoriesCreate.h"
#include "KeldoraAPI/Operations/Stages/StagesCreate.h"
#include "KeldoraAPI/Operations/Account/AccountMe.h"
#include "KeldoraAPI/Operations/Mfa/MfaConfirm.h"
#include "KeldoraAPI/Operations/Mfa/MfaStart.h"
#include "KeldoraAPI/Operations/Whatsapp/WhatsappState.h"
#include "KeldoraAPI/Operations/Devices/DevicesList.h"
#include "KeldoraAPI/Operations/EmailAccounts/EmailAccountsSave.h"
#include "KeldoraAPI/Operations/Settings/SettingsGet.h"
#include "KeldoraAPI/Operations/Team/TeamList.h"

#include <QAbstractButton>

#include <memory>

using namespace Keldora;
using namespace KeldoraTest::Walk;

void InPlaceWalk::fillSettingsQuestions(RecordQuestions &questions)
{
    // The static helpers are taken as plain function pointers, which gives the table short names
    // and lets the closures below copy them without tying themselves to `questions`.
    const auto quoted = &RecordQuestions::quoted;
    const auto pressing = &RecordQuestions::pressing;
    // Asks the server afresh at each call instead of keeping one answer, because the listing
    // closures built on it must show the state both before and after a question. The result is
    // returned by value, so it outlives the reply it was taken from.
    const auto settingsNow = [this] {
        return KeldoraTest::await(model->api().settingsGet(Operations::SettingsGet::Input{})).ok().body.json().result;
    };
    // A category and a stage of their own, which no project carries; the menus of their rows.
    const QString ownCategory = QStringLiteral("Sommerfest");
    const QString ownStage = QStringLiteral("Nachbereitung");
    // Passed to the category's case as its preparation, so the category is created when that case
    // comes up and not here. The name is the one its menu and its question are looked up by, so
    // all three use `ownCategory`.
    const auto addOwnCategory = [this, ownCategory] {
        Operations::CategoriesCreate::Input input;
        input.body.payload = {ownCategory, QStringLiteral("#336699")};
        KeldoraTest::await(model->api().categoriesCreate(std::move(input))).ok();
    };
    const auto addOwnStage = [this, ownStage] {
        Operations::StagesCreate::Input input;
        // Unlike a category, a stage also takes a kind; this one is created as `offen`.
        input.body.payload = {ownStage, QStringLiteral("#336699"),
                              Operations::StagesCreate::InputBody::JsonPayload::KindPayload::offen};
        KeldoraTest::await(model->api().stagesCreate(std::move(input))).ok();
    };
    // The settings' entries that `of` picks (categories or stages), each named as "`kind` „label“".
    const auto labelled = [settingsNow, quoted](const QString &kind, auto of) {
        // Copies everything it captures, `of` included, since this closure is kept in the table
        // long after `labelled` has returned. A category labelled Sommerfest is listed as
        // „Sommerfest“ with the word Kategorie before it.
        return [settingsNow, quoted, kind, of] {
            Named named;
            // `of` has to return its list by value, as both lambdas given to it do. The settings
            // are a temporary that is gone before the loop body runs, so a reference into them
            // would dangle.
            for (const auto &each : of(settingsNow()))
                named.append({each.id, quoted(kind, each.label)});
            return named;
        };
    };
    const auto inMenuOf = [](const QString &label, const QString &entry) {
        // The label completes the name of the row's menu: Sommerfest gives "Aktionen für
        // Sommerfest". An empty label leaves the bare "Aktionen für ", which names no particular
        // row; the case that removes a team member uses it that way.
        return [label, entry](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen für ") + label, entry); };
    };
    const auto feeds = [settingsNow, quoted] {
        Named named;
        // Looping over a member of the temporary settings is sound here: the range binds directly
        // to a part of that temporary, which keeps the whole of it alive until the loop ends.
        for (const auto &feed : settingsNow().calendar.feeds)
            named.append({feed.id, quoted(QStringLiteral("Abo"), feed.name)});
        return named;
    };
    // Two mailboxes of their own, the second asked about.
    const auto addTwoMailboxes = [this] {
        for (const QString &label : {QStringLiteral("Büro"), QStringLiteral("Atelier")}) {
            Operations::EmailAccountsSave::Input input;
            input.body.payload.label = label;
            input.body.payload.smtpHost = QStringLiteral("smtp.example.org");
            input.body.payload.smtpUser = label.toLower() + QStringLiteral("@example.org");
            KeldoraTest::await(model->api().emailAccountsSave(std::move(input))).ok();
        }
    };
    const auto mailboxes = [settingsNow] {
        Named named;
        // The label is optional in the settings; a mailbox without one is still listed by its id,
        // under an empty name.
        for (const auto &mailbox : settingsNow().emailAccounts)
            named.append({mailbox.id, mailbox.label.value_or(QString())});
        return named;
    };
    const QString invited = QStringLiteral("neu.im.team@example.org");
    // The demo's admin signing in afresh with `email` and `password`, where that succeeds.
    const auto signsIn = [this](const QString &email, const QString &password) {
        // Turns "can this person sign in" into a list of records, so that a changed password or
        // address can be treated as something added: the list is empty while the sign-in fails and
        // holds one entry once it succeeds. The client itself is dropped, as only the outcome
        // matters.
        return [this, email, password] {
            try {
                KeldoraTest::signedInClient(model.parts(), model.server(), email, password);
                return Named{{0, email + u' ' + password}};
            } catch (...) {
                // Any exception counts as a failed sign-in, so a failure of another sort also
                // reads as an empty list and not as an error of its own.
                return Named();
            }
        };
    };
    const QString password = KeldoraTest::StandInServer::demoPassword;
    // Shared by the last two cases: the password case sets it, and the e-mail case then confirms
    // with it and signs in with it. That ties the second to the first.
    const QString newPassword = QStringLiteral("Neues-Passwort-2031");
    const QString newEmail = QStringLiteral("neue.adresse@example.org");
    // The accounts linked, by their e-mail or as the question to unlink one names them.
    const auto linked = [this](bool asAsked) {
        // The two cases name the same account differently. Linking is answered with an e-mail, so
        // `asAsked` is false and the entry carries the e-mail; unlinking asks about "Verknüpfung
        // mit " and the workspace, so there it is true. The id is the linked user's in both.
        return [this, asAsked] {
            const auto me =
                KeldoraTest::await(model->api().accountMe(Operations::AccountMe::Input{})).ok().body.json().result;
            Named named;
            for (const auto &account : me.linkedAccounts)
                named.append(
                    {account.userId, asAsked ? QStringLiteral("Verknüpfung mit ") + account.workspace : account.email});
            return named;
        };
    };
    // The WhatsApp number linked through the hosted connection, and the key of the self-hosted set-up.
    const auto whatsAppLinked = [this] {
        const auto state =
            KeldoraTest::await(model->api().whatsappState(Operations::WhatsappState::Input{})).ok().body.json().result;
        // There is a single connection, so its entry has the fixed id 1. A status other than
        // WORKING gives an empty list, which is how a disconnection shows.
        return state.status == u"WORKING" ? Named{{1, QStringLiteral("WhatsApp")}} : Named();
    };
    // The workspace's inbound link, under how often the program asked for a new one.
    const auto inboundLink = [this, settingsNow] {
        // The id is the number of requests sent so far, so it grows by one with a renewal: an
        // entry with id 0 before is followed by one with id 1 after a single request. If the
        // question is cancelled and no request goes out, the id stays as it was.
        return Named{{model.parts().network().sent(QStringLiteral("whatsapp.regenerateToken")),
                      settingsNow().whatsapp.inboundWebhookUrl.value_or(QString())}};
    };
    const auto wahaKeyStored = [settingsNow] {
        // The settings are read only for whether a key is stored, so the entry has a fixed id and
        // a fixed name in place of the key.
        return settingsNow().whatsapp.hasWahaApiKey ? Named{{1, QStringLiteral("WAHA-API-Key")}} : Named();
    };
    const auto saveWithTheKeyFieldEmpty = [](QWidget &root) {
        unfoldTheSelfHostedSetup(root);
        // The press is itself the condition waited for: `trigger` is tried again until it reports
        // success, and the wait ends at that first success, so the button is pressed once. The
        // set-up is unfolded first, and nothing is typed into the key field, which is what brings
        // up the question about removing the key.
        ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Speichern")); }, 10'000));
    };
    // The services connected in the browser among those `of` gives with whether each is, as their
    // rows name them: the calendars, and the meeting services of the booking pane.
    using Connections = QList<std::pair<bool, QString>>;
    // `of` is a `std::function` with its types spelled out, so the generic lambdas below are fixed
    // to the settings type and both callers yield the same kind of closure.
    const auto connectedIn = [settingsNow](std::function<Connections(const Components::Schemas::Settings &)> of) {
        return [settingsNow, of] {
            Named named;
            const Connections services = of(settingsNow());
            for (qsizetype index = 0; index < services.size(); ++index) {
                // Services that are not connected are skipped, but the id still comes from the
                // place in the full list. With Google disconnected and Outlook connected the
                // result is the single entry 2, Outlook; counting only the connected ones would
                // give Outlook a new id as soon as Google went.
                if (services.at(index).first)
                    named.append({index + 1, services.at(index).second});
            }
            return named;
        };
    };
    const auto connectedCalendars = connectedIn([](const auto &settings) {
        return Connections{{settings.calendar.googleConnected, QStringLiteral("Google Kalender")},
                           {settings.calendar.outlookConnected, QStringLiteral("Outlook / Microsoft 365")}};
    });
    // The preparation `connectGoogleMeet` makes the first of these two true, so the list then has
    // the entry 1, Google Meet.
    const auto connectedMeetings = connectedIn([](const auto &settings) {
        return Connections{{settings.scheduling.googleMeetConnected, QStringLiteral("Google Meet")},
                           {settings.scheduling.teamsConnected, QStringLiteral("Microsoft Teams")}};
    });
    // The second factor of the demo's admin, switched on through the server as in the security pane,
    // with the backup codes it answered.
    const auto backupCodes = std::make_shared<QStringList>();
    const auto accountNow = [this] {
        return KeldoraTest::await(model->api().accountMe(Operations::AccountMe::Input{})).ok().body.json().result;
    };
    const auto secondFactorOn = [accountNow] {
        const auto me = accountNow();
        // The entry is named Backup-Code, not after the user whose id it carries; an account
        // without a second factor gives an empty list.
        return me.user.mfaEnabled ? Named{{me.user.id, QStringLiteral("Backup-Code")}} : Named();
    };
    const auto switchOnTheSecondFactor = [this, backupCodes, secondFactorOn] {
        // The preparation belongs to two cases, the cancelled one and the real one. Cancelling
        // leaves the factor on, so the second run stops here and the codes from the first
        // confirmation stay valid as the answer.
        if (!secondFactorOn().isEmpty())
            return;
        const auto setup =
            KeldoraTest::await(model->api().mfaStart(Operations::MfaStart::Input{})).ok().body.json().result;
        Operations::MfaConfirm::Input input;
        input.body.payload.code = KeldoraTest::authenticatorCode(setup.secret, model.server().appCodeTime());
        *backupCodes =
            KeldoraTest::await(model->api().mfaConfirm(std::move(input))).ok().body.json().result.backupCodes;
    };
    // Evaluated when the answer is needed, not while the table is built. `value(0)` gives an empty
    // text instead of failing if no codes have been stored yet.
    const auto aBackupCode = [backupCodes] { return QStringList{backupCodes->value(0)}; };
    // Google Meet connected as the browser's return does, in the stand-in's settings.
    const auto connectGoogleMeet = [this, accountNow] {
        KeldoraServer::Database database(model.server().databasePath());
        KeldoraServer::changeSettings(database, accountNow().tenant.id,
                                      [](auto &settings) { settings.scheduling.googleMeetConnected = true; });
        model->reloadEverything();
    };
    // The account's name and the studio's, each changed in place through the n-th link "Ändern …" of the
    // account pane (the login e-mail's tells by its tip what it changes).
    const auto ownName = [accountNow] {
        // The user's id stays the same when the name changes, so before and after can be matched
        // as one record with another name. The studio's name works alike, under the tenant's id.
        const auto me = accountNow();
        return Named{{me.user.id, me.user.name}};
    };
    const auto studioName = [accountNow] {
        const auto me = accountNow();
        return Named{{me.tenant.id, me.tenant.companyName}};
    };
    const auto changingInPlace = [](qsizetype n) {
        // `n` counts from 0 among the links without a tip, in the order `findChildren` returns
        // them: 0 is taken for the account's name and 1 for the studio's. A new link with the same
        // text and no tip placed before them would shift both.
        return [n](QWidget &root) {
            QList<QAbstractButton *> links;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    // The search is repeated until enough links are shown, so each try starts from
                    // an empty list. Otherwise one link found on two tries would count as two and
                    // satisfy the wait for `n` = 1 with the wrong button.
                    links.clear();
                    for (QAbstractButton *each : root.findChildren<QAbstractButton *>()) {
                        if (each->isVisible() && each->text() == u"Ändern …" && each->toolTip().isEmpty())
                            links.append(each);
                    }
                    // Needs `n` + 1 links, so that `at(n)` below is within range; if they do not
                    // appear within ten seconds, the assertion leaves the closure before the
                    // click.
                    return links.size() > n;
                },
                10'000))
                << "no link „Ändern …“ number " << n + 1;
            links.at(n)->click();
        };
    };
    // The devices signed in as the demo's admin; all but this one can be signed out from the pane.
    const auto devices = [this] {
        const auto listed =
            KeldoraTest::await(model->api().devicesList(Operations::DevicesList::Input{})).ok().body.json().result;
        Named named;
        // Lists the device in use as well, although the pane offers no sign-out for it, so this
        // list is not expected to become empty.
        for (const auto &device : listed)
            named.append({device.id, u'„' + device.name + u'“'});
        return named;
    };
    const auto clipboard = &RecordQuestions::clipboard;
    // Serves as the preparation of the case that copies the calendar's address, so that what the
    // clipboard holds afterwards comes from the press and not from an earlier case.
    const auto clearClipboard = &RecordQuestions::clearClipboard;
    const auto wholly = &RecordQuestions::wholly;
    const auto cancelled = &RecordQuestions::cancelled;
    // Read once, while the table is built, because the expected text of the clipboard case is made
    // from it right away.
    const QString calendarLink = settingsNow().calendar.icsUrl.value_or(QString());
    // An assertion in a function returning void leaves it at once, so without a calendar link none
    // of the settings' cases is added and the test fails here.
    ASSERT_FALSE(calendarLink.isEmpty());
    // Fields are given by position, which is why `Effect::removes` is written out where a
    // preparation follows it, and why empty braces stand in for a preparation that is not needed.
    // Where a case also exists in a cancelled form, that form comes first, while the record is
    // still there for the real one. Cases that remove a subscription or a link between accounts
    // have no preparation and follow the case that adds one. The change of password must stay
    // before the change of e-mail, which uses the new password.
    questions.cases.append(QList<Question>{
        {QStringLiteral("Einstellungen, Feld löschen"),
         {.pane = SettingsPane::fields},
         QString(),
         pressing(QStringLiteral("Feld löschen")),
         [settingsNow, quoted] {
             const auto fields = settingsNow().customFields;
             Named named;
             // Goes through the contact fields and then the project fields by pointer, without
             // copying either list; `fields` is a named copy so that these pointers stay valid
             // throughout the loop.
             for (const auto *kind : {&fields.contact, &fields.project}) {
                 for (const auto &field : *kind)
                     named.append({field.id, quoted(QStringLiteral("Feld"), field.label)});
             }
             return named;
         }},
        {QStringLiteral("Einstellungen, Terminart löschen"),
         {.pane = SettingsPane::booking},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen für "), QStringLiteral("Löschen")); },
         [settingsNow] {
             Named named;
             for (const auto &type : settingsNow().scheduling.bookingTypes)
                 named.append({type.id, u'„' + type.name + u'“'});
             return named;
         }},
        {QStringLiteral("Einstellungen, Kategorie löschen"),
         {.pane = SettingsPane::categories},
         QString(),
         inMenuOf(ownCategory, QStringLiteral("Löschen")),
         labelled(QStringLiteral("Kategorie"), [](const auto &settings) { return settings.categories; }),
         Effect::removes,
         addOwnCategory},
        {QStringLiteral("Einstellungen, Phase löschen"),
         {.pane = SettingsPane::pipeline},
         QString(),
         inMenuOf(ownStage, QStringLiteral("Löschen")),
         labelled(QStringLiteral("Phase"), [](const auto &settings) { return settings.stages; }),
         Effect::removes,
         addOwnStage},
        {QStringLiteral("Einstellungen, Produkt löschen"),
         {.pane = SettingsPane::services},
         QString(),
         pressing(QStringLiteral("Produkt löschen")),
         [this] {
             Named named;
             for (const auto &product : overview().products) {
                 // Inactive products are left out, so a deleted product counts as gone even if the
                 // overview still carries it as inactive.
                 if (product.active)
                     named.append({product.id, u'„' + product.name + u'“'});
             }
             return named;
         }},
        {QStringLiteral("Einstellungen, Leistung entfernen"),
         {.pane = SettingsPane::services},
         QString(),
         pressing(QStringLiteral("Leistung entfernen")),
         [settingsNow] {
             Named named;
             for (const auto &package : settingsNow().packages)
                 named.append({package.id, u'„' + package.name + u'“'});
             return named;
         }},
        {QStringLiteral("Einstellungen, Postfach entfernen"),
         {.pane = SettingsPane::email},
         QString(),
         inMenuOf(QStringLiteral("Atelier"), QStringLiteral("Entfernen")),
         mailboxes,
         Effect::removes,
         addTwoMailboxes},
        {QStringLiteral("Einstellungen, Mitglied entfernen"),
         {.pane = SettingsPane::team},
         QString(),
         inMenuOf(QString(), QStringLiteral("Entfernen")),
         [this] {
             const auto team =
                 KeldoraTest::await(model->api().teamList(Operations::TeamList::Input{})).ok().body.json().result;
             Named named;
             for (const auto &member : team)
                 named.append(
                     {member.id, (member.name.isEmpty() ? member.email : member.name) + QStringLiteral(" entfernen?")});
             return named;
         }},
        {QStringLiteral("Einstellungen, Kalender abonnieren"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("Kalender abonnieren …")),
         feeds,
         Effect::adds,
         {},
         {marker, QStringLiteral("https://kalender.example.org/privat.ics")}},
        {QStringLiteral("Einstellungen, Abo entfernen"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("Abo entfernen")),
         feeds},
        {QStringLiteral("Einstellungen, In Kalender abonnieren"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("In Kalender abonnieren")),
         clipboard,
         Effect::adds,
         clearClipboard,
         wholly(calendarLink)},
        {QStringLiteral("Einstellungen, Mitglied einladen"),
         {.pane = SettingsPane::team},
         QString(),
         pressing(QStringLiteral("Mitglied einladen …")),
         [this] {
             Named named;
             const auto team =
                 KeldoraTest::await(model->api().teamList(Operations::TeamList::Input{})).ok().body.json().result;
             for (const auto &member : team)
                 named.append({member.id, member.email});
             return named;
         },
         Effect::adds,
         {},
         {invited, marker}},
        {QStringLiteral("Einstellungen, Konto verknüpfen"),
         {.pane = SettingsPane::account},
         QString(),
         pressing(QStringLiteral("Konto verknüpfen …")),
         linked(false),
         Effect::adds,
         {},
         {QStringLiteral("plattform@keldora.local"), password}},
        {QStringLiteral("Einstellungen, Verknüpfung lösen"),
         {.pane = SettingsPane::account},
         QString(),
         pressing(QStringLiteral("Lösen")),
         linked(true)},
        cancelled({QStringLiteral("Einstellungen, Webhook-Link neu erzeugen"),
                   {.pane = SettingsPane::whatsapp},
                   QString(),
                   renewTheWebhookLink,
                   inboundLink}),
        {QStringLiteral("Einstellungen, Webhook-Link neu erzeugen"),
         {.pane = SettingsPane::whatsapp},
         QString(),
         renewTheWebhookLink,
         inboundLink,
         Effect::renews},
        cancelled({QStringLiteral("Einstellungen, WhatsApp trennen"),
                   {.pane = SettingsPane::whatsapp},
                   QString(),
                   pressing(QStringLiteral("Trennen")),
                   whatsAppLinked}),
        {QStringLiteral("Einstellungen, WhatsApp trennen"),
         {.pane = SettingsPane::whatsapp},
         QString(),
         pressing(QStringLiteral("Trennen")),
         whatsAppLinked},
        cancelled({QStringLiteral("Einstellungen, WAHA-API-Key entfernen"),
                   {.pane = SettingsPane::whatsapp},
                   QString(),
                   saveWithTheKeyFieldEmpty,
                   wahaKeyStored}),
        {QStringLiteral("Einstellungen, WAHA-API-Key entfernen"),
         {.pane = SettingsPane::whatsapp},
         QString(),
         saveWithTheKeyFieldEmpty,
         wahaKeyStored},
        cancelled({QStringLiteral("Einstellungen, Kalender trennen"),
                   {.pane = SettingsPane::calendar},
                   QString(),
                   pressing(QStringLiteral("Trennen")),
                   connectedCalendars}),
        {QStringLiteral("Einstellungen, Kalender trennen"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("Trennen")),
         connectedCalendars},
        cancelled({QStringLiteral("Einstellungen, Video-Konferenz trennen"),
                   {.pane = SettingsPane::booking},
                   QString(),
                   pressing(QStringLiteral("Trennen")),
                   connectedMeetings,
                   Effect::removes,
                   connectGoogleMeet}),
        {QStringLiteral("Einstellungen, Video-Konferenz trennen"),
         {.pane = SettingsPane::booking},
         QString(),
         pressing(QStringLiteral("Trennen")),
         connectedMeetings,
         Effect::removes,
         connectGoogleMeet},
        cancelled({QStringLiteral("Einstellungen, Name ändern"),
                   {.pane = SettingsPane::account},
                   QString(),
                   changingInPlace(0),
                   ownName,
                   Effect::renames,
                   {},
                   {QStringLiteral("Lena Sommer")}}),
        {QStringLiteral("Einstellungen, Name ändern"),
         {.pane = SettingsPane::account},
         QString(),
         changingInPlace(0),
         ownName,
         Effect::renames,
         {},
         {QStringLiteral("Lena Sommer")}},
        {QStringLiteral("Einstellungen, Studioname ändern"),
         {.pane = SettingsPane::account},
         QString(),
         changingInPlace(1),
         studioName,
         Effect::renames,
         {},
         {QStringLiteral("Studio Sommerlicht")}},
        cancelled({QStringLiteral("Einstellungen, Gerät abmelden"),
                   {.pane = SettingsPane::security},
                   QString(),
                   pressing(QStringLiteral("Abmelden")),
                   devices}),
        {QStringLiteral("Einstellungen, Gerät abmelden"),
         {.pane = SettingsPane::security},
         QString(),
         pressing(QStringLiteral("Abmelden")),
         devices},
        cancelled({QStringLiteral("Einstellungen, Zwei-Faktor deaktivieren"),
                   {.pane = SettingsPane::security},
                   QString(),
                   pressing(QStringLiteral("Deaktivieren …")),
                   secondFactorOn,
                   Effect::removes,
                   switchOnTheSecondFactor,
                   {},
                   aBackupCode}),
        {QStringLiteral("Einstellungen, Zwei-Faktor deaktivieren"),
         {.pane = SettingsPane::security},
         QString(),
         pressing(QStringLiteral("Deaktivieren …")),
         secondFactorOn,
         Effect::removes,
         switchOnTheSecondFactor,
         {},
         aBackupCode},
        {QStringLiteral("Einstellungen, Passwort ändern"),
         {.pane = SettingsPane::security},
         QString(),
         pressing(QStringLiteral("Passwort ändern …")),
         signsIn(KeldoraTest::StandInServer::demoAdmin, newPassword),
         Effect::adds,
         {},
         {password, newPassword, newPassword}},
        {QStringLiteral("Einstellungen, Login-E-Mail ändern"),
         {.pane = SettingsPane::account},
         QString(),
         [](QWidget &root) {
             // A link that reads "Ändern …" and tells by its tip what it changes.
             QAbstractButton *change = nullptr;
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] {
                     for (QAbstractButton *each : root.findChildren<QAbstractButton *>()) {
                         // The counterpart of the filter in `changingInPlace`, which passes over
                         // links that have a tip: this one is recognised by its tip alone,
                         // whatever its text. Should several visible buttons match, the last one
                         // found is taken.
                         if (each->isVisible() && each->toolTip().contains(QStringLiteral("Login-E-Mail ändern")))
                             change = each;
                     }
                     return change != nullptr;
                 },
                 10'000));
             // Reached only with a button found, since the assertion above leaves the closure when
             // the wait runs out.
             change->click();
         },
         signsIn(newEmail, newPassword),
         Effect::adds,
         {},
         {newEmail, newPassword}},
    });
}
