#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>

// The block of proposed actions at the end of an answer, and the German wording of each action.
namespace KeldoraKit::KeldoAI {

struct SplitAnswer {
    // The text before the block, trimmed; the answer unchanged when it has no block.
    QString text;
    // The objects of the block whose "type" is a text, in order; none while the block is incomplete or unreadable.
    QList<KeldoraAPI::JSONObject> actions;
};

// Splits at the first "```keldora-actions"; everything from there on leaves the text.
SplitAnswer splitActions(const QString &answer);

// One line on what an action does; its "type" for a type without wording, empty without a "type".
QString label(const KeldoraAPI::JSONObject &action);

// What an action card says: a title, a detail line and, for a new automation, its steps.
struct ActionDescription {
    QString title;
    QString detail;
    QStringList steps;
    friend bool operator==(const ActionDescription &, const ActionDescription &) = default;
};

ActionDescription describe(const KeldoraAPI::JSONObject &action);
// The name of the card's symbol.
QString symbol(const KeldoraAPI::JSONObject &action);

} // namespace KeldoraKit::KeldoAI
