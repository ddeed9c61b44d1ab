#pragma once

#include <span>

namespace KeldoraServer {

// A placeholder of the e-mail and contract templates ("{{kunde.name}}"), with its German label and the
// group the template editor lists it under.
struct TemplateVariable {
    const char *group;
    const char *key;
    const char *label;
};

// Every placeholder that rendering fills, grouped, in the order the editor lists them.
std::span<const TemplateVariable> templateVariables();

} // namespace KeldoraServer
