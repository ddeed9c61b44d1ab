#pragma once

#include <QString>

#include <map>
#include <memory>

namespace Keldora::UI {

class NoteBodyModel;
class ScreenContext;

// The notes of one page edited in place, by note id. A note's model lives as long as the page, not
// as long as the content a reload builds anew, so that a note being edited keeps what was typed and
// the rebuilt note opens its editor with it again.
class NoteDrafts {
public:
    NoteDrafts();
    ~NoteDrafts();
    NoteDrafts(const NoteDrafts &) = delete;
    NoteDrafts &operator=(const NoteDrafts &) = delete;

    // The model of note `id`, made the first time; `body` is the note's text as just loaded. A save
    // goes through `context`'s client.
    NoteBodyModel &note(ScreenContext &context, qint64 id, const QString &body);

private:
    std::map<qint64, std::unique_ptr<NoteBodyModel>> m_notes;
};

} // namespace Keldora::UI
