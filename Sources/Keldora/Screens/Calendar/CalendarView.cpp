/*
 * Draws the calendar screen from one CalendarModel and turns clicks, shortcuts and grid signals
 * into calls on it. Control runs in a circle: an action changes the model, the model emits
 * changed(), and render() sets title, bar and page anew from the model's state, so the handlers
 * here do not touch the pages themselves. The widgets are built once in the constructor and only
 * refilled afterwards. Appointments take another path: opening or creating one builds a draft and
 * ends in edit(), which presents an editor. Loading waits for showEvent().
 */
#include "CalendarView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Calendar/AppointmentEditor.h"
#include "Screens/Calendar/CalendarModel.h"
#include "Screens/Calendar/DayInspector.h"
#include "Screens/Calendar/EventListView.h"
#include "Screens/Calendar/HourGridView.h"
#include "Screens/Calendar/MonthGridView.h"
#include "UI/AppSymbol.h"
#include "UI/KeyText.h"
#include "UI/LoadFailure.h"
#include "UI/SheetHost.h"
#include "UI/ElidedLabel.h"
#include "UI/ScreenTitle.h"

#include "KeldoraKit/CalendarMath.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace Keldora {

namespace CalendarMath = KeldoraKit::CalendarMath;

namespace {

// One button of the view switcher: `label` is what the user reads, `value` the text handed to
// CalendarModel::setView() and compared with view(). The values must therefore stay the texts the
// model knows, while a label may change freely.
struct ModeSegment {
    const char16_t *label;
    const char16_t *value;
};
constexpr std::array<ModeSegment, 4> modeSegments{{
    {u"Tag", u"tag"},
    {u"Woche", u"woche"},
    {u"Monat", u"monat"},
    {u"Liste", u"liste"},
}};

// An empty symbol leaves a button that shows its text, as "Heute" does. With a symbol only the
// icon is drawn, but the text stays set on the button.
QToolButton *barButton(const QString &symbol, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    if (!symbol.isEmpty()) {
        button->setIcon(UI::AppSymbol::icon(symbol, 13, {QPalette::ButtonText, parent}));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return button;
}

// Used both for binding the shortcuts and for the tooltips, so that a tip names the keys that
// really work.
const QKeySequence previousKeys(Qt::CTRL | Qt::Key_Left);
const QKeySequence nextKeys(Qt::CTRL | Qt::Key_Right);
const QKeySequence todayKeys(Qt::CTRL | Qt::Key_T);
const QKeySequence newKeys(Qt::CTRL | Qt::Key_N);

// Words the tip for the step that shift() takes in the given mode. The default case serves the
// month and also the list, where render() disables both buttons.
QString periodHelp(CalendarModel::Mode mode, bool forward)
{
    const QKeySequence &keys = forward ? nextKeys : previousKeys;
    switch (mode) {
    case CalendarModel::Mode::day:
        return UI::withKeys(forward ? QStringLiteral("Nächster Tag") : QStringLiteral("Vorheriger Tag"), keys);
    case CalendarModel::Mode::week:
        return UI::withKeys(forward ? QStringLiteral("Nächste Woche") : QStringLiteral("Vorherige Woche"), keys);
    default: return UI::withKeys(forward ? QStringLiteral("Nächster Monat") : QStringLiteral("Vorheriger Monat"), keys);
    }
}

// The indexes of the pages in m_pages. The constructor inserts the pages in this same order, and
// render() switches by these names; a new page needs its place in both.
enum Page { hourPage, monthPage, listPage, waitingPage, failurePage };

} // namespace

// The initialisers rely on the order of the members in the class: m_pages and m_monthSplit come
// before the widgets that take them as parent. The calendar model is a child of the view and goes
// with it.
CalendarView::CalendarView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_calendar(new CalendarModel(model, &QDateTime::currentDateTime, this))
    , m_pages(new QStackedWidget(this))
    , m_hourGrid(new HourGridView(m_pages))
    , m_monthSplit(new QSplitter(Qt::Horizontal, m_pages))
    , m_monthGrid(new MonthGridView(m_monthSplit))
    , m_inspector(new DayInspector(m_monthSplit))
    , m_list(new EventListView(m_pages))
    , m_waiting(new QWidget(m_pages))
    , m_failure(new UI::LoadFailure(m_pages))
{
    m_monthSplit->addWidget(m_monthGrid);
    m_monthSplit->addWidget(m_inspector);
    m_monthSplit->setStretchFactor(0, 1);
    // The month grid cannot be dragged down to nothing; the overview keeps QSplitter's default and
    // can, which the handler below relies on.
    m_monthSplit->setCollapsible(0, false);
    m_monthSplit->setSizes({700, 280});
    // QSplitter sends this signal when the handle is dragged, not for setSizes(), so the widths
    // that render() sets do not come back here as a choice of the user.
    connect(m_monthSplit, &QSplitter::splitterMoved, this, [this] {
        // Collapsing the overview column by hand switches it off.
        if (m_monthSplit->sizes().value(1) == 0)
            m_calendar->setInspector(false);
    });

    auto *spinner = new QProgressBar(m_waiting);
    // A range from 0 to 0 makes QProgressBar show a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(200);
    auto *waitingLayout = new QVBoxLayout(m_waiting);
    waitingLayout->addWidget(spinner, 0, Qt::AlignCenter);

    // insertWidget() appends when the index is beyond the end, so these calls must run in rising
    // order for each page to land on its enum value.
    m_pages->insertWidget(hourPage, m_hourGrid);
    m_pages->insertWidget(monthPage, m_monthSplit);
    m_pages->insertWidget(listPage, m_list);
    m_pages->insertWidget(waitingPage, m_waiting);
    m_pages->insertWidget(failurePage, m_failure);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The period's title heads the screen on a line of its own, whole in the narrowest window, above
    // the bar whose centre the view switcher holds.
    m_title = new UI::ElidedLabel({}, this);
    UI::asScreenTitle(m_title);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(12, 8, 12, 0);
    titleRow->addWidget(m_title);
    layout->addLayout(titleRow);
    layout->addWidget(buildBar());
    layout->addWidget(m_pages, 1);

    // Shared by the hour grid, the month grid, the day overview and the list, so that an event
    // opens the same way from each of them.
    const auto openEvent = [this](const CalendarEvent &event) { edit(AppointmentDraft::fromEvent(event)); };
    const auto openProject = [this](qint64 projectId) {
        m_model.open(SidebarItem::projects, Route::project(projectId));
    };
    connect(m_hourGrid, &HourGridView::open, this, openEvent);
    connect(m_hourGrid, &HourGridView::create, this,
            [this](const QDateTime &start) { edit(AppointmentDraft::at(start)); });
    connect(m_monthGrid, &MonthGridView::open, this, openEvent);
    connect(m_monthGrid, &MonthGridView::daySelected, m_calendar, &CalendarModel::select);
    // Selecting a day only moves the selection in the model; activating it starts a new
    // appointment on that day, with no time given.
    connect(m_monthGrid, &MonthGridView::dayActivated, this,
            [this](const QDateTime &day) { edit(AppointmentDraft::onDay(day, std::nullopt)); });
    connect(m_inspector, &DayInspector::open, this, openEvent);
    connect(m_inspector, &DayInspector::add, this,
            [this] { edit(AppointmentDraft::onDay(m_calendar->selected(), std::nullopt)); });
    connect(m_inspector, &DayInspector::openProject, this, openProject);
    connect(m_list, &EventListView::open, this, openEvent);
    connect(m_list, &EventListView::openProject, this, openProject);
    connect(m_failure, &UI::ContentUnavailable::actionTriggered, m_calendar, &CalendarModel::retry);
    connect(m_calendar, &CalendarModel::changed, this, &CalendarView::render);
    // Draws the state before anything is loaded. It has to come after buildBar(), since render()
    // uses the mode buttons, the arrows and the overview's toggle, which are null until then.
    render();
}

// Builds the bar and fills the members m_previous, m_next, m_modes and m_inspectorToggle that
// render() updates. It needs m_calendar to exist already, as the buttons are connected to it here.
QWidget *CalendarView::buildBar()
{
    // The view switcher holds the centre: the two sides around it share the rest of the bar alike,
    // so that neither the navigation nor the day overview's button moves it when the view changes.
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 8, 12, 8);
    // Each side asks for nothing of its own, so that the two always get the same share.
    const auto side = [bar] {
        auto *half = new QWidget(bar);
        // Ignored drops the width hint, and the equal stretch of 1 given below then splits the
        // rest evenly: with 600 pixels left beside the switcher, each side gets 300, whether it
        // holds two buttons or three.
        half->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *row = new QHBoxLayout(half);
        row->setContentsMargins(0, 0, 0, 0);
        return row;
    };
    QHBoxLayout *leadingRow = side();
    QWidget *leading = leadingRow->parentWidget();
    QHBoxLayout *trailingRow = side();
    QWidget *trailing = trailingRow->parentWidget();
    // The stretch comes first here and last in the leading row, which pushes the buttons of both
    // sides to the outer edges of the bar.
    trailingRow->addStretch(1);

    m_previous = barButton(QStringLiteral("chevron.left"), QStringLiteral("Zurück"), leading);
    auto *today = barButton({}, QStringLiteral("Heute"), leading);
    today->setToolTip(UI::withKeys(QStringLiteral("Zu heute springen"), todayKeys));
    m_next = barButton(QStringLiteral("chevron.right"), QStringLiteral("Weiter"), leading);
    connect(m_previous, &QToolButton::clicked, m_calendar, [this] { m_calendar->shift(-1); });
    connect(m_next, &QToolButton::clicked, m_calendar, [this] { m_calendar->shift(1); });
    connect(today, &QToolButton::clicked, m_calendar, &CalendarModel::today);
    // The QShortcut is a child of the view, so it lives as long as the view does. `keys` is taken
    // by value and `action` may be any callable without arguments.
    const auto shortcut = [this](QKeySequence keys, auto action) {
        auto *binding = new QShortcut(keys, this);
        binding->setContext(Qt::WindowShortcut); // while the screen shows, wherever the focus is
        connect(binding, &QShortcut::activated, this, action);
    };
    // These keys stay bound in the list mode, where only the buttons are disabled; there the
    // model's shift() is what leaves the anchor alone.
    shortcut(previousKeys, [this] { m_calendar->shift(-1); });
    shortcut(nextKeys, [this] { m_calendar->shift(1); });
    shortcut(todayKeys, [this] { m_calendar->today(); });
    leadingRow->addWidget(m_previous);
    leadingRow->addWidget(today);
    leadingRow->addWidget(m_next);
    leadingRow->addStretch(1);

    auto *segments = new QWidget(bar);
    segments->setToolTip(QStringLiteral("Darstellung wechseln"));
    segments->setAccessibleName(QStringLiteral("Ansicht"));
    auto *segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    m_modes = new QButtonGroup(segments);
    for (const ModeSegment &segment : modeSegments) {
        auto *button = new QToolButton(segments);
        button->setText(QString::fromUtf16(segment.label));
        // The button carries the model's text itself, so the click handler and render() need no
        // table from button to mode.
        button->setProperty("mode", QString::fromUtf16(segment.value));
        button->setCheckable(true);
        m_modes->addButton(button);
        segmentRow->addWidget(button);
    }
    // buttonClicked comes from a user's click and not from setChecked(), so render() can set the
    // checked button without calling setView() again.
    connect(m_modes, &QButtonGroup::buttonClicked, m_calendar,
            [this](QAbstractButton *button) { m_calendar->setView(button->property("mode").toString()); });
    barRow->addWidget(leading, 1);
    barRow->addWidget(segments);
    barRow->addWidget(trailing, 1);

    auto *create = barButton(QStringLiteral("plus"), QStringLiteral("Neuer Termin"), trailing);
    create->setToolTip(UI::withKeys(QStringLiteral("Neuer Termin"), newKeys));
    // The new appointment goes on the selected day, which need not be today, and has no time yet.
    // The shortcut below and the overview's add button build the same draft.
    connect(create, &QToolButton::clicked, this,
            [this] { edit(AppointmentDraft::onDay(m_calendar->selected(), std::nullopt)); });
    shortcut(newKeys, [this] { edit(AppointmentDraft::onDay(m_calendar->selected(), std::nullopt)); });
    trailingRow->addWidget(create);

    m_inspectorToggle = barButton(QStringLiteral("sidebar.trailing"), QStringLiteral("Tag"), trailing);
    connect(m_inspectorToggle, &QToolButton::clicked, m_calendar,
            [this] { m_calendar->setInspector(!m_calendar->inspector()); });
    trailingRow->addWidget(m_inspectorToggle);
    return bar;
}

// Asks for events only once the screen is shown, so a view that is merely constructed starts no
// load. Qt sends this event at each showing, so start() is called again when the user returns to
// the screen.
void CalendarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_calendar->start();
}

// Brings the whole screen in line with the model and runs on every changed(). Title and bar are
// set first, for each state; then a failure takes the page, and otherwise the mode picks it. It
// only reads from the model, so it does not set off another changed() by itself.
void CalendarView::render()
{
    const CalendarModel &calendar = *m_calendar;
    const CalendarModel::Mode mode = calendar.mode();
    m_title->setText(calendar.title());
    setWindowTitle(calendar.title());
    // The button group is exclusive, so checking the matching button releases the former one. A
    // stored text outside the four values matches no button, although the month is shown for it.
    for (QAbstractButton *button : m_modes->buttons())
        button->setChecked(button->property("mode").toString() == calendar.view());
    const bool list = mode == CalendarModel::Mode::list;
    m_previous->setEnabled(!list);
    m_next->setEnabled(!list);
    m_previous->setToolTip(periodHelp(mode, false));
    m_next->setToolTip(periodHelp(mode, true));
    m_inspectorToggle->setVisible(calendar.offersInspector());
    m_inspectorToggle->setToolTip(calendar.inspector() ? QStringLiteral("Tagesübersicht ausblenden")
                                                       : QStringLiteral("Tagesübersicht einblenden"));

    // Comes before the choice by mode, so a failure replaces the grid or list in every mode. The
    // bar is already up to date here, and the user can still move to another range or retry.
    if (calendar.showing() == CalendarModel::Showing::failed) {
        m_failure->setDescription(calendar.failure());
        m_pages->setCurrentIndex(failurePage);
        return;
    }
    // Grouped once and used by the hour grid, the month grid and the overview alike, so they
    // cannot disagree about the day an event belongs to.
    const auto byDay = calendar.byDay();
    switch (mode) {
    case CalendarModel::Mode::day:
    case CalendarModel::Mode::week:
        // The day mode is the same grid with a single column: the anchor cut to the start of its
        // day, instead of the week's seven days.
        m_hourGrid->setContent(mode == CalendarModel::Mode::day
                                   ? QList<QDateTime>{CalendarMath::startOfDay(calendar.month())}
                                   : calendar.weekDays(),
                               byDay, calendar.conflicts());
        m_pages->setCurrentIndex(hourPage);
        break;
    case CalendarModel::Mode::list:
        // Only the list has a waiting page, because an empty list would claim that there are no
        // appointments. The grids are drawn without events meanwhile, so their days stay visible
        // and usable.
        if (calendar.showing() == CalendarModel::Showing::waiting) {
            m_pages->setCurrentIndex(waitingPage);
            break;
        }
        m_list->setContent(calendar.events(), calendar.conflicts());
        m_pages->setCurrentIndex(listPage);
        break;
    case CalendarModel::Mode::month: {
        m_monthGrid->setContent(calendar.month(), calendar.selected(), CalendarMath::monthGrid(calendar.month()), byDay,
                                calendar.conflicts());
        // Both are needed: the first ties the overview to the proper month view, the second is the
        // user's switch.
        const bool inspector = calendar.offersInspector() && calendar.inspector();
        m_inspector->setVisible(inspector);
        if (inspector) {
            // A width of 0 is what a collapse by hand leaves behind. Without new sizes the toggle
            // would switch the overview on and nothing would appear.
            if (m_monthSplit->sizes().value(1) == 0)
                m_monthSplit->setSizes({700, 280});
            // value() gives an empty list for a day without a key, which the overview shows as
            // "Keine Termine".
            m_inspector->setContent(calendar.selected(), byDay.value(CalendarMath::dayKey(calendar.selected())),
                                    calendar.conflicts());
        }
        m_pages->setCurrentIndex(monthPage);
        break;
    }
    }
}

// The one way into the editor, for new and existing appointments. Each call creates a new editor
// with this view as its parent.
void CalendarView::edit(const AppointmentDraft &draft)
{
    auto *editor = new AppointmentEditor(m_model, draft, this);
    // Sent before the sheet is presented, so a listener has the editor in hand before
    // presentSheet() takes over.
    Q_EMIT editorOpened(editor);
    UI::presentSheet(editor);
}

} // namespace Keldora
