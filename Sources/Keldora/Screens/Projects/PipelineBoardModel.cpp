#include "PipelineBoardModel.h"

#include "UI/Alerts.h"
#include "UI/Perform.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsSetStatus.h"
#include "KeldoraKit/FailureText.h"

#include <algorithm>

namespace Keldora {

namespace {

QCoro::Task<> setStatus(Client &api, qint64 id, QString stage)
{
    Operations::ProjectsSetStatus::Input input;
    input.body.payload = {.id = id, .status = std::move(stage)};
    auto sending = api.projectsSetStatus(std::move(input));
    const auto output = co_await std::move(sending);
    output.ok();
}

} // namespace

PipelineBoardModel::PipelineBoardModel(UI::ScreenContext &context, QList<ProjectRow> projects, QObject *parent)
    : QObject(parent)
    , m_context(&context)
    , m_items(std::move(projects))
{
}

void PipelineBoardModel::setItems(QList<ProjectRow> projects)
{
    m_items = std::move(projects);
    Q_EMIT itemsChanged();
}

QList<qsizetype> PipelineBoardModel::column(const QString &stage) const
{
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).status == stage)
            positions.append(i);
    }
    return positions;
}

void PipelineBoardModel::enter(const QString &stage)
{
    if (m_target == stage)
        return;
    m_target = stage;
    Q_EMIT targetChanged();
}

void PipelineBoardModel::leave(const QString &stage)
{
    if (m_target != stage)
        return;
    m_target.reset();
    Q_EMIT targetChanged();
}

bool PipelineBoardModel::drop(const QStringList &texts, const QString &stage)
{
    if (texts.isEmpty())
        return false;
    bool number = false;
    const qint64 id = texts.constFirst().toLongLong(&number);
    if (!number)
        return false;
    const auto found =
        std::find_if(m_items.cbegin(), m_items.cend(), [id](const ProjectRow &project) { return project.id == id; });
    if (found == m_items.cend() || found->status == stage)
        return false;
    move(found - m_items.cbegin(), stage);
    return true;
}

void PipelineBoardModel::move(qsizetype position, const QString &stage)
{
    ProjectRow &project = m_items[position];
    const qint64 id = project.id;
    if (!m_context)
        return;
    QString previous = project.status;
    project.status = stage;
    Q_EMIT itemsChanged();
    // Each drop is a move of its own, which a later drop of the same card may overtake.
    const QString name = QStringLiteral("projects.setStatus:%1#%2").arg(id).arg(++m_dropped);
    m_moves.removeIf([](const QString &move) { return !UI::Trigger(move).runsNow(); });
    m_moves.append(name);
    send(id, std::move(previous), stage, std::make_unique<UI::RunningWrite>(UI::Trigger(name)));
}

int PipelineBoardModel::pendingMoves() const
{
    return int(std::count_if(m_moves.cbegin(), m_moves.cend(),
                             [](const QString &move) { return UI::Trigger(move).runsNow(); }));
}

QCoro::Task<> PipelineBoardModel::send(qint64 id, QString previous, QString stage,
                                       std::unique_ptr<UI::RunningWrite> claim)
{
    const QPointer<PipelineBoardModel> self(this);
    const QPointer<UI::ScreenContext> context = m_context;
    std::exception_ptr failure;
    {
        // The board loads again once every move dropped meanwhile has ended, not between them.
        const UI::ScreenContext::ChangeHold hold(context);
        try {
            auto sending = setStatus(context->api(), id, stage);
            co_await std::move(sending);
        } catch (...) {
            failure = std::current_exception();
        }
        claim.reset();
    }
    if (!self)
        co_return;
    if (failure) {
        // Back only while the card still stands where this move put it: a later move wins.
        const auto found =
            std::find_if(m_items.begin(), m_items.end(), [id](const ProjectRow &project) { return project.id == id; });
        if (found != m_items.end() && found->status == stage) {
            found->status = previous;
            Q_EMIT itemsChanged();
        }
        if (context)
            context->report(failure, QStringLiteral("Pipeline"));
    }
    Q_EMIT moveFinished();
    if (failure)
        UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
}

UI::ScreenContext *PipelineBoardModel::context() const
{
    return m_context;
}

} // namespace Keldora
