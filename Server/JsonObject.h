#pragma once

#include "KeldoraAPI/Runtime/JsonWriter.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <variant>

namespace KeldoraServer {

// One flat member of a reply object.
using JsonScalar = std::variant<QString, qint64, bool>;
using JsonMembers = std::initializer_list<std::pair<const char *, JsonScalar>>;

// Writes the members, in this order, as one object into `writer`.
void writeObject(KeldoraAPI::JsonWriter &writer, JsonMembers members);
// The members as a whole reply body.
QByteArray jsonObject(JsonMembers members);

} // namespace KeldoraServer
