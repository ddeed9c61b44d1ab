#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace KeldoraServer {

// One source an answer refers to, as the assistant shows it as a chip.
struct AiSource {
    QString label;
    QString href;
    QString kind; // "Projekt" or "Kontakt"
};

// An answer of the assistant before it is streamed: its sources, its text in the pieces it is sent in,
// and the actions it proposes.
struct AiAnswer {
    QList<AiSource> sources;
    QList<QString> pieces;
    KeldoraAPI::JSONValue::Array actions;
    // A note that goes out first and is then replaced by the answer, while the answer is looked up.
    QString lookingUp;
    // A message that arrives beside the answer, as an error event.
    QString error;

    // Adds a paragraph: the text follows in pieces of a line each.
    void paragraph(const QString &text);
};

// The answer as the lines of the stream: {"t": "sources" | "delta" | "replace" | "error", "v": ...},
// each a JSON object with its line feed. The text ends with the note that the local stand-in wrote it,
// then the block of proposed actions.
QList<QByteArray> streamLines(const AiAnswer &answer, const QString &standInNote);

} // namespace KeldoraServer
