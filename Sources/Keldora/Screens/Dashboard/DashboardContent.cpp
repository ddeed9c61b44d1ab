#include "DashboardContent.h"

#include "ApplicationModel/AppModel.h"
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

DashboardContent::DashboardContent(DashboardModel &model, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *outer = new QWidget(this);
    auto *centring = new QHBoxLayout(outer);
    centring->setContentsMargins(24, 24, 24, 24);
    auto *page = new QWidget(outer);
    page->setMaximumWidth(1200);
    centring->addWidget(page, 1);
    m_stack = new QVBoxLayout(page);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(20);
    m_head = head(page);
    m_stack->addWidget(m_head);
    if (model.showsStatistics()) {
        m_statistics = model.statisticsScreen();
        m_dashboard = model.activeId();
        if (m_statistics) {
            auto *statistics = new StatisticsView(*m_statistics, page);
            UI::setPlaceAnchor(*statistics, QStringLiteral("statistics"));
            m_stack->addWidget(statistics);
        }
    } else {
        rebuildGrid();
        connect(&model, &DashboardModel::layoutChanged, this, &DashboardContent::rebuildGrid);
        connect(&model, &DashboardModel::editingChanged, this, &DashboardContent::rebuildGrid);
    }
    m_stack->addStretch(1);
    setWidget(outer);
}

bool DashboardContent::showsStatisticsOf(const DashboardModel &model) const
{
    return m_statistics && m_statistics == model.statisticsScreen() && m_dashboard == model.activeId();
}

void DashboardContent::showHeadAgain()
{
    UI::swapPart(*m_stack, m_head, head(m_head->parentWidget()));
}

QWidget *DashboardContent::head(QWidget *page)
{
    auto *head = new QWidget(page);
    auto *column = new QVBoxLayout(head);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    const DashboardModel::Record &record = *m_model.record();
    const QDateTime now = QDateTime::currentDateTime();

    auto *greeting = new QLabel(head);
    greeting->setTextFormat(Qt::PlainText);
    greeting->setObjectName(QStringLiteral("greeting"));
    QFont large = greeting->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setWeight(QFont::Medium);
    greeting->setFont(large);
    greeting->setText(UI::drawableText(DashboardTexts::greetingLine(now, m_model.app().userName()), large));
    auto *header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(greeting);
    header->addWidget(UI::captionLabel(DashboardTexts::longDate(now), head));
    column->addLayout(header);

    const auto addAnchored = [column](QWidget *part, const QString &key) {
        UI::setPlaceAnchor(*part, key);
        column->addWidget(part);
    };
    if (m_model.showsOnboarding())
        addAnchored(DashboardCards::onboarding(m_model, *record.onboarding, head), QStringLiteral("onboarding"));
    if (!record.conflicts.isEmpty())
        addAnchored(DashboardCards::conflicts(m_model, record, head), QStringLiteral("conflicts"));
    return head;
}

QWidget *DashboardContent::card(int widget, QWidget *parent) const
{
    const DashboardModel::Record &record = *m_model.record();
    switch (DashboardWidget(widget)) {
    case DashboardWidget::kpis:
        return DashboardCards::keyFigures(record, m_model.layout().isHalf(QStringLiteral("kpis")), parent);
    case DashboardWidget::overview: {
        auto *overview = new RequestsOverviewCard(m_model.app(), record.overviewRequests, parent);
        overview->setPeriod(m_model.overviewPeriod());
        connect(overview, &RequestsOverviewCard::periodChanged, &m_model, &DashboardModel::setOverviewPeriod);
        return overview;
    }
    case DashboardWidget::aufgabenStatus: return DashboardCards::taskStatus(m_model, record, parent);
    case DashboardWidget::today:
        return DashboardCards::appointments(m_model, QStringLiteral("Heutige Termine"), QStringLiteral("Keine Termine heute. 🎉"),
                                            record.todayAppts, false, parent);
    case DashboardWidget::tasks: return DashboardCards::dueTasks(m_model, record, parent);
    case DashboardWidget::inquiries: return DashboardCards::inquiries(m_model, record, parent);
    case DashboardWidget::documents: return DashboardCards::pendingDocuments(m_model, record, parent);
    case DashboardWidget::upcoming:
        return DashboardCards::appointments(m_model, QStringLiteral("Nächste 14 Tage"),
                                            QStringLiteral("Keine Termine in den nächsten zwei Wochen."),
                                            record.upcomingAppts, true, parent);
    }
    return nullptr;
}

void DashboardContent::rebuildGrid()
{
    const int place = m_grid ? m_stack->indexOf(m_grid) : m_stack->count();
    if (m_grid) {
        m_stack->removeWidget(m_grid);
        m_grid->hide();
        m_grid->deleteLater(); // a tile's own button may have asked for this
    }
    auto *grid = new QWidget(widget() ? widget() : this);
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(16);
    const bool editing = m_model.isEditing();
    // The rows enter once, when the dashboard comes; an edit rebuilds them in place.
    const bool entering = !m_grid;
    int position = 0;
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
    m_stack->insertWidget(place, grid);
    m_grid = grid;
}

} // namespace Keldora
