/*
 * Holds at most one registration for the picker's current choice and replaces it when the choice
 * changes.
 */
#include "ChosenRecord.h"

#include "UI/ScreenContext.h"

namespace Keldora {

ChosenRecord::ChosenRecord(UI::ScreenContext &context, QWidget &picker, QString kind,
                           std::function<void(qint64 id)> dropped)
    : m_context(&context)
    , m_picker(&picker)
    , m_kind(std::move(kind))
    , m_dropped(std::move(dropped))
{
}

void ChosenRecord::follow(std::optional<qint64> id)
{
    // Choosing the same record again keeps its registration, unless the record has gone.
    if (m_shown && id && m_shown->record().id == *id && !m_shown->isGone())
        return;
    m_shown.reset();
    if (!id || !m_context || !m_picker)
        return;
    // The id is captured by value, so `dropped` names the record registered here.
    m_shown = std::make_unique<UI::ShownRecord>(*m_context, *m_picker, UI::RecordRef{m_kind, *id},
                                                [this, gone = *id] { m_dropped(gone); });
}

bool ChosenRecord::isGone(qint64 id) const
{
    return m_context && m_context->removedRecords().isRemoved({m_kind, id});
}

} // namespace Keldora
