#pragma once

#include "Settings/AvailabilityDraft.h"
#include "Sheets/SheetForm.h"

#include <QMap>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace Keldora {

class SessionContext;

// Sends the availability by its raw operation and makes every screen load again.
QCoro::Task<> saveAvailability(QPointer<SessionContext> model, AvailabilityDraft draft);

class AvailabilityDay;

// "Standard-Verfügbarkeit" / "Verfügbarkeit der Terminart": the windows of each weekday, the lead
// time, how many days ahead, and the grid of start times; for a booking type also whether it has
// times of its own. Each weekday is built once and handed its windows after each change of them, a
// window's row kept by its place in the day, so that the focus stays where the user left it.
class AvailabilitySheet : public SheetForm {
    Q_OBJECT

public:
    AvailabilitySheet(SessionContext &model, AvailabilityDraft draft, QWidget *parent = nullptr);

    const AvailabilityDraft &draft() const { return m_draft; }
    QCheckBox *ownSwitch() const { return m_own; }
    // The switch of a weekday by its name ("Montag" …).
    QCheckBox *daySwitch(const QString &name) const;
    QLineEdit *field(const QString &label) const;

private:
    void showDay(const QString &key);
    QLineEdit *addText(const QString &label, QString AvailabilityDraft::*member);

    QPointer<SessionContext> m_model;
    AvailabilityDraft m_draft;
    QCheckBox *m_own = nullptr;
    QWidget *m_details;
    QVBoxLayout *m_detailsLayout;
    QScrollArea *m_scroll;
    QWidget *m_days;
    QMap<QString, AvailabilityDay *> m_dayViews;
};

QDialog *openAvailabilitySheet(SessionContext &model, AvailabilityDraft draft, QWidget *parent);

} // namespace Keldora
