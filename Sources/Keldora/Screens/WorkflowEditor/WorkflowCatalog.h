#pragma once

#include "Screens/WorkflowEditor/WorkflowDraft.h"

#include <QList>
#include <QString>

// The flow editor's fixed vocabulary: trigger kinds, step kinds, wait units and the presets.
namespace Keldora::WorkflowCatalog {

struct Trigger {
    QString key;
    QString label;
};

struct Action {
    QString key;
    QString label;
    QString symbol;
};

struct WaitUnit {
    QString key;
    QString label;
};

struct Preset {
    QString label;
    QString description;
    WorkflowDraft draft;
};

// In the order the pickers and the palette offer them.
const QList<Trigger> &triggers();
const QList<Action> &actions();
const QList<WaitUnit> &waitUnits();
// Built once, so a preset's draft keeps its identity for the life of the process.
const QList<Preset> &presets();

// The label of a kind (compared exactly); an unknown key is returned unchanged.
QString triggerLabel(const QString &key);
QString actionLabel(const QString &key);
// The symbol of a step kind; "gearshape" for an unknown one.
QString actionSymbol(const QString &key);
// The label of a wait unit; any other text unchanged.
QString unitName(const QString &key);
// A new step of `type`: "type" and the kind's starting values.
KeldoraAPI::JSONObject defaultAction(const QString &type);

// What a panel shows in place of a picker with nothing to pick, naming the settings pane where
// project fields, and booking types, are made.
QString noFieldsHint();
QString noBookingTypesHint();

} // namespace Keldora::WorkflowCatalog
