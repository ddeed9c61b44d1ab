#pragma once

#include "Assistant/AiAnswer.h"
#include "Assistant/AiFacts.h"

#include <optional>

namespace KeldoraServer {

// What a mail the assistant writes is about: the person it goes to, the message it answers and the
// project it concerns, each when known.
struct MailContext {
    std::optional<QString> recipient;
    std::optional<MessageFact> answering;
    std::optional<ProjectFact> project;
    QString instructions;
    QString draft;
    // The free day of the project's date: nothing when unknown, false when the calendar is taken.
    std::optional<bool> dateFree;
};

// A reply to the context's message, or a new mail from its instructions, signed by the user for the studio.
AiAnswer mailAnswer(const MailContext &context, const std::pair<QString, QString> &sender);
// A subject line for a mail's text, on the answer's first line.
AiAnswer subjectAnswer(const QString &text);
// The instructions as sentences: one per point of a list, a line or a comma.
QStringList instructionSentences(const QString &instructions);

} // namespace KeldoraServer
