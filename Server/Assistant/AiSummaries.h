#pragma once

#include "Assistant/AiAnswer.h"
#include "Assistant/AiFacts.h"

namespace KeldoraServer {

// Summaries of a project or a contact from what the workspace holds about it, and the next steps of a
// project by its stage, with the actions that take them.
AiAnswer projectSummary(const ProjectFact &project);
AiAnswer contactSummary(const ContactFact &contact);
AiAnswer nextSteps(Database &db, const Caller &caller, const ProjectFact &project);

// The chips of a project and of a contact.
AiSource projectSource(qint64 id, const QString &title);
AiSource contactSource(qint64 id, const QString &name);

// A proposed action that adds a task, due on `due` when given.
KeldoraAPI::JSONValue taskAction(const QString &title, const ProjectFact *project, std::optional<QDate> due);
// A proposed action that moves the project to the workspace's first stage of `kind`; nothing when
// the workspace has no such stage or the project stands in it already.
std::optional<KeldoraAPI::JSONValue> stageAction(Database &db, const Caller &caller, const ProjectFact &project,
                                                 const QString &kind);

} // namespace KeldoraServer
