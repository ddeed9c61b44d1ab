#pragma once

#include <QList>
#include <utility>

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// What a run works on: its workspace, its project and that project's contact, and the member in whose
// name it acts (the workspace's owner).
struct RunContext {
    qint64 tenantId = 0;
    qint64 projectId = 0;
    qint64 contactId = 0;
    qint64 actorId = 0;
    QDateTime now;
};

// How a step ended: go on with the next, wait (until a time, or by hand without one), or end the run.
struct StepOutcome {
    enum class Kind { next, wait, stop, fail } kind = Kind::next;
    std::optional<QDateTime> until;
    QString note; // why a run stops or fails
};

// The triggers and the kinds of step an automation may have, each with its German label as the
// workflow editor names it; the workspace's meta hands both to the program.
using WorkflowLabels = QList<std::pair<QString, QString>>;
const WorkflowLabels &triggerLabels();
const WorkflowLabels &stepLabels();
bool isListed(const WorkflowLabels &labels, const QString &key);

// The German label of a step's kind; the kind itself for an unknown one.
QString stepLabel(const QString &type);

// Carries out one step. `waited` tells a step that waits (a wait, a mail with a delay, a wait for the
// client's answer) that its time has come or that the user resumed it; `waitStarted` is when it began.
// The text under `key` of a step or of a trigger's settings, a whole number as its digits; empty where
// there is neither.
QString settingText(const KeldoraAPI::JSONObject &settings, const char *key);

StepOutcome performStep(Database &db, const RunContext &run, const KeldoraAPI::JSONObject &step, bool waited,
                        const std::optional<QDateTime> &waitStarted);

} // namespace KeldoraServer
