#pragma once

// The JSON object a request body is written as, to see which keys it sends.
#include "KeldoraAPI/Runtime/JsonWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace KeldoraTest {

template <class Body>
QJsonObject bodyJson(const Body &body)
{
    KeldoraAPI::JsonWriter writer;
    writeJSON(writer, body);
    return QJsonDocument::fromJson(writer.take()).object();
}

} // namespace KeldoraTest
