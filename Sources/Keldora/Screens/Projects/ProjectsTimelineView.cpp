/*
 * Shows projects along time in a body that is thrown away and built again whenever the projects,
 * the presentation or the stage data change. These three triggers meet in the rebuild, which
 * empties the body's layout, fills it for the current mode and puts the keyboard focus back. The
 * rail is a single list that scrolls itself; the Gantt presentation places chart and undated list
 * on one scrolling page. Both use the same list construction, and a click on a line that carries a
 * project id opens that project.
 */
#include "ProjectsTimelineView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Projects/GanttChart.h"
#include "Screens/Projects/OpenProject.h"
#include "Screens/Projects/ProjectPainting.h"
#include "Screens/Projects/TimelineDelegate.h"
#include "Screens/Projects/TimelineEntryModel.h"
#include "UI/PartSwap.h"
#include "UI/AppSymbol.h"
#include "UI/SmallViews.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

constexpr int columnMaxWidth = 1000;

// The list of the timeline's lines, which tells its delegate its width. Below the Gantt chart it
// scrolls with the chart: as high as its lines, without a scroll bar of its own.
class TimelineList : public QListView {
public:
    TimelineList(TimelineDelegate &delegate, bool scrollsWithPage, QWidget *parent)
        : QListView(parent)
        , m_delegate(delegate)
        , m_scrollsWithPage(scrollsWithPage)
    {
        if (scrollsWithPage)
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    // The delegate learns the new width before the base class handles the resize, so row sizes
    // asked for from then on fit that width. A list on the chart's page then fixes its own height
    // to the sum of its rows: with no frame and rows of 30 and 44 points that is 74. Fixing the
    // height can cause another resize, which ends once the sum stays the same. Until a model is
    // set there are no rows to measure.
    void resizeEvent(QResizeEvent *event) override
    {
        m_delegate.setWidth(viewport()->width());
        QListView::resizeEvent(event);
        if (!m_scrollsWithPage || !model())
            return;
        int height = 2 * frameWidth();
        for (int row = 0; row < model()->rowCount(); ++row)
            height += sizeHintForRow(row);
        setFixedHeight(height);
    }

private:
    TimelineDelegate &m_delegate;
    bool m_scrollsWithPage;
};

// Makes one half of the mode switch. The button can be checked, but that the two exclude each
// other comes from the button group it is put in.
QToolButton *segment(const QString &text, const QString &symbol, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(UI::AppSymbol::icon(symbol, 13, {QPalette::ButtonText, parent}));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("Darstellung wechseln"));
    return button;
}

QLabel *secondaryNote(const QString &text, int padding, QWidget *parent)
{
    auto *label = UI::plainLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(0, padding, 0, padding);
    // The label's own palette is copied, changed and set back, so the secondary colour applies to
    // this note and not to its parent. It is derived when the note is made.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ProjectPainting::secondaryText(palette));
    label->setPalette(palette);
    return label;
}

} // namespace

// With nothing stored the setting reads as false, which is the rail. The first build runs at the
// end, when the buttons and the body exist; no projects have been handed over yet, so it shows the
// note for an empty list.
ProjectsTimelineView::ProjectsTimelineView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_classic(QSettings().value(modeKey.toString(), false).toBool())
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto *column = new QWidget(this);
    column->setMaximumWidth(columnMaxWidth);
    outer->addWidget(column, 1);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(20);

    auto *header = new QHBoxLayout;
    header->addStretch(1);
    m_rail = segment(QStringLiteral("Zeitachse"), QStringLiteral("calendar.day.timeline.left"), column);
    m_gantt = segment(QStringLiteral("Klassisch"), QStringLiteral("chart.bar.doc.horizontal"), column);
    auto *group = new QButtonGroup(this);
    group->addButton(m_rail);
    group->addButton(m_gantt);
    m_rail->setChecked(!m_classic);
    m_gantt->setChecked(m_classic);
    // The clicked signal is used because it comes from the user's click and not from setChecked,
    // so setting the buttons in setClassic does not call it again.
    connect(m_rail, &QToolButton::clicked, this, [this] { setClassic(false); });
    connect(m_gantt, &QToolButton::clicked, this, [this] { setClassic(true); });
    header->addWidget(m_rail);
    header->addWidget(m_gantt);
    stack->addLayout(header);

    m_body = new QWidget(column);
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_body, 1);
    // The chart's bars are computed from the stage data when the body is built, so a change of
    // that data needs a new body even with the same projects.
    connect(&model, &NavigationContext::metaChanged, this, &ProjectsTimelineView::rebuild);
    rebuild();
}

void ProjectsTimelineView::showValue(const QList<ProjectRow> &projects)
{
    // An equal list returns early, so a reload without changes keeps the widgets and their scroll
    // position.
    if (projects == m_projects)
        return;
    m_projects = projects;
    rebuild();
}

void ProjectsTimelineView::setClassic(bool classic)
{
    // The buttons are set even when the mode stays the same. In an exclusive group the checked
    // button cannot be unchecked directly: going to Gantt, the first call has no effect and the
    // second one, checking the other button, releases the rail.
    m_rail->setChecked(!classic);
    m_gantt->setChecked(classic);
    if (classic == m_classic)
        return;
    m_classic = classic;
    QSettings().setValue(modeKey.toString(), classic);
    rebuild();
}

void ProjectsTimelineView::rebuild()
{
    // A focus in the body goes to the same control of the body built anew.
    const std::optional<UI::FocusPlace> focused = UI::focusPlace(*m_body);
    QLayout *layout = m_body->layout();
    // Stretches are layout items without a widget, so the widget is tested first. Deleting the
    // item does not delete its widget. The widget is hidden and taken out of the body at once, so
    // the old controls are not found there when the focus is restored, and it is destroyed later
    // from the event loop.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    buildBody();
    for (int index = 0; index < layout->count(); ++index) {
        if (QWidget *widget = layout->itemAt(index)->widget())
            UI::showAsLaidOut(*widget);
    }
    // Comes last, since the remembered place is looked up among the new controls.
    UI::focusAt(*m_body, focused);
}

void ProjectsTimelineView::buildBody()
{
    QLayout *layout = m_body->layout();
    // Both pointers name widgets of the body just removed. They are cleared before any early
    // return, so callers get null for a part that this build does not make.
    m_lines = nullptr;
    m_chart = nullptr;
    if (m_projects.isEmpty()) {
        layout->addWidget(secondaryNote(QStringLiteral("Noch keine Projekte."), 40, m_body));
        static_cast<QVBoxLayout *>(layout)->addStretch(1);
        return;
    }
    // The last argument asks for the rail's lines; in the Gantt presentation the list holds just
    // the undated section. Today's date is taken here and stays until the next build.
    QList<Timeline::Entry> lines = Timeline::entries(m_projects, QDate::currentDate(), !m_classic);
    if (!m_classic) {
        if (lines.isEmpty()) {
            static_cast<QVBoxLayout *>(layout)->addStretch(1);
            return;
        }
        m_lines = timelineList(std::move(lines), false, m_body);
        layout->addWidget(m_lines);
        return;
    }

    // The chart and the projects without a date below it scroll together, in one area.
    auto *scroll = new QScrollArea(m_body);
    // The page takes the width of the scroll area, and this width reaches the list below the chart
    // through its resize event, where it computes its height.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(20);
    const QList<ProjectRow> dated = Timeline::dated(m_projects);
    // Chart and list depend on different projects. With 3 dated and 0 undated ones there is a
    // chart and no list; with 0 dated and 2 undated ones the note stands above the list and the
    // chart pointer stays null.
    if (dated.isEmpty()) {
        pageLayout->addWidget(
            secondaryNote(QStringLiteral("Keine Projekte mit Datum für die Gantt-Ansicht."), 24, page));
    } else {
        auto *card = new QFrame(page);
        card->setObjectName(QStringLiteral("ganttCard"));
        // The selector names the card itself, so the border is not inherited by the widgets inside
        // it.
        card->setStyleSheet(QStringLiteral("#ganttCard { border: 1px solid palette(mid); border-radius: 12px; }"));
        auto *inside = new QVBoxLayout(card);
        inside->setContentsMargins(12, 12, 12, 12);
        m_chart = new GanttChart(Gantt::bars(dated, m_model.meta()), QDateTime::currentDateTimeUtc(), card);
        inside->addWidget(m_chart);
        pageLayout->addWidget(card);
    }
    if (!lines.isEmpty()) {
        m_lines = timelineList(std::move(lines), true, page);
        pageLayout->addWidget(m_lines);
    }
    pageLayout->addStretch(1);
    scroll->setWidget(page);
    layout->addWidget(scroll);
}

QListView *ProjectsTimelineView::timelineList(QList<Timeline::Entry> lines, bool scrollsWithPage, QWidget *parent)
{
    // The explicit return type keeps this a reference to the model's own data; without it the
    // lambda would return a copy.
    const auto meta = [&model = m_model]() -> const std::optional<KeldoraKit::Meta> & { return model.meta(); };
    auto *delegate = new TimelineDelegate(meta, parent);
    auto *list = new TimelineList(*delegate, scrollsWithPage, parent);
    list->setItemDelegate(delegate);
    list->setModel(new TimelineEntryModel(std::move(lines), list));
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(false);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list->setCursor(Qt::PointingHandCursor);
    // Selection is off, but the view still reports clicks. A line without a project id gives an
    // invalid value here, and the click does nothing.
    connect(list, &QListView::clicked, this, [this](const QModelIndex &index) {
        const QVariant id = index.data(TimelineEntryModel::idRole);
        if (id.isValid())
            openProject(m_model, id.toLongLong());
    });
    return list;
}

} // namespace Keldora
