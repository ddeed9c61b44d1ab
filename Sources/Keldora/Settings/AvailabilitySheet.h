#pragma once

#include "Settings/AvailabilityDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace Keldora {

class AppModel;

// Sends the availability by its raw operation and makes every screen load again.
QCoro::Task<> saveAvailability(QPointer<AppModel> model, AvailabilityDraft draft);

// "Standard-Verfügbarkeit" / "Verfügbarkeit der Terminart": the windows of each weekday, the lead
// time, how many days ahead, and the grid of start times; for a booking type also whether it has
// times of its own.
class AvailabilitySheet : public SheetForm {
    Q_OBJECT

public:
    AvailabilitySheet(AppModel &model, AvailabilityDraft draft, QWidget *parent = nullptr);

    const AvailabilityDraft &draft() const { return m_draft; }
    QCheckBox *ownSwitch() const { return m_own; }
    // The switch of a weekday by its name ("Montag" …).
    QCheckBox *daySwitch(const QString &name) const;
    QLineEdit *field(const QString &label) const;

private:
    void showDays();
    QWidget *dayGroup(const QString &key, const QString &name, QWidget *parent);
    QLineEdit *addText(const QString &label, QString AvailabilityDraft::*member);

    QPointer<AppModel> m_model;
    AvailabilityDraft m_draft;
    QCheckBox *m_own = nullptr;
    QWidget *m_details;
    QVBoxLayout *m_detailsLayout;
    QScrollArea *m_scroll;
    QWidget *m_days = nullptr;
};

QDialog *openAvailabilitySheet(AppModel &model, AvailabilityDraft draft, QWidget *parent);

} // namespace Keldora
