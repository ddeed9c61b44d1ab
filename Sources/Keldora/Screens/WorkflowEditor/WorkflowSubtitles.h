#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QString>

namespace Keldora {

struct WorkflowDraft;
struct WorkflowOptions;

// The texts under the nodes of the flow: what the trigger and each step are set to.
QString triggerSubtitle(const WorkflowDraft &draft, const WorkflowOptions &options);
QString actionSubtitle(const KeldoraAPI::JSONObject &step, const WorkflowOptions &options);

} // namespace Keldora
