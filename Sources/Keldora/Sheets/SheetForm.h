#pragma once

#include "UI/KeptNotice.h"
#include "UI/SheetHost.h"
#include "UI/ShownRecord.h"

#include <QCoroTask>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Keldora {

// The frame of the create and edit sheets: a headline, the sheet's rows in a form, and "Abbrechen"
// beside the save button. Saving runs the sheet's action with the save button disabled; the sheet
// closes only when the action returned, so a failure (shown in one alert) leaves every typed value
// in place. A running action is never cancelled: closed meanwhile, it still finishes. A sheet that
// edits a record says at once when it went, and then offers only "Abbrechen".
class SheetForm : public QDialog {
    Q_OBJECT

public:
    // Builds the task that saves; it must not refer to the sheet, which may be gone before it ends.
    using Save = std::function<QCoro::Task<>()>;

    SheetForm(const QString &title, const QString &saveTitle, int width, QWidget *parent = nullptr);

    QFormLayout *form() const { return m_form; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Whether the save runs now.
    bool busy() const;
    bool canSave() const { return m_canSave; }

    void setSaveAction(Save save) { m_action = std::move(save); }
    // A title that follows what the sheet edits: the headline and the window title.
    void setTitle(const QString &title);
    // Puts `widget` at the leading end of the row of buttons.
    void addFooterWidget(QWidget *widget);
    void setCanSave(bool canSave);
    // Runs the save action, when saving is allowed and none runs.
    void save();
    // Fits the height to the rows after some were shown or hidden.
    void fitHeight();
    // Escape and "Abbrechen" ask "Änderungen verwerfen?" first, with `informative`, while `changed`
    // says the sheet holds what the user typed or chose and has not saved, as the composer asks.
    void asksBeforeDiscarding(std::function<bool()> changed, QString informative);
    void reject() override;
    // A row of the form, hidden until `showRefusal` says why a field's value cannot be saved; it keeps a
    // line's room, so that the buttons below stay where they are as it comes and goes.
    UI::KeptNotice *addRefusalRow();
    // The same, keeping the room of `text`.
    UI::KeptNotice *addNoticeRowKeepingRoom(const QString &text);
    // Shows `text` in that row, or hides it when the text is empty.
    void showRefusal(UI::KeptNotice *row, const QString &text);

    // The sheet edits `record`, or none (a new one): once it went, the row below the fields says so,
    // the save and every field are withdrawn with what was typed in them, and "Abbrechen" stays. Called
    // once, after the sheet's rows were added; the row keeps its room while hidden, and is there, hidden
    // and taking no room, also without a record.
    void showsRecord(UI::ScreenContext &context, std::optional<UI::RecordRef> record,
                     UI::ShownRecord::Follow follow = UI::ShownRecord::Follow::bySource);
    bool recordGone() const { return m_shown && m_shown->isGone(); }
    // The row that says the record went; null before `showsRecord`.
    QLabel *goneNotice() const { return m_goneNotice; }

private:
    QCoro::Task<> run();
    void showButtonState();

    QLabel *m_headline;
    QFormLayout *m_form;
    QHBoxLayout *m_buttons;
    QPushButton *m_cancel;
    QPushButton *m_save;
    Save m_action;
    bool m_canSave = false;
    UI::KeptNotice *m_goneNotice = nullptr;
    std::unique_ptr<UI::ShownRecord> m_shown;
    std::function<bool()> m_changed;
    QString m_unsaved;
};

// A plain text field for several lines, from `minLines` to `maxLines` high.
QPlainTextEdit *multiLineField(int minLines, int maxLines, QWidget *parent);

using UI::presentSheet;

} // namespace Keldora
