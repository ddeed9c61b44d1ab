// What a write changed, by its operation: the rule that decides which screens load again after it.
#include "KeldoraKit/ChangeSet.h"
#include "KeldoraKit/WriteEffects.h"

#include "Support/KitPrinters.h"

#include <gtest/gtest.h>

using KeldoraKit::changedBy;
using KeldoraKit::ChangeSet;

namespace {

// The rules of the table itself; what each write changes is held against the tables the stand-in
// really changes, over every request the contract tests send (Tests/Support/StandInChanges).
TEST(WriteEffects, FollowTheRulesOfTheTable)
{
    const struct {
        const char *operation;
        ChangeSet changed;
    } cases[] = {
        // An operation is named by its path's spelling or its generated id's: both read alike.
        {"notes.create", {"notes"}},
        {"notes_create", {"notes"}},
        // A banner of the console's shows in every banner strip too.
        {"admin.saveBanner", {"admin", "banners"}},
        // Reads and checks changed nothing.
        {"contacts.list", {}},
        {"projects_get", {}},
        {"emailAccounts.testSmtp", {}},
        {"errors.report", {}},
        // A write whose effects the client cannot know, and a name without a tag (an upload's path,
        // nothing at all), changed everything.
        {"ai.execute", ChangeSet::everything()},
        {"/api/projekte/7/files", ChangeSet::everything()},
        {"upload", ChangeSet::everything()},
        {"", ChangeSet::everything()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(changedBy(QString::fromLatin1(c.operation)), c.changed) << c.operation;
}

TEST(WriteEffects, AChangeTouchesWhatShowsOneOfItsKinds)
{
    const ChangeSet contactPage{"contacts", "projects", "notes"};
    const struct {
        const char *name;
        ChangeSet change;
        ChangeSet shown;
        bool touches;
    } cases[] = {
        {"a kind in common", {"notes"}, contactPage, true},
        {"no kind in common", {"invoices", "tasks"}, contactPage, false},
        {"everything changed", ChangeSet::everything(), contactPage, true},
        {"a screen that shows everything", {"invoices"}, ChangeSet::everything(), true},
        {"nothing changed", {}, ChangeSet::everything(), false},
        {"a screen that shows nothing", ChangeSet::everything(), {}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.change.touches(c.shown), c.touches) << c.name;

    ChangeSet united{"notes"};
    united.unite({"tasks"}).unite({});
    EXPECT_EQ(united, (ChangeSet{"notes", "tasks"}));
    EXPECT_EQ(united.unite(ChangeSet::everything()), ChangeSet::everything());
}

} // namespace
