// The calendar against the stand-in server with its demo studio: an appointment created by a double
// click on an hour, moved and deleted in the editor; a connected calendar's events read-only; the
// calendar from the cache without the server, and a range the cache does not hold said to be offline.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/TimeZoneScope.h"

#include "Screens/Calendar/AppointmentEditor.h"
#include "Screens/Calendar/CalendarModel.h"
#include "Screens/Calendar/CalendarView.h"
#include "UI/ElidedLabel.h"
#include "Screens/Calendar/DayInspector.h"
#include "Screens/Calendar/HourGridView.h"
#include "UI/Format.h"
#include "UI/LoadFailure.h"

#include "KeldoraKit/CalendarMath.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
namespace CalendarMath = KeldoraKit::CalendarMath;

namespace {

std::optional<CalendarEvent> findEvent(const CalendarModel &calendar, const QString &title)
{
    for (const CalendarEvent &event : calendar.events()) {
        if (event.title == title)
            return event;
    }
    return std::nullopt;
}

bool loaded(const CalendarModel &calendar)
{
    return QTest::qWaitFor([&] { return calendar.showing() != CalendarModel::Showing::waiting; }, 10'000)
        && calendar.showing() == CalendarModel::Showing::events;
}

// Opens the editor with a press (or a double click) at `point` of the hour grid and hands it over.
AppointmentEditor *editorFrom(CalendarView &view, QPoint point, bool doubleClick)
{
    AppointmentEditor *editor = nullptr;
    const auto taken = QObject::connect(&view, &CalendarView::editorOpened, &view,
                                        [&](QWidget *opened) { editor = qobject_cast<AppointmentEditor *>(opened); });
    if (doubleClick)
        QTest::mouseDClick(view.hourGrid()->canvas(), Qt::LeftButton, {}, point);
    else
        QTest::mouseClick(view.hourGrid()->canvas(), Qt::LeftButton, {}, point);
    QObject::disconnect(taken);
    return editor;
}

TEST(CalendarScreen, CreateMoveAndDeleteAnAppointment)
{
    const KeldoraTest::TimeZoneScope studio("Europe/Berlin");
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    QSettings().setValue(QStringLiteral("calendar.view"), QStringLiteral("woche"));
    CalendarView view(*model);
    view.resize(1100, 760);
    view.show();
    CalendarModel &calendar = view.calendar();
    for (int week = 0; week < 30; ++week) // far from the demo's appointments
        calendar.shift(1);
    ASSERT_TRUE(loaded(calendar));
    const QDateTime monday = calendar.weekDays().constFirst();

    // A double click on the 19:00 row of Monday.
    const int column = (view.hourGrid()->canvas()->width() - 56) / 7;
    const QPoint at19(56 + column / 2, (19 - 6) * 44 + 20);
    AppointmentEditor *created = editorFrom(view, at19, true);
    ASSERT_NE(created, nullptr);
    const QDateTime mondayAt19(monday.date(), QTime(19, 0));
    EXPECT_EQ(created->draft().start, mondayAt19);
    EXPECT_FALSE(created->saveButton()->isEnabled()) << "no title yet";
    created->titleField()->setText(QStringLiteral("  Probeshooting Lena "));
    QTest::mouseClick(created->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return findEvent(calendar, QStringLiteral("Probeshooting Lena")).has_value(); }, 10'000));
    const CalendarEvent first = *findEvent(calendar, QStringLiteral("Probeshooting Lena"));
    EXPECT_EQ(first.startsAt, mondayAt19);
    EXPECT_EQ(first.endsAt, QDateTime(monday.date(), QTime(21, 0))) << "two hours by default";
    EXPECT_EQ(first.source, QStringLiteral("crm"));

    // Opened by a click, moved to Tuesday.
    AppointmentEditor *moving = editorFrom(view, at19, false);
    ASSERT_NE(moving, nullptr);
    ASSERT_EQ(moving->draft().existingId, first.id);
    using KeldoraKit::CalendarMath::Clock;
    moving->startField()->setDateTime(KeldoraKit::CalendarMath::clockTime(first.startsAt.addDays(1), Clock::local));
    moving->endField()->setDateTime(KeldoraKit::CalendarMath::clockTime(first.endsAt.addDays(1), Clock::local));
    QTest::mouseClick(moving->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto moved = findEvent(calendar, QStringLiteral("Probeshooting Lena"));
            return moved && moved->startsAt == first.startsAt.addDays(1);
        },
        10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();

    // Opened on Tuesday and deleted.
    const QPoint tuesday19(56 + column + column / 2, at19.y());
    AppointmentEditor *deleting = editorFrom(view, tuesday19, false);
    ASSERT_NE(deleting, nullptr);
    ASSERT_NE(deleting->deleteButton(), nullptr);
    QTest::mouseClick(deleting->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !findEvent(calendar, QStringLiteral("Probeshooting Lena")); }, 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

TEST(CalendarScreen, MonthWeekAndConnectedCalendars)
{
    const KeldoraTest::TimeZoneScope studio("Europe/Berlin"); // the demo studio's whole days
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QSettings().setValue(QStringLiteral("calendar.view"), QStringLiteral("monat"));
    CalendarView view(*model);
    view.resize(1200, 800);
    view.show();
    CalendarModel &calendar = view.calendar();
    ASSERT_TRUE(loaded(calendar));
    EXPECT_FALSE(calendar.events().isEmpty()) << "the demo studio's appointments around today";
    // The selected day's heading reads as in German, e.g. "Montag, 5. März".
    const QDate selected = calendar.selected().date();
    static const char *const weekdays[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                           "Freitag", "Samstag",  "Sonntag"};
    static const char *const months[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    EXPECT_EQ(view.inspector()->heading(),
              QStringLiteral("%1, %2. %3")
                  .arg(QString::fromUtf8(weekdays[selected.dayOfWeek() - 1]))
                  .arg(selected.day())
                  .arg(QString::fromUtf8(months[selected.month() - 1])));
    EXPECT_EQ(view.inspector()->list()->model()->rowCount(),
              std::max<qsizetype>(1, calendar.byDay().value(CalendarMath::dayKey(calendar.selected())).size()));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("calendar-month")));

    // The holidays of a subscribed calendar come within the next six months, read-only.
    calendar.setView(QStringLiteral("liste"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return calendar.showing() == CalendarModel::Showing::events
                && calendar.title() == QStringLiteral("Anstehende Termine");
        },
        10'000));
    const auto imported =
        std::find_if(calendar.events().begin(), calendar.events().end(),
                     [](const CalendarEvent &event) { return event.source == QLatin1String("extern"); });
    ASSERT_NE(imported, calendar.events().end());
    AppointmentEditor readOnly(*model, AppointmentDraft::fromEvent(*imported));
    EXPECT_EQ(readOnly.saveButton(), nullptr);
    EXPECT_EQ(readOnly.deleteButton(), nullptr);
    EXPECT_FALSE(readOnly.titleField()->isEnabled());

    calendar.setView(QStringLiteral("woche"));
    calendar.today();
    ASSERT_TRUE(loaded(calendar));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("calendar-week")));
}

// The view switcher keeps its place in the centre of the bar as the view, the title beside it and the
// day overview's button change, and as the week's title changes from week to week, so that a second
// click lands on the view it meant; the title shows whole: at the widths the calendar has in a window of 1024 × 700 and of
// 1280 × 800 beside the sidebar, and wider.
TEST(CalendarScreen, TheViewSwitcherStaysInTheCentreOfTheBar)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    CalendarView view(*model); // in whichever view was stored: the walk below passes through all four
    view.show();
    QWidget *switcher = nullptr;
    for (QWidget *child : view.findChildren<QWidget *>()) {
        if (child->accessibleName() == u"Ansicht")
            switcher = child;
    }
    ASSERT_TRUE(switcher);
    const auto place = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return QRect(switcher->mapTo(&view, QPoint(0, 0)), switcher->size());
    };
    for (const int width : {1024 - 270, 1024 - 230, 1280 - 270, 1280 - 230, 1000}) {
        SCOPED_TRACE(width);
        view.resize(width, 700);
        const QRect first = place();
        EXPECT_NEAR(first.center().x(), switcher->parentWidget()->rect().center().x(), 1) << "off the bar's centre";
        for (const char *mode : {"Tag", "Woche", "Liste", "Monat", "Woche"}) {
            QAbstractButton *segment = nullptr;
            for (QAbstractButton *button : switcher->findChildren<QAbstractButton *>()) {
                if (button->text() == QString::fromUtf8(mode))
                    segment = button;
            }
            ASSERT_TRUE(segment) << mode;
            segment->click();
            EXPECT_EQ(place(), first) << mode << ", title " << view.calendar().title().toStdString();
        }
        // Week by week, the title's length changes with its months.
        for (const int weeks : {1, 1, 1, 1, 1, -5}) {
            view.calendar().shift(weeks);
            EXPECT_EQ(place(), first) << "title " << view.calendar().title().toStdString();
            EXPECT_FALSE(view.titleLabel()->isElided()) << "title " << view.calendar().title().toStdString();
        }
        EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("calendar-bar-%1").arg(width)));
    }
}

TEST(CalendarScreen, OfflineFromTheCacheAndSaysWhatItCannotShow)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QSettings().setValue(QStringLiteral("calendar.view"), QStringLiteral("monat"));
    qsizetype seen = 0;
    {
        CalendarView online(*model);
        online.show();
        ASSERT_TRUE(loaded(online.calendar()));
        seen = online.calendar().events().size();
    }
    model.server().stop();

    CalendarView view(*model);
    view.show();
    CalendarModel &calendar = view.calendar();
    ASSERT_TRUE(loaded(calendar));
    EXPECT_EQ(calendar.events().size(), seen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.parts().connectivity().isOffline(); }, 10'000))
        << "the sync indicator tells";

    // A month never loaded: no events under its title, and the offline text in place of the grid.
    calendar.shift(4);
    const QString title = calendar.title();
    EXPECT_TRUE(calendar.events().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar.showing() == CalendarModel::Showing::failed; }, 10'000));
    EXPECT_EQ(view.titleLabel()->fullText(), title);
    EXPECT_EQ(view.pages()->currentWidget(), view.failure());
    EXPECT_EQ(view.failure()->descriptionLabel()->text(),
              QStringLiteral("Keine Verbindung zum Server. Bitte Internetverbindung prüfen."));
    EXPECT_TRUE(calendar.events().isEmpty());
}

} // namespace
