#pragma once

#include "Screens/Projects/ProjectRow.h"
#include "UI/ValueView.h"

#include "KeldoraKit/Meta.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace Keldora {

namespace UI {
template <class Record>
class RowsById;
} // namespace UI

class BoardColumnView;
class PipelineBoardModel;

// The pipeline board: the hint, a horizontally scrolling row of one column per stage shown in the
// pipeline (a header with the stage's dot, label and count over the card area), and the count of
// projects that stand on no column. The columns follow the catalogue (`followStages` after it came
// again), each kept by its stage and built anew only when its stage changed, so that a column's chosen
// card and scroll place outlast the catalogue. Built once and handed the projects each time they are
// loaded: its working copy takes them only when one came, went or changed its stage, so that the
// chosen card, an open menu and the scroll place stay.
class PipelineBoardView : public QWidget, public UI::ValueView<QList<ProjectRow>> {
    Q_OBJECT

public:
    using MetaSource = std::function<const std::optional<KeldoraKit::Meta> &()>;

    PipelineBoardView(std::shared_ptr<PipelineBoardModel> board, MetaSource meta, std::function<void(qint64)> open,
                      QWidget *parent = nullptr);

    void showValue(const QList<ProjectRow> &projects) override;
    PipelineBoardModel &board() const { return *m_board; }
    void followStages();
    QList<BoardColumnView *> columns() const { return m_columnViews; }
    // The text about projects outside the columns; hidden without such projects.
    QLabel *outsideLabel() const { return m_outside; }

private:
    void updateCounts();
    QWidget *column(const KeldoraKit::Meta::Stage &stage, QWidget *parent);
    qint64 stageNumber(const QString &key);

    // Shared with the projects screen.
    std::shared_ptr<PipelineBoardModel> m_board;
    // The projects' ids and stages the working copy took last.
    std::optional<QString> m_identity;
    MetaSource m_meta;
    std::function<void(qint64)> m_open;
    UI::RowsById<KeldoraKit::Meta::Stage> *m_columns;
    QLabel *m_outside;
    // The stages shown as columns, in their order, and their card areas.
    QList<KeldoraKit::Meta::Stage> m_stages;
    QList<BoardColumnView *> m_columnViews;
    // A number for each stage's key, by which its column is kept.
    QHash<QString, qint64> m_stageNumbers;
};

} // namespace Keldora
