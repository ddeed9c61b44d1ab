#pragma once

// What a project's page shows: the projects.get result. Heavy; include it only in sources.
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"

namespace Keldora {

struct ProjectPage : Operations::ProjectsGet::OutputOk::Body::JsonPayload::ResultPayload {
    using Project = ProjectPayload;
    using Stage = OptionsPayload::StagesPayloadPayload;
    using DateConflict = DateConflictsPayloadPayload;
};

} // namespace Keldora
