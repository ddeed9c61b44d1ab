#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace Keldora {

// One automation as the flow editor edits it: a trigger and its configuration, and the steps in the
// order they run. Keys the editor does not know stay as they came and go back unchanged.
struct WorkflowDraft {
    QUuid id; // the draft's identity inside the program; never sent
    std::optional<qint64> workflowId; // absent for an automation that does not exist yet
    QString name;
    QString trigger;
    KeldoraAPI::JSONObject config; // "triggerConfig" on the wire
    QList<KeldoraAPI::JSONObject> actions;

    static WorkflowDraft make(std::optional<qint64> workflowId, QString name, QString trigger,
                              KeldoraAPI::JSONObject config, QList<KeldoraAPI::JSONObject> actions);
    // A new automation: no name, the trigger "status_geaendert", nothing configured, no steps.
    static WorkflowDraft blank();
    // An automation as "workflows.page" lists it; nothing when one of its five keys is missing or mistyped.
    static std::optional<WorkflowDraft> fromListed(const KeldoraAPI::JSONValue &listed);

    // The body of "workflows.save": name, trigger, triggerConfig, actions, and "id" when stored.
    KeldoraAPI::JSONValue saveBody() const;
};

// The choice lists of the editor's pickers, as the server sends them with its automations.
struct WorkflowOptions {
    struct Opt {
        QString key;
        std::optional<QString> name;
        std::optional<QString> label;
    };
    struct Booking {
        QString slug;
        QString name;
    };
    QList<Opt> templateOptions;
    QList<Opt> stageOptions;
    QList<Opt> fieldOptions;
    QList<Booking> bookingTypeOptions;

    // All four lists from the result object of "workflows.page", or nothing when one is missing or malformed.
    static std::optional<WorkflowOptions> read(const KeldoraAPI::JSONObject &result);

    // Names for stored keys: the first matching entry's label (stages, fields) or name (templates,
    // booking types), with the fallbacks the node subtitles show.
    QString stageName(const QString &key) const;
    QString fieldName(const QString &key) const;
    QString templateName(const QString &key) const; // "Vorlage wählen …" without a named match
    QString bookingTypeName(const QString &slug) const;
};

// The editor's data of one "workflows.page" reply: the options, and a draft per automation by id.
// Each part is absent when it cannot be read; the other may still be there.
struct WorkflowEditorData {
    std::optional<WorkflowOptions> options;
    std::optional<QMap<qint64, WorkflowDraft>> drafts;

    static WorkflowEditorData read(const QByteArray &reply);
    // The same of the reply's "result".
    static WorkflowEditorData fromResult(const KeldoraAPI::JSONObject &result);
};

} // namespace Keldora
