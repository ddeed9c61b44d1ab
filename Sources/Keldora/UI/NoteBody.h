#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Keldora::UI {

class NoteBodyModel;

// The text of one note, shown verbatim with an edit button, and edited in place in a plain
// multi-line editor with "Abbrechen" (Escape) and "Speichern" (Ctrl+Return). A failed save shows
// its message in red below the editor. It draws a model that outlives it (`NoteDrafts`), so that a
// note built anew by a reload while it is edited opens with the text typed so far.
class NoteBody : public QWidget {
    Q_OBJECT

public:
    NoteBody(NoteBodyModel &model, QWidget *parent = nullptr);

    NoteBodyModel &model() { return m_model; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();
    void startSave();
    void styleEditor();

    NoteBodyModel &m_model;
    QWidget *m_showing = nullptr;
    QLabel *m_text = nullptr;
    QToolButton *m_editButton = nullptr;
    QWidget *m_editing = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    bool m_wasEditing = false;
};

} // namespace Keldora::UI
