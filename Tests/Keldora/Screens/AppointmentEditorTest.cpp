// The appointment sheet's times as a user moves them: the end goes along with the start, "Ganztägig"
// switched on and off again keeps the clock times (also of a draft as the program gets one: from a stored
// record, new from a project, after a typed time), an end before the start is named, and so is a typed
// text of an all-day appointment that names no day.
#include "Screens/Calendar/AppointmentEditor.h"
#include "UI/TypedDateEntry.h"

#include "Support/EventTurns.h"
#include "Support/StandingPlaces.h"
#include "Support/TestScreenContext.h"
#include "Support/TimeZoneScope.h"

#include "KeldoraAPI/Schemas/Appointment.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

const char *const zones[] = {"America/Los_Angeles", "Europe/Berlin", "Pacific/Kiritimati"};

AppointmentDraft draftOf(bool allDay, const QDateTime &start, const QDateTime &end)
{
    AppointmentDraft draft;
    draft.title = QStringLiteral("Shooting");
    draft.allDay = allDay;
    draft.start = start;
    draft.end = end;
    return draft;
}

QDateTime local(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2027, month, day), QTime(hour, minute));
}

void type(QDateTimeEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QCheckBox *allDaySwitch(const AppointmentEditor &editor)
{
    return editor.findChild<QCheckBox *>();
}

TEST(AppointmentEditor, TheEndMovesWithTheStart)
{
    const struct {
        const char *name;
        bool allDay;
        QDateTime start;
        QDateTime end;
        const char *typed;
        QDateTime movedEnd;
    } cases[] = {
        {"two hours", false, local(5, 10, 10), local(5, 10, 12), "11.05.2027 14:00", local(5, 11, 16)},
        {"over midnight", false, local(5, 10, 22), local(5, 11, 1), "12.05.2027 23:30", local(5, 13, 2, 30)},
        {"three days", true, local(5, 10, 0), local(5, 12, 0), "20.05.2027", local(5, 22, 0)},
    };
    for (const char *zone : zones) {
        const KeldoraTest::TimeZoneScope scope(zone);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.name);
            KeldoraTest::TestContext context;
            AppointmentEditor editor(context, draftOf(c.allDay, c.start, c.end));
            type(editor.startField(), QString::fromLatin1(c.typed));
            EXPECT_EQ(editor.draft().end, c.movedEnd);
            EXPECT_TRUE(editor.saveButton()->isEnabled());
        }
    }
}

TEST(AppointmentEditor, AllDaySwitchedOffAgainKeepsTheTimes)
{
    for (const char *zone : zones) {
        SCOPED_TRACE(zone);
        const KeldoraTest::TimeZoneScope scope(zone);
        KeldoraTest::TestContext context;
        AppointmentEditor editor(context, draftOf(false, local(5, 10, 9, 30), local(5, 10, 11, 45)));
        allDaySwitch(editor)->setChecked(true);
        EXPECT_EQ(editor.draft().start.date(), QDate(2027, 5, 10));
        allDaySwitch(editor)->setChecked(false);
        EXPECT_EQ(editor.draft().start, local(5, 10, 9, 30));
        EXPECT_EQ(editor.draft().end, local(5, 10, 11, 45));
    }
}

// A moment as the server sends it, decoded: UTC.
QDateTime sent(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2027, 5, day), QTime(hour, minute), QTimeZone::utc());
}

// A stored appointment as the project page opens it: 06:30 to 09:00 UTC on 10 May, over midnight in Los
// Angeles, past it in Kiritimati.
AppointmentDraft fromTheServer()
{
    Components::Schemas::Appointment stored;
    stored.id = 7;
    stored.title = QStringLiteral("Shooting");
    stored.startsAt = sent(10, 6, 30);
    stored.endsAt = sent(10, 9);
    stored.allDay = false;
    stored.source = QStringLiteral("crm");
    return AppointmentDraft::fromAppointment(stored);
}

// A new appointment of a project whose event date came from the server.
AppointmentDraft newFromAProject()
{
    AppointmentDraft draft = AppointmentDraft::forProject(sent(10, 21, 15), 3);
    draft.title = QStringLiteral("Shooting");
    return draft;
}

// The shown text of both ends, what the user sees.
QStringList shownEnds(const AppointmentEditor &editor)
{
    return {editor.startField()->text(), editor.endField()->text()};
}

TEST(AppointmentEditor, AllDayOnAndOffBringsBackTheTimesAsShownInEveryZone)
{
    const struct {
        const char *name;
        AppointmentDraft (*draft)();
        const char *typedStart; // typed into "Beginn" before the rounds, or none
    } drafts[] = {
        {"a stored appointment", fromTheServer, nullptr},
        {"a new one of a project", newFromAProject, nullptr},
        {"a stored one after a typed time", fromTheServer, "11.05.2027 23:40"},
        {"a new one of the day after a typed time", [] { return draftOf(false, local(5, 10, 10), local(5, 10, 12)); },
         "10.05.2027 07:05"},
    };
    for (const char *zone : {"Europe/Berlin", "America/Los_Angeles", "Pacific/Kiritimati", "UTC"}) {
        const KeldoraTest::TimeZoneScope scope(zone);
        for (const auto &d : drafts) {
            for (const int rounds : {1, 2}) {
                SCOPED_TRACE(std::string(zone) + ", " + d.name + ", rounds: " + std::to_string(rounds));
                KeldoraTest::TestContext context;
                AppointmentEditor editor(context, d.draft());
                if (d.typedStart)
                    type(editor.startField(), QString::fromLatin1(d.typedStart));
                const QStringList shown = shownEnds(editor);
                const QDateTime start = editor.draft().start;
                const QDateTime end = editor.draft().end;
                for (int round = 0; round < rounds; ++round) {
                    allDaySwitch(editor)->setChecked(true);
                    allDaySwitch(editor)->setChecked(false);
                }
                EXPECT_EQ(shownEnds(editor), shown) << "the times the user saw";
                EXPECT_EQ(editor.draft().start, start) << "the start that \"Sichern\" stores";
                EXPECT_EQ(editor.draft().end, end) << "the end that \"Sichern\" stores";
            }
        }
    }
}

// "Ganztägig" switched on and off in the sheet on screen, with the times coming back: the end stands
// before the start for a moment, and its refusal comes and goes in room kept for it, so that the
// sheet keeps its height and its buttons their places.
TEST(AppointmentEditor, AllDayOnAndOffKeepsTheSheetsHeightAndItsButtons)
{
    const struct {
        const char *name;
        AppointmentDraft (*draft)();
    } drafts[] = {
        {"a stored appointment", fromTheServer},
        {"a new one of a project", newFromAProject},
        {"a new one of two hours", [] { return draftOf(false, local(5, 10, 10), local(5, 10, 12)); }},
        {"a new one over midnight", [] { return draftOf(false, local(5, 10, 22), local(5, 11, 1)); }},
    };
    for (const char *zone : {"Europe/Berlin", "America/Los_Angeles", "Pacific/Kiritimati"}) {
        const KeldoraTest::TimeZoneScope scope(zone);
        for (const auto &d : drafts) {
            SCOPED_TRACE(std::string(zone) + ", " + d.name);
            KeldoraTest::TestContext context;
            AppointmentEditor editor(context, d.draft());
            editor.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
            ASSERT_TRUE(KeldoraTest::layoutsHoldStill(editor));
            const auto buttons = [&editor] {
                return KeldoraTest::standingOf({editor.saveButton(), editor.findChild<QPushButton *>()});
            };
            const KeldoraTest::Standing before = buttons();
            const QStringList shown = shownEnds(editor);
            for (const bool allDay : {true, false, true, false}) {
                SCOPED_TRACE(allDay ? "on" : "off");
                allDaySwitch(editor)->click();
                ASSERT_EQ(allDaySwitch(editor)->isChecked(), allDay);
                EXPECT_EQ(buttons(), before) << "at once";
                ASSERT_TRUE(KeldoraTest::layoutsHoldStill(editor));
                EXPECT_EQ(buttons(), before) << "laid out";
            }
            EXPECT_EQ(shownEnds(editor), shown) << "the times came back";
        }
    }
}

// A stored appointment that went elsewhere is said to be gone in room the sheet kept for it: the sheet
// keeps its height and its buttons their places.
TEST(AppointmentEditor, TheNoticeThatItWentMovesNoButton)
{
    KeldoraTest::TestContext context;
    AppointmentEditor editor(context, fromTheServer());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(editor));
    const auto buttons = [&editor] { return KeldoraTest::standingOf({editor.saveButton(), editor.deleteButton()}); };
    const KeldoraTest::Standing before = buttons();
    ASSERT_FALSE(editor.goneNotice()->isVisible());
    context.removedRecords().remove({Keldora::UI::RecordRef{QStringLiteral("appointments"), 7}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.goneNotice()->isVisible(); }, 5'000));
    EXPECT_EQ(editor.goneNotice()->text(), QStringLiteral("Dieser Termin wurde inzwischen anderswo gelöscht."));
    EXPECT_EQ(buttons(), before) << "at once";
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(editor));
    EXPECT_EQ(buttons(), before) << "laid out";
}

TEST(AppointmentEditor, AnEndBeforeTheStartIsNamed)
{
    KeldoraTest::TestContext context;
    AppointmentEditor editor(context, draftOf(false, local(5, 10, 10), local(5, 10, 12)));
    type(editor.endField(), QStringLiteral("10.05.2027 09:00"));
    EXPECT_FALSE(editor.saveButton()->isEnabled());
    bool named = false;
    for (const QLabel *label : editor.findChildren<QLabel *>())
        named = named || (label->text() == u"Das Ende muss nach dem Beginn liegen." && !label->isHidden());
    EXPECT_TRUE(named);
    // Not shown: Return would press its "Sichern" once the end is mended.
    editor.adjustSize();
    const QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("screenshots"));
    editor.grab().save(folder.filePath(QStringLiteral("screenshots/appointment-end-before-start.png")));
    type(editor.endField(), QStringLiteral("10.05.2027 10:30"));
    EXPECT_TRUE(editor.saveButton()->isEnabled());
}

// "Ganztägig" on, a typed text that names no day leaves "Sichern" off and shows why, for the start and
// the end alike; a day typed over it turns "Sichern" on again.
TEST(AppointmentEditor, AnAllDayTextThatNamesNoDayIsRefused)
{
    KeldoraTest::TestContext context;
    const struct {
        const char *name;
        QDateTimeEdit *(AppointmentEditor::*field)() const;
        const char *typed;
    } cases[] = {
        {"a start without a year on a day that is not", &AppointmentEditor::startField, "31.02."},
        {"an end on a day that is not", &AppointmentEditor::endField, "31.02.2027"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppointmentEditor editor(context, draftOf(true, local(5, 10, 0), local(5, 11, 0)));
        QDateTimeEdit *field = (editor.*c.field)();
        type(field, QString::fromUtf8(c.typed));
        const QString refusal = UI::typedTextRefusal(*field);
        ASSERT_FALSE(refusal.isEmpty());
        EXPECT_FALSE(editor.saveButton()->isEnabled());
        bool named = false;
        for (const QLabel *label : editor.findChildren<QLabel *>())
            named = named || (label->text() == refusal && !label->isHidden());
        EXPECT_TRUE(named) << refusal.toStdString();
        type(field, QStringLiteral("10.05.2027"));
        EXPECT_TRUE(editor.saveButton()->isEnabled());
    }
}

} // namespace
