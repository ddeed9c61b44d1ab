#pragma once

#include "KeldoraKit/KeldoAI/KeldoAIEvent.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The bodies of the requests the assistant's panels send, and what they are built from.
namespace KeldoraKit::KeldoAI {

// The project ("project") or contact ("contact") a request is about.
struct Target {
    QString kind;
    qint64 id = 0;
    QString title;
    bool isProject() const { return kind == u"project"; }
    friend bool operator==(const Target &, const Target &) = default;
};

// One turn of a conversation: a question ("user") or an answer ("assistant") with its block of actions.
struct Turn {
    QUuid id;
    QString role;
    QString content;
    QList<Source> sources;
};

// {"action": "ask", "question", "history": every earlier turn as {role, content without its actions}}.
KeldoraAPI::JSONValue askRequest(const QString &question, const QList<Turn> &history);
// {"action": "summarize", "target": kind, "id"}.
KeldoraAPI::JSONValue summaryRequest(const QString &kind, qint64 id);
// {"action": "next_steps", "projectId"}.
KeldoraAPI::JSONValue nextStepsRequest(qint64 projectId);
// With a target {"action": "reply", "instructions": hints, "projectId" or "contactId"}; without one
// an answer to the pasted message: {"action": "compose", "pastedMail", "instructions"}.
KeldoraAPI::JSONValue replyRequest(const QString &hints, const QString &pasted, const std::optional<Target> &target);
// {"action": "compose", "instructions"}, with "projectId" or "contactId" for a target.
KeldoraAPI::JSONValue composeRequest(const QString &instructions, const std::optional<Target> &target);
// {"action": "rewrite", "text", "mode"}.
KeldoraAPI::JSONValue rewriteRequest(const QString &text, const QString &mode);

// The rewrite button's title: the mode's label, "Umformulieren" for an unknown mode.
QString rewriteTitle(const QString &mode);

} // namespace KeldoraKit::KeldoAI
