#pragma once

#include "Sheets/EditSheets/ProjectDraft.h"
#include "Sheets/SheetForm.h"
#include "UI/ClockField.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Keldora {

class NavigationContext;
class ContactSearchField;

// Creates a project ("Neues Projekt", then opens it) or changes one's master data ("Projekt
// bearbeiten"). A new project may take one of the studio's packages, loaded when the sheet opens.
class ProjectFormSheet : public SheetForm {
    Q_OBJECT

public:
    ProjectFormSheet(NavigationContext &model, ProjectDraft draft, QWidget *parent = nullptr);

    const ProjectDraft &draft() const { return m_draft; }
    ContactSearchField *contactField() const { return m_contact; }
    QLineEdit *titleField() const { return m_title; }
    QComboBox *packagePicker() const { return m_package; }
    QComboBox *categoryPicker() const { return m_category; }
    QCheckBox *dateToggle() const { return m_hasDate; }
    // The event's day and clock time at the studio, held in UTC (`UI::ClockField`).
    QDateTimeEdit *dateField() const { return m_date; }
    // Why the picked time cannot be saved; hidden while it can.
    QLabel *dateRefusal() const { return m_dateRefusal; }

private:
    QCoro::Task<> loadPackages();
    void readFields();
    // The refusal of a skipped clock time, and the clock's name beside the field where it is not the program's.
    void showClock(const std::optional<QDateTime> &picked);

    QPointer<NavigationContext> m_model;
    ProjectDraft m_draft;
    ContactSearchField *m_contact;
    QLineEdit *m_title;
    QComboBox *m_category;
    QCheckBox *m_hasDate;
    QDateTimeEdit *m_date;
    UI::ClockField m_clock;
    UI::KeptNotice *m_dateRefusal = nullptr;
    QLineEdit *m_location;
    QComboBox *m_package = nullptr;
    QPlainTextEdit *m_inquiry = nullptr;
};

// The project sheet, opened over `parent`.
QDialog *openProjectSheet(NavigationContext &model, ProjectDraft draft, QWidget *parent);

} // namespace Keldora
