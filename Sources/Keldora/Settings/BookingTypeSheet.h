#pragma once

#include "Settings/BookingTypeDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

class Client;
class QComboBox;
class QLineEdit;

namespace Keldora {

namespace UI {
class ScreenContext;
}
class BookingFieldsEditor;

// Sends the booking type to the server.
QCoro::Task<> sendBookingType(Client &api, BookingTypeDraft draft);

// "Neue Terminart" / "Terminart": name, link name, description, duration and buffers, video call or
// place, colour, whether a booking creates a project, and the extra questions of the booking form.
class BookingTypeSheet : public SheetForm {
    Q_OBJECT

public:
    BookingTypeSheet(UI::ScreenContext &model, BookingTypeDraft draft, QWidget *parent = nullptr);

    const BookingTypeDraft &draft() const { return m_draft; }
    // A text field by its label ("Name", "Link-Name", "Dauer (Min.)", "Ort", "Meeting-Link" …).
    QLineEdit *field(const QString &label) const;
    QComboBox *conferencingPicker() const { return m_conferencing; }
    BookingFieldsEditor *fieldsEditor() const { return m_fieldsEditor; }

private:
    QLineEdit *addText(const QString &label, QString BookingTypeDraft::*member, const QString &placeholder = {});
    void showPlaceRows();

    QPointer<UI::ScreenContext> m_model;
    BookingTypeDraft m_draft;
    QComboBox *m_conferencing = nullptr;
    QLineEdit *m_location = nullptr;
    QLineEdit *m_meetingUrl = nullptr;
    BookingFieldsEditor *m_fieldsEditor = nullptr;
};

QDialog *openBookingTypeSheet(UI::ScreenContext &model, BookingTypeDraft draft, QWidget *parent);

} // namespace Keldora
