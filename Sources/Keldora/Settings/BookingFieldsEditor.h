#pragma once

#include "Settings/BookingFields.h"

#include <QWidget>

class QVBoxLayout;

namespace Keldora {

// The extra questions of a booking form: each with its label, type, required flag and, for choice
// types, its options; added, moved and removed in place. Edits go straight into `fields`, which the
// booking type sheet owns and sends when it is saved.
class BookingFieldsEditor : public QWidget {
    Q_OBJECT

public:
    BookingFieldsEditor(QList<BookingField> &fields, QWidget *parent = nullptr);

    void add();

Q_SIGNALS:
    // After rows were added, moved or removed, or a type showed or hid its options.
    void rowsChanged();

private:
    void showRows();
    QWidget *fieldRow(qsizetype index, QWidget *parent);

    QList<BookingField> &m_fields;
    QVBoxLayout *m_layout;
    QWidget *m_rows = nullptr;
};

} // namespace Keldora
