/*
 * Serialises flat key/value lists as JSON: writeObject appends one object to a caller's writer,
 * while jsonObject runs it on a writer of its own and returns the bytes.
 */
#include "JsonObject.h"

namespace KeldoraServer {

void writeObject(KeldoraAPI::JsonWriter &writer, JsonMembers members)
{
    writer.beginObject();
    for (const auto &[key, value] : members) {
        writer.key(key);
        std::visit(
            [&](const auto &scalar) {
                using T = std::decay_t<decltype(scalar)>;
                // The final else takes whatever is neither text nor integer, today just bool; a
                // type added to JsonScalar needs its own branch.
                if constexpr (std::is_same_v<T, QString>)
                    writer.writeString(scalar);
                else if constexpr (std::is_same_v<T, qint64>)
                    writer.writeInt64(scalar);
                else
                    writer.writeBool(scalar);
            },
            value);
    }
    writer.endObject();
}

QByteArray jsonObject(JsonMembers members)
{
    KeldoraAPI::JsonWriter writer({.sortedKeys = false});
    writeObject(writer, members);
    return writer.take();
}

} // namespace KeldoraServer
