#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class Client;

namespace Operations::NotesCreate {
struct InputBody;
}

namespace Keldora {

// A new note of a project or of a contact (the opener sets one of the two).
struct NoteDraft {
    std::optional<qint64> projectId;
    std::optional<qint64> contactId;
    QString text;
    bool pinned = false;

    // Something besides white space and line breaks.
    bool canSave() const { return !text.trimmed().isEmpty(); }
    // The text as typed, "pinned" always.
    Operations::NotesCreate::InputBody body() const;
};

QCoro::Task<> saveNote(Client &api, NoteDraft draft);

} // namespace Keldora
