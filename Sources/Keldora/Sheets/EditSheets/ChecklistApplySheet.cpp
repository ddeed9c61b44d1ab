/*
 * Offers the workspace's checklists and applies the chosen one to a project from a base date. The
 * constructor builds the form and starts load(), which fills the picker once the server answers.
 * Saving gathers the fields through application() and passes them to applyChecklist() by way of
 * saveThenReload().
 */
#include "ChecklistApplySheet.h"

#include "ApplicationModel/SessionContext.h"
#include "Sheets/IdPicker.h"
#include "Sheets/SheetSave.h"
#include "UI/DayPicker.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/TaskTemplates/TaskTemplatesApply.h"
#include "KeldoraAPI/Operations/TaskTemplates/TaskTemplatesList.h"
#include "KeldoraKit/CalendarMath.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

namespace Keldora {

QString checklistChoiceText(const ChecklistChoice &choice)
{
    return QStringLiteral("%1 (%2)").arg(choice.name).arg(choice.count);
}

// Sends the day alone, without time or zone, as in "2025-06-14".
Operations::TaskTemplatesApply::InputBody ChecklistApplication::body() const
{
    return {{.templateId = templateId,
             .projectId = projectId,
             .baseDate = baseDay.toString(QStringLiteral("yyyy-MM-dd")),
             .assigneeId = assignee}};
}

QCoro::Task<QList<ChecklistChoice>> loadChecklists(Client &api)
{
    QList<ChecklistChoice> choices;
    try {
        auto listing = api.taskTemplatesList(Operations::TaskTemplatesList::Input{});
        const auto output = co_await std::move(listing);
        for (const auto &checklist : output.ok().body.json().result)
            choices.append({checklist.id, checklist.name, checklist.items.size()});
    } catch (...) {
        // Also drops entries added before the failure, so the picker shows the whole list or
        // nothing.
        choices.clear(); // nothing to choose, nothing said
    }
    co_return choices;
}

QCoro::Task<> applyChecklist(Client &api, ChecklistApplication application)
{
    Operations::TaskTemplatesApply::Input input;
    input.body = application.body();
    auto applying = api.taskTemplatesApply(std::move(input));
    const auto output = co_await std::move(applying);
    output.ok();
}

ChecklistApplySheet::ChecklistApplySheet(SessionContext &model, qint64 projectId, std::optional<QDateTime> baseDate,
                                         QWidget *parent)
    : SheetForm(QStringLiteral("Checkliste anwenden"), QStringLiteral("Anwenden"), 480, parent)
    , m_model(&model)
    , m_projectId(projectId)
    , m_checklist(IdPicker::make(QStringLiteral("Bitte wählen"), {}, this))
    , m_date(UI::dayPicker(baseDate ? KeldoraKit::CalendarMath::eventDay(*baseDate) : QDate::currentDate(), this))
    , m_assignee(IdPicker::assignee(model.meta(), this))
{
    auto *note = new QLabel(QStringLiteral("Fälligkeiten werden relativ zu diesem Datum berechnet."), this);
    note->setForegroundRole(QPalette::PlaceholderText);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    note->setFont(small);
    form()->addRow(QStringLiteral("Checkliste"), m_checklist);
    form()->addRow(QStringLiteral("Basisdatum"), m_date);
    form()->addRow(QString(), note);
    // There may be no assignee picker; the row is then left out and application() sends no
    // assignee.
    if (m_assignee)
        form()->addRow(QStringLiteral("Zuständig"), m_assignee);
    // Connected before load() fills the picker, so a choice made later is noticed; the button
    // follows whether the current entry carries an id.
    connect(m_checklist, &QComboBox::currentIndexChanged, this,
            [this] { setCanSave(IdPicker::chosen(*m_checklist).has_value()); });
    // The application is built when saving, not here, so it holds the fields as they stand then.
    setSaveAction(
        [this] { return saveThenReload(QPointer<UI::ScreenContext>(m_model.data()), &applyChecklist, application()); });
    load();
}

ChecklistApplication ChecklistApplySheet::application() const
{
    // The 0 stands in for no choice; the button is enabled through a chosen id, so a save from the
    // form carries a real one.
    return {IdPicker::chosen(*m_checklist).value_or(0), m_projectId, m_date->date(),
            m_assignee ? IdPicker::chosen(*m_assignee) : std::nullopt};
}

QCoro::Task<> ChecklistApplySheet::load()
{
    // The sheet may be closed while the list loads; its members are touched again after this
    // pointer is tested.
    const QPointer<ChecklistApplySheet> self(this);
    auto loading = loadChecklists(m_model->api());
    const QList<ChecklistChoice> checklists = co_await std::move(loading);
    if (!self)
        co_return;
    for (const ChecklistChoice &checklist : checklists)
        self->m_checklist->addItem(checklistChoiceText(checklist), checklist.id);
    // Set after a failed load too, since that gives an empty list: it says that loading ended, not
    // that there is something to choose.
    self->m_loaded = true;
}

QDialog *openChecklistApplySheet(SessionContext &model, qint64 projectId, std::optional<QDateTime> baseDate,
                                 QWidget *parent)
{
    return presentSheet(new ChecklistApplySheet(model, projectId, std::move(baseDate), parent));
}

} // namespace Keldora
