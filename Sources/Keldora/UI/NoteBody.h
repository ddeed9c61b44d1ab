#pragma once

#include "UI/NoteBodyModel.h"

#include <QWidget>

#include <functional>

class APIProtocol;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Keldora::UI {

// The text of one note, shown verbatim with an edit button, and edited in place in a plain
// multi-line editor with "Abbrechen" (Escape) and "Speichern" (Ctrl+Return). A failed save shows
// its message in red below the editor. The list around it hands in the note's text again after
// each reload (setBody).
class NoteBody : public QWidget {
    Q_OBJECT

public:
    // `bumpReload` raises the application's reload counter by one.
    NoteBody(APIProtocol &api, qint64 id, QString body, std::function<void()> bumpReload, QWidget *parent = nullptr);

    NoteBodyModel &model() { return m_model; }
    void setBody(QString body);

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();
    void startSave();
    void styleEditor();

    NoteBodyModel m_model;
    QWidget *m_showing = nullptr;
    QLabel *m_text = nullptr;
    QToolButton *m_editButton = nullptr;
    QWidget *m_editing = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    bool m_wasEditing = false;
};

} // namespace Keldora::UI
