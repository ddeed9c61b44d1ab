#pragma once

// The parts of the project page, each read by its own source; the page's reply puts them together.

#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"

namespace Components::Schemas {
struct ServicePackage;
}

namespace KeldoraServer {

class Database;
struct Caller;

namespace ProjectPageParts {

using Result = Operations::ProjectsGet::OutputOk::Body::JsonPayload::ResultPayload;

// The project's main data, then the rest of its own columns and its main contact's.
Result::ProjectPayload projectRecord(Database &db, const Caller &caller, qint64 id);
void addPeopleAndPackages(Database &db, Result::ProjectPayload &project);
void addAppointmentsAndTasks(Database &db, Result::ProjectPayload &project);

// The project's messages, newest first: its history, and apart from it the drafts that the service
// prepared on its own and those that invite to a questionnaire.
Result::MessagesPayload projectMessages(Database &db, qint64 projectId);
// The project's own files, not the attachments of its messages.
QList<Components::Schemas::ProjectFile> projectFiles(Database &db, qint64 projectId);

// The entries of the workspace's calendar, its own and those of connected calendars, that lie on
// the project's desired day (a Berlin day), other than the project's own appointments.
QList<Result::DateConflictsPayloadPayload> dateConflicts(Database &db, const Caller &caller,
                                                         const Result::ProjectPayload &project);
// What the page's menus and pickers offer.
Result::OptionsPayload choiceLists(Database &db, const Caller &caller, qint64 projectId,
                                   const QList<Components::Schemas::ServicePackage> &catalogue);

} // namespace ProjectPageParts
} // namespace KeldoraServer
