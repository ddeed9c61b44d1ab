// A merge hands every record of the merged project to the one kept: one of each kind is found on the
// target afterwards, and every table of the schema that names a project is one the merge moves. A
// project deleted, by itself or with its contact, takes no numbered invoice with it.
#include "ProjectsContract.h"

#include "Database.h"
#include "Handlers/ProjectMerge.h"

#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Forms.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Notes.h"
#include "KeldoraAPI/Schemas/Invoice.h"

#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace KeldoraTest::ProjectsContractTests {
namespace {

// How many records of one kind a project holds, read back as the program reads them.
struct HeldKind {
    const char *name;
    std::function<qint64(const ProjectPage &page, Client &client)> count;
};

void PrintTo(const HeldKind &row, std::ostream *out)
{
    *out << row.name;
}

template <class List, class Held>
qint64 countOf(const List &list, Held held)
{
    return std::count_if(list.cbegin(), list.cend(), held);
}

using Type = Components::Schemas::Invoice::_TypePayload;

const HeldKind heldKinds[] = {
    {"messages",
     [](const ProjectPage &page, Client &) {
         return page.messages.history.size() + page.messages.drafts.size() + page.messages.questionnaireDrafts.size();
     }},
    {"appointments", [](const ProjectPage &page, Client &) { return page.project.appointments.size(); }},
    {"tasks", [](const ProjectPage &page, Client &) { return page.project.tasks.size(); }},
    {"files", [](const ProjectPage &page, Client &) { return page.files.size(); }},
    {"notes", [](const ProjectPage &page, Client &) { return page.project.notes.size(); }},
    {"packages", [](const ProjectPage &page, Client &) { return page.project.projectPackages.size(); }},
    {"participants", [](const ProjectPage &page, Client &) { return page.project.projectContacts.size(); }},
    {"contracts", [](const ProjectPage &page, Client &) { return page.project.documents.size(); }},
    {"signedContracts",
     [](const ProjectPage &page, Client &) {
         return countOf(page.project.documents, [](const auto &document) {
             return document.signedAt && document.signerName && !document.auditLog.isEmpty();
         });
     }},
    {"withdrawnContracts",
     [](const ProjectPage &page, Client &) {
         return countOf(page.project.documents, [](const auto &document) { return document.withdrawnAt.has_value(); });
     }},
    {"questionnaireAnswers",
     [](const ProjectPage &page, Client &) { return page.project.questionnaireResponses.size(); }},
    {"workflowRuns", [](const ProjectPage &page, Client &) { return page.workflowRuns.size(); }},
    {"offers",
     [](const ProjectPage &page, Client &) {
         return countOf(page.invoices, [](const auto &invoice) { return invoice._type == Type::angebot; });
     }},
    {"numberedInvoices",
     [](const ProjectPage &page, Client &) {
         return countOf(page.invoices, [](const auto &invoice) {
             return invoice._type == Type::rechnung && !invoice.number.isEmpty();
         });
     }},
    {"invoiceDrafts",
     [](const ProjectPage &page, Client &) {
         return countOf(page.invoices, [](const auto &invoice) {
             return invoice._type == Type::rechnung && invoice.number.isEmpty();
         });
     }},
    {"paymentPlans",
     [](const ProjectPage &page, Client &) {
         return countOf(page.invoices, [](const auto &invoice) { return invoice.paymentPlan.has_value(); });
     }},
    {"formSubmissions",
     [](const ProjectPage &page, Client &client) {
         const auto forms = await(client.formsPage(Operations::FormsPage::Input::Body{}));
         return countOf(forms.ok().body.json().result.recentSubmissions,
                        [&page](const auto &submission) { return submission.projectId == page.project.id; });
     }},
    {"activity",
     [](const ProjectPage &page, Client &) {
         return countOf(page.activity,
                        [](const auto &event) { return event.title != QStringLiteral("Projekt zusammengeführt"); });
     }},
};

class MergedKinds : public ProjectsContract, public testing::WithParamInterface<HeldKind> {};

// Anna's wedding holds messages, an appointment, tasks, a package, a participant, signed contracts
// with their trail, one of them withdrawn, questionnaire answers, a form entry, automation runs, an offer with its payment
// plan, a numbered deposit and invoice and a draft final invoice; a note and a file are added.
TEST_P(MergedKinds, AreFoundOnTheTarget)
{
    const HeldKind &kind = GetParam();
    Client client = clientFor(studioAdmin);
    run(client.notesCreate(Operations::NotesCreate::Input::Body{
            {.body = QStringLiteral("Bitte Brautstrauß mitbringen"), .projectId = annasProject}}))
        .ok();
    upload(studioAdmin, annasProject, "ablauf.txt");
    const qint64 target = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                  {.contactId = annasContact, .title = QStringLiteral("Anfrage Anna, zweiter Weg")}}))
                              .ok()
                              .body.json()
                              .result.id;
    const qint64 held = kind.count(page(client, annasProject), client);
    ASSERT_GT(held, 0) << kind.name;
    const qint64 heldByTarget = kind.count(page(client, target), client);

    const auto merged =
        run(client.projectsMerge(ProjectsMerge::Input::Body{{.sourceId = annasProject, .targetId = target}}));
    ASSERT_TRUE(merged.ok().body.json().result.ok);

    EXPECT_EQ(kind.count(page(client, target), client), heldByTarget + held) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(ProjectMerge, MergedKinds, testing::ValuesIn(heldKinds),
                         [](const testing::TestParamInfo<HeldKind> &info) { return std::string(info.param.name); });

// What deletes Anna's wedding: the project itself, or her contact with all her projects.
struct Deletion {
    const char *name;
    std::function<void(Client &client)> remove;
};

void PrintTo(const Deletion &row, std::ostream *out)
{
    *out << row.name;
}

class DeletedProject : public ProjectsContract, public testing::WithParamInterface<Deletion> {};

// The numbered invoices of the project stay as they were issued, number, amounts and recipient, when
// the project goes: the books keep them (GoBD), without the project.
TEST_P(DeletedProject, KeepsItsNumberedInvoices)
{
    Client client = clientFor(studioAdmin);
    QList<Components::Schemas::InvoiceDetail> numbered;
    for (const auto &invoice : page(client, annasProject).invoices) {
        if (invoice._type == Type::rechnung && !invoice.number.isEmpty())
            numbered.append(
                run(client.invoicesGet(InvoicesGet::Input::Body{{.id = invoice.id}})).ok().body.json().result);
    }
    ASSERT_GE(numbered.size(), 2) << "a deposit and an invoice";

    GetParam().remove(client);
    ASSERT_EQ(run(client.projectsGet(ProjectsGet::Input::Body{{.id = annasProject}})).currentCase(),
              ProjectsGet::Output::Case::notFound);

    for (const auto &issued : numbered) {
        SCOPED_TRACE(issued.number.toStdString());
        const auto kept = run(client.invoicesGet(InvoicesGet::Input::Body{{.id = issued.id}}));
        ASSERT_EQ(kept.currentCase(), InvoicesGet::Output::Case::ok);
        const auto &invoice = kept.ok().body.json().result;
        EXPECT_EQ(invoice.number, issued.number);
        EXPECT_EQ(invoice.status, issued.status);
        EXPECT_EQ(invoice.grossCents, issued.grossCents);
        EXPECT_EQ(invoice.billingName, issued.billingName);
        EXPECT_FALSE(invoice.projectId);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProjectDeletion, DeletedProject,
    testing::Values(Deletion{"project",
                             [](Client &client) {
                                 await(client.projectsDelete(ProjectsDelete::Input::Body{{.id = annasProject}})).ok();
                             }},
                    Deletion{"contact",
                             [](Client &client) {
                                 await(client.contactsDelete(ContactsDelete::Input::Body{{.id = annasContact}})).ok();
                             }}),
    [](const testing::TestParamInfo<Deletion> &info) { return std::string(info.param.name); });

// Each table of a new stand-in database with a reference to a project is on the merge's list: a table
// added later is moved by a merge, or this fails.
TEST(ProjectMergeList, MovesEveryTableThatNamesAProject)
{
    QTemporaryDir folder;
    KeldoraServer::Database db(folder.filePath(QStringLiteral("fresh.db")));
    QSet<QString> moved;
    for (const KeldoraServer::MovedWithProject &records : KeldoraServer::movedWithProject())
        moved.insert(QString::fromUtf8(records.table));
    QStringList referencing;
    db.read([&] {
        auto tables = db.prepare("SELECT m.name FROM sqlite_schema m, pragma_foreign_key_list(m.name) k "
                                 "WHERE m.type = 'table' AND k.\"table\" = 'projects' GROUP BY m.name");
        while (tables.step())
            referencing.append(tables.text(0));
    });
    ASSERT_FALSE(referencing.isEmpty());
    for (const QString &table : referencing)
        EXPECT_TRUE(moved.contains(table)) << table.toStdString() << " names a project but a merge leaves it behind";
}

} // namespace
} // namespace KeldoraTest::ProjectsContractTests
