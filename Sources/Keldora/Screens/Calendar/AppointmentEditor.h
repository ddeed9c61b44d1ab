#pragma once

#include "Screens/Calendar/AppointmentDraft.h"
#include "UI/ClockField.h"
#include "UI/ShownRecord.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Keldora {

namespace UI {
class KeptNotice;
class RunningWrite;
class ScreenContext;
} // namespace UI

// The sheet that creates, changes or deletes one appointment, and shows an imported one read-only.
// It works on its own copy of the draft. A successful save or delete makes every screen load again
// and closes the sheet; a failure is shown in an alert and leaves the values as edited. One of the
// studio's appointments that went is said to be gone at once, and only "Abbrechen" stays.
class AppointmentEditor : public QDialog {
    Q_OBJECT

public:
    AppointmentEditor(UI::ScreenContext &context, AppointmentDraft draft, QWidget *parent = nullptr);

    const AppointmentDraft &draft() const { return m_draft; }
    // Whether its save or delete runs now.
    bool busy() const;
    QLineEdit *titleField() const { return m_title; }
    QDateTimeEdit *startField() const { return m_start; }
    QDateTimeEdit *endField() const { return m_end; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }
    // The line that says the appointment went; hidden while it is there.
    QLabel *goneNotice() const { return m_goneNotice; }

    void save();
    void remove();

private:
    void readFields();
    void moveEndWithStart();
    void switchAllDay();
    void showDateParts();
    void showSaveState();
    // Registers the appointment edited, read among its days after each change of appointments.
    void followAppointment(UI::ScreenContext &context, QPushButton &cancel);
    QCoro::Task<> run(std::unique_ptr<UI::RunningWrite> claim, QCoro::Task<> call);

    QPointer<UI::ScreenContext> m_context;
    AppointmentDraft m_draft;
    QLineEdit *m_title;
    QLineEdit *m_location;
    QCheckBox *m_allDay;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    UI::ClockField m_startClock;
    UI::ClockField m_endClock;
    UI::KeptNotice *m_clockRefusal = nullptr;
    bool m_clockRefused = false;
    // The clock times of the timed appointment, shown again when "Ganztägig" is switched off.
    QTime m_startTime;
    QTime m_endTime;
    QComboBox *m_kind;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    QLabel *m_goneNotice = nullptr;
    std::unique_ptr<UI::ShownRecord> m_shown;
};

} // namespace Keldora
