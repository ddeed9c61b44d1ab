/*
 * Shows one weekday as a switch and a row of two time fields per window, and reports edits through
 * callbacks without storing them. The list given to showWindows is the one source of what is
 * displayed: the switch state, the rows and the visibility of the add button are all derived from
 * it. Setting values from that list must not look like user input, so the signals of the fields
 * and of the switch are blocked meanwhile.
 */
#include "AvailabilityDay.h"

#include "UI/DayPicker.h"
#include "UI/KeptRoom.h"
#include "UI/PageParts.h"
#include "UI/RowsById.h"
#include "UI/SmallViews.h"
#include "UI/ValueView.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// A window's row, handed the times of the window at its place.
class WindowRow final : public QWidget, public UI::ValueView<PlacedWindow> {
public:
    // The row copies the callbacks it needs into its connections and keeps its place as a member,
    // because the place can change during its life.
    WindowRow(const PlacedWindow &placed, const AvailabilityDay::Actions &actions, QWidget *parent)
        : QWidget(parent)
        , m_place(placed.place)
    {
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(20, 0, 0, 0);
        // Builds either field; the member pointer tells the receiver whether the start or the end
        // was edited. The slot reads m_place when the signal comes, so it reports the current
        // place.
        const auto timeField = [&](const QString &label, QTime shown, QTime TimeWindow::*member) {
            line->addWidget(new QLabel(label, this));
            QTimeEdit *time = UI::timePicker(shown, this);
            connect(time, &QTimeEdit::timeChanged, this,
                    [this, member, changed = actions.timeChanged](QTime typed) { changed(m_place, member, typed); });
            line->addWidget(time);
            return time;
        };
        m_start = timeField(QStringLiteral("von"), placed.window.start, &TimeWindow::start);
        m_end = timeField(QStringLiteral("bis"), placed.window.end, &TimeWindow::end);
        QToolButton *remove =
            UI::PageParts::symbolButton(QStringLiteral("minus.circle"), QStringLiteral("Zeitfenster entfernen"), this);
        connect(remove, &QToolButton::clicked, this, [this, removed = actions.remove] { removed(m_place); });
        line->addWidget(remove);
        line->addStretch(1);
    }

    void showValue(const PlacedWindow &placed) override
    {
        m_place = placed.place;
        // setTime emits timeChanged for a new time, which would send the shown value back as an
        // edit. Both blockers last until the function returns.
        const QSignalBlocker startHeld(m_start);
        const QSignalBlocker endHeld(m_end);
        m_start->setTime(placed.window.start);
        m_end->setTime(placed.window.end);
    }

private:
    qsizetype m_place;
    QTimeEdit *m_start = nullptr;
    QTimeEdit *m_end = nullptr;
};

} // namespace

AvailabilityDay::AvailabilityDay(const QString &name, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_switch(new QCheckBox(name, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // "Zeitfenster hinzufügen" stands beside the day, in room kept for it, so that a window it adds
    // comes below it and a second click lands on it again.
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_switch);
    m_add = UI::linkButton(QStringLiteral("Zeitfenster hinzufügen"), this);
    UI::keepRoomWhileHidden(*m_add);
    connect(m_add, &QPushButton::clicked, this, [this] { m_actions.add(); });
    header->addWidget(m_add);
    header->addStretch(1);
    layout->addLayout(header);
    // toggled also fires when the program changes the state, which is why showWindows blocks the
    // switch.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) { m_actions.switched(on); });
    m_windows = new UI::RowsById<PlacedWindow>(
        [](const PlacedWindow &placed) { return qint64(placed.place); },
        [this](const PlacedWindow &placed, QWidget *host) { return new WindowRow(placed, m_actions, host); }, this);
    m_windows->setSpacing(4);
    layout->addWidget(m_windows);
}

void AvailabilityDay::showWindows(const QList<TimeWindow> &windows)
{
    // Noted before any change, since hiding or removing a row can move the focus. With no focus
    // widget this is false, so the day does not grab the focus.
    const bool focusedHere = isAncestorOf(QApplication::focusWidget());
    {
        const QSignalBlocker held(m_switch);
        // A day is on exactly when it has a window.
        m_switch->setChecked(!windows.isEmpty());
    }
    QList<PlacedWindow> placed;
    for (qsizetype place = 0; place < windows.size(); ++place)
        placed.append({place, windows.at(place)});
    m_windows->showValue(placed);
    m_windows->setVisible(!windows.isEmpty());
    m_add->setVisible(!windows.isEmpty());
    // The control the focus was on went with its window: the day keeps the focus.
    if (focusedHere && !isAncestorOf(QApplication::focusWidget()))
        m_switch->setFocus(Qt::OtherFocusReason);
}

} // namespace Keldora
