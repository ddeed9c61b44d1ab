#pragma once

#include "Screens/Projects/ProjectRow.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace Keldora {

namespace UI {
class RunningWrite;
class ScreenContext;
} // namespace UI

// The pipeline board's working copy of the loaded projects and its drag state. A card dropped on
// another column moves at once and the change goes to the server afterwards; a refusal puts the card
// back, unless a later move has taken it elsewhere meanwhile, and shows "Nicht möglich". The board's
// screen hands the copy the projects loaded again only when one came, went or changed its stage.
class PipelineBoardModel : public QObject {
    Q_OBJECT

public:
    PipelineBoardModel(UI::ScreenContext &context, QList<ProjectRow> projects, QObject *parent = nullptr);
    // The context it reads through; null once that went.
    UI::ScreenContext *context() const;

    const QList<ProjectRow> &items() const { return m_items; }
    // The projects loaded again, in place of the copy.
    void setItems(QList<ProjectRow> projects);
    // The positions in `items` of the projects in that stage, in the order of `items`.
    QList<qsizetype> column(const QString &stage) const;

    // The column a drag is over.
    const std::optional<QString> &target() const { return m_target; }
    void enter(const QString &stage);
    // Leaving a column clears the target only while it is still that column.
    void leave(const QString &stage);

    // A drop of plain texts on a column: the first text is a project's id. Declined (false, nothing
    // sent) without a text, for a text that is no integer, an id not on the board, or the project's
    // own column.
    bool drop(const QStringList &texts, const QString &stage);
    // Moves the project at `position` to `stage` and sends the change.
    void move(qsizetype position, const QString &stage);
    // Status changes on their way to the server: the write runner's claims of the board's cards.
    int pendingMoves() const;

Q_SIGNALS:
    void itemsChanged();
    void targetChanged();
    void moveFinished();

private:
    QCoro::Task<> send(qint64 id, QString previous, QString stage, std::unique_ptr<UI::RunningWrite> claim);

    QPointer<UI::ScreenContext> m_context;
    QList<ProjectRow> m_items;
    std::optional<QString> m_target;
    // The names of the moves dropped, as the write runner claims them.
    QStringList m_moves;
    quint64 m_dropped = 0;
};

} // namespace Keldora
