/*
 * Shows the heading and events of one day and reports clicks as signals, leaving it to the owner
 * to act on them. setContent() hands the rows to a DayEventsModel, and each click or menu request
 * goes back through that model to find its event.
 */
#include "DayInspector.h"

#include "Screens/Calendar/DayEventsModel.h"
#include "UI/AppSymbol.h"
#include "UI/Format.h"
#include "UI/Menu.h"
#include "UI/ViewPlace.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

using Components::Schemas::CalendarEvent;

DayInspector::DayInspector(QWidget *parent)
    : QWidget(parent)
    , m_heading(new QLabel(this))
    , m_events(new DayEventsModel(this))
    , m_list(new QListView(this))
{
    setMinimumWidth(240);
    setMaximumWidth(360);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_list->setModel(m_events);
    // A model reset clears a view's current row; idRole gives the event's id by which the row is
    // found again.
    UI::keepPlaceAcrossResets(*m_list, DayEventsModel::idRole);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setWordWrap(true);
    m_list->setSpacing(4);
    m_list->setFrameShape(QFrame::NoFrame);
    auto *addButton = new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 13, {QPalette::Link, this}),
                                      QStringLiteral("Termin anlegen"), this);
    addButton->setFlat(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
    layout->addWidget(addButton, 0, Qt::AlignLeft);

    connect(addButton, &QPushButton::clicked, this, &DayInspector::add);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // The row "Keine Termine" has no event, so a click on it emits nothing.
        if (const std::optional<CalendarEvent> event = m_events->event(index))
            Q_EMIT open(*event);
    });
    connect(m_list, &QListView::customContextMenuRequested, this, [this](QPoint point) {
        // indexAt() gives an invalid index beside the rows, for which event() returns none, so no
        // menu opens there or for an event without a project.
        const std::optional<CalendarEvent> event = m_events->event(m_list->indexAt(point));
        if (!event || !event->projectId)
            return;
        UI::Menu *menu = UI::windowMenu(*this);
        // Copied because the menu's action runs after this handler has returned and `event` is
        // gone.
        const qint64 projectId = *event->projectId;
        menu->entry(QStringLiteral("Projekt öffnen"), this, [this, projectId] { Q_EMIT openProject(projectId); });
        menu->popup(m_list->viewport()->mapToGlobal(point));
    });
}

// The heading is set even when the rows stay as they are, as between two days without events.
void DayInspector::setContent(const QDateTime &day, QList<CalendarEvent> events, const QSet<qint64> &conflicts)
{
    m_heading->setText(UI::Format::fields(day, u"EEEEdMMMM"));
    m_events->setEvents(std::move(events), conflicts);
}

QString DayInspector::heading() const
{
    return m_heading->text();
}

} // namespace Keldora
