#pragma once

#include <span>

namespace KeldoraServer {

class RpcRegistry;

// A table whose rows name a project, and the statement that hands them from the merged project (?1)
// to the one kept (?2).
struct MovedWithProject {
    const char *table;
    const char *move;
};

// Every table whose rows name their project: a merge moves each of them, so that nothing the merged
// project held goes with it when it is deleted.
std::span<const MovedWithProject> movedWithProject();

void addProjectMergeHandler(RpcRegistry &registry);

} // namespace KeldoraServer
