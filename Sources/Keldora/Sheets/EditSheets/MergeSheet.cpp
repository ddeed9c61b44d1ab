/*
 * Merges a project into another one picked from a list. The sheet offers the candidates left by
 * mergeTargets() and allows saving only while one is chosen. Saving runs confirmAndMerge(), which
 * asks first, then awaits mergeProjects() and finally opens the target. The merge deletes the
 * source project, so nothing is sent before the user agrees.
 */
#include "MergeSheet.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/IdPicker.h"
#include "UI/Alerts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsMerge.h"
#include "KeldoraKit/OkResult.h"

#include <QComboBox>
#include <QFormLayout>

namespace Keldora {

namespace {

// Takes the title and the ids by value and the model as a QPointer, so it needs nothing from the
// sheet once it has started. Without a target it ends before asking.
QCoro::Task<> confirmAndMerge(QPointer<NavigationContext> model, qint64 sourceId, QString title,
                              std::optional<qint64> target)
{
    if (!target)
        co_return;
    const qint64 targetId = *target;
    const bool confirmed = UI::Alerts::confirmDestructive(
        mergeQuestion(title),
        QStringLiteral("Nachrichten, Dateien, Termine und Aufgaben wandern ins Zielprojekt; dieses Projekt wird "
                       "danach gelöscht."),
        QStringLiteral("Zusammenführen"));
    // The model is checked only now, after the question has been answered, because it may have
    // gone while the question was open.
    if (!confirmed || !model)
        co_return;
    {
        // The block sets how long the hold lasts: through the whole merge, and released before the
        // target opens. If the merge throws, the hold is released too and the target is not
        // opened.
        const UI::ScreenContext::ChangeHold hold(*model);
        auto merging = mergeProjects(model->api(), sourceId, targetId);
        co_await std::move(merging);
    }
    // Checked once more, since the model may have been destroyed during the wait for the reply.
    if (!model)
        co_return;
    model->open(SidebarItem::projects, Route::project(targetId));
}

} // namespace

// With projectId 7 and the candidates 3, 7 and 9, the result is 3 and 9; it is empty when the
// project itself is the only candidate.
QList<MergeCandidate> mergeTargets(qint64 projectId, const QList<MergeCandidate> &candidates)
{
    QList<MergeCandidate> targets;
    for (const MergeCandidate &candidate : candidates)
        if (candidate.id != projectId)
            targets.append(candidate);
    return targets;
}

QString mergeCandidateText(const MergeCandidate &candidate)
{
    return candidate.contact ? candidate.title + QStringLiteral(" · ") + *candidate.contact : candidate.title;
}

QString mergeQuestion(const QString &title)
{
    return QStringLiteral("„%1“ zusammenführen?").arg(title);
}

// Success is checked at two levels: ok() for the response as a whole, then requireOk() for the
// result inside it, which can carry a refusal and its error in a response that is otherwise in
// order.
QCoro::Task<> mergeProjects(Client &api, qint64 sourceId, qint64 targetId)
{
    Operations::ProjectsMerge::Input input;
    input.body.payload = {.sourceId = sourceId, .targetId = targetId};
    auto merging = api.projectsMerge(std::move(input));
    const auto output = co_await std::move(merging);
    const auto &result = output.ok().body.json().result;
    KeldoraKit::requireOk(result.ok, result.error);
}

MergeSheet::MergeSheet(NavigationContext &model, qint64 projectId, QString title,
                       const QList<MergeCandidate> &candidates, QWidget *parent)
    : SheetForm(QStringLiteral("Projekt zusammenführen"), QStringLiteral("Zusammenführen"), 480, parent)
    , m_model(&model)
    , m_projectId(projectId)
    , m_title(std::move(title))
{
    QList<IdPicker::Entry> entries;
    for (const MergeCandidate &candidate : mergeTargets(projectId, candidates))
        entries.append({candidate.id, mergeCandidateText(candidate)});
    // m_target gets its value only here, as the picker needs the finished entries; nothing may use
    // it earlier in the constructor.
    m_target = IdPicker::make(QStringLiteral("Bitte wählen"), entries, this);
    form()->addRow(QStringLiteral("Zielprojekt"), m_target);
    // Runs on every change of the index, so going back to an entry without an id disables saving
    // again.
    connect(m_target, &QComboBox::currentIndexChanged, this,
            [this] { setCanSave(IdPicker::chosen(*m_target).has_value()); });
    // The target is read when the user saves and passed on as a value, so a later change in the
    // picker does not redirect a merge already started.
    setSaveAction([this] { return confirmAndMerge(m_model, m_projectId, m_title, IdPicker::chosen(*m_target)); });
}

QDialog *openMergeSheet(NavigationContext &model, qint64 projectId, QString title,
                        const QList<MergeCandidate> &candidates, QWidget *parent)
{
    return presentSheet(new MergeSheet(model, projectId, std::move(title), candidates, parent));
}

} // namespace Keldora
