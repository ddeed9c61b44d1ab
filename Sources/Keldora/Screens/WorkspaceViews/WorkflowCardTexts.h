#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QMap>
#include <QString>

#include <optional>

namespace KeldoraKit {
struct Meta;
}

namespace Keldora {

// Key-to-name lookups of the automations page for the cards' summaries; a repeated key keeps its first name.
struct WorkflowNames {
    QMap<QString, QString> templates;
    QMap<QString, QString> stages;
    QMap<QString, QString> bookingTypes;
    friend bool operator==(const WorkflowNames &, const WorkflowNames &) = default;
};

// A card's one-line summary of a trigger, and of one step, in words. Texts count only as JSON strings;
// numbers are read as the editor reads them ("3" is 3, 2.9 is 2), so card and editor agree.
QString workflowTriggerText(const QString &trigger, const KeldoraAPI::JSONObject &config, const WorkflowNames &names,
                            const std::optional<KeldoraKit::Meta> &meta);
QString workflowActionText(const KeldoraAPI::JSONObject &step, const WorkflowNames &names,
                           const std::optional<KeldoraKit::Meta> &meta);

} // namespace Keldora
