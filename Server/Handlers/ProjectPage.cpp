#include "ProjectPage.h"

#include "Handlers/DocumentRecord.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/ProjectPageParts.h"
#include "Handlers/Questionnaires.h"
#include "Handlers/Rows.h"
#include "Handlers/WorkflowRuns.h"
#include "PublicAddress.h"
#include "RpcRegistry.h"

namespace KeldoraServer {

namespace {

using namespace ProjectPageParts;
using Reply = Operations::ProjectsGet::OutputOk::Body::JsonPayload;
namespace Schemas = Components::Schemas;

// The booked catalogue package as a full record, while the catalogue still offers it.
std::optional<Schemas::Package> catalogueEntry(const QList<Schemas::ServicePackage> &catalogue,
                                               std::optional<qint64> id)
{
    for (const auto &entry : catalogue) {
        if (id && entry.id == *id) {
            return Schemas::Package{{.id = entry.id,
                                     .name = entry.name,
                                     .description = entry.description,
                                     .priceCents = entry.priceCents,
                                     .unit = entry.unit,
                                     .category = entry.category,
                                     .paymentPlan = entry.paymentPlan,
                                     .active = true}};
        }
    }
    return std::nullopt;
}

QList<QString> tabOrder(Database &db, const Caller &caller)
{
    auto row = db.prepare("SELECT keys FROM tab_orders WHERE user_id = ?");
    row.bind(1, caller.userId);
    return row.step() ? storedJson<QList<QString>>(row.text(0)) : QList<QString>();
}

Reply get(Database &db, const Caller &caller, const Operations::ProjectsGet::Input::Body::JsonPayload &params)
{
    const auto settings = workspaceSettings(db, caller.tenantId);
    const QList<Schemas::ServicePackage> catalogue = settings ? settings->packages : QList<Schemas::ServicePackage>();

    Reply reply;
    Result &result = reply.result;
    result.project = projectRecord(db, caller, params.id);
    result.project.package = catalogueEntry(catalogue, result.project.packageId);
    addPeopleAndPackages(db, result.project);
    result.project.notes = notesOf(db, "project_id", params.id);
    result.project.documents = projectDocuments(db, params.id);
    result.project.questionnaireResponses = questionnaireResponses(db, params.id);
    addAppointmentsAndTasks(db, result.project);
    result.dateConflicts = dateConflicts(db, caller, result.project);
    result.messages = projectMessages(db, params.id);
    result.files = projectFiles(db, params.id);
    result.invoices = projectInvoices(db, params.id);
    result.workflowRuns = workflowRuns(db, "project_id", params.id);
    result.activity = projectActivity(db, params.id);
    result.tabOrder = tabOrder(db, caller);
    result.fieldDefinitions = fieldDefinitions(db, caller.tenantId, "project");
    // The stand-in serves the client-facing pages itself (signing, the PDFs), so it names its own address.
    result.publicUrl = publicAddress();
    result.options = choiceLists(db, caller, params.id, catalogue);
    return reply;
}

} // namespace

void addProjectPageHandler(RpcRegistry &registry)
{
    registry.add(QStringLiteral("projects.get"), &get);
}

} // namespace KeldoraServer
