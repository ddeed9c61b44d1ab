// The program's service on a private session bus, called from a second connection as the desktop and
// its assistants call it, against the stand-in server with demo data.
#include "../ApplicationModel/SignedInModel.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/OutsideAction.h"
#include "Desktop/AppIntents.h"
#include "Desktop/AssistantMail.h"
#include "Desktop/AssistantNotes.h"
#include "Desktop/DesktopService.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/SearchIndexRefresh.h"
#include "Desktop/SearchProviderObjects.h"
#include "UI/Alerts.h"
#include "UI/Perform.h"
#include "Support/DBusPrinters.h"
#include "Support/Printers.h"
#include "Support/TimeZoneScope.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/Notes.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Keldora::Desktop;
using KeldoraTest::await;

namespace {

// The matching object path is this name with slashes for dots, spelled out at each call. A renamed
// interface therefore has to change here, at the calls and in the fixture's list of paths to
// unregister.
const QString intents = QStringLiteral("de.keldora.Keldora.Intents");
const QString calendar = QStringLiteral("de.keldora.Keldora.Calendar");
const QString reminders = QStringLiteral("de.keldora.Keldora.Reminders");
const QString notes = QStringLiteral("de.keldora.Keldora.Notes");
const QString gnomeSearch = QStringLiteral("org.gnome.Shell.SearchProvider2");

// A dictionary nested in a reply arrives as a QDBusArgument that is still to be unpacked, whereas
// a value QtDBus has already unpacked is an ordinary map, so both shapes are taken. An invalid
// variant gives an empty map, so a missing reply makes the later comparison fail instead of
// stopping the test program.
QVariantMap asMap(const QVariant &value)
{
    return value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value.value<QDBusArgument>()) : value.toMap();
}

// QtDBus leaves an array of dictionaries packed in a QDBusArgument, so this has no second branch
// as asMap does. It is meant for values that came over the bus, not for lists built in the test.
QList<QVariantMap> asMaps(const QVariant &value)
{
    return qdbus_cast<QList<QVariantMap>>(value.value<QDBusArgument>());
}

// The desktop's notification service, as far as the program uses it: what it was asked to show.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One entry per notification in order of arrival, the summary and the body joined by a bar, so
    // a test compares both texts and the number of notifications in one go.
    QStringList shown;

public Q_SLOTS:
    // QtDBus picks a slot by its argument types, so the unused parameters have to stay, in this
    // order and with these types. The number returned stands for the notification's id, which the
    // desktop specification wants to be above zero.
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        shown.append(summary + u'|' + body);
        return 1;
    }
};

// The fixture has the same name as the service it tests, so inside it the service is written
// Desktop::DesktopService. The service and its caller live in one process and one thread and meet
// over the bus; an answer can come only while the event loop turns.
class DesktopService : public ::testing::Test {
protected:
    DesktopService()
    {
        // The members are complete when this body runs, so the service is published with its
        // model, callbacks and index already in place.
        m_service.publish(QDBusConnection::sessionBus());
        // Replaces the question box with an answer from the test. The handler reads confirmation
        // at the moment it is asked, so a test can refuse one call and allow the next. It captures
        // this fixture and must be taken out again before the fixture goes.
        UI::Alerts::installConfirm([this](const QString &message, const QString &informative, const QString &) {
            // Question and explanation are appended together, so the same index in asked and
            // informed belongs to one question.
            asked.append(message);
            informed.append(informative);
            return confirmation;
        });
    }
    // Every write a call made went through the write runner's claim.
    void TearDown() override
    {
        // The list outlives a single test, so the entries counted when the fixture was built are
        // skipped. With 3 entries then and 3 now, mid(3) is empty and the check passes; a fourth
        // would be printed by name.
        EXPECT_EQ(UI::writesAroundTheRunner().mid(m_aroundBefore), QStringList()) << "writes that no runner claimed";
    }
    ~DesktopService() override
    {
        // The installed handler points into this fixture, so it is removed before the members it
        // writes to are destroyed.
        UI::Alerts::installConfirm({});
        // The shared session connection outlives the fixture. Name and paths have to be given up
        // here, since the next test publishes its own service under the same ones, and a path
        // still taken cannot be registered again.
        QDBusConnection::sessionBus().unregisterService(Desktop::DesktopService::serviceName);
        // Each path is listed on its own because unregisterObject by default drops the one node
        // and leaves its children registered.
        for (const QString &path :
             {QStringLiteral("/de/keldora/Keldora"), QStringLiteral("/de/keldora/Keldora/Intents"),
              QStringLiteral("/de/keldora/Keldora/Calendar"), QStringLiteral("/de/keldora/Keldora/Reminders"),
              QStringLiteral("/de/keldora/Keldora/Notes"), QStringLiteral("/de/keldora/Keldora/Mail"),
              QStringLiteral("/de/keldora/Keldora/SearchProvider"), QStringLiteral("/de/keldora/Keldora/KRunner")})
            QDBusConnection::sessionBus().unregisterObject(path);
        // QtDBus keeps connections by name and would hand the old one to the next fixture that
        // asks for it. Dropping the name gives each test a fresh client.
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop-test-client"));
    }

    // Calls `method` from another connection, as the desktop would, and waits for the answer.
    QDBusMessage call(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &arguments = {})
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(Desktop::DesktopService::serviceName, path, interface, method);
        message.setArguments(arguments);
        // The call must not block. The service answers on this same thread, so a blocking call
        // would hold up the event loop that has to deliver it and would end in a timeout.
        const QDBusPendingCall pending = m_client.asyncCall(message, 30'000);
        // EXPECT and not ASSERT, since a function that returns a value cannot use the latter.
        // After a timeout the reply is an invalid message, so a caller's check for ReplyMessage
        // fails as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 30'000)) << method.toStdString();
        return pending.reply();
    }
    // For a test that offers an object of its own on the bus, as the notification service does,
    // from a connection other than the program's.
    QDBusConnection &client() { return m_client; }
    // Runs the search index's refresh once and waits until it has ended.
    const SearchIndexFile &filledIndex()
    {
        // The refresh has to be installed before the run is started, otherwise the run would have
        // nothing of the service's to fill the index with.
        m_service.indexRefresh().install(model.parts().spotlight());
        model.parts().spotlight().refresh(true);
        const SearchIndexFile &index = m_service.host().index;
        // Both conditions are needed: not running is also true before the run has begun, and a
        // count above zero may come while it is still writing. A timeout is reported here without
        // ending the test, so the callers assert the count again.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !model.parts().spotlight().isRunning() && index.count() > 0; }, 20'000));
        return index;
    }
    QDBusMessage callIntents(const QString &method, const QVariantList &arguments = {})
    {
        return call(QStringLiteral("/de/keldora/Keldora/Intents"), intents, method, arguments);
    }

    // The order of these members matters. The service is built from the model and the folder, so
    // both stand before it and are destroyed after it.
    KeldoraTest::SignedInModel model;
    QTemporaryDir folder;
    // Counts how often the service asked for the window to come to the front, through the callback
    // it is given below.
    int broughtToFront = 0;
    QStringList asked;
    QStringList informed;
    // The answer to the next question; true unless a test sets it otherwise.
    bool confirmation = true;
    // The callback for addresses to open does nothing here, so no test starts a browser. The index
    // lies in a subfolder that the fixture does not create, in a temporary folder of its own, so
    // tests share no entries.
    Desktop::DesktopService m_service{*model, [this] { ++broughtToFront; }, [](const QUrl &) {},
                                      SearchIndexFile(folder.filePath(QStringLiteral("index/search.sqlite")))};

private:
    // A named connection separate from sessionBus(). QtDBus delivers a call to its own connection
    // directly, without the bus, so calling from the service's connection would pass by the
    // marshalling these tests are about.
    QDBusConnection m_client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop-test-client"));
    // Declared last, so writes made while the model signed in and the service was built are
    // already counted and are not held against the test.
    const qsizetype m_aroundBefore = UI::writesAroundTheRunner().size();
};

// The expected sentence is computed by calling nextAppointment directly on the same model, so the
// test depends on no fixed date in the demo data. The check of its opening words makes sure that
// there was an appointment and that two equal sentences about none do not pass.
TEST_F(DesktopService, AnswersTheNextAppointmentWithItsSentence)
{
    // The model signs in while it is constructed, where a test cannot be ended. The outcome is
    // therefore asserted first, here and in the other tests, before anything relies on the
    // session.
    ASSERT_TRUE(model.signedIn);
    const QDBusMessage reply = callIntents(QStringLiteral("NextAppointment"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const QVariantMap answer = asMap(reply.arguments().value(0));
    const auto expected = await(nextAppointment(*model));
    EXPECT_EQ(answer.value(QStringLiteral("dialog")).toString(), expected.dialog);
    EXPECT_TRUE(expected.dialog.startsWith(QStringLiteral("Dein nächster Termin: "))) << expected.dialog.toStdString();
    // The card is a dictionary inside the answer's dictionary and has to be unpacked a second
    // time.
    EXPECT_EQ(asMap(answer.value(QStringLiteral("card"))).value(QStringLiteral("title")).toString(),
              expected.card.title);

    // The open invoices: only sent, accepted or partly paid bills with something left to pay count.
    const QDBusMessage invoices = callIntents(QStringLiteral("OpenInvoices"));
    ASSERT_EQ(invoices.type(), QDBusMessage::ReplyMessage) << invoices.errorMessage().toStdString();
    const QVariantMap open = asMap(invoices.arguments().value(0));
    const QList<QVariantMap> bills = asMaps(open.value(QStringLiteral("value")));
    const QString dialog = open.value(QStringLiteral("dialog")).toString();
    // The number in the sentence is held against the length of the list in the same answer. One
    // bill must read "1 offene Rechnung über ", three "3 offene Rechnungen über ", and zero takes
    // the plural too.
    EXPECT_TRUE(dialog.startsWith(
        QString::number(bills.size())
        + (bills.size() == 1 ? QStringLiteral(" offene Rechnung über ") : QStringLiteral(" offene Rechnungen über "))))
        << dialog.toStdString();
    for (const QVariantMap &bill : bills)
        EXPECT_EQ(bill.value(QStringLiteral("kind")).toString(), u"Rechnung");
}

TEST_F(DesktopService, OpensAContactAndASectionInTheWindow)
{
    ASSERT_TRUE(model.signedIn);
    const QDBusMessage found =
        callIntents(QStringLiteral("EntitiesMatching"), {QStringLiteral("contact"), QStringLiteral("Sophie")});
    const QList<QVariantMap> contacts = asMaps(found.arguments().value(0));
    ASSERT_FALSE(contacts.isEmpty()) << found.errorMessage().toStdString();
    // The id stays a 64-bit integer from the reply to the next call. An int would travel as a
    // different D-Bus type, and QtDBus matches methods by type.
    const qint64 id = contacts.first().value(QStringLiteral("id")).toLongLong();
    EXPECT_EQ(callIntents(QStringLiteral("OpenContact"), {id}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(model->section(), SidebarItem::contacts);
    // The contact is pushed once the section's screen has taken over, a turn after the reply.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->path() == QList<Route>{Route::contact(id)}; }, 5'000));
    // Exactly one, although two calls were made: the search for the contact does not raise the
    // window, opening it does.
    EXPECT_EQ(broughtToFront, 1);

    // A section may be named by its key, as here, or by its German title, as "Postfach" below.
    // Changing the section also drops the contact that was pushed before, hence the empty path.
    EXPECT_EQ(callIntents(QStringLiteral("OpenSection"), {QStringLiteral("tasks")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(model->section(), SidebarItem::tasks);
    EXPECT_TRUE(model->path().isEmpty());
    EXPECT_EQ(callIntents(QStringLiteral("OpenSection"), {QStringLiteral("Postfach")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(model->section(), SidebarItem::inbox);
    // A name that is neither key nor title is an error that quotes the name as it was given.
    const QDBusMessage unknown = callIntents(QStringLiteral("OpenSection"), {QStringLiteral("admin")});
    EXPECT_EQ(unknown.errorMessage(), u"Den Bereich „admin“ gibt es in keldora nicht.");
}

TEST_F(DesktopService, RefusesEverythingBeforeSignIn)
{
    ASSERT_TRUE(model.signedIn);
    // Sets the status alone and does not sign out, so the refusal has to come from the status the
    // service looks at and not from a session that is gone.
    model->setStatus(AppModel::Status::signedOut);
    // Whether a project with this id exists makes no difference, because the answer has to be
    // about signing in. The window must not come forward for a refused call either.
    const QDBusMessage reply = callIntents(QStringLiteral("OpenProject"), {qint64(1)});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorMessage(), u"Bitte melde dich zuerst in keldora an.");
    EXPECT_EQ(broughtToFront, 0);
}

TEST_F(DesktopService, CreatesAnAppointmentAndDeletesItOnlyWhenConfirmed)
{
    ASSERT_TRUE(model.signedIn);
    // Relative to now, so the appointment lies ahead whenever the test runs. No end is given,
    // which a create has to accept.
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(3);
    const QVariantMap event{{QStringLiteral("title"), QStringLiteral("Probeshooting vom Desktop")},
                            {QStringLiteral("startDate"), start.toString(Qt::ISODate)},
                            {QStringLiteral("location"), QStringLiteral("Studio")}};
    // Taken before the call: a write that comes in over the bus has to raise the count, by which
    // the program's own screens learn that something changed.
    const qint64 reloads = model->changeCount();
    const QDBusMessage created =
        call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("CreateEvent"), {event});
    ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << created.errorMessage().toStdString();
    const QVariantMap record = asMap(created.arguments().value(0));
    const QString id = record.value(QStringLiteral("id")).toString();
    // The prefix tells an appointment of the program's own from one of a subscribed calendar,
    // which starts with "extern:" and is refused at the end of this test.
    EXPECT_TRUE(id.startsWith(QStringLiteral("crm:"))) << id.toStdString();
    EXPECT_EQ(record.value(QStringLiteral("location")).toString(), u"Studio");
    EXPECT_GT(model->changeCount(), reloads);

    // Asks the service again for the id on each use, so the size is 1 while the appointment exists
    // and 0 once it is deleted.
    const auto listed = [&] {
        const QDBusMessage reply =
            call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("Events"), {QStringList{id}});
        return asMaps(reply.arguments().value(0)).size();
    };
    EXPECT_EQ(listed(), 1);

    confirmation = false;
    const QDBusMessage refused =
        call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("DeleteEvent"), {id});
    EXPECT_EQ(refused.errorMessage(), u"Der Termin wurde nicht gelöscht.");
    // One entry exactly: the deletion asked once and the creation before it did not ask. The title
    // in the question is looked up, as the call itself named just the id.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Termin „Probeshooting vom Desktop“ löschen?")});
    EXPECT_EQ(listed(), 1);

    confirmation = true;
    EXPECT_EQ(
        call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("DeleteEvent"), {id}).type(),
        QDBusMessage::ReplyMessage);
    EXPECT_EQ(listed(), 0);

    // The confirmation is still given at this point, so the refusal comes from the kind of id and
    // not from the question.
    const QDBusMessage subscribed = call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar,
                                         QStringLiteral("DeleteEvent"), {QStringLiteral("extern:7")});
    EXPECT_EQ(subscribed.errorMessage(), u"Termine aus abonnierten Kalendern lassen sich in keldora nicht löschen.");
}

// An assistant may name the place of an appointment as a text or as a place (its name, else its
// address), the place arriving as a dictionary of its own on the bus.
TEST_F(DesktopService, AnAppointmentsPlaceIsItsNameOrElseItsAddress)
{
    ASSERT_TRUE(model.signedIn);
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(4);
    // Each row pairs what the assistant sends with what the record must say afterwards. The middle
    // row carries both a name and an address to show that the name wins; the last has the address
    // alone.
    const struct {
        const char *what;
        QVariant location;
        const char *stored;
    } places[] = {
        {"text", QStringLiteral("Studio"), "Studio"},
        {"named place",
         QVariantMap{{QStringLiteral("commonName"), QStringLiteral("Stadtpark")},
                     {QStringLiteral("address"), QStringLiteral("Parkweg 1, Leipzig")}},
         "Stadtpark"},
        {"place by its address", QVariantMap{{QStringLiteral("address"), QStringLiteral("Parkweg 1, Leipzig")}},
         "Parkweg 1, Leipzig"},
    };
    // The three appointments share one start, so a clash in time must not keep one from being
    // created.
    for (const auto &[what, location, stored] : places) {
        const QVariantMap event{{QStringLiteral("title"), QStringLiteral("Probe ") + QString::fromLatin1(what)},
                                {QStringLiteral("startDate"), start.toString(Qt::ISODate)},
                                {QStringLiteral("location"), location}};
        const QDBusMessage created =
            call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("CreateEvent"), {event});
        ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << what << ": " << created.errorMessage().toStdString();
        EXPECT_EQ(asMap(created.arguments().value(0)).value(QStringLiteral("location")).toString(),
                  QString::fromUtf8(stored))
            << what;
    }
    // A number is neither a text nor a place. It has to be refused with the field's name and not
    // be stored as the text "7".
    const QVariantMap numbered{{QStringLiteral("title"), QStringLiteral("Probe")},
                               {QStringLiteral("startDate"), start.toString(Qt::ISODate)},
                               {QStringLiteral("location"), 7}};
    EXPECT_EQ(call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("CreateEvent"), {numbered})
                  .errorMessage(),
              u"Das Feld „location“ hat einen ungültigen Wert.");
}

// The calendar names the values of its fields with their German titles; a change may name the span
// of a series, which is checked and, since every change concerns the one appointment, not read.
TEST_F(DesktopService, TheCalendarsValuesHaveTheirTitlesAndASpanIsChecked)
{
    ASSERT_TRUE(model.signedIn);
    const QString path = QStringLiteral("/de/keldora/Keldora/Calendar");
    const QDBusMessage vocabulary = call(path, calendar, QStringLiteral("Vocabulary"), {});
    ASSERT_EQ(vocabulary.type(), QDBusMessage::ReplyMessage) << vocabulary.errorMessage().toStdString();
    const QVariantMap values = asMap(vocabulary.arguments().value(0));
    // Turns a field's entries into "value=title" in the order they came, such as
    // "confirmed=Bestätigt", so the comparisons below check the order along with the words.
    const auto titles = [&](const char *field) {
        QStringList shown;
        for (const QVariantMap &entry : asMaps(values.value(QString::fromLatin1(field))))
            shown << entry.value(QStringLiteral("value")).toString() + u'='
                    + entry.value(QStringLiteral("title")).toString();
        return shown;
    };
    EXPECT_EQ(titles("status"), (QStringList{"confirmed=Bestätigt", "tentative=Vorläufig", "cancelled=Abgesagt"}));
    // "Abgesagt" is the title of a cancelled appointment and also of a declined invitation. A
    // title can therefore be traced back to its value only together with its field.
    EXPECT_EQ(titles("participantStatus"),
              (QStringList{"accepted=Zugesagt", "declined=Abgesagt", "tentative=Vielleicht"}));
    EXPECT_EQ(titles("span"),
              (QStringList{"this=Nur dieser Termin", "future=Auch künftige", "all=Alle Wiederholungen"}));
    EXPECT_EQ(titles("attendeeType"), QStringList{"person=Person"});

    const QList<QVariantMap> events =
        asMaps(call(path, calendar, QStringLiteral("EventsMatching"), {QStringLiteral("Paarshooting Clara")})
                   .arguments()
                   .value(0));
    ASSERT_EQ(events.size(), 1);
    const QString id = events.first().value(QStringLiteral("id")).toString();
    const QString title = events.first().value(QStringLiteral("title")).toString();
    // The title sent is the one the appointment already has, so the call tests that the span is
    // accepted without altering the demo appointment.
    const QDBusMessage future =
        call(path, calendar, QStringLiteral("UpdateEvent"),
             {id, QVariantMap{{QStringLiteral("span"), QStringLiteral("future")}, {QStringLiteral("title"), title}}});
    EXPECT_EQ(future.type(), QDBusMessage::ReplyMessage) << future.errorMessage().toStdString();
    // "bald" is none of the three spans listed above. It is an error even though a valid span has
    // no effect on the change.
    EXPECT_EQ(call(path, calendar, QStringLiteral("UpdateEvent"),
                   {id, QVariantMap{{QStringLiteral("span"), QStringLiteral("bald")}}})
                  .errorMessage(),
              u"Das Feld „span“ hat einen ungültigen Wert.");
}

TEST_F(DesktopService, AttendeesAreContactsFoundByNameAndKeepTheirIds)
{
    ASSERT_TRUE(model.signedIn);
    const QString path = QStringLiteral("/de/keldora/Keldora/Calendar");
    const QList<QVariantMap> found = asMaps(
        call(path, calendar, QStringLiteral("AttendeesMatching"), {QStringLiteral("Sophie")}).arguments().value(0));
    ASSERT_EQ(found.size(), 1);
    const QString id = found.first().value(QStringLiteral("id")).toString();
    EXPECT_EQ(found.first().value(QStringLiteral("name")).toString(), u"Sophie Wagner");
    // The prefix "contact:" has eight characters, so mid(8) is the bare number: "contact:12"
    // becomes "contact:+12", a second spelling of the same contact.
    const QString plus = QStringLiteral("contact:+") + id.mid(8);
    // Of the four ids two come back. The capital letter in "Contact:2" does not count as the
    // prefix, and no contact has the number 999999. What is not found is left out and is no error
    // for the whole call.
    const QList<QVariantMap> resolved =
        asMaps(call(path, calendar, QStringLiteral("Attendees"),
                    {QStringList{id, QStringLiteral("Contact:2"), QStringLiteral("contact:999999"), plus}})
                   .arguments()
                   .value(0));
    ASSERT_EQ(resolved.size(), 2);
    EXPECT_EQ(resolved.at(0).value(QStringLiteral("id")).toString(), id);
    // The answer repeats the id as the caller spelled it and not in its usual form, so the caller
    // can match the records to what it asked for.
    EXPECT_EQ(resolved.at(1).value(QStringLiteral("id")).toString(), plus);
}

TEST_F(DesktopService, MovingAnAppointmentKeepsItsKind)
{
    ASSERT_TRUE(model.signedIn);
    const QDBusMessage found = call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar,
                                    QStringLiteral("EventsMatching"), {QStringLiteral("Paarshooting Clara")});
    const QList<QVariantMap> events = asMaps(found.arguments().value(0));
    ASSERT_EQ(events.size(), 1) << found.errorMessage().toStdString();
    const QString id = events.first().value(QStringLiteral("id")).toString();
    const QDateTime start =
        QDateTime::fromString(events.first().value(QStringLiteral("startDate")).toString(), Qt::ISODate);
    // Two hours later. The start was read from ISO text without milliseconds, so the sum survives
    // being written out and read back, and it can be compared for equality.
    const QDateTime moved = start.addSecs(7200);
    // Names the start alone. Kind and end are not sent, so whatever they are afterwards was kept
    // by the service.
    const QDBusMessage updated =
        call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("UpdateEvent"),
             {id, QVariantMap{{QStringLiteral("startDate"), moved.toString(Qt::ISODate)}}});
    ASSERT_EQ(updated.type(), QDBusMessage::ReplyMessage) << updated.errorMessage().toStdString();
    EXPECT_EQ(QDateTime::fromString(asMap(updated.arguments().value(0)).value(QStringLiteral("startDate")).toString(),
                                    Qt::ISODate),
              moved);

    // The kind is checked on the server's own event, asked for through the API from one day before
    // the new start to one day after, and not on the record the update returned.
    Operations::CalendarEvents::Input input;
    input.body.payload = {.from = moved.addDays(-1).toString(Qt::ISODate),
                          .to = moved.addDays(1).toString(Qt::ISODate)};
    const auto output = await(model->api().calendarEvents(std::move(input)));
    const auto events2 = output.ok().body.json().result.events;
    const auto shooting = std::ranges::find(events2, QStringLiteral("Paarshooting Clara & Felix"),
                                            &Components::Schemas::CalendarEvent::title);
    ASSERT_NE(shooting, events2.end());
    EXPECT_EQ(shooting->kind, Components::Schemas::CalendarEvent::KindPayload::shooting);
    // The end has to move along with the start. An appointment from 10:00 to 12:00 moved by two
    // hours ends at 14:00: the new start plus the old length.
    EXPECT_EQ(shooting->endsAt,
              moved.addSecs(start.secsTo(
                  QDateTime::fromString(events.first().value(QStringLiteral("endDate")).toString(), Qt::ISODate))));
}

// A change names what it changes: a new title or place leaves an appointment's days and times as they
// were, and a move by a day keeps its length, an all-day one's in whole days (its record ends at the
// midnight after its last day, which a create and a change name as the last day itself), west of the
// studio, at it and far east of it.
TEST_F(DesktopService, AChangeKeepsTheDatesItDoesNotName)
{
    ASSERT_TRUE(model.signedIn);
    const QString path = QStringLiteral("/de/keldora/Keldora/Calendar");
    // Two whole-day kinds and two timed ones. The lengths give 10:00 to 11:30 for 5400 seconds
    // and, for the last, 22:30 to 01:30 on the following day, so its end has another date than its
    // start. The field that does not apply to a kind is left empty or zero.
    const struct {
        const char *kind;
        bool allDay;
        int days; // all-day: the days it spans
        QTime start; // timed: of the local clock
        qint64 seconds; // timed: its length
    } kinds[] = {{"ganztägig, ein Tag", true, 1, {}, 0},
                 {"ganztägig, zwei Tage", true, 2, {}, 0},
                 {"mit Uhrzeit", false, 0, QTime(10, 0), 5400},
                 {"über Mitternacht", false, 0, QTime(22, 30), 3 * 3600}};
    const char *changes[] = {"title", "location", "startDate"};
    // Records carry their times as ISO text. They are converted to the local clock because a whole
    // day begins and ends at local midnight, which is a different moment in each zone.
    const auto moment = [](const QVariantMap &record, const char *key) {
        return QDateTime::fromString(record.value(QString::fromLatin1(key)).toString(), Qt::ISODate).toLocalTime();
    };
    // Compares the two ends as one readable text to the minute, so a failure prints both spans
    // instead of two bare numbers.
    const auto shown = [](const QDateTime &start, const QDateTime &end) {
        return (start.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(" – ")
                + end.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
            .toStdString();
    };
    // Counts across the three loops, 3 zones by 4 kinds by 3 changes, which makes 36 appointments
    // with a title each of their own.
    int made = 0;
    // Local midnight falls on different UTC dates here. In Kiritimati, 14 hours ahead, the 10th
    // begins at 10:00 UTC on the 9th; in Los Angeles it begins at 07:00 or 08:00 UTC on the 10th.
    // Code that took the day from the UTC text would be right in one of them and wrong in the
    // other.
    for (const char *zone : {"Europe/Berlin", "Pacific/Kiritimati", "America/Los_Angeles"}) {
        // Holds for one pass of the outer loop. The service runs in this process, so it reckons in
        // the same zone as the conversions in the test.
        const KeldoraTest::TimeZoneScope scope(zone);
        for (const auto &kind : kinds) {
            for (const char *change : changes) {
                SCOPED_TRACE(std::string(zone) + ", " + kind.kind + ", " + change);
                // Uses the count before the next line raises it, so the first appointment lies 20
                // days ahead and is called "Zeitprobe 1". The remainder spreads them over 20 to 26
                // days; the eighth is at 20 again.
                const QDate day = QDate::currentDate().addDays(20 + made % 7);
                const QString title = QStringLiteral("Zeitprobe %1").arg(++made);
                const QDateTime start = kind.allDay ? KeldoraTest::localTime(day.year(), day.month(), day.day())
                                                    : QDateTime(day, kind.start, Qt::LocalTime);
                // What the caller names as the end. For two whole days from the 10th this is the
                // 11th, the last day itself, and for one day it equals the start.
                const QDateTime last = kind.allDay ? start.addDays(kind.days - 1) : start.addSecs(kind.seconds);
                const QDBusMessage created =
                    call(path, calendar, QStringLiteral("CreateEvent"),
                         {QVariantMap{{QStringLiteral("title"), title},
                                      {QStringLiteral("startDate"), start.toUTC().toString(Qt::ISODate)},
                                      {QStringLiteral("endDate"), last.toUTC().toString(Qt::ISODate)},
                                      {QStringLiteral("isAllDay"), kind.allDay},
                                      {QStringLiteral("location"), QStringLiteral("Studio")}}});
                ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << created.errorMessage().toStdString();
                const QVariantMap before = asMap(created.arguments().value(0));
                // What the record must say instead: for the same two days the midnight at which
                // the 12th begins. addDays keeps the local clock time even when the clocks change
                // in between, which adding 86400 seconds would not.
                const QDateTime end = kind.allDay ? start.addDays(kind.days) : last;
                // Asserted before the change is made, so a wrong span afterwards can be blamed on
                // the update and not on the create.
                ASSERT_EQ(shown(moment(before, "startDate"), moment(before, "endDate")), shown(start, end));

                // Holds just the one field being changed. Below it also serves as the expectation,
                // where a field it does not name falls back to the value given at creation.
                QVariantMap named;
                QDateTime movedStart = start;
                QDateTime movedEnd = end;
                // The string_view makes this compare the characters; two plain char pointers would
                // be compared by address.
                if (change == std::string_view("title")) {
                    named.insert(QStringLiteral("title"), title + QStringLiteral(" neu"));
                } else if (change == std::string_view("location")) {
                    named.insert(QStringLiteral("location"), QStringLiteral("Stadtpark"));
                } else {
                    // Built from the next date and the same clock time, so a move over a change of
                    // the clocks is still a move by one calendar day. The expected end follows
                    // from the kind's length, and the call names the start alone.
                    movedStart = QDateTime(day.addDays(1), start.time(), Qt::LocalTime);
                    movedEnd = kind.allDay ? movedStart.addDays(kind.days) : movedStart.addSecs(kind.seconds);
                    named.insert(QStringLiteral("startDate"), movedStart.toUTC().toString(Qt::ISODate));
                }
                const QString id = before.value(QStringLiteral("id")).toString();
                const QDBusMessage updated = call(path, calendar, QStringLiteral("UpdateEvent"), {id, named});
                ASSERT_EQ(updated.type(), QDBusMessage::ReplyMessage) << updated.errorMessage().toStdString();
                // Read back in a call of its own, so the checks see what was stored and not merely
                // what the update replied.
                const QList<QVariantMap> read =
                    asMaps(call(path, calendar, QStringLiteral("Events"), {QStringList{id}}).arguments().value(0));
                ASSERT_EQ(read.size(), 1);
                const QVariantMap after = read.first();
                EXPECT_EQ(shown(moment(after, "startDate"), moment(after, "endDate")), shown(movedStart, movedEnd));
                EXPECT_EQ(after.value(QStringLiteral("isAllDay")).toBool(), kind.allDay);
                EXPECT_EQ(after.value(QStringLiteral("title")).toString(),
                          named.value(QStringLiteral("title"), title).toString());
                EXPECT_EQ(after.value(QStringLiteral("location")).toString(),
                          named.value(QStringLiteral("location"), QStringLiteral("Studio")).toString());
            }
        }
    }
}

TEST_F(DesktopService, AddsAReminderCompletesItAndKeepsItsDueTimeOnARename)
{
    ASSERT_TRUE(model.signedIn);
    // The odd 45 seconds are there to show up any rounding to the minute. The due time is compared
    // as text, so it also has to come back in UTC with its "Z".
    const QString due = QStringLiteral("2031-04-02T07:30:45Z");
    const QDBusMessage created =
        call(QStringLiteral("/de/keldora/Keldora/Reminders"), reminders, QStringLiteral("CreateReminder"),
             {QVariantMap{{QStringLiteral("title"), QStringLiteral("Speicherkarten bestellen")},
                          {QStringLiteral("dueDate"), due}}});
    ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << created.errorMessage().toStdString();
    const QVariantMap reminder = asMap(created.arguments().value(0));
    const qint64 id = reminder.value(QStringLiteral("id")).toLongLong();
    EXPECT_EQ(reminder.value(QStringLiteral("dueDate")).toString(), due);
    EXPECT_FALSE(reminder.value(QStringLiteral("isCompleted")).toBool());

    // Sends the title alone; the due time checked next is the one kept from the creation.
    const QDBusMessage renamed =
        call(QStringLiteral("/de/keldora/Keldora/Reminders"), reminders, QStringLiteral("UpdateReminder"),
             {id, QVariantMap{{QStringLiteral("title"), QStringLiteral("SD-Karten bestellen")}}});
    ASSERT_EQ(renamed.type(), QDBusMessage::ReplyMessage) << renamed.errorMessage().toStdString();
    EXPECT_EQ(asMap(renamed.arguments().value(0)).value(QStringLiteral("dueDate")).toString(), due);

    const QDBusMessage completed =
        call(QStringLiteral("/de/keldora/Keldora/Reminders"), reminders, QStringLiteral("UpdateReminder"),
             {id, QVariantMap{{QStringLiteral("isCompleted"), true}}});
    ASSERT_EQ(completed.type(), QDBusMessage::ReplyMessage) << completed.errorMessage().toStdString();
    const QVariantMap done = asMap(completed.arguments().value(0));
    EXPECT_TRUE(done.value(QStringLiteral("isCompleted")).toBool());
    // Completing must not bring back the first title: each update builds on the reminder as the
    // previous one left it.
    EXPECT_EQ(done.value(QStringLiteral("title")).toString(), u"SD-Karten bestellen");

    // A text in place of a truth value must be refused. QVariant would turn "ja" into true, as it
    // does nearly any text that is not empty, "0" or "false", so a plain toBool would complete the
    // task unnoticed.
    const QDBusMessage wrongType =
        call(QStringLiteral("/de/keldora/Keldora/Reminders"), reminders, QStringLiteral("UpdateReminder"),
             {id, QVariantMap{{QStringLiteral("isCompleted"), QStringLiteral("ja")}}});
    EXPECT_EQ(wrongType.errorMessage(), u"Das Feld „isCompleted“ hat einen ungültigen Wert.");
}

TEST_F(DesktopService, DeletesTasksOnlyWhenConfirmed)
{
    ASSERT_TRUE(model.signedIn);
    const QString path = QStringLiteral("/de/keldora/Keldora/Reminders");
    const auto create = [&](const QString &title) {
        const QDBusMessage created =
            call(path, reminders, QStringLiteral("CreateReminder"), {QVariantMap{{QStringLiteral("title"), title}}});
        EXPECT_EQ(created.type(), QDBusMessage::ReplyMessage) << created.errorMessage().toStdString();
        return asMap(created.arguments().value(0)).value(QStringLiteral("id")).toLongLong();
    };
    const qlonglong cards = create(QStringLiteral("Speicherkarten bestellen"));
    const qlonglong batteries = create(QStringLiteral("Akkus laden"));
    // The number of the given ids that still exist. The list is wrapped with fromValue so that it
    // travels as an array of 64-bit integers and not as an array of variants, which is another
    // type on the bus.
    const auto listed = [&](const QList<qlonglong> &ids) {
        return asMaps(
                   call(path, reminders, QStringLiteral("Reminders"), {QVariant::fromValue(ids)}).arguments().value(0))
            .size();
    };
    const auto remove = [&](const QList<qlonglong> &ids) {
        return call(path, reminders, QStringLiteral("DeleteReminders"), {QVariant::fromValue(ids)});
    };
    ASSERT_EQ(listed({cards, batteries}), 2);

    // One task or several: each deletion asks first, and a refusal deletes nothing.
    const struct {
        // A single task is asked about by its title, several by their number alone.
        QList<qlonglong> ids;
        const char *question;
    } deletions[] = {
        {{cards}, "Aufgabe „Speicherkarten bestellen“ löschen?"},
        {{cards, batteries}, "2 Aufgaben löschen?"},
    };
    for (const auto &[ids, question] : deletions) {
        // Cleared in each round so that the comparison covers the one question of this deletion.
        // After a refusal both tasks must still be listed, which also leaves the second round its
        // two tasks.
        asked.clear();
        confirmation = false;
        EXPECT_EQ(remove(ids).errorMessage(), u"Es wurde nichts gelöscht.") << question;
        EXPECT_EQ(asked, QStringList{QString::fromUtf8(question)});
        EXPECT_EQ(listed({cards, batteries}), 2) << question;
    }

    confirmation = true;
    // Deleting one must leave the other, so the count goes from 2 to 1 and then to 0.
    EXPECT_EQ(remove({cards}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(listed({cards, batteries}), 1);
    EXPECT_EQ(remove({batteries}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(listed({cards, batteries}), 0);
}

TEST_F(DesktopService, ATaskCreatedWithoutTheServerIsReportedAsQueued)
{
    ASSERT_TRUE(model.signedIn);
    // Stopped after the sign-in, so the model still counts as signed in and the call gets as far
    // as the write, which then finds no server.
    model.server().stop();
    const QDBusMessage created =
        call(QStringLiteral("/de/keldora/Keldora/Reminders"), reminders, QStringLiteral("CreateReminder"),
             {QVariantMap{{QStringLiteral("title"), QStringLiteral("Akku laden")}}});
    ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << created.errorMessage().toStdString();
    // The call succeeds and is no error, and the record carries a sentence in "queued" that the
    // assistant can pass on to the user.
    EXPECT_EQ(asMap(created.arguments().value(0)).value(QStringLiteral("queued")).toString(),
              u"Die Aufgabe wird angelegt, sobald der Server wieder erreichbar ist.");
}

TEST_F(DesktopService, CreatesANoteInAProjectAndAppendsToItAsItIsNow)
{
    ASSERT_TRUE(model.signedIn);
    const QString notesPath = QStringLiteral("/de/keldora/Keldora/Notes");
    const QList<QVariantMap> accounts = asMaps(call(notesPath, notes, QStringLiteral("Accounts")).arguments().value(0));
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.first().value(QStringLiteral("id")).toString(), u"keldora");
    const QList<QVariantMap> folders =
        asMaps(call(notesPath, notes, QStringLiteral("Folders"), {QString()}).arguments().value(0));
    ASSERT_FALSE(folders.isEmpty());
    // The folders of notes are the projects, so a folder's id is a project's number and is passed
    // as the folder of the new note.
    const qint64 project = folders.first().value(QStringLiteral("id")).toLongLong();

    const QDBusMessage created = call(notesPath, notes, QStringLiteral("CreateNote"),
                                      {QVariantMap{{QStringLiteral("name"), QStringLiteral("Anruf")},
                                                   {QStringLiteral("content"), QStringLiteral("Wünsche besprochen")},
                                                   {QStringLiteral("folder"), project}}});
    ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << created.errorMessage().toStdString();
    const QVariantMap note = asMap(created.arguments().value(0));
    const QString id = note.value(QStringLiteral("id")).toString();
    // A note's id begins with its project's number and a colon, for example "12:" for project 12.
    EXPECT_TRUE(id.startsWith(QString::number(project) + u':')) << id.toStdString();
    EXPECT_EQ(note.value(QStringLiteral("name")).toString(), u"Anruf");
    // A note has no separate name in storage as seen here: the name is the first line of the
    // content. That is why the rename further down changes the first line and keeps the rest.
    EXPECT_EQ(note.value(QStringLiteral("content")).toString(), u"Anruf\nWünsche besprochen");

    const QDBusMessage appended =
        call(notesPath, notes, QStringLiteral("AppendToNote"), {id, QStringLiteral("Noch anrufen")});
    ASSERT_EQ(appended.type(), QDBusMessage::ReplyMessage) << appended.errorMessage().toStdString();
    EXPECT_EQ(asMap(appended.arguments().value(0)).value(QStringLiteral("content")).toString(),
              u"Anruf\nWünsche besprochen\nNoch anrufen");

    const QDBusMessage renamed = call(notesPath, notes, QStringLiteral("UpdateNote"),
                                      {id, QVariantMap{{QStringLiteral("name"), QStringLiteral("Rückruf")}}});
    ASSERT_EQ(renamed.type(), QDBusMessage::ReplyMessage) << renamed.errorMessage().toStdString();
    EXPECT_EQ(asMap(renamed.arguments().value(0)).value(QStringLiteral("content")).toString(),
              u"Rückruf\nWünsche besprochen\nNoch anrufen");

    // A record read before someone else changed the note: the append keeps that change. (Both run
    // as a call over the bus runs them.)
    const auto stale = await(AssistantNotes::notesFor(*model, QStringList{id})).first();
    {
        // The block ends this action before the next one starts. The write goes straight to the
        // API and past the service, so it needs the same frame as a bus call; TearDown objects to
        // writes that no runner claimed.
        const OutsideAction elsewhere(QStringLiteral("UpdateNote"));
        await(model->api().notesUpdate(
            Operations::NotesUpdate::Input::Body{{.id = *stale.noteId(), .body = QStringLiteral("Neu geschrieben")}}));
    }
    const OutsideAction appending(QStringLiteral("AppendToNote"));
    const auto extended = await(AssistantNotes::appendToNote(*model, stale, QStringLiteral("Danach")));
    // The result is built on the newer text. Had the stale record been extended, this would begin
    // with "Rückruf" and the other change would be lost.
    EXPECT_EQ(extended.body, u"Neu geschrieben\nDanach");

    // No project is named, and the answer asks for one instead of choosing one.
    const QDBusMessage homeless = call(notesPath, notes, QStringLiteral("CreateNote"),
                                       {QVariantMap{{QStringLiteral("name"), QStringLiteral("x")}}});
    EXPECT_EQ(homeless.errorMessage(), u"Notizen gehören in keldora zu einem Projekt – bitte ein Projekt nennen.");
}

TEST_F(DesktopService, SearchProviderFindsAndOpensAContactAndTheIndexEmptiesAtSignOut)
{
    ASSERT_TRUE(model.signedIn);
    const SearchIndexFile &index = filledIndex();
    ASSERT_GT(index.count(), 0);
    // The file holds names and other data of the studio's contacts, so other accounts on the
    // computer must not be able to read it.
    EXPECT_EQ(QFileInfo(index.path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    const QString path = QStringLiteral("/de/keldora/Keldora/SearchProvider");
    // The beginning of a word is enough to find an entry. The results are ids of several kinds, so
    // the contact is picked out by its prefix.
    const QStringList initial =
        call(path, gnomeSearch, QStringLiteral("GetInitialResultSet"), {QStringList{QStringLiteral("soph")}})
            .arguments()
            .value(0)
            .toStringList();
    const auto contacts = initial.filter(QStringLiteral("contact:"));
    ASSERT_EQ(contacts.size(), 1) << initial.join(u' ').toStdString();
    const QString contact = contacts.first();
    // The desktop passes its earlier results along with the longer terms. The provider may drop
    // some of them but must not add new ones, which the loop below checks id by id.
    const QStringList narrower = call(path, gnomeSearch, QStringLiteral("GetSubsearchResultSet"),
                                      {initial, QStringList{QStringLiteral("soph"), QStringLiteral("wagn")}})
                                     .arguments()
                                     .value(0)
                                     .toStringList();
    EXPECT_TRUE(narrower.contains(contact));
    for (const QString &id : narrower)
        EXPECT_TRUE(initial.contains(id)) << id.toStdString();
    // One letter too many must give nothing, and the earlier results must not be returned merely
    // because they were passed in.
    EXPECT_TRUE(call(path, gnomeSearch, QStringLiteral("GetSubsearchResultSet"),
                     {initial, QStringList{QStringLiteral("sophiex")}})
                    .arguments()
                    .value(0)
                    .toStringList()
                    .isEmpty());
    const QList<QVariantMap> metas =
        asMaps(call(path, gnomeSearch, QStringLiteral("GetResultMetas"), {QStringList{contact}}).arguments().value(0));
    ASSERT_EQ(metas.size(), 1);
    EXPECT_EQ(metas.first().value(QStringLiteral("name")).toString(), u"Sophie Wagner");

    // The last argument is the desktop's time stamp, which the interface wants as an unsigned
    // 32-bit number, hence 0u and not 0.
    EXPECT_EQ(call(path, gnomeSearch, QStringLiteral("ActivateResult"), {contact, QStringList{}, 0u}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(model->section(), SidebarItem::contacts);
    // The contact is pushed once the section's screen has taken over, a turn after the reply.
    const QList<Route> opened{Route::contact(contact.mid(8).toLongLong())};
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->path() == opened; }, 5'000));

    // The KDE launcher has an interface of its own with the same index behind it, so it has to
    // give the same id as the GNOME search did.
    const QDBusMessage runner = call(QStringLiteral("/de/keldora/Keldora/KRunner"), QStringLiteral("org.kde.krunner1"),
                                     QStringLiteral("Match"), {QStringLiteral("Sophie Wagner")});
    const auto matches = qdbus_cast<QList<KRunnerMatch>>(runner.arguments().value(0).value<QDBusArgument>());
    EXPECT_TRUE(std::ranges::any_of(
        matches, [&](const KRunnerMatch &match) { return match.id == contact && match.text == u"Sophie Wagner"; }));

    await(model->signOut());
    // Checked without waiting, so the index has to be empty by the time signing out has finished.
    // The search afterwards shows that the provider serves no remembered results.
    EXPECT_EQ(index.count(), 0);
    EXPECT_TRUE(call(path, gnomeSearch, QStringLiteral("GetInitialResultSet"), {QStringList{QStringLiteral("soph")}})
                    .arguments()
                    .value(0)
                    .toStringList()
                    .isEmpty());
}

// A file left from a session that ended without signing out shows nothing until someone is signed in
// again.
TEST_F(DesktopService, TheIndexAnswersOnlyWhileSignedIn)
{
    ASSERT_TRUE(model.signedIn);
    const SearchIndexFile &index = filledIndex();
    ASSERT_GT(index.count(), 0);
    const qsizetype entries = index.count();
    const QString path = QStringLiteral("/de/keldora/Keldora/SearchProvider");
    // Adds up the answers of three entry points, so the sum is zero only if each of them is
    // silent. When the search finds nothing, the details are still asked for with a fixed id, so
    // that GetResultMetas has to hold back by itself and not just for want of ids.
    const auto answers = [&] {
        const QStringList ids =
            call(path, gnomeSearch, QStringLiteral("GetInitialResultSet"), {QStringList{QStringLiteral("soph")}})
                .arguments()
                .value(0)
                .toStringList();
        const QList<QVariantMap> metas = asMaps(call(path, gnomeSearch, QStringLiteral("GetResultMetas"),
                                                     {QStringList{ids.value(0, QStringLiteral("contact:1"))}})
                                                    .arguments()
                                                    .value(0));
        const QDBusMessage runner =
            call(QStringLiteral("/de/keldora/Keldora/KRunner"), QStringLiteral("org.kde.krunner1"),
                 QStringLiteral("Match"), {QStringLiteral("Sophie Wagner")});
        return ids.size() + metas.size()
            + qdbus_cast<QList<KRunnerMatch>>(runner.arguments().value(0).value<QDBusArgument>()).size();
    };
    EXPECT_GT(answers(), 0);

    // Just the status changes and nothing signs out, which is how a file left over from an earlier
    // session looks to the service.
    model->setStatus(AppModel::Status::signedOut);
    EXPECT_EQ(answers(), 0);
    EXPECT_EQ(index.count(), entries) << "the gate hides the file, it does not empty it";
    model->setStatus(AppModel::Status::signedIn);
    // The same entries answer again without a new refresh.
    EXPECT_GT(answers(), 0);
}

// Signing out while a refresh waits for the server: the index is emptied, and the records that arrive
// afterwards are not written.
TEST(SearchIndexRefreshing, ASignOutDuringARunLeavesTheIndexEmpty)
{
    // Built without the fixture, because the connection has to go through a proxy that can keep a
    // request waiting.
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::throughHoldingProxy);
    ASSERT_TRUE(model.signedIn);
    QTemporaryDir folder;
    SearchIndexRefresh refresh(*model, SearchIndexFile(folder.filePath(QStringLiteral("search.sqlite"))));
    refresh.install(model.parts().spotlight());
    // A second object on the same path, so the test sees what the refresh has written to the file.
    const SearchIndexFile index(folder.filePath(QStringLiteral("search.sqlite")));
    // Set before the refresh starts, or the request could slip through first. It holds the next
    // call whose path ends in "projects.list", which stops the run halfway.
    model.proxy().holdNext(
        [](const std::string &path, const std::string &) { return path.ends_with("projects.list"); });
    model.parts().spotlight().refresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.proxy().holding(); }, 20'000));
    // The order from here on is the test: sign out while the call is held, find the index empty,
    // and only then let the records through.
    await(model->signOut());
    EXPECT_EQ(index.count(), 0);
    model.proxy().release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.parts().spotlight().isRunning(); }, 20'000));
    // One more turn of the event loop, so that anything the finished run still had queued has its
    // chance to write before the last count.
    QTest::qWait(0);
    EXPECT_EQ(index.count(), 0);
}

TEST_F(DesktopService, OpensAMailAndRepliesOnlyToTheRecipientItShows)
{
    ASSERT_TRUE(model.signedIn);
    const QString path = QStringLiteral("/de/keldora/Keldora/Mail");
    const QString mail = QStringLiteral("de.keldora.Keldora.Mail");
    const QList<QVariantMap> inbox = asMaps(call(path, mail, QStringLiteral("SuggestedMessages")).arguments().value(0));
    ASSERT_FALSE(inbox.isEmpty());
    const QVariantMap message = inbox.first();
    const qint64 id = message.value(QStringLiteral("id")).toLongLong();
    const QString sender = asMap(message.value(QStringLiteral("sender"))).value(QStringLiteral("email")).toString();
    // An empty address would make the comparisons of question and recipient below say nothing.
    ASSERT_FALSE(sender.isEmpty());

    EXPECT_EQ(call(path, mail, QStringLiteral("OpenMail"), {id}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(model->section(), SidebarItem::inbox);
    EXPECT_EQ(model->openMessageId(), id);

    // Spaces and line breaks alone count as no text. The refusal comes before the question, so the
    // user is not asked about an empty mail.
    const QDBusMessage empty = call(path, mail, QStringLiteral("ReplyToMail"),
                                    {id, QVariantMap{{QStringLiteral("body"), QStringLiteral(" \n ")}}});
    EXPECT_EQ(empty.errorMessage(), u"Was soll in der Antwort stehen?");
    EXPECT_TRUE(asked.isEmpty());

    const QVariantMap reply{{QStringLiteral("body"), QStringLiteral("Danke, passt!")}};
    confirmation = false;
    const QDBusMessage refused = call(path, mail, QStringLiteral("ReplyToMail"), {id, reply});
    EXPECT_EQ(refused.errorMessage(), u"Die Antwort wurde nicht gesendet.");
    // The caller gives no recipient, just the mail's id. The question names the address that the
    // message showed as its sender, and the explanation ends with the words to be sent, so the
    // user sees both.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Antwort an ") + sender + QStringLiteral(" senden?")});
    EXPECT_TRUE(informed.value(0).endsWith(QStringLiteral("Danke, passt!")));

    confirmation = true;
    const qint64 reloads = model->changeCount();
    const QDBusMessage sent = call(path, mail, QStringLiteral("ReplyToMail"), {id, reply});
    ASSERT_EQ(sent.type(), QDBusMessage::ReplyMessage) << sent.errorMessage().toStdString();
    // Exactly one more, so a reply makes the screens reload once.
    EXPECT_EQ(model->changeCount(), reloads + 1);
    const auto sentMail = await(AssistantMail::mailMessages(*model, QStringLiteral("sent")));
    // The start of the body is enough, which leaves room for text that follows the reply. The
    // recipient has to be the sender the question named.
    EXPECT_TRUE(std::ranges::any_of(sentMail, [&](const AssistantMail::MailMessageRecord &record) {
        return record.to.value(0).email == sender && record.body.startsWith(QStringLiteral("Danke, passt!"));
    }));
}

TEST_F(DesktopService, DesktopEntryActionsRunInTheProgram)
{
    ASSERT_TRUE(model.signedIn);
    FakeNotifications notifications;
    // Without ExportAllSlots QtDBus would not offer Notify to callers. The object is registered
    // before the name, so whoever sees the name finds the object behind it.
    ASSERT_TRUE(client().registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                                        QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(client().registerService(QStringLiteral("org.freedesktop.Notifications")));
    const QString path = QStringLiteral("/de/keldora/Keldora");
    const QString application = QStringLiteral("org.freedesktop.Application");

    EXPECT_EQ(call(path, application, QStringLiteral("ActivateAction"),
                   {QStringLiteral("next-appointment"), QVariantList(), QVariantMap()})
                  .type(),
              QDBusMessage::ReplyMessage);
    // The action is answered without waiting for its outcome, so the notification comes later and
    // has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifications.shown.isEmpty(); }, 20'000));
    const auto expected = await(nextAppointment(*model));
    // The comparison with a list of one also shows that the action notified once.
    EXPECT_EQ(notifications.shown, QStringList{expected.card.title + u'|' + expected.dialog});

    call(path, application, QStringLiteral("ActivateAction"),
         {QStringLiteral("new-inquiry"), QVariantList(), QVariantMap()});
    // A new inquiry is a new project: the action opens the projects and asks for an item of that
    // kind.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->newItem() == NewItem::project; }, 20'000));
    EXPECT_EQ(model->section(), SidebarItem::projects);

    const QDBusMessage unknown = call(path, application, QStringLiteral("ActivateAction"),
                                      {QStringLiteral("tanzen"), QVariantList(), QVariantMap()});
    EXPECT_EQ(unknown.errorMessage(), u"Die Aktion „tanzen“ gibt es in keldora nicht.");
    // Given up while the object still exists, as it is a local variable of this test.
    client().unregisterService(QStringLiteral("org.freedesktop.Notifications"));
}

// The questions the program asks before an assistant deletes or sends, as the user sees them: each
// is saved as a picture under the build tree and then answered "Abbrechen".
TEST_F(DesktopService, AsksInTheWindowWithItsOwnWords)
{
    ASSERT_TRUE(model.signedIn);
    // Takes out the fixture's handler, so the real boxes appear and asked stays unused.
    UI::Alerts::installConfirm({});
    QWidget window;
    window.resize(1280, 800);
    window.show();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    QStringList saved;
    QTimer answering;
    answering.setInterval(50);
    // A box waits for its answer in an event loop of its own while the test still waits for the
    // call. A timer also fires in that inner loop, so it can find the box and answer it.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Ticks before a box is open, or between two of them, find none and do nothing.
        if (!box)
            return;
        // Numbered by the texts saved so far: the appointment's question becomes
        // desktop-question-1.png and the mail's desktop-question-2.png.
        const QString file = folder + QStringLiteral("/desktop-question-%1.png").arg(saved.size() + 1);
        box->grab().save(file);
        saved.append(box->text() + u'|' + box->informativeText());
        // The picture and the texts are taken first, because the box closes here. Rejecting counts
        // as a refusal, so nothing is deleted or sent.
        box->reject();
    });
    answering.start();

    const QList<QVariantMap> events =
        asMaps(call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar, QStringLiteral("SuggestedEvents"))
                   .arguments()
                   .value(0));
    // An appointment from a subscribed calendar would be refused without a question, and there
    // would be no box to show.
    const auto own = std::ranges::find_if(events, [](const QVariantMap &event) {
        return event.value(QStringLiteral("id")).toString().startsWith(u"crm:");
    });
    ASSERT_NE(own, events.end());
    const QDBusMessage kept = call(QStringLiteral("/de/keldora/Keldora/Calendar"), calendar,
                                   QStringLiteral("DeleteEvent"), {own->value(QStringLiteral("id"))});
    EXPECT_EQ(kept.errorMessage(), u"Der Termin wurde nicht gelöscht.");

    const QList<QVariantMap> inbox =
        asMaps(call(QStringLiteral("/de/keldora/Keldora/Mail"), QStringLiteral("de.keldora.Keldora.Mail"),
                    QStringLiteral("SuggestedMessages"))
                   .arguments()
                   .value(0));
    ASSERT_FALSE(inbox.isEmpty());
    const QDBusMessage unsent = call(QStringLiteral("/de/keldora/Keldora/Mail"),
                                     QStringLiteral("de.keldora.Keldora.Mail"), QStringLiteral("ReplyToMail"),
                                     {inbox.first().value(QStringLiteral("id")),
                                      QVariantMap{{QStringLiteral("body"), QStringLiteral("Gerne, bis Freitag!")}}});
    EXPECT_EQ(unsent.errorMessage(), u"Die Antwort wurde nicht gesendet.");
    // One box for each of the two calls, in the order they were made.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved.at(0).startsWith(QStringLiteral("Termin „") + own->value(QStringLiteral("title")).toString()));
    EXPECT_TRUE(saved.at(1).startsWith(QStringLiteral("Antwort an "))) << saved.at(1).toStdString();
}

TEST(SignInWait, WaitsWhileTheSessionLoadsAndThenNeedsASignedInModel)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    using namespace std::chrono_literals;
    model->setStatus(AppModel::Status::loading);
    // A timer of zero length runs on the next turn of the event loop, and the model is its
    // context, so it would not fire on a model already gone.
    QTimer::singleShot(0, &*model, [&] { model->setStatus(AppModel::Status::signedIn); }); // after the first look
    EXPECT_EQ(await(signedInModel(*model, 10ms)), &*model);

    model->setStatus(AppModel::Status::loading);
    QElapsedTimer waited;
    waited.start();
    // Nobody ends the loading this time, so the wait must give up by itself. The clock then shows
    // at least 50 times the step of 10 ms, half a second, so it did not give up after a first
    // look.
    EXPECT_THROW(await(signedInModel(*model, 10ms)), IntentFailure);
    EXPECT_GE(waited.elapsed(), 50 * 10);

    // Offline is not loading and so nothing to wait for. The failure is caught by hand because its
    // message is compared, which EXPECT_THROW cannot do.
    model->setStatus(AppModel::Status::offline);
    try {
        await(signedInModel(*model));
        ADD_FAILURE() << "an offline model is no signed-in one";
    } catch (const IntentFailure &failure) {
        EXPECT_EQ(failure.message(), u"Bitte melde dich zuerst in keldora an.");
    }
}

TEST(SearchIndexRuns, AFailedRunKeepsTheIndexAndLeavesItUnlocked)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QTemporaryDir folder;
    const SearchIndexFile index(folder.filePath(QStringLiteral("search.sqlite")));
    // One entry from an earlier run, by which the test can tell a kept index from an emptied one.
    ASSERT_TRUE(
        index.replaceAll({{QStringLiteral("contact:1"), QStringLiteral("Alt"), QString(), QString(), QString(), {}}}));
    SearchIndexRefresh refresh(*model, index);
    // Without the server the run cannot fetch its records. It has to report false instead of
    // throwing, and it must not have replaced the old entry by an empty list.
    model.server().stop();
    EXPECT_FALSE(await(refresh.run()));
    EXPECT_EQ(index.count(), 1);
    // Clearing needs to write to the same file, so it would fail if the broken run had left a lock
    // on the database.
    EXPECT_TRUE(index.clear());
    EXPECT_EQ(index.count(), 0);
}

} // namespace

#include "DesktopServiceTest.moc"
