// Screens whose content is built once and handed each newer value: another client changes a record
// the screen shows, the screen reloads, and its content is the same widget showing the change, with the
// focus and the scroll place where the user left them.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/Calendar/CalendarModel.h"
#include "Screens/Calendar/CalendarView.h"
#include "Screens/Calendar/DayInspector.h"
#include "Screens/Calendar/EventListView.h"
#include "Screens/Dashboard/DashboardView.h"
#include "Screens/Inbox/ChatView.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Inbox/MailboxModel.h"
#include "Screens/Inbox/MailboxView.h"
#include "Screens/Inbox/MessageReader.h"
#include "Screens/Inbox/WhatsAppView.h"
#include "Screens/Projects/BoardColumnModel.h"
#include "Screens/Projects/BoardColumnView.h"
#include "Screens/Projects/PipelineBoardView.h"
#include "Screens/Projects/ProjectsView.h"
#include "Screens/WorkspaceViews/AutomationsView.h"
#include "Screens/WorkspaceViews/TemplatesView.h"
#include "UI/ElidedLabel.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments/AppointmentsCreate.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Messages/MessagesSendWhatsApp.h"
#include "KeldoraAPI/Operations/Messages/MessagesWhatsappConversations.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsLogInbound.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Operations/Stages.h"
#include "KeldoraAPI/Operations/TaskTemplates.h"
#include "KeldoraAPI/Operations/Templates.h"
#include "KeldoraAPI/Operations/Workflows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace Keldora;

namespace {

// One screen: how it is made, the content built once, the scroll area whose place is to hold (none
// where its content scrolls in a web view), the control that holds the focus (in a part the change
// leaves alone; a text field is typed into), the change another client makes, which gives back the
// text that shows it, whether the screen shows that text, and what else the user chose that is to
// hold (none where there is nothing).
struct BuiltOnceScreen {
    const char *name;
    std::function<std::unique_ptr<QWidget>(AppModel &model)> make;
    std::function<QWidget *(QWidget &screen)> content;
    std::function<QAbstractScrollArea *(QWidget &screen)> scroll;
    std::function<QWidget *(QWidget &screen)> control;
    std::function<QString(AppModel &model)> changeElsewhere;
    std::function<bool(QWidget &screen, const QString &text)> shows;
    std::function<QString(QWidget &screen)> chosen = {};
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

// Where a scroll area stands as its user sees it: the part at the top of its sight (a record's row or a
// section, as `UI::setPlaceAnchor` names it) and how far above the top that part begins. A part above
// it that grows moves the scroll value, not the place; content without such parts stands at its value.
struct ScrollPlace {
    QString anchor;
    int offset = 0;
    friend bool operator==(const ScrollPlace &, const ScrollPlace &) = default;
};

ScrollPlace placeOf(QAbstractScrollArea &area)
{
    const int top = area.verticalScrollBar()->value();
    ScrollPlace place{QString(), top};
    auto *scrolled = qobject_cast<QScrollArea *>(&area);
    QWidget *canvas = scrolled ? scrolled->widget() : nullptr;
    if (!canvas)
        return place;
    int nearest = std::numeric_limits<int>::min();
    for (QWidget *part : canvas->findChildren<QWidget *>()) {
        const QString key = part->property("keldoraPlaceAnchor").toString();
        const int begins = part->mapTo(canvas, QPoint()).y();
        if (!key.isEmpty() && part->isVisibleTo(canvas) && begins <= top && begins > nearest) {
            nearest = begins;
            place = {key, top - begins};
        }
    }
    return place;
}

bool showsVisibleLabel(QWidget &screen, const QString &text)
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
    KeldoraTest::await(
        model.api().workflowsToggle(Operations::WorkflowsToggle::Input::Body{{.id = page().workflows.first().id}}))
        .ok();
    const auto switched = page();
    return QStringLiteral("Deine Workflows · %1 gesamt, %2 aktiv")
        .arg(switched.workflows.size())
        .arg(switched.activeCount);
}

WhatsAppView &chats(QWidget &screen)
{
    return static_cast<WhatsAppView &>(screen);
}

// The key of the conversation with a contact and the most messages, the last of those.
template <class Conversations>
QString longestChat(const Conversations &conversations)
{
    QString key;
    qsizetype most = 0;
    for (const auto &c : conversations) {
        if (c.contactId && c.messages.size() >= most) {
            most = c.messages.size();
            key = c.key;
        }
    }
    return key;
}

const int addedMessages = 6;

// The chat's field of the conversation with the most messages, chosen once they are loaded with the
// messages added.
QWidget *longestChatField(QWidget &screen)
{
    WhatsAppView &view = chats(screen);
    if (!view.value() || view.value()->conversations.size() < 3
        || !std::any_of(view.value()->conversations.cbegin(), view.value()->conversations.cend(),
                        [](const WhatsAppView::Conversation &c) { return c.messages.size() > addedMessages; }))
        return nullptr;
    if (!view.chat())
        view.select(longestChat(view.value()->conversations));
    return view.chat() ? view.chat()->field() : nullptr;
}

auto storedConversations(AppModel &model)
{
    auto reading = model.api().messagesWhatsappConversations(Operations::MessagesWhatsappConversations::Input{});
    return KeldoraTest::await(std::move(reading)).ok().body.json().result.conversations;
}

void sendWhatsApp(AppModel &model, qint64 contactId, const QString &text)
{
    const auto sent = KeldoraTest::await(model.api().messagesSendWhatsApp(
        Operations::MessagesSendWhatsApp::Input::Body{{.contactId = contactId, .text = text}}));
    EXPECT_TRUE(sent.ok().body.json().result.ok);
}

// The WhatsApp chats, the longest made longer than the chat shows at once.
std::unique_ptr<QWidget> longerChats(AppModel &model)
{
    const auto conversations = storedConversations(model);
    const QString longest = longestChat(conversations);
    for (const auto &c : conversations) {
        for (int message = 0; c.key == longest && message < addedMessages; ++message)
            sendWhatsApp(model, *c.contactId, QStringLiteral("Nachricht %1").arg(message + 1));
    }
    return std::make_unique<WhatsAppView>(model);
}

// A message to another conversation below the top of the list, which moves to its top.
QString whatsAppSentElsewhere(AppModel &model)
{
    const auto conversations = storedConversations(model);
    const QString chosen = longestChat(conversations);
    const auto other = std::find_if(std::next(conversations.cbegin()), conversations.cend(),
                                    [&](const auto &c) { return c.contactId.has_value() && c.key != chosen; });
    if (other == conversations.cend())
        return {};
    const QString text = QStringLiteral("Bis gleich!");
    sendWhatsApp(model, *other->contactId, text);
    return text;
}

// The button of that text.
QWidget *buttonNamed(QWidget &screen, const QString &text)
{
    for (QPushButton *button : screen.findChildren<QPushButton *>()) {
        if (button->isVisible() && button->text() == text)
            return button;
    }
    return nullptr;
}

// An appointment today, which the dashboard's appointments list.
QString appointmentToday(AppModel &model)
{
    using Create = Operations::AppointmentsCreate::Input::Body;
    const QString title = QStringLiteral("Vorgespräch Familie Brandt");
    // Running now, so that it is among today's at every hour in every zone, also while the studio's day
    // is already another than the reader's.
    const QDateTime begun = QDateTime::currentDateTimeUtc().addSecs(-60);
    KeldoraTest::await(model.api().appointmentsCreate(Create{{.title = title,
                                                              .kind = Create::JsonPayload::KindPayload::vorgespraech,
                                                              .startsAt = begun.toString(Qt::ISODate),
                                                              .endsAt = begun.addSecs(3600).toString(Qt::ISODate)}}))
        .ok();
    return title;
}

MailboxView &mailbox(QWidget &screen)
{
    return *static_cast<InboxView &>(screen).mailboxView();
}

// The page a Loadable under `screen` shows.
QWidget *loadedPage(QWidget &screen)
{
    auto *loader = screen.findChild<UI::LoadableBase *>();
    if (!loader || loader->showing() != UI::LoadableBase::Showing::content)
        return nullptr;
    for (QWidget *child : loader->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// The reader of a mail of a project, opened once the mailbox is loaded, and the page it shows.
QWidget *readerPage(QWidget &screen)
{
    MailboxView &box = mailbox(screen);
    if (box.mailbox().loading())
        return nullptr;
    if (!box.reader()) {
        const auto &items = box.mailbox().items();
        const auto withProject = std::find_if(items.cbegin(), items.cend(),
                                              [](const InboxMessage &m) { return m.projectId && !m.isWhatsApp(); });
        if (withProject != items.cend())
            box.mailbox().setSelection({withProject->id});
        return nullptr;
    }
    return box.reader()->message() ? loadedPage(*box.reader()) : nullptr;
}

// The link to the project in the reader's header.
QWidget *readersProjectLink(QWidget &screen)
{
    QWidget *page = readerPage(screen);
    return page ? page->findChild<QPushButton *>() : nullptr;
}

// A mail logged from elsewhere on a project, which comes in at the top of the mailbox.
QString mailLoggedElsewhere(AppModel &model)
{
    auto listing = model.api().messagesList(Operations::MessagesList::Input::Body{{.limit = 50}});
    const auto items = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
    const auto withProject =
        std::find_if(items.cbegin(), items.cend(), [](const auto &item) { return item.projectId.has_value(); });
    if (withProject == items.cend())
        return {};
    const QString subject = QStringLiteral("Nachtrag zum Termin");
    KeldoraTest::await(
        model.api().projectsLogInbound(Operations::ProjectsLogInbound::Input::Body{
            {.id = *withProject->projectId, .subject = subject, .body = QStringLiteral("Passt der Samstag?")}}))
        .ok();
    return subject;
}

// An appointment of the workspace, from `start` for an hour, of the first project where there is one.
void appointmentAt(AppModel &model, const QString &title, const QDateTime &start, std::optional<qint64> project = {})
{
    using Create = Operations::AppointmentsCreate::Input::Body;
    KeldoraTest::await(
        model.api().appointmentsCreate(Create{{.title = title,
                                               .kind = Create::JsonPayload::KindPayload::vorgespraech,
                                               .startsAt = start.toUTC().toString(Qt::ISODate),
                                               .endsAt = start.addSecs(3600).toUTC().toString(Qt::ISODate),
                                               .projectId = project}}))
        .ok();
}

CalendarView &calendarOf(QWidget &screen)
{
    return static_cast<CalendarView &>(screen);
}

std::unique_ptr<CalendarView> calendarIn(AppModel &model, const QString &mode)
{
    auto view = std::make_unique<CalendarView>(model);
    view->calendar().setView(mode);
    return view;
}

// The list's card of the appointment of that title.
QWidget *cardTitled(QWidget &screen, const QString &title)
{
    for (QWidget *card : calendarOf(screen).list()->findChildren<QWidget *>(QStringLiteral("eventCard"))) {
        for (const QLabel *label : card->findChildren<QLabel *>()) {
            if (card->isVisible() && label->text() == title)
                return card;
        }
    }
    return nullptr;
}

const QString lastOfTheWeek = QStringLiteral("Abstimmung Moodboard 5");

// The list of the coming appointments, some more of them of a project than the list shows at once.
std::unique_ptr<QWidget> appointmentsListed(AppModel &model)
{
    auto reading = model.api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 1}});
    const auto projects = KeldoraTest::await(std::move(reading)).ok().body.json().result.items;
    const QDateTime tomorrow = QDateTime(QDate::currentDate().addDays(2), QTime(10, 0));
    for (int day = 1; day <= 5; ++day) {
        appointmentAt(model, QStringLiteral("Abstimmung Moodboard %1").arg(day), tomorrow.addDays(day),
                      projects.isEmpty() ? std::nullopt : std::optional(projects.constFirst().id));
    }
    return calendarIn(model, QStringLiteral("liste"));
}

// The title of the card at the top of the list's sight: the first whose bottom lies below its top.
QString cardInSight(QWidget &screen)
{
    EventListView &list = *calendarOf(screen).list();
    const int top = list.verticalScrollBar()->value();
    const QWidget *first = nullptr;
    int firstTop = 0;
    for (const QWidget *card : list.widget()->findChildren<QWidget *>(QStringLiteral("eventCard"))) {
        const int begins = card->mapTo(list.widget(), QPoint()).y();
        if (card->isVisibleTo(list.widget()) && begins + card->height() > top && (!first || begins < firstTop)) {
            first = card;
            firstTop = begins;
        }
    }
    const auto *title = first ? first->findChild<UI::ElidedLabel *>() : nullptr;
    return title ? title->text() : QString();
}

// An appointment that comes in above every other of the list.
QString appointmentSoon(AppModel &model)
{
    const QString title = QStringLiteral("Kurzfristiger Rückruf");
    appointmentAt(model, title, QDateTime::currentDateTime().addSecs(1800));
    return title;
}

// The day overview's list.
QAbstractItemView *dayList(QWidget &screen)
{
    return calendarOf(screen).inspector()->findChild<QAbstractItemView *>();
}

// The row of that title in the day overview.
QModelIndex dayRow(QWidget &screen, const QString &title)
{
    const QAbstractItemModel &rows = *dayList(screen)->model();
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.index(row, 0).data().toString().startsWith(title + u'\n'))
            return rows.index(row, 0);
    }
    return {};
}

// The day the month's overview shows, as its screen was made.
QDate theChosenDay;

QDateTime onTheChosenDay(QTime time)
{
    return QDateTime(theChosenDay, time);
}

// The month with two appointments on the chosen day, the day overview shown.
std::unique_ptr<QWidget> dayWithAppointments(AppModel &model)
{
    std::unique_ptr<CalendarView> view = calendarIn(model, QStringLiteral("monat"));
    view->calendar().setInspector(true);
    theChosenDay = view->calendar().selected().date();
    appointmentAt(model, QStringLiteral("Abstimmung Location"), onTheChosenDay(QTime(10, 0)));
    appointmentAt(model, QStringLiteral("Abstimmung Bildauswahl"), onTheChosenDay(QTime(11, 0)));
    return view;
}

const QString earlierThatDay = QStringLiteral("Frühbesprechung");

// The day overview's list, its second appointment chosen once it shows.
QWidget *secondOfTheDay(QWidget &screen)
{
    QAbstractItemView *list = dayList(screen);
    const QModelIndex row = list ? dayRow(screen, QStringLiteral("Abstimmung Bildauswahl")) : QModelIndex();
    if (!row.isValid())
        return nullptr;
    list->setCurrentIndex(row);
    return list;
}

ProjectsView &projectsOf(QWidget &screen)
{
    return static_cast<ProjectsView &>(screen);
}

// The board's first column with a card, its first card chosen once it shows.
QWidget *firstCardsColumn(QWidget &screen)
{
    PipelineBoardView *board = projectsOf(screen).board();
    if (!board)
        return nullptr;
    for (BoardColumnView *column : board->columns()) {
        if (column->model()->rowCount() > 0) {
            if (!column->currentIndex().isValid())
                column->setCurrentIndex(column->model()->index(0, 0));
            return column;
        }
    }
    return nullptr;
}

// The board's last column's stage renamed, as the pipeline's settings do.
QString lastStageRenamed(AppModel &model)
{
    auto reading = model.api().settingsGet(Operations::SettingsGet::Input::Body{});
    auto stages = KeldoraTest::await(std::move(reading)).ok().body.json().result.stages;
    stages.removeIf([](const auto &stage) { return !stage.showInPipeline; });
    std::stable_sort(stages.begin(), stages.end(),
                     [](const auto &a, const auto &b) { return a.position < b.position; });
    if (stages.size() < 2)
        return {};
    const auto &last = stages.constLast();
    const QString label = last.label + QStringLiteral(" (neu)");
    using Rename = Operations::StagesRename::Input::Body;
    const auto kind = KeldoraAPI::fromRawValue<Rename::JsonPayload::KindPayload>(last.kind);
    KeldoraTest::await(
        model.api().stagesRename(Rename{{.id = last.id,
                                         .label = label,
                                         .color = last.color,
                                         .kind = kind.value_or(Rename::JsonPayload::KindPayload::offen)}}))
        .ok();
    KeldoraTest::await(model.loadMeta());
    return label;
}

const BuiltOnceScreen screens[] = {
    {"checklists",
     [](AppModel &model) {
         auto view = std::make_unique<TemplatesView>(model);
         view->setLibraryTab(false);
         return view;
     },
     loadedScroll, loadedScroll,
     [](QWidget &screen) { return lastNamed<QPushButton>(screen, QStringLiteral("checklist")); }, checklistRenamed,
     showsVisibleLabel},
    {"automations", [](AppModel &model) { return std::make_unique<AutomationsView>(model); }, loadedScroll,
     loadedScroll, [](QWidget &screen) { return lastNamed<QCheckBox>(screen, QStringLiteral("workflowSwitch")); },
     workflowSwitched, showsVisibleLabel},
    {"dashboard", [](AppModel &model) { return std::make_unique<DashboardView>(model); }, loadedScroll, loadedScroll,
     [](QWidget &screen) { return buttonNamed(screen, QStringLiteral("Alle Aufgaben")); }, appointmentToday,
     showsVisibleLabel},
    {"the mail's reader",
     [](AppModel &model) { return std::make_unique<InboxView>(model); },
     readerPage,
     {},
     readersProjectLink,
     mailLoggedElsewhere,
     [](QWidget &screen, const QString &subject) {
         const auto &items = mailbox(screen).mailbox().items();
         return std::any_of(items.cbegin(), items.cend(), [&](const InboxMessage &m) { return m.subject == subject; });
     },
     [](QWidget &screen) {
         const MessageReader *reader = mailbox(screen).reader();
         return reader ? QString::number(reader->id()) + u'|' + reader->message()->subject : QString();
     }},
    {"the calendar's list", appointmentsListed, [](QWidget &screen) { return cardTitled(screen, lastOfTheWeek); },
     [](QWidget &screen) -> QAbstractScrollArea * { return calendarOf(screen).list(); },
     [](QWidget &screen) -> QWidget * {
         QWidget *card = cardTitled(screen, lastOfTheWeek);
         return card ? card->findChild<QPushButton *>() : nullptr;
     },
     appointmentSoon, showsVisibleLabel, cardInSight},
    {"the month's day overview",
     dayWithAppointments,
     dayList,
     {},
     secondOfTheDay,
     [](AppModel &model) {
         appointmentAt(model, earlierThatDay, onTheChosenDay(QTime(8, 0)));
         return earlierThatDay;
     },
     [](QWidget &screen, const QString &title) { return dayRow(screen, title).isValid(); },
     [](QWidget &screen) { return dayList(screen)->currentIndex().data().toString(); }},
    {"the pipeline board",
     [](AppModel &model) {
         auto view = std::make_unique<ProjectsView>(model);
         view->setMode(ProjectsView::Mode::pipeline);
         return view;
     },
     firstCardsColumn,
     {},
     firstCardsColumn,
     lastStageRenamed,
     showsVisibleLabel,
     [](QWidget &screen) {
         auto *column = static_cast<QAbstractItemView *>(firstCardsColumn(screen));
         return column ? column->currentIndex().data(BoardColumnModel::idRole).toString() : QString();
     }},
    {"WhatsApp", longerChats, [](QWidget &screen) -> QWidget * { return screen.findChild<QSplitter *>(); },
     [](QWidget &screen) -> QAbstractScrollArea * { return chats(screen).chat()->findChild<QScrollArea *>(); },
     longestChatField, whatsAppSentElsewhere, showsVisibleLabel,
     [](QWidget &screen) {
         const QListWidgetItem *current = chats(screen).list()->currentItem();
         return chats(screen).selection().value_or(QString()) + u'|'
             + (current ? current->data(Qt::UserRole).toString() : QString());
     }},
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return (control = screen.control(*view)) != nullptr; }, 10'000))
            << "no control";
        control->setFocus();
        const QPointer<QPlainTextEdit> field = qobject_cast<QPlainTextEdit *>(control.data());
        const bool typing = field != nullptr;
        if (typing) {
            QTest::keyClicks(field, QStringLiteral("Danke"));
            QTextCursor caret = field->textCursor();
            caret.setPosition(2);
            field->setTextCursor(caret);
        }
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*view));
        const QPointer<QWidget> content = screen.content(*view);
        ASSERT_NE(content, nullptr);
        const QPointer<QAbstractScrollArea> scroll = screen.scroll ? screen.scroll(*view) : nullptr;
        QScrollBar *bar = scroll ? scroll->verticalScrollBar() : nullptr;
        if (screen.scroll) {
            ASSERT_NE(scroll, nullptr);
            ASSERT_GT(bar->maximum(), 0) << "nothing to scroll";
            bar->setValue(bar->maximum() / 2);
        }
        const ScrollPlace place = scroll ? placeOf(*scroll) : ScrollPlace{};
        const QString chosen = screen.chosen ? screen.chosen(*view) : QString();

        const QString shown = screen.changeElsewhere(*model);
        ASSERT_FALSE(shown.isEmpty()) << "nothing changed elsewhere";
        model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.shows(*view, shown); }, 10'000)) << "the change does not show";
        // Every load of the reload has answered.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().network().idle(); }, 10'000));
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*view));
        EXPECT_TRUE(content && content == screen.content(*view)) << "a new content";
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left its control";
        if (screen.scroll) {
            const ScrollPlace now = scroll ? placeOf(*scroll) : ScrollPlace{};
            EXPECT_TRUE(scroll && now == place)
                << "the scroll place moved from " << place.offset << " px into „" << place.anchor.toStdString()
                << "“ to " << now.offset << " px into „" << now.anchor.toStdString() << "“";
        }
        if (typing) {
            EXPECT_TRUE(field && field->toPlainText() == u"Danke" && field->textCursor().position() == 2)
                << "the text or the caret moved";
        }
        if (screen.chosen) {
            EXPECT_EQ(screen.chosen(*view), chosen) << "another choice";
        }
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// A message that comes into the chat open at its last shows there, in the same chat, which stays at
// its last.
TEST(ScreensBuiltOnce, AMessageIntoTheOpenChatShowsAtItsEnd)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    const std::unique_ptr<QWidget> view = longerChats(*model);
    view->resize(1000, 220);
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return longestChatField(*view) != nullptr; }, 10'000));
    const QPointer<ChatView> chat = chats(*view).chat();
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*view));
    QScrollBar *bar = chat->findChild<QScrollArea *>()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), bar->maximum()) << "the chat opens at its last";

    const qint64 contact = *chats(*view).value()->conversations.at(chats(*view).list()->currentRow()).contactId;
    sendWhatsApp(*model, contact, QStringLiteral("Und noch etwas"));
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsVisibleLabel(*view, QStringLiteral("Und noch etwas")); }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().network().idle(); }, 10'000));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*view));
    ASSERT_TRUE(chat && chat == chats(*view).chat()) << "a new chat";
    EXPECT_EQ(bar->value(), bar->maximum()) << "the message came below the chat's place";
}
