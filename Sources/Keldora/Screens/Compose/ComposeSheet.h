#pragma once

#include "Screens/Compose/ComposeState.h"
#include "UI/KeptNotice.h"
#include "UI/ShownRecord.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QCheckBox;
class QDateTimeEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Keldora {

class ComposeModel;

// The composer: the recipient (a search among the contacts for a new mail), the subject, the text,
// the attachment chips, and the bar with "Vorlage", "Anhang", "Keldo AI", "Später senden" with its
// time, "Abbrechen" and "Senden"/"Planen" (Strg+Return). Files dropped anywhere on it are attached.
// A reply offers no attachments and no scheduling: its operation carries neither. A reply whose
// message went says so at once and offers only "Abbrechen", keeping what was written.
class ComposeSheet : public QDialog {
    Q_OBJECT

public:
    // Takes the model as its child.
    ComposeSheet(ComposeModel *model, QWidget *parent = nullptr);

    ComposeModel &model() const { return *m_model; }
    QLineEdit *recipientSearch() const { return m_search; }
    QLabel *recipientLabel() const { return m_recipient; }
    QLineEdit *subjectField() const { return m_subject; }
    QPlainTextEdit *editor() const { return m_editor; }
    QLabel *templateHint() const { return m_hint; }
    // Why a reply cannot be sent; none for another mail.
    QLabel *blocker() const { return m_blocker; }
    QToolButton *templateMenu() const { return m_templates; }
    QToolButton *aiMenu() const { return m_ai; }
    QPushButton *attachButton() const { return m_attach; }
    QCheckBox *scheduleToggle() const { return m_schedule; }
    QDateTimeEdit *schedulePicker() const { return m_when; }
    QPushButton *sendButton() const { return m_send; }
    QWidget *attachmentStrip() const { return m_strip; }

    // "Abbrechen" and Escape: asks before what the user wrote is dropped unsent.
    void reject() override;

private:
    void sync();
    void syncChips(const QList<ComposeState::Attachment> &attachments);
    QToolButton *attachmentChip(qint64 id);
    void syncHits();
    void buildMenus();
    void pickFiles();
    void askToWrite();

    ComposeModel *m_model;
    // The model's text last put into the editor, and the editor's text then or after the user's last edit.
    QString m_shownStateText;
    QString m_shownText;
    bool m_showingText = false;
    QLabel *m_recipient;
    QPushButton *m_change;
    QLabel *m_projectMark;
    QLineEdit *m_search;
    QWidget *m_hits;
    QWidget *m_hitRoom;
    QVBoxLayout *m_hitRows;
    QLineEdit *m_subject;
    // Only a reply's.
    UI::KeptNotice *m_blocker = nullptr;
    QPlainTextEdit *m_editor;
    QLabel *m_hint;
    QWidget *m_strip;
    QHBoxLayout *m_chips;
    QHash<qint64, QToolButton *> m_chipsById;
    QToolButton *m_templates;
    QPushButton *m_attach;
    QToolButton *m_ai;
    QCheckBox *m_schedule;
    QDateTimeEdit *m_when;
    // Beside the picker while scheduling: its earliest moment in words.
    QLabel *m_whenLimit;
    QPushButton *m_send;
    std::unique_ptr<UI::ShownRecord> m_original;
};

} // namespace Keldora
