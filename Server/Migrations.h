#pragma once

#include <vector>

namespace KeldoraServer {

// The schema as a list of steps; a database runs every step after the last one it has.
const std::vector<const char *> &migrations();

} // namespace KeldoraServer
