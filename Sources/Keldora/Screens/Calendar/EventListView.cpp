/*
 * Lists the upcoming events as cards under month headings. setContent() flattens the month groups
 * into one sequence of entries, each with a key, and hands it to m_entries, which calls back into
 * entryView() to build a heading or a card. Clicks leave as the signals open() and openProject().
 * Keys and place anchors must stay the same for the same entry from one call to the next, since
 * rows and scroll position are matched by them.
 */
#include "EventListView.h"

#include "Screens/Calendar/EventText.h"
#include "UI/AppSymbol.h"
#include "UI/PageParts.h"
#include "UI/ElidedLabel.h"
#include "UI/RebuiltRow.h"
#include "UI/RowsById.h"
#include "UI/SmallViews.h"
#include "UI/ViewPlace.h"
#include "UI/Color.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

using Components::Schemas::CalendarEvent;

namespace {

// A card that opens its event on a click anywhere but on its own buttons.
class EventCard : public QFrame {
public:
    EventCard(std::function<void()> clicked, QWidget *parent)
        : QFrame(parent)
        , m_clicked(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Letting go outside the card does not count, so a press can be called off by dragging
        // away. The card's own button handles its mouse events itself, and they do not arrive
        // here.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

// A month's key: below every event's id.
qint64 monthKey(const QDateTime &start)
{
    // Local time decides the month: a start at 23:00 UTC on 31 March falls in April for a user two
    // hours ahead.
    const QDate day = start.toLocalTime().date();
    // Each month gets its own number, across the turn of the year too: December 2024 gives -24300,
    // January 2025 gives -24301. The minus sign keeps the keys apart from positive event ids in
    // the same sequence.
    return -(qint64(day.year()) * 12 + day.month());
}

} // namespace

EventListView::EventListView(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);
    m_empty = UI::captionLabel(QStringLiteral("Keine anstehenden Termine."), content);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    layout->addWidget(m_empty);
    // The first function names the key of an entry, the second builds its row. The row gets a
    // builder of its own that calls entryView() with the entry to show.
    m_entries = new UI::RowsById<EventListEntry>(
        [](const EventListEntry &entry) { return entry.key; },
        [this](const EventListEntry &entry, QWidget *host) {
            return new UI::RebuiltRow<EventListEntry>(
                [this](const EventListEntry &shown, QWidget *parent) { return entryView(shown, parent); }, entry, host);
        },
        content);
    m_entries->setSpacing(18);
    layout->addWidget(m_entries);
    layout->addStretch(1);
    setWidget(content);
}

void EventListView::setContent(const QList<CalendarEvent> &events, const QSet<qint64> &conflicts)
{
    // The current time is read at each call, so what counts as upcoming is settled when the
    // content is set, not when it is painted.
    const QList<EventText::MonthGroup> groups = EventText::upcomingByMonth(events, QDateTime::currentDateTime());
    QList<EventListEntry> entries;
    for (const EventText::MonthGroup &group : groups) {
        // The heading's key comes from the group's first event, so a group must hold at least one.
        // The entry has no `event`, which is how entryView() tells it from a card.
        entries.append({.key = monthKey(group.events.constFirst().startsAt), .heading = group.heading});
        for (const CalendarEvent &event : group.events)
            entries.append({.key = event.id, .event = event, .conflict = conflicts.contains(event.id)});
    }
    // The empty note and the rows change within one call, so the scroll place is kept across both
    // changes together.
    UI::keepScrollPlacesThrough(*this, [&] {
        m_empty->setVisible(groups.isEmpty());
        m_entries->showValue(entries);
    });
}

QWidget *EventListView::entryView(const EventListEntry &entry, QWidget *parent)
{
    if (entry.event) {
        QWidget *shown = cardOf(*entry.event, entry.conflict, parent);
        // The prefix separates the two kinds of anchor: an event with the id 24301 gives
        // "event:24301", the heading of January 2025 "month:24301".
        UI::setPlaceAnchor(*shown, QStringLiteral("event:%1").arg(entry.key));
        return shown;
    }
    auto *heading = UI::captionLabel(entry.heading, parent);
    QFont bold = heading->font();
    bold.setWeight(QFont::DemiBold);
    heading->setFont(bold);
    UI::setPlaceAnchor(*heading, QStringLiteral("month:%1").arg(-entry.key));
    return heading;
}

// Builds the card from left to right: colour bar, title over details, then the chip for an
// imported event and the project button, each only where it applies.
QWidget *EventListView::cardOf(const CalendarEvent &event, bool conflict, QWidget *parent)
{
    // The event is captured by value, because the card can be clicked long after the reference
    // passed in has ended.
    auto *frame = new EventCard([this, event] { Q_EMIT open(event); }, parent);
    // The style sheet below selects by this name, so border and background stay on the card and do
    // not spread to the labels inside it.
    frame->setObjectName(QStringLiteral("eventCard"));
    frame->setMaximumWidth(900);
    // The fourth number is the opacity. HexArgb keeps it in the text, so the conflict border
    // becomes "#80ff0000"; the plain name() would drop it and give a solid red.
    const QColor border = conflict ? QColor(255, 0, 0, 128) : QColor(128, 128, 128, 64);
    frame->setStyleSheet(
        QStringLiteral("#eventCard { border: 1px solid %1; border-radius: 10px; %2 }")
            .arg(border.name(QColor::HexArgb), conflict ? QStringLiteral("background: rgba(255,0,0,20);") : QString()));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    auto *bar = new QFrame(frame);
    bar->setFixedSize(4, 32);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(EventText::color(event).name()));
    row->addWidget(bar);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(4);
    if (conflict) {
        auto *warning = new UI::AppSymbol(QStringLiteral("exclamationmark.triangle.fill"), 12, frame);
        UI::PageParts::tint(warning, UI::Color::errorTint());
        warning->setToolTip(QStringLiteral("Terminkonflikt"));
        titleLine->addWidget(warning);
    }
    auto *title = new UI::ElidedLabel(event.title, frame);
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);
    titleLine->addWidget(title, 1);
    texts->addLayout(titleLine);
    texts->addWidget(UI::asCaption(new UI::ElidedLabel(EventText::listDetail(event), frame)));
    row->addLayout(texts, 1);

    if (event.source == QLatin1String("extern")) {
        // An imported event whose feed has no name still gets a chip, with the general word
        // "Extern".
        auto *chip = UI::captionLabel(event.feedName.value_or(QStringLiteral("Extern")), frame);
        chip->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 8px; padding: 2px 8px;"));
        chip->setToolTip(QStringLiteral("Importiert aus einem externen Kalender"));
        row->addWidget(chip);
    }
    if (event.projectId) {
        auto *project = new QPushButton(QStringLiteral("Projekt"), frame);
        project->setFlat(true);
        project->setCursor(Qt::PointingHandCursor);
        project->setToolTip(QStringLiteral("Projekt öffnen"));
        project->setStyleSheet(QStringLiteral("color: palette(link);"));
        // Only the id is captured, and the signal is sent by the list rather than by the card, so
        // the owner connects once for all cards.
        const qint64 projectId = *event.projectId;
        connect(project, &QPushButton::clicked, this, [this, projectId] { Q_EMIT openProject(projectId); });
        row->addWidget(project);
    }
    return frame;
}

} // namespace Keldora
