#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class Client;

namespace Keldora {

// The custom field values of one project or contact, as their sheet edits them: the text of each
// field (a checkbox's state apart), by the field's key.
struct CustomFieldsDraft {
    enum class Target { project, contact };
    enum class Kind { text, number, date, select, checkbox };
    struct Field {
        qint64 id{};
        QString key;
        QString label;
        Kind kind = Kind::text;
        QStringList options;
    };

    Target target = Target::project;
    qint64 recordId{};
    QList<Field> fields;
    QMap<QString, QString> values;
    QMap<QString, bool> flags;

    // Seeded from the record's current values: a checkbox from a JSON boolean only, every other
    // field from the plain text of a value that is not null.
    static CustomFieldsDraft make(Target target, qint64 recordId, QList<Field> fields,
                                  const QMap<QString, KeldoraAPI::JSONValue> &current);

    // One value per field: a checkbox's boolean; a number read as a German number (a text that is
    // none fails with a message); other texts trimmed of spaces and tabs; null for an empty text.
    QMap<QString, KeldoraAPI::JSONValue> sentValues() const;
};

// The plain text of a stored value: a string as it is, a whole number in plain digits, another number
// in its shortest decimal form without exponent, a boolean as true or false.
QString customValueText(const KeldoraAPI::JSONValue &value);

QCoro::Task<> saveCustomFields(Client &api, CustomFieldsDraft draft);

} // namespace Keldora
