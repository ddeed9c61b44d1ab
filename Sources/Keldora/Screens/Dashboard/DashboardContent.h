#pragma once

#include "Screens/Dashboard/DashboardLayout.h"
#include "UI/ValueParts.h"
#include "UI/ValueView.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include <QPointer>
#include <QScrollArea>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace Keldora {

class DashboardModel;

namespace Statistics {
class StatisticsScreenModel;
}

// The dashboard, built once and handed each loaded record (which it gives its model first): the
// greeting and the date, the setup checklist and the conflicts when they apply, then the statistics of
// a statistics dashboard or the widget grid in the model's layout (edit tiles in edit mode). A newer
// record of the same dashboard builds anew only the parts whose share of it changed: the checklist,
// the conflicts, each card of the grid; the statistics follow the screen's model, and what the user has
// open, typed or focused in them stays. Another dashboard is another thing shown, which opens at its
// top.
class DashboardContent : public QScrollArea, public UI::ValueView<Components::Schemas::Dashboard> {
    Q_OBJECT

public:
    // Shows the model's record where it has one.
    explicit DashboardContent(DashboardModel &model, QWidget *parent = nullptr);
    ~DashboardContent() override;

    void showValue(const Components::Schemas::Dashboard &record) override;
    QWidget *grid() const { return m_grid; }

private:
    // What the body shows: which dashboard, and whether as statistics over which screen of them.
    struct Shown {
        std::optional<qint64> dashboard;
        bool statistics = false;
        const Statistics::StatisticsScreenModel *screen = nullptr;
        friend bool operator==(const Shown &, const Shown &) = default;
    };
    // What the grid shows: the layout, and whether for editing.
    struct GridShows {
        DashboardLayout layout;
        bool editing = false;
        friend bool operator==(const GridShows &, const GridShows &) = default;
    };
    Shown shownNow() const;
    void showRecord();
    QWidget *head(QWidget *page);
    void showBody();
    void rebuildGrid();
    QWidget *card(int widget, QWidget *parent);

    DashboardModel &m_model;
    QVBoxLayout *m_stack;
    UI::ValueParts<Components::Schemas::Dashboard> m_headParts;
    QWidget *m_body = nullptr;
    std::optional<Shown> m_shown;
    QPointer<QWidget> m_grid;
    std::optional<GridShows> m_gridShows;
    // The grid's cards, each built anew only when its share of the record changed; made anew with the grid.
    std::unique_ptr<UI::ValueParts<Components::Schemas::Dashboard>> m_cards;
};

} // namespace Keldora
