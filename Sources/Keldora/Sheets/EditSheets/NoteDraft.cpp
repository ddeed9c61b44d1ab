/*
 * Turns a note draft into the request body and sends it; the project and contact ids go out as
 * they were set, including an absent one.
 */
#include "NoteDraft.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Notes/NotesCreate.h"

namespace Keldora {

Operations::NotesCreate::InputBody NoteDraft::body() const
{
    return {{.body = text, .projectId = projectId, .contactId = contactId, .pinned = pinned}};
}

// The draft is a copy that the coroutine keeps during the wait; the client must outlive the task.
QCoro::Task<> saveNote(Client &api, NoteDraft draft)
{
    Operations::NotesCreate::Input input;
    input.body = draft.body();
    auto creating = api.notesCreate(std::move(input));
    const auto output = co_await std::move(creating);
    output.ok();
}

} // namespace Keldora
