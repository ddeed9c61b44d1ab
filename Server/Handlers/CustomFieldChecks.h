#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QMap>
#include <QString>

namespace KeldoraServer {

class Database;

// Refuses, with a German "validation" failure naming the field, values that do not fit the
// workspace's custom fields of `entity` ("contact" or "project"): a key of no defined field, a text
// field that is no text, a number field that is no finite number, a date that is no calendar day, a
// choice the select field does not offer, a checkbox that is no yes or no. A null clears a field.
void requireCustomFieldValues(Database &db, qint64 tenantId, const char *entity,
                              const QMap<QString, KeldoraAPI::JSONValue> &values);

} // namespace KeldoraServer
