#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Keldora {

// One extra question of a booking form, kept as the JSON object the server stores: the editor
// changes its label, type, required flag and options and carries every other member unchanged.
class BookingField {
public:
    BookingField() = default;
    // A stored object; a missing id gets a new one, a missing type reads as "text".
    static BookingField read(KeldoraAPI::JSONObject object);
    // A new text field "Textfeld", not required, half the form's width.
    static BookingField textField();

    QString id() const;
    QString type() const;
    void setType(const QString &type);
    QString label() const;
    void setLabel(const QString &label);
    bool required() const;
    void setRequired(bool required);
    // The options of a choice field, one per line.
    QString optionsText() const;
    // Each line without blanks at its ends; empty lines are dropped.
    void setOptionsText(const QString &text);
    bool hasOptions() const { return type() == u"select" || type() == u"radio"; }

    const KeldoraAPI::JSONObject &object() const { return m_object; }

    // The types a booking form offers, with their German names.
    static const QList<std::pair<QString, QString>> &types();

private:
    QString text(const QString &key) const;
    KeldoraAPI::JSONObject m_object;
};

// Moves the field at `index` one place up (-1) or down (1); out of range changes nothing.
void moveField(QList<BookingField> &fields, qsizetype index, int direction);

} // namespace Keldora
