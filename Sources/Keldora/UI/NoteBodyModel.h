#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class APIProtocol;

namespace Keldora::UI {

// The record a note belongs to: a project or a contact.
struct NoteOwner {
    std::optional<qint64> projectId;
    std::optional<qint64> contactId;
};

// The state and the save of one note edited in place: showing its text, or editing a draft of
// it, and saving the draft with the notes update operation. A failed save keeps the draft and
// keeps its message; a successful one closes the editor (the screens that show notes reload, as
// after every write). While it is edited, a newer text loaded from elsewhere and a deletion
// elsewhere are told; a note deleted elsewhere keeps its draft, whose save makes a new note of it.
class NoteBodyModel : public QObject {
    Q_OBJECT

public:
    NoteBodyModel(APIProtocol &api, qint64 id, QString body, QObject *parent = nullptr);

    qint64 id() const { return m_id; }
    // The note's text as the list last loaded it.
    const QString &body() const { return m_body; }
    void setBody(QString body);

    // The text being edited; none while the note is shown.
    const std::optional<QString> &draft() const { return m_draft; }
    bool isEditing() const { return m_draft.has_value(); }
    // Whether its save runs now.
    bool isBusy() const;
    // The message of the last failed save.
    const std::optional<QString> &error() const { return m_error; }
    // What happened to the note elsewhere while it is edited: changed or deleted; none otherwise.
    std::optional<QString> notice() const;
    // Whether saving the draft replaces a text that was stored elsewhere after editing began.
    bool overwritesNewerText() const;
    // The note was deleted elsewhere: the draft stays, and its save makes a new note for `owner`.
    void setGone(NoteOwner owner);
    bool isGone() const { return m_gone.has_value(); }

    // Whether the draft may be saved now: editing, no save under way, and not blank.
    bool canSave() const;
    // "Speichern", or "Speichert …" while a save is under way.
    QString saveTitle() const;

    // Starts editing with the note's text and no message.
    void edit();
    void setDraft(QString text);
    // Back to showing the note, message cleared; nothing is sent. A save under way still ends.
    void cancel();

    // Sends `text`, untrimmed, as the note's new text. Does nothing while a save is under way or
    // when the text is blank. Never throws: a failure becomes `error`, or shows in an alert when the
    // model went while the save ran.
    QCoro::Task<> save(QString text);

    // What a save sends besides the text, copied before a question whose answer may come after a
    // reload took the model away.
    struct Saving {
        APIProtocol *api;
        qint64 id;
        std::optional<NoteOwner> gone;
    };
    Saving saving() const { return {&m_api, m_id, m_gone}; }
    // Sends `text` as `saving` says, where no model shows the outcome any more: a failure shows in an alert.
    static QCoro::Task<> saveWithoutModel(Saving saving, QString text);

signals:
    // Any of draft, busy and error changed.
    void changed();

private:
    APIProtocol &m_api;
    const qint64 m_id;
    QString m_body;
    // The text as it stood when editing began.
    QString m_base;
    std::optional<NoteOwner> m_gone;
    std::optional<QString> m_draft;
    std::optional<QString> m_error;
};

} // namespace Keldora::UI
