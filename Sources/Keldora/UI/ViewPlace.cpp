#include "ViewPlace.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace Keldora::UI {

namespace {

constexpr const char *shownProperty = "keldoraShownThing";
constexpr const char *anchorProperty = "keldoraPlaceAnchor";
constexpr const char *rowRoleProperty = "keldoraRowAnchorRole";
// Rows on each side of the top row remembered as its neighbours, in case it is gone.
constexpr int rowNeighbours = 10;

// Where a scroll area stood: its anchors from top to bottom (or, for an item view, the rows about the
// top one), which of them was at the top, and how far the top of the viewport lay below that
// anchor's top (without anchors: the scroll value itself).
struct Place {
    QStringList anchors;
    qsizetype top = -1;
    int offset = 0;
    int horizontal = 0;
};

struct AnchorAt {
    QWidget *part;
    QString key;
    int top;
};

QList<QAbstractScrollArea *> scrollAreasOf(QWidget &root)
{
    QList<QAbstractScrollArea *> areas;
    if (auto *itself = qobject_cast<QAbstractScrollArea *>(&root))
        areas.append(itself);
    areas.append(root.findChildren<QAbstractScrollArea *>());
    return areas;
}

QString shownThing(const QWidget &area, const QWidget &root)
{
    for (const QWidget *widget = &area; widget; widget = widget->parentWidget()) {
        const QVariant shown = widget->property(shownProperty);
        if (shown.isValid())
            return shown.toString();
        if (widget == &root)
            break;
    }
    return {};
}

std::optional<int> rowRole(const QAbstractScrollArea &area)
{
    const QVariant role = area.property(rowRoleProperty);
    if (!role.isValid() || !qobject_cast<const QAbstractItemView *>(&area))
        return std::nullopt;
    return role.toInt();
}

QAbstractScrollArea *nearestScrollArea(QWidget *widget)
{
    for (QWidget *above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(above))
            return area;
    }
    return nullptr;
}

// The anchors of a scroll area's own page (not those of a scroll area inside it), top to bottom.
QList<AnchorAt> anchorsOf(QScrollArea &area)
{
    QList<AnchorAt> anchors;
    QWidget *canvas = area.widget();
    if (!canvas)
        return anchors;
    const QList<QWidget *> parts = canvas->findChildren<QWidget *>();
    for (QWidget *part : parts) {
        const QVariant key = part->property(anchorProperty);
        if (key.isValid() && nearestScrollArea(part) == &area && part->isVisibleTo(canvas))
            anchors.append({part, key.toString(), part->mapTo(canvas, QPoint()).y()});
    }
    std::stable_sort(anchors.begin(), anchors.end(),
                     [](const AnchorAt &a, const AnchorAt &b) { return a.top < b.top; });
    return anchors;
}

// The row at the top of an item view: the one under its top edge, or below the room between rows
// (a list with spacing, a board's column of cards), in its middle or near its start (a table whose
// columns end before the middle).
QModelIndex topRow(const QAbstractItemView &view)
{
    const int reach = std::min(view.viewport()->height() / 4, 48);
    for (int y = 0; y <= reach; y += 2) {
        for (const int x : {view.viewport()->width() / 2, 8}) {
            if (const QModelIndex row = view.indexAt(QPoint(x, y)); row.isValid())
                return row;
        }
    }
    return {};
}

Place rowPlaceOf(QAbstractItemView &view, int role)
{
    Place place;
    const QModelIndex top = topRow(view);
    if (!top.isValid())
        return place;
    const QAbstractItemModel *model = view.model();
    const int first = std::max(0, top.row() - rowNeighbours);
    const int last = std::min(model->rowCount(top.parent()) - 1, top.row() + rowNeighbours);
    for (int row = first; row <= last; ++row)
        place.anchors.append(model->index(row, 0, top.parent()).data(role).toString());
    place.top = top.row() - first;
    place.offset = -view.visualRect(top).top();
    return place;
}

// Keeps putting a scroll area at a place, each time a range changes or its anchor moves, until the
// user scrolls it; a place of rows, or one without anchors, only until it is reached, sideways too.
class PlaceKeeper final : public QObject {
public:
    PlaceKeeper(QAbstractScrollArea &area, Place place)
        : QObject(area.verticalScrollBar())
        , m_area(&area)
        , m_place(std::move(place))
    {
        QScrollBar *bar = area.verticalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, &PlaceKeeper::apply);
        connect(bar, &QScrollBar::actionTriggered, this, &PlaceKeeper::stop);
        connect(area.horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PlaceKeeper::apply);
        connect(area.horizontalScrollBar(), &QScrollBar::actionTriggered, this, &PlaceKeeper::stop);
        // Once there, a move that is not its own (a field scrolled into view) ends it too.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!m_applying && m_reached)
                stop();
        });
        apply();
    }

    // The place it keeps, while the area has yet to stand there.
    std::optional<Place> pending() const
    {
        return (m_reached && m_sidewaysReached) || m_stopped ? std::nullopt : std::optional(m_place);
    }

    void stop()
    {
        m_stopped = true;
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        if (!m_area || m_stopped)
            return;
        const QScopedValueRollback applying(m_applying, true);
        QScrollBar *sideways = m_area->horizontalScrollBar();
        sideways->setValue(m_place.horizontal);
        m_sidewaysReached = m_place.horizontal <= sideways->maximum();
        if (!m_reached || m_following)
            applyDown();
        if (m_reached && m_sidewaysReached && !m_following)
            stop();
    }

    void applyDown()
    {
        const std::optional<int> target = this->target();
        QScrollBar *bar = m_area->verticalScrollBar();
        if (!target) {
            bar->setValue(0);
            m_reached = true;
            m_following = false;
            return;
        }
        bar->setValue(std::min(*target, bar->maximum()));
        if (*target <= bar->maximum())
            m_reached = true;
    }

    // The anchor of the place, else its nearest neighbour that the area still shows (the one after it
    // first, which took its place), with how far into it to stand.
    template <class Find>
    std::optional<std::pair<qsizetype, int>> nearest(Find &&found) const
    {
        for (qsizetype step = 0; step < m_place.anchors.size(); ++step) {
            for (const qsizetype index : {m_place.top + step, m_place.top - step}) {
                if (index >= 0 && index < m_place.anchors.size() && found(m_place.anchors.at(index)))
                    return std::pair{index, index == m_place.top ? m_place.offset : 0};
            }
        }
        return std::nullopt;
    }

    std::optional<int> target()
    {
        if (m_place.top < 0)
            return m_place.offset;
        if (auto *view = qobject_cast<QAbstractItemView *>(m_area.data()); view && rowRole(*view))
            return rowTarget(*view, *rowRole(*view));
        if (auto *scroll = qobject_cast<QScrollArea *>(m_area.data()))
            return anchorTarget(*scroll);
        return std::nullopt;
    }

    std::optional<int> anchorTarget(QScrollArea &area)
    {
        const QList<AnchorAt> anchors = anchorsOf(area);
        const auto at = [&](const QString &key) {
            return std::find_if(anchors.begin(), anchors.end(),
                                [&](const AnchorAt &anchor) { return anchor.key == key; });
        };
        const auto chosen = nearest([&](const QString &key) { return at(key) != anchors.end(); });
        if (!chosen)
            return std::nullopt;
        const AnchorAt &anchor = *at(m_place.anchors.at(chosen->first));
        m_following = true;
        follow(anchor.part, area.widget());
        return std::max(0, anchor.top + chosen->second);
    }

    std::optional<int> rowTarget(QAbstractItemView &view, int role) const
    {
        const QAbstractItemModel *model = view.model();
        if (!model)
            return std::nullopt;
        QHash<QString, int> rows;
        for (int row = 0; row < model->rowCount() && rows.size() < m_place.anchors.size(); ++row) {
            const QString key = model->index(row, 0).data(role).toString();
            if (m_place.anchors.contains(key))
                rows.insert(key, row);
        }
        const auto chosen = nearest([&](const QString &key) { return rows.contains(key); });
        if (!chosen)
            return std::nullopt;
        const QRect rect = view.visualRect(model->index(rows.value(m_place.anchors.at(chosen->first)), 0));
        QScrollBar *bar = view.verticalScrollBar();
        if (view.verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
            return bar->value() + rect.top() + chosen->second;
        return bar->value() + rect.top() / std::max(1, rect.height());
    }

    // Watches the anchor and what holds it on the page, since a layout moves them after the range changed.
    void follow(QWidget *part, QWidget *canvas)
    {
        if (m_followed == part)
            return;
        m_followed = part;
        for (QWidget *widget = part; widget && widget != canvas; widget = widget->parentWidget())
            widget->installEventFilter(this);
    }

    QPointer<QAbstractScrollArea> m_area;
    Place m_place;
    QPointer<QWidget> m_followed;
    bool m_following = false;
    bool m_reached = false;
    bool m_sidewaysReached = false;
    bool m_applying = false;
    bool m_stopped = false;
};

QList<PlaceKeeper *> keepersOf(QAbstractScrollArea &area)
{
    return area.verticalScrollBar()->findChildren<PlaceKeeper *>(Qt::FindDirectChildrenOnly);
}

Place placeOf(QAbstractScrollArea &area)
{
    for (const PlaceKeeper *keeper : keepersOf(area)) {
        if (const std::optional<Place> pending = keeper->pending())
            return *pending;
    }
    Place place;
    const int value = area.verticalScrollBar()->value();
    place.horizontal = area.horizontalScrollBar()->value();
    // At the top it stays at the top, so that what comes in above shows.
    if (value <= 0)
        return place;
    if (auto *view = qobject_cast<QAbstractItemView *>(&area); view && rowRole(*view))
        place = rowPlaceOf(*view, *rowRole(*view));
    else if (auto *scroll = qobject_cast<QScrollArea *>(&area)) {
        const QList<AnchorAt> anchors = anchorsOf(*scroll);
        const auto above = std::find_if(anchors.rbegin(), anchors.rend(),
                                        [value](const AnchorAt &anchor) { return anchor.top <= value; });
        for (const AnchorAt &anchor : anchors)
            place.anchors.append(anchor.key);
        if (!anchors.isEmpty()) {
            place.top = above == anchors.rend() ? 0 : anchors.size() - 1 - (above - anchors.rbegin());
            place.offset = value - anchors.at(place.top).top;
        }
    }
    if (place.top < 0)
        place.offset = value;
    return place;
}

void keepPlace(QAbstractScrollArea &area, Place place)
{
    // A place kept before gives way to this one.
    for (PlaceKeeper *keeper : keepersOf(area))
        keeper->stop();
    if (place.top < 0 && place.offset <= 0 && place.horizontal <= 0)
        return;
    // The keeper belongs to the area's scroll bar and ends with it.
    new PlaceKeeper(area, std::move(place));
}

void startAtTop(QAbstractScrollArea &area)
{
    for (PlaceKeeper *keeper : keepersOf(area))
        keeper->stop();
    area.verticalScrollBar()->setValue(0);
    area.horizontalScrollBar()->setValue(0);
}

QModelIndex rowOf(const QAbstractItemModel &model, int role, const QVariant &id)
{
    const QModelIndexList found = model.match(model.index(0, 0), role, id, 1, Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.first();
}

} // namespace

void setShownThing(QWidget &content, const QString &key)
{
    content.setProperty(shownProperty, key);
}

void setPlaceAnchor(QWidget &part, const QString &key)
{
    part.setProperty(anchorProperty, key);
}

void setRowAnchors(QAbstractItemView &view, int idRole)
{
    view.setProperty(rowRoleProperty, idRole);
}

QString placeAnchorKey(const QWidget &part)
{
    return part.property(anchorProperty).toString();
}

std::optional<int> rowAnchorRole(const QAbstractItemView &view)
{
    return rowRole(view);
}

void keepScrollPlaces(QWidget &old, QWidget &fresh)
{
    const QList<QAbstractScrollArea *> before = scrollAreasOf(old);
    const QList<QAbstractScrollArea *> after = scrollAreasOf(fresh);
    for (qsizetype index = 0; index < std::min(before.size(), after.size()); ++index) {
        if (shownThing(*before.at(index), old) == shownThing(*after.at(index), fresh))
            keepPlace(*after.at(index), placeOf(*before.at(index)));
    }
}

void keepScrollPlacesThrough(QWidget &content, const std::function<void()> &change)
{
    struct Held {
        QPointer<QAbstractScrollArea> area;
        QString shown;
        Place place;
    };
    QList<Held> held;
    for (QAbstractScrollArea *area : scrollAreasOf(content))
        held.append({area, shownThing(*area, content), placeOf(*area)});
    change();
    for (Held &before : held) {
        if (!before.area)
            continue;
        if (shownThing(*before.area, content) == before.shown)
            keepPlace(*before.area, std::move(before.place));
        else
            startAtTop(*before.area);
    }
}

void keepPlaceAcrossResets(QAbstractItemView &view, int idRole)
{
    setRowAnchors(view, idRole);
    struct Held {
        Place place;
        QVariant current;
        int column = 0;
        QVariantList selected;
    };
    auto held = std::make_shared<Held>();
    QAbstractItemModel *model = view.model();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, &view, [&view, held, idRole] {
        held->place = placeOf(view);
        held->current = view.currentIndex().data(idRole);
        held->column = view.currentIndex().column();
        held->selected.clear();
        if (QItemSelectionModel *selection = view.selectionModel()) {
            const QModelIndexList rows = selection->selectedRows();
            for (const QModelIndex &row : rows)
                held->selected.append(row.data(idRole));
        }
    });
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, [&view, held, idRole] {
        QItemSelectionModel *selection = view.selectionModel();
        const QAbstractItemModel &rows = *view.model();
        if (selection) {
            // The current row comes back where it is; the place is kept below.
            const bool autoScroll = view.hasAutoScroll();
            view.setAutoScroll(false);
            const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
            // In a view that selects cells, the current cell comes back with its column, chosen alone.
            const bool cells = view.selectionBehavior() == QAbstractItemView::SelectItems;
            if (const QModelIndex current =
                    held->current.isValid() ? rowOf(rows, idRole, held->current) : QModelIndex();
                current.isValid())
                selection->setCurrentIndex(cells ? current.siblingAtColumn(held->column) : current,
                                           cells ? QItemSelectionModel::ClearAndSelect : flags);
            for (const QVariant &id : std::as_const(held->selected)) {
                if (const QModelIndex row = rowOf(rows, idRole, id); row.isValid())
                    selection->select(row, flags);
            }
            view.setAutoScroll(autoScroll);
        }
        keepPlace(view, std::exchange(held->place, {}));
    });
}

} // namespace Keldora::UI
