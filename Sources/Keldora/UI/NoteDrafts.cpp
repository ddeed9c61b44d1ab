#include "UI/NoteDrafts.h"

#include "UI/NoteBodyModel.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"


namespace Keldora::UI {

NoteDrafts::NoteDrafts() = default;
NoteDrafts::~NoteDrafts() = default;

NoteBodyModel &NoteDrafts::note(ScreenContext &context, qint64 id, const QString &body)
{
    std::unique_ptr<NoteBodyModel> &note = m_notes[id];
    if (!note) {
        note = std::make_unique<NoteBodyModel>(context.api(), id, body);
    } else {
        note->setBody(body);
    }
    return *note;
}

} // namespace Keldora::UI
