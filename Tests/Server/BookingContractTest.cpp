// Booking types and availability through the client's generated types, and the public booking page
// the settings link to: a slot taken there becomes an appointment, a contact and an inquiry.
#include "ContractFixture.h"
#include "Database.h"
#include "Handlers/Availability.h"
#include "Handlers/CalendarRows.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Availability.h"
#include "KeldoraAPI/Operations/BookingTypes.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Schemas/CalendarEvent.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gmock/gmock.h>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;
using Settings = Components::Schemas::Settings;
using Components::Schemas::BookingType;

namespace {

class BookingContract : public ContractFixture {
protected:
    Settings settings(Client &client)
    {
        return run(client.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result;
    }

    std::optional<BookingType> type(Client &client, const QString &name)
    {
        for (const BookingType &candidate : settings(client).scheduling.bookingTypes) {
            if (candidate.name == name)
                return candidate;
        }
        return std::nullopt;
    }
};

TEST_F(BookingContract, ABookedSlotBecomesAppointmentContactAndInquiry)
{
    using Conferencing = BookingTypesSave::Input::Body::JsonPayload::ConferencingPayload;
    Client member = clientFor(studioMember);
    BookingTypesSave::Input::Body::JsonPayload::FieldsPayloadPayload question;
    question.additionalProperties = {{QStringLiteral("id"), JSONValue::string(QStringLiteral("anlass"))},
                                     {QStringLiteral("label"), JSONValue::string(QStringLiteral("Anlass"))}};
    run(member.bookingTypesSave(BookingTypesSave::Input::Body{{.name = QStringLiteral("Kaffee & Kennenlernen"),
                                                               .durationMin = 45,
                                                               .bufferAfterMin = 15,
                                                               .conferencing = Conferencing::zoom,
                                                               .createsProject = true,
                                                               .fields = QList{question}}}))
        .ok();
    const BookingType created = *type(member, QStringLiteral("Kaffee & Kennenlernen"));
    EXPECT_EQ(created.slug, QStringLiteral("kaffee-kennenlernen"));
    EXPECT_EQ(created.conferencing, QStringLiteral("zoom"));
    EXPECT_TRUE(created.active);
    ASSERT_EQ(created.fields.size(), 1);

    using Availability = BookingTypesSaveAvailability::Input::Body::JsonPayload::AvailabilityPayload;
    Availability availability{.leadHours = 0, .daysAhead = 21, .slotStepMin = 60};
    for (const char *day : {"1", "2", "3", "4", "5", "6", "0"})
        availability.weekly.additionalProperties.insert(
            QString::fromLatin1(day), {{.start = QStringLiteral("06:00"), .end = QStringLiteral("09:00")}});
    run(member.bookingTypesSaveAvailability(
            BookingTypesSaveAvailability::Input::Body{{.id = created.id, .availability = availability}}))
        .ok();
    EXPECT_EQ(type(member, created.name)->availability->slotStepMin, 60);

    const QString bookingUrl = settings(member).workspace.bookingUrl;
    RawClient raw(*s_server);
    const auto index = raw.get(QUrl(bookingUrl).path().toStdString());
    ASSERT_EQ(index->status, 200);
    EXPECT_THAT(index->body, testing::HasSubstr("Kaffee &amp; Kennenlernen"));

    const std::string page = QUrl(bookingUrl).path().toStdString() + "/" + created.slug.toStdString();
    const auto form = raw.get(page);
    ASSERT_EQ(form->status, 200);
    const auto slot = QRegularExpression(QStringLiteral("name=\"start\" value=\"([^\"]+)\""))
                          .match(QString::fromStdString(form->body));
    ASSERT_TRUE(slot.hasMatch());
    const std::string start = slot.captured(1).toStdString();
    const std::string booking = "start=" + QUrl::toPercentEncoding(slot.captured(1)).toStdString()
        + "&name=Greta%20Sommer&email=greta.buchung%40example.net&nachricht=Wir%20heiraten%20im%20Mai";
    EXPECT_EQ(raw.postForm(page, booking)->status, 200);
    EXPECT_EQ(raw.postForm(page, booking)->status, 400) << "a taken slot is no longer free";

    const auto contacts = run(member.contactsList(ContactsList::Input::Body{{.q = QStringLiteral("greta.buchung")}}))
                              .ok()
                              .body.json()
                              .result.items;
    ASSERT_EQ(contacts.size(), 1);
    EXPECT_EQ(contacts.first().name, QStringLiteral("Greta Sommer"));
    const auto projects = run(member.projectsList(ProjectsList::Input::Body{{.contactId = contacts.first().id}}))
                              .ok()
                              .body.json()
                              .result.items;
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects.first().title, QStringLiteral("Kaffee & Kennenlernen – Greta Sommer"));

    const QDateTime at = QDateTime::fromString(QString::fromStdString(start), Qt::ISODate);
    const auto events = run(member.calendarEvents(CalendarEvents::Input::Body{
                                {.from = at.toString(Qt::ISODate), .to = at.addSecs(3600).toString(Qt::ISODate)}}))
                            .ok()
                            .body.json()
                            .result.events;
    const auto appointment = std::find_if(events.cbegin(), events.cend(), [](const auto &event) {
        return event.title == QStringLiteral("Kaffee & Kennenlernen: Greta Sommer");
    });
    ASSERT_NE(appointment, events.cend());
    EXPECT_EQ(appointment->endsAt, at.addSecs(45 * 60));
    EXPECT_EQ(appointment->projectId, projects.first().id);

    run(member.bookingTypesDelete(BookingTypesDelete::Input::Body{{.id = created.id}})).ok();
    EXPECT_FALSE(type(member, created.name));
    EXPECT_EQ(raw.get(page)->status, 404);
}

TEST_F(BookingContract, TheDefaultAvailabilityIsStored)
{
    Client member = clientFor(studioMember);
    AvailabilitySave::Input::Body::JsonPayload availability{.leadHours = 24, .daysAhead = 60, .slotStepMin = 30};
    availability.weekly.additionalProperties.insert(
        QStringLiteral("3"), {{.start = QStringLiteral("14:00"), .end = QStringLiteral("18:30")}});
    run(member.availabilitySave(AvailabilitySave::Input::Body{availability})).ok();
    const auto stored = settings(member).scheduling.availability;
    EXPECT_EQ(stored.leadHours, 24);
    ASSERT_EQ(stored.weekly.additionalProperties.value(QStringLiteral("3")).size(), 1);
    EXPECT_EQ(stored.weekly.additionalProperties.value(QStringLiteral("3")).first().end, QStringLiteral("18:30"));
}

class BookingRefusals : public Refusals {};

TEST_P(BookingRefusals, UseTheErrorEnvelope)
{
    expectRefusedFor(studioMember);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BookingRefusals,
    testing::Values(
        Refusal{"tooShort", "bookingTypes.save", R"({"name":"Blitz","durationMin":1})", 400},
        Refusal{"takenLinkName", "bookingTypes.save", R"({"name":"Noch eins","slug":"kennenlernen","durationMin":30})",
                400},
        Refusal{"badColour", "bookingTypes.save", R"({"name":"Bunt","durationMin":30,"color":"rot"})", 400},
        Refusal{"unknownType", "bookingTypes.delete", R"({"id":9999})", 404},
        Refusal{"windowBackwards", "availability.save",
                R"({"weekly":{"1":[{"start":"12:00","end":"09:00"}]},"leadHours":0,"daysAhead":30,"slotStepMin":30})",
                400},
        Refusal{"unknownWeekday", "availability.save",
                R"({"weekly":{"7":[{"start":"09:00","end":"12:00"}]},"leadHours":0,"daysAhead":30,"slotStepMin":30})",
                400},
        Refusal{"noGrid", "bookingTypes.saveAvailability",
                R"({"id":1,"availability":{"weekly":{},"leadHours":0,"daysAhead":30,"slotStepMin":0}})", 400}),
    &Refusals::nameOf);

// The free slots of an hour's booking on an hourly grid, from Monday 1 March 2027, 06:00 at the studio,
// a week ahead: a window on one weekday (its key as the settings store it, "0" Sunday to "6"
// Saturday), and perhaps one appointment that Monday.
struct SlotCase {
    const char *name;
    const char *weekday;
    const char *from;
    const char *to;
    const char *busyFrom = nullptr;
    const char *busyTo = nullptr;
    QStringList starts = {}; // at the studio, "yyyy-MM-dd HH:mm"
};

const SlotCase slotCases[] = {
    {"a slot that ends as its window ends",
     "1",
     "09:00",
     "11:00",
     nullptr,
     nullptr,
     {u"2027-03-01 09:00"_qs, u"2027-03-01 10:00"_qs}},
    {"a window a minute short of a second slot", "1", "09:00", "10:59", nullptr, nullptr, {u"2027-03-01 09:00"_qs}},
    {"a window on Sunday, stored under 0", "0", "10:00", "11:00", nullptr, nullptr, {u"2027-03-07 10:00"_qs}},
    {"a window on Saturday, stored under 6", "6", "10:00", "11:00", nullptr, nullptr, {u"2027-03-06 10:00"_qs}},
    {"an appointment that ends as a slot starts leaves it free",
     "1",
     "09:00",
     "11:00",
     "08:00",
     "09:00",
     {u"2027-03-01 09:00"_qs, u"2027-03-01 10:00"_qs}},
    {"an appointment that starts as a slot ends leaves it free",
     "1",
     "09:00",
     "11:00",
     "11:00",
     "12:00",
     {u"2027-03-01 09:00"_qs, u"2027-03-01 10:00"_qs}},
    {"an appointment a minute into a slot takes it", "1", "09:00", "11:00", "08:00", "09:01", {u"2027-03-01 10:00"_qs}},
};

TEST(BookingSlots, FillTheirWindowsUpToTheirEndAndStepAsideOnlyForWhatOverlaps)
{
    const QDate monday(2027, 3, 1);
    for (const SlotCase &row : slotCases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        KeldoraServer::Database db(folder.filePath(QStringLiteral("slots.db")));
        db.exec("INSERT INTO tenants (id, name, created_at) VALUES (1, 'Studio', '2027-01-01T00:00:00Z')");
        if (row.busyFrom) {
            db.prepare("INSERT INTO appointments (tenant_id, title, starts_at, ends_at, created_at, updated_at) "
                       "VALUES (1, 'Belegt', ?, ?, '2027-01-01T00:00:00Z', '2027-01-01T00:00:00Z')")
                .bind(1,
                      KeldoraServer::storedInstant(KeldoraServer::studioInstant(
                          monday, QTime::fromString(QString::fromLatin1(row.busyFrom), u"HH:mm"))))
                .bind(2,
                      KeldoraServer::storedInstant(KeldoraServer::studioInstant(
                          monday, QTime::fromString(QString::fromLatin1(row.busyTo), u"HH:mm"))))
                .run();
        }
        Components::Schemas::Availability availability;
        availability.weekly.additionalProperties.insert(QString::fromLatin1(row.weekday),
                                                        {{QString::fromLatin1(row.from), QString::fromLatin1(row.to)}});
        availability.leadHours = 0;
        availability.daysAhead = 6;
        availability.slotStepMin = 60;
        BookingType type;
        type.durationMin = 60;
        QStringList starts;
        for (const QDateTime &slot :
             KeldoraServer::freeSlots(db, 1, type, availability, KeldoraServer::studioInstant(monday, QTime(6, 0)), 60))
            starts.append(slot.toTimeZone(QTimeZone("Europe/Berlin")).toString(u"yyyy-MM-dd HH:mm"));
        EXPECT_EQ(starts, row.starts);
    }
}

} // namespace
