/*
 * Lays out the dashboard page in a scroll area: a head built once, above a body that is swapped
 * whole. A record enters through showValue, which stores it in the model; showRecord then changes
 * the body if another dashboard or statistics screen is due, and hands the record to the head
 * parts and the grid's cards. Layout and edit changes come back from the model as signals and end
 * in rebuildGrid. The builders read the model's record rather than one of their own, so the model
 * has to hold the new record before the parts are told of it.
 */
#include "DashboardContent.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Dashboard/DashboardCards.h"
#include "Screens/Dashboard/DashboardModel.h"
#include "Screens/Dashboard/DashboardTexts.h"
#include "Screens/Dashboard/EditTile.h"
#include "Screens/Dashboard/RequestsOverviewCard.h"
#include "Screens/Statistics/StatisticsScreenModel.h"
#include "Screens/Statistics/StatisticsView.h"
#include "UI/DrawableText.h"
#include "UI/PageEnter.h"
#include "UI/PartSwap.h"
#include "UI/SmallViews.h"
#include "UI/ViewPlace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Record = DashboardModel::Record;

} // namespace

// The signals are connected before the first record is shown. A model loaded earlier sends nothing
// on connection, so its record is picked up at the end of the constructor.
DashboardContent::DashboardContent(DashboardModel &model, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // With the bar permanently there, the width left for the page does not jump when a card grows
    // past the window's height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *outer = new QWidget(this);
    auto *centring = new QHBoxLayout(outer);
    centring->setContentsMargins(24, 24, 24, 24);
    auto *page = new QWidget(outer);
    // Wider windows leave the spare width on both sides: 1448 points less the two margins of 24
    // are 1400, so the page takes 1200 with 100 on either side.
    page->setMaximumWidth(1200);
    centring->addWidget(page, 1);
    m_stack = new QVBoxLayout(page);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(20);
    m_stack->addWidget(head(page));
    // The empty part holds the body's place in the stack, so the first swap already has a widget
    // to replace and a parent to build under.
    m_body = UI::noPart(page);
    m_stack->addWidget(m_body);
    m_stack->addStretch(1);
    setWidget(outer);
    connect(&model, &DashboardModel::layoutChanged, this, &DashboardContent::rebuildGrid);
    connect(&model, &DashboardModel::editingChanged, this, &DashboardContent::rebuildGrid);
    // The cards are left out here: what depends on the roles is the checklist, through the
    // settings rights in its key. Before the first record there is nothing to show.
    connect(&model.app(), &SessionContext::rolesChanged, this, [this] {
        if (m_model.record())
            m_headParts.showValue(*m_model.record());
    });
    if (model.record())
        showRecord();
}

DashboardContent::~DashboardContent() = default;

void DashboardContent::showValue(const Record &record)
{
    m_model.setRecord(record);
    showRecord();
}

// The screen takes part by its address alone. A statistics dashboard whose dataset arrives with a
// later record goes from null to a screen, which counts as a change and brings the view in.
DashboardContent::Shown DashboardContent::shownNow() const
{
    return {m_model.activeId(), m_model.showsStatistics(), m_model.statisticsScreen()};
}

void DashboardContent::showRecord()
{
    // m_shown is empty at first and so differs from any value, which makes the first record build
    // the body. This comes before the parts are fed, because showBody discards the cards of the
    // former grid.
    if (shownNow() != m_shown)
        showBody();
    m_headParts.showValue(*m_model.record());
    // There are no cards while statistics are shown. After a fresh grid this hands over the same
    // record a second time, with every share unchanged.
    if (m_cards)
        m_cards->showValue(*m_model.record());
}

// Creates the widgets once; later changes reach them through the callbacks registered in
// m_headParts, each time it is given a record.
QWidget *DashboardContent::head(QWidget *page)
{
    auto *head = new QWidget(page);
    auto *column = new QVBoxLayout(head);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto *greeting = new QLabel(head);
    // The line contains the user's name, which must appear as typed and not be read as markup.
    greeting->setTextFormat(Qt::PlainText);
    greeting->setObjectName(QStringLiteral("greeting"));
    QFont large = greeting->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setWeight(QFont::Medium);
    greeting->setFont(large);
    QLabel *date = UI::captionLabel(QString(), head);
    // Greeting and date come from one reading of the clock, so they cannot disagree around
    // midnight. They are renewed when a record is handed on or the roles change, not by a timer.
    m_headParts.onValue([this, greeting, date, large](const Record &) {
        const QDateTime now = QDateTime::currentDateTime();
        greeting->setText(UI::drawableText(DashboardTexts::greetingLine(now, m_model.app().userName()), large));
        date->setText(DashboardTexts::longDate(now));
    });
    auto *header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(greeting);
    header->addWidget(date);
    column->addLayout(header);

    const auto addAnchored = [column](QWidget *part, const QString &key) {
        UI::setPlaceAnchor(*part, key);
        column->addWidget(part);
    };
    using Onboarding = Record::OnboardingPayload;
    addAnchored(m_headParts.shownWhile(
                    [this](const Record &) { return m_model.showsOnboarding(); },
                    m_headParts.rebuilt(
                        // The steps' links follow what the account may open, known once its roles have loaded.
                        [this](const Record &record) {
                            // The pair is what decides on a rebuild. A dismissed or finished
                            // checklist turns its first half into none, which replaces the steps
                            // by an empty part; a change of rights alone rebuilds the links
                            // although the record is the same.
                            return std::pair(m_model.showsOnboarding() ? record.onboarding : std::nullopt,
                                             m_model.app().settingsRights());
                        },
                        [this](const std::pair<std::optional<Onboarding>, SettingsRights> &shown, QWidget *parent) {
                            return shown.first ? DashboardCards::onboarding(m_model, *shown.first, parent)
                                               : UI::noPart(parent);
                        },
                        head)),
                QStringLiteral("onboarding"));
    addAnchored(m_headParts.shownWhile([](const Record &record) { return !record.conflicts.isEmpty(); },
                                       m_headParts.rebuilt([](const Record &record) { return record.conflicts; },
                                                           [this](const auto &, QWidget *parent) {
                                                               return DashboardCards::conflicts(
                                                                   m_model, *m_model.record(), parent);
                                                           },
                                                           head)),
                QStringLiteral("conflicts"));
    return head;
}

// Starts the body afresh for what shownNow reports. m_shown is set first, since rebuildGrid does
// nothing without it.
void DashboardContent::showBody()
{
    m_shown = shownNow();
    // Another dashboard is another thing shown: it opens at its top.
    UI::setShownThing(*this,
                      m_shown->dashboard ? QStringLiteral("dashboard:%1").arg(*m_shown->dashboard)
                                         : QStringLiteral("dashboard"));
    // Its rows enter anew.
    m_grid.clear();
    // Two dashboards can have equal layouts. Without this reset rebuildGrid would take the new one
    // for the grid already shown and leave the old body standing.
    m_gridShows.reset();
    m_cards.reset();
    if (!m_shown->statistics) {
        rebuildGrid();
        return;
    }
    QWidget *page = m_body->parentWidget();
    // Stays as the body when the model has no statistics screen, as when the record brought no
    // readable dataset.
    QWidget *statistics = UI::noPart(page);
    if (Statistics::StatisticsScreenModel *screen = m_model.statisticsScreen()) {
        statistics = new StatisticsView(*screen, page);
        UI::setPlaceAnchor(*statistics, QStringLiteral("statistics"));
    }
    UI::swapPart(*m_stack, m_body, statistics);
}

// Registers the widget's card in m_cards, which rebuildGrid must have created before. Each case
// names the share of the record that its card draws from; a field that a card starts to use
// belongs in that share too, or its changes will not show.
QWidget *DashboardContent::card(int widget, QWidget *parent)
{
    // A card built from the model's record, and built anew only when `shareOf` the record changed.
    const auto part =
        [this, parent](auto shareOf,
                       const std::function<QWidget *(const Record &record, QWidget *parent)> &build) -> QWidget * {
        return m_cards->rebuilt(
            shareOf, [this, build](const auto &, QWidget *into) { return build(*m_model.record(), into); }, parent);
    };
    DashboardModel &model = m_model;
    switch (DashboardWidget(widget)) {
    case DashboardWidget::kpis:
        return part([](const Record &record) { return record.stats; },
                    [compact = m_model.layout().isHalf(QStringLiteral("kpis"))](const Record &record, QWidget *into) {
                        return DashboardCards::keyFigures(record, compact, into);
                    });
    case DashboardWidget::overview:
        return part([](const Record &record) { return record.overviewRequests; },
                    [&model](const Record &record, QWidget *into) {
                        auto *overview = new RequestsOverviewCard(model.app(), record.overviewRequests, into);
                        // The chosen period lives in the model and so outlasts a rebuild of the
                        // card. It is restored before the connection is made, so restoring it is
                        // not reported back as a choice.
                        overview->setPeriod(model.overviewPeriod());
                        connect(overview, &RequestsOverviewCard::periodChanged, &model,
                                &DashboardModel::setOverviewPeriod);
                        return overview;
                    });
    case DashboardWidget::aufgabenStatus:
        return part(
            [](const Record &record) { return std::pair(record.taskByStatus, record.taskCategories); },
            [&model](const Record &record, QWidget *into) { return DashboardCards::taskStatus(model, record, into); });
    case DashboardWidget::today:
        return part([](const Record &record) { return record.todayAppts; },
                    [&model](const Record &record, QWidget *into) {
                        return DashboardCards::appointments(model, QStringLiteral("Heutige Termine"),
                                                            QStringLiteral("Keine Termine heute. 🎉"), record.todayAppts,
                                                            false, into);
                    });
    case DashboardWidget::tasks:
        return part(
            [](const Record &record) { return record.dueTasks; },
            [&model](const Record &record, QWidget *into) { return DashboardCards::dueTasks(model, record, into); });
    case DashboardWidget::inquiries:
        return part(
            [](const Record &record) { return record.newInquiries; },
            [&model](const Record &record, QWidget *into) { return DashboardCards::inquiries(model, record, into); });
    case DashboardWidget::documents:
        return part([](const Record &record) { return record.pendingDocs; },
                    [&model](const Record &record, QWidget *into) {
                        return DashboardCards::pendingDocuments(model, record, into);
                    });
    case DashboardWidget::upcoming:
        return part([](const Record &record) { return record.upcomingAppts; },
                    [&model](const Record &record, QWidget *into) {
                        return DashboardCards::appointments(
                            model, QStringLiteral("Nächste 14 Tage"),
                            QStringLiteral("Keine Termine in den nächsten zwei Wochen."), record.upcomingAppts, true,
                            into);
                    });
    }
    // The cases above cover all eight widgets. A new one needs its case here, since rebuildGrid
    // dereferences the result.
    return nullptr;
}

// Runs on each layout or editing signal and from showBody. The signals also arrive before the
// first record is shown or while statistics fill the body, when there is no grid to build.
void DashboardContent::rebuildGrid()
{
    if (!m_shown || m_shown->statistics || !m_model.record())
        return;
    // The model hands its layout again with every record: the grid stays while it shows the same.
    const GridShows shows{m_model.layout(), m_model.isEditing()};
    if (shows == m_gridShows)
        return;
    m_gridShows = shows;
    auto *grid = new QWidget(m_body->parentWidget());
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(16);
    const bool editing = m_model.isEditing();
    // The rows enter once, when the dashboard comes; an edit rebuilds them in place.
    const bool entering = !m_grid;
    // Replaced before the rows are made, because card() registers into it. In edit mode it stays
    // empty: the tiles take what they need from the model.
    m_cards = std::make_unique<UI::ValueParts<Record>>();
    int position = 0;
    // Editing includes the hidden widgets, so that they can be brought back.
    for (const QList<DashboardWidget> &widgets : m_model.layout().rows(editing)) {
        auto *row = new QWidget(grid);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(16);
        for (DashboardWidget widget : widgets) {
            QWidget *item = editing ? new EditTile(m_model, widget, row) : card(int(widget), row);
            UI::setPlaceAnchor(*item, widgetId(widget));
            line->addWidget(item, 1, Qt::AlignTop);
        }
        // A half-width widget alone keeps half the width.
        if (widgets.size() == 1 && m_model.layout().isHalf(widgetId(widgets.first())))
            line->addStretch(1);
        rows->addWidget(row);
        if (entering)
            UI::pageEnter(row, position);
        ++position;
    }
    // Leaving edit mode or changing the layout does not pass through showRecord, so the new cards
    // get their record here.
    m_cards->showValue(*m_model.record());
    // A tile's own button may have asked for this: the grid before goes once that is handled.
    UI::swapPart(*m_stack, m_body, grid);
    m_grid = grid;
}

} // namespace Keldora
