#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>

namespace KeldoraServer {

// A ready-made section or starting document of the document builder.
struct DocumentPreset {
    QString key;
    QString name;
    QList<KeldoraAPI::JSONObject> blocks;
};

const QList<DocumentPreset> &sectionPresets();
const QList<DocumentPreset> &starterDocuments();

} // namespace KeldoraServer
