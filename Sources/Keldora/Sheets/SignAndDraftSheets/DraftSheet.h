#pragma once

#include "Sheets/SignAndDraftSheets/DraftEdit.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Keldora {

namespace UI {
class ScreenContext;
}

// "Entwurf": a mail draft prepared on the server, checked and then saved, sent or discarded. Each
// write that succeeds makes the screens reload and closes the sheet; a failure shows an alert and
// keeps what was typed.
class DraftSheet : public QDialog {
    Q_OBJECT

public:
    DraftSheet(UI::ScreenContext &context, qint64 id, QWidget *parent = nullptr);

    const DraftEdit &edit() const { return m_edit; }
    bool loaded() const { return m_edit.loaded.has_value(); }
    QLineEdit *subjectField() const { return m_subject; }
    QLabel *recipientLabel() const { return m_recipient; }
    QPlainTextEdit *textField() const { return m_text; }
    QPushButton *discardButton() const { return m_discard; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *sendButton() const { return m_send; }
    QLabel *failureLabel() const { return m_failure; }

private:
    QCoro::Task<> load();
    void readFields();
    void discard();
    // Save, send and discard work only on a loaded draft and while no write runs.
    void updateButtons();
    // Runs a write; not tied to the sheet, which may be closed before it ends.
    QCoro::Task<> run(QCoro::Task<> write);

    QPointer<UI::ScreenContext> m_context;
    DraftEdit m_edit;
    QLineEdit *m_subject;
    QLabel *m_recipient;
    QPlainTextEdit *m_text;
    QPushButton *m_discard;
    QPushButton *m_save;
    QPushButton *m_send;
    QLabel *m_failure;
    bool m_writing = false;
};

QDialog *openDraftSheet(UI::ScreenContext &context, qint64 id, QWidget *parent);

} // namespace Keldora
