// The studio's product catalogue and payment-plan settings on the stand-in, through the generated client.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/PaymentPlans.h"
#include "KeldoraAPI/Operations/Products.h"

#include <gmock/gmock.h>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Product = InvoicesOverview::OutputOk::Body::JsonPayload::ResultPayload::ProductsPayloadPayload;
using Settings = PaymentPlansSaveSettings::Input::Body::JsonPayload;

// Holds no state of its own, just one lookup on top of the shared contract fixture. The tests of
// single sequences run on it directly, while the tables of refused requests further down build on
// Refusals instead.
class CatalogueContract : public ContractFixture {
protected:
    // Reads the catalogue through the invoices overview and asks the server afresh on every call,
    // so a test sees what is listed now and not what a save answered. The name must match exactly,
    // case and spaces included. The first match comes back as a copy; no match gives nullopt,
    // which is how ProductsFromSaveToDelete sees that a product is gone.
    static std::optional<Product> product(Client &client, const QString &name)
    {
        // The response stays in a named variable because the loop walks a list inside it. Put
        // straight into the range expression, the temporary response could be destroyed before the
        // first pass.
        const auto overview = run(client.invoicesOverview(InvoicesOverview::Input::Body{}));
        for (const Product &entry : overview.ok().body.json().result.products) {
            if (entry.name == name)
                return entry;
        }
        return std::nullopt;
    }
};

// The order of the steps carries this test: the change and the deletion need the id that the first
// save produced, so the product is looked up again after each successful step. Those lookups check
// the catalogue itself, not the answers to the saves.
TEST_F(CatalogueContract, ProductsFromSaveToDelete)
{
    Client client = clientFor(studioMember);
    // Without an id the save creates a product. The unit is left out, so the check for "Stück"
    // below pins the server's default, and the one after it that a new product starts out active.
    run(client.productsSave(ProductsSave::Input::Body{{.name = QStringLiteral("Passbilder"), .unitPriceCents = 1990}}))
        .ok();
    std::optional<Product> created = product(client, QStringLiteral("Passbilder"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->unit, u"Stück");
    EXPECT_TRUE(created->active);

    // The id makes this a change of the stored product instead of a second one with the same name.
    // Price and unit both differ from before, 1990 to 2490 cents and "Stück" to "Satz", so a save
    // that was answered but not carried out would show.
    run(client.productsSave(ProductsSave::Input::Body{{.id = created->id,
                                                       .name = QStringLiteral("Passbilder"),
                                                       .description = QStringLiteral("biometrisch, 4 Stück"),
                                                       .unitPriceCents = 2490,
                                                       .unit = QStringLiteral("Satz")}}))
        .ok();
    const Product changed = *product(client, QStringLiteral("Passbilder"));
    EXPECT_EQ(changed.unitPriceCents, 2490);
    EXPECT_EQ(changed.unit, u"Satz");

    // A name of two spaces counts as no name, so the check has to look past the mere length of the
    // text. The price is given, which leaves the name as the thing to refuse.
    EXPECT_EQ(run(client.productsSave(ProductsSave::Input::Body{{.name = QStringLiteral("  "), .unitPriceCents = 1}}))
                  .badRequest()
                  .body.json()
                  .error.code,
              u"validation");
    // The id is the one the product got at creation; the change in between kept it usable. After
    // the deletion the product must be missing from the overview, not merely marked inactive.
    run(client.productsDelete(ProductsDelete::Input::Body{{.id = changed.id}})).ok();
    EXPECT_FALSE(product(client, QStringLiteral("Passbilder")));
    // The counterpart to the deletion: a product this test did not create is listed although it is
    // inactive. Whoever reads the overview therefore has to look at active and can't take being
    // listed as being on offer.
    const std::optional<Product> retired = product(client, QStringLiteral("USB-Stick im Holzetui"));
    ASSERT_TRUE(retired);
    EXPECT_FALSE(retired->active);
}

// Runs the settings through a refused save, an accepted one and a removal. Admin and member act in
// turn on the same stored settings, so the steps can't be reordered without changing what the
// reads in between should find.
TEST_F(CatalogueContract, PaymentPlanSettingsAreTheManagersToChange)
{
    Client admin = clientFor(studioAdmin);
    const auto demo = run(admin.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result;
    ASSERT_TRUE(demo.defaultPlan);
    EXPECT_EQ(demo.defaultPlan->steps.size(), 1);
    EXPECT_TRUE(demo.remindCustomers);

    using Plan = Settings::DefaultPlanPayload;
    // The inner braces are positional: label, kind, value and issue for a step, label and issue
    // for the rest. They have to follow the member order of the generated types. The step is a
    // fixed amount of 50000 cents, 500 €, due at acceptance, and the rest is issued 14 days before
    // the event.
    const Settings changed{.defaultPlan =
                               Plan{.steps = {{QStringLiteral("Reservierung"),
                                               Plan::StepsPayloadPayload::KindPayload::amount,
                                               50000,
                                               {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::acceptance}}},
                                    .rest = {QStringLiteral("Restzahlung"),
                                             {Plan::RestPayload::IssuePayload::_TypePayload::beforeEvent, 14}},
                                    .termDays = 7},
                           .autoIssue = true,
                           .remindCustomers = false};
    Client member = clientFor(studioMember);
    // The member sends the very body that the admin's save below gets accepted. The refusal can
    // thus come from the role alone, not from something in the plan.
    EXPECT_EQ(run(member.paymentPlansSaveSettings(PaymentPlansSaveSettings::Input::Body{changed}))
                  .forbidden()
                  .body.json()
                  .error.code,
              u"forbidden");
    run(admin.paymentPlansSaveSettings(PaymentPlansSaveSettings::Input::Body{changed})).ok();
    // Read back as the member, which shows two things at once: the admin's save reached the store,
    // and reading these settings is open to the role that may not change them.
    const auto stored = run(member.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result;
    EXPECT_TRUE(stored.autoIssue);
    // Needed twice over: the next lines dereference the plan, and the removal at the end proves
    // something just because a plan is known to be stored here.
    ASSERT_TRUE(stored.defaultPlan);
    EXPECT_EQ(stored.defaultPlan->steps.first().label, u"Reservierung");
    EXPECT_EQ(stored.defaultPlan->rest.issue.days, 14);

    // A save replaces the settings as a whole. Leaving out defaultPlan removes the stored plan, as
    // the read below confirms; it does not mean "leave the plan as it is". A caller that wants to
    // flip one of the flags must send the plan along again.
    run(admin.paymentPlansSaveSettings(
            PaymentPlansSaveSettings::Input::Body{{.autoIssue = false, .remindCustomers = true}}))
        .ok();
    EXPECT_FALSE(
        run(admin.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result.defaultPlan);
}

// The default plan and a package's own plan are checked as an offer's plan is: each of these is
// refused and nothing is stored.
class PlanRefusals : public Refusals {};

// Runs once for each row of the table below. The admin may save these settings, as the test above
// shows, so the 400 each row expects is about the body and not about the role.
TEST_P(PlanRefusals, AreRefusedForTheAdmin)
{
    expectRefusedFor(studioAdmin);
}

// Joins adjacent string literals into one JSON text at compile time, so each argument must be a
// literal or a macro that expands to one; a std::string does not fit. Numbers are passed as text,
// such as "14". An empty step argument yields "steps":[], which the row NoStep relies on.
#define KELDORA_PLAN(step, rest, term)                                                                                 \
    R"({"autoIssue":true,"remindCustomers":true,"defaultPlan":{"steps":[)" step R"(],"rest":)" rest                    \
    R"(,"termDays":)" term "}}"
// The value lands unquoted in the JSON and is read as a number, while issue must be a complete
// JSON object. Several steps are written with a "," literal between them, since the macro adds no
// separator of its own.
#define KELDORA_STEP(kind, value, issue)                                                                               \
    R"({"label":"Anzahlung","kind":")" kind R"(","value":)" value R"(,"issue":)" issue "}"
// The plan with 2028-02-29 further down is accepted with this same rest, so in the refused rows
// that use it the cause lies elsewhere in the plan.
#define KELDORA_REST R"({"label":"Restzahlung","issue":{"type":"after_event","days":0}})"
#define KELDORA_AT_ACCEPTANCE R"({"type":"acceptance"})"
// The package costs 100000 cents, so a deposit of 100 percent takes the whole price and leaves
// nothing for the rest. The term is fixed at 14 days; rows about the term use the other two
// builders.
#define KELDORA_PACKAGE(steps)                                                                                         \
    R"({"name":"Reportage","priceCents":100000,"paymentPlan":{"steps":[)" steps R"(],"rest":)" KELDORA_REST            \
    R"(,"termDays":14}})"
// Apart from the plan this is the offer that APlanLabelKeepsTheBoundsOfALinesName gets accepted
// with status 200. A refusal here is therefore down to the steps or the term passed in.
#define KELDORA_OFFER(steps, term)                                                                                     \
    R"({"type":"angebot","projectId":1,"taxRate":19,"pricingMode":"netto","discountKind":"none","discountValue":0,)"   \
    R"("items":[{"name":"Reportage","quantityMilli":1000,"unitPriceCents":100000}],"paymentPlan":{"steps":[)" steps    \
    R"(],"rest":)" KELDORA_REST R"(,"termDays":)" term "}}"
// Filler for rows whose point is something other than the deposit. Seven of them make 70 percent,
// so PackageOfSevenDeposits stays below the whole price and can't be refused for its sum, which
// leaves the number of steps.
#define KELDORA_TEN_PERCENT KELDORA_STEP("percent", "10", KELDORA_AT_ACCEPTANCE)
// Puts the quotes around the day itself, so the argument is the bare text. KELDORA_ON("") gives an
// empty date, a case that APlanDayThatDoesNotExistIsNamed uses.
#define KELDORA_ON(day) R"({"type":"date","date":")" day R"("})"
#define KELDORA_REST_ON(day) R"({"label":"Restzahlung","issue":)" KELDORA_ON(day) "}"
// Nine times the eleven characters of "2027-01-01x" and one more x: 9 × 11 + 1 = 100. The text
// begins like a date, yet as a whole it is none.
#define KELDORA_HUNDRED                                                                                                \
    "2027-01-01x2027-01-01x2027-01-01x2027-01-01x2027-01-01x2027-01-01x2027-01-01x2027-01-01x2027-01-01xx"
// 5 × 100 + 1 = 501 characters. The row that uses it puts the text in the date of a step issued at
// acceptance, so a date is checked even where the type of issue has no need of one.
#define KELDORA_FIVE_HUNDRED_AND_ONE KELDORA_HUNDRED KELDORA_HUNDRED KELDORA_HUNDRED KELDORA_HUNDRED KELDORA_HUNDRED "x"
// 2^62 cents: six of them add up past 64 bits.
#define KELDORA_HUGE_DEPOSIT KELDORA_STEP("amount", "4611686018427387904", KELDORA_AT_ACCEPTANCE)

// A row is the test's name, the operation, the JSON body and the expected status. Several rows sit
// one unit past a value that ADefaultPlanTakesTheEdgesOfItsBounds gets accepted: 91 days against
// 90, 1999-12-31 against 2000-01-01, one cent more than 1000000000000. Two deposits of 60 percent
// make 120. Six times 2^62 is one and a half times 2^64, which in wrapped signed arithmetic comes
// out negative, so a plain sum would look smaller than the price. Row names must be unique, as
// they become test names.
INSTANTIATE_TEST_SUITE_P(
    CatalogueContract, PlanRefusals,
    testing::Values(
        Refusal{"PercentOver99", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "150", KELDORA_AT_ACCEPTANCE), KELDORA_REST, "14"), 400},
        Refusal{"NegativePercent", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "-1", KELDORA_AT_ACCEPTANCE), KELDORA_REST, "14"), 400},
        Refusal{"NegativeTerm", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "30", KELDORA_AT_ACCEPTANCE), KELDORA_REST, "-5"), 400},
        Refusal{"TermOf91Days", "paymentPlans.saveSettings", KELDORA_PLAN(KELDORA_TEN_PERCENT, KELDORA_REST, "91"),
                400},
        Refusal{"OfferTermOf91Days", "invoices.save", KELDORA_OFFER(KELDORA_TEN_PERCENT, "91"), 400},
        Refusal{
            "NoSuchDay", "paymentPlans.saveSettings",
            KELDORA_PLAN(KELDORA_STEP("percent", "30", R"({"type":"date","date":"2027-02-30"})"), KELDORA_REST, "14"),
            400},
        Refusal{"NoStep", "paymentPlans.saveSettings", KELDORA_PLAN("", KELDORA_REST, "14"), 400},
        Refusal{
            "DaysOneBeyondAYearBeforeTheEvent", "paymentPlans.saveSettings",
            KELDORA_PLAN(KELDORA_STEP("percent", "30", R"({"type":"before_event","days":366})"), KELDORA_REST, "14"),
            400},
        Refusal{"DaysOfSixtyThreeBitsAtAcceptance", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "30", R"({"type":"acceptance","days":9223372036854775807})"),
                             KELDORA_REST, "14"),
                400},
        Refusal{"LongDateTextAtAcceptance", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "30",
                                          R"({"type":"acceptance","date":")" KELDORA_FIVE_HUNDRED_AND_ONE R"("})"),
                             KELDORA_REST, "14"),
                400},
        Refusal{"DepositsOverTheWhole", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "60", KELDORA_AT_ACCEPTANCE) "," KELDORA_STEP(
                                 "percent", "60", KELDORA_AT_ACCEPTANCE),
                             KELDORA_REST, "14"),
                400},
        Refusal{"PackageDepositOfTheWhole", "packages.save",
                KELDORA_PACKAGE(KELDORA_STEP("percent", "100", KELDORA_AT_ACCEPTANCE)), 400},
        Refusal{"PackageDepositOfNothing", "packages.save",
                KELDORA_PACKAGE(KELDORA_STEP("amount", "0", KELDORA_AT_ACCEPTANCE)), 400},
        Refusal{"PackageOfSevenDeposits", "packages.save",
                KELDORA_PACKAGE(KELDORA_TEN_PERCENT "," KELDORA_TEN_PERCENT "," KELDORA_TEN_PERCENT
                                                    "," KELDORA_TEN_PERCENT "," KELDORA_TEN_PERCENT
                                                    "," KELDORA_TEN_PERCENT "," KELDORA_TEN_PERCENT),
                400},
        Refusal{"StepOnTheLastDayOf9999", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "30", KELDORA_ON("9999-12-31")), KELDORA_REST, "14"), 400},
        Refusal{"StepOnTheFirstDayOf1900", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "30", KELDORA_ON("1900-01-01")), KELDORA_REST, "14"), 400},
        Refusal{"StepOnTheLastDayOf1999", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("percent", "30", KELDORA_ON("1999-12-31")), KELDORA_REST, "14"), 400},
        Refusal{"RestOnTheFirstDayOf2100", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_TEN_PERCENT, KELDORA_REST_ON("2100-01-01"), "14"), 400},
        Refusal{"PackageStepIn9999", "packages.save",
                KELDORA_PACKAGE(KELDORA_STEP("percent", "30", KELDORA_ON("9999-12-31"))), 400},
        Refusal{"DepositOneCentBeyondThePriceBound", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_STEP("amount", "1000000000001", KELDORA_AT_ACCEPTANCE), KELDORA_REST, "14"), 400},
        Refusal{"SixDepositsPastSixtyFourBits", "paymentPlans.saveSettings",
                KELDORA_PLAN(KELDORA_HUGE_DEPOSIT "," KELDORA_HUGE_DEPOSIT "," KELDORA_HUGE_DEPOSIT
                                                  "," KELDORA_HUGE_DEPOSIT "," KELDORA_HUGE_DEPOSIT
                                                  "," KELDORA_HUGE_DEPOSIT,
                             KELDORA_REST, "14"),
                400}),
    &Refusals::nameOf);

// The edges of those bounds are plans like any other: a deposit of the bound itself, issued on the
// first and the last day of the years every billing date keeps to, payable within the longest term.
TEST_F(CatalogueContract, ADefaultPlanTakesTheEdgesOfItsBounds)
{
    // Posts the JSON just as the macros build it, while the check afterwards reads through the
    // generated client. The two ways together show that the stored plan also fits the client's
    // types.
    RawClient raw(*s_server);
    const std::string token = tokenFor(studioAdmin);
    // 1000000000000 cents are 10 billion €. Together with the rows of PlanRefusals this pins each
    // bound from both sides, so moving a limit means changing the accepted value here and the
    // refused one there.
    const auto reply = raw.post("/api/v1/rpc/paymentPlans.saveSettings",
                                KELDORA_PLAN(KELDORA_STEP("amount", "1000000000000", KELDORA_ON("2000-01-01")),
                                             KELDORA_REST_ON("2099-12-31"), "90"),
                                token);
    ASSERT_TRUE(reply);
    // An ASSERT, because after a refusal the read below would return whichever plan was stored
    // before and the checks would fail with misleading values. The body is printed to show the
    // reason.
    ASSERT_EQ(reply->status, 200) << reply->body;
    Client admin = clientFor(studioAdmin);
    const auto stored =
        run(admin.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result.defaultPlan;
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->steps.size(), 1);
    // The amount does not fit into 32 bits, so this also catches a narrowing anywhere between the
    // request, the store and the reply.
    EXPECT_EQ(stored->steps.first().value, 1'000'000'000'000);
    EXPECT_EQ(stored->steps.first().issue.date, u"2000-01-01");
    EXPECT_EQ(stored->rest.issue.date, u"2099-12-31");
    EXPECT_EQ(stored->termDays, 90);
}

// A plan's day that the calendar does not have is named as such; a day left empty is asked for.
TEST_F(CatalogueContract, APlanDayThatDoesNotExistIsNamed)
{
    RawClient raw(*s_server);
    const std::string token = tokenFor(studioAdmin);
    // Pairs a plan with the message it must draw; nullptr marks a plan that is accepted. 2027 is
    // no leap year and April has 30 days, whereas 2028-02-29 exists and guards against refusing
    // that day in general. The message starts with the part of the plan at fault and writes the
    // day the German way: 2027-02-29 becomes 29.02.2027.
    const std::pair<const char *, const char *> cases[] = {
        {KELDORA_PLAN(KELDORA_STEP("percent", "30", KELDORA_ON("2027-02-29")), KELDORA_REST, "14"),
         "Anzahlung: Den 29.02.2027 gibt es nicht."},
        {KELDORA_PLAN(KELDORA_TEN_PERCENT, KELDORA_REST_ON("2027-04-31"), "14"),
         "Restzahlung: Den 31.04.2027 gibt es nicht."},
        {KELDORA_PLAN(KELDORA_STEP("percent", "30", KELDORA_ON("")), KELDORA_REST, "14"),
         "Anzahlung: Datum für die Rechnungsstellung wählen."},
        {KELDORA_PLAN(KELDORA_STEP("percent", "30", KELDORA_ON("2028-02-29")), KELDORA_REST, "14"), nullptr}};
    for (const auto &[plan, message] : cases) {
        const auto reply = raw.post("/api/v1/rpc/paymentPlans.saveSettings", plan, token);
        ASSERT_TRUE(reply);
        if (message) {
            EXPECT_EQ(reply->status, 400) << plan;
            // Looks for the sentence within the raw body, since it arrives wrapped in the JSON of
            // the error reply. The plan is printed because all cases fail at the same place in the
            // code.
            EXPECT_THAT(reply->body, testing::HasSubstr(message)) << plan;
        } else {
            EXPECT_EQ(reply->status, 200) << reply->body;
        }
    }
}

// Compares the settings before and after a refused save of 150 percent. The body carries both
// flags next to the plan, and the comparison covers the whole result, so a save that wrote a flag
// before it checked the plan would show wherever that flag changed.
TEST_F(CatalogueContract, RefusedDefaultPlanLeavesTheStoredOne)
{
    Client admin = clientFor(studioAdmin);
    const auto before = run(admin.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result;
    RawClient raw(*s_server);
    const auto reply = raw.post("/api/v1/rpc/paymentPlans.saveSettings",
                                KELDORA_PLAN(KELDORA_STEP("percent", "150", KELDORA_AT_ACCEPTANCE), KELDORA_REST, "14"),
                                text(raw.signIn(studioAdmin, *s_server), "accessToken"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
    EXPECT_EQ(run(admin.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result, before);
}

// A price written as a number beyond every double is refused, not stored as 0.
TEST_F(CatalogueContract, APriceBeyondEveryNumberIsRefusedAndNothingStored)
{
    // The generated request holds the price as a number type that can't express these values, so
    // the body is written by hand.
    RawClient raw(*s_server);
    const std::string token = tokenFor(studioAdmin);
    // 1e999 is well-formed JSON, but the largest double is about 1.8e308. A parser may turn it
    // into infinity, and converting that to an integer gives no usable price. Both signs are
    // tried, and once more with a further field after the price.
    for (const char *body :
         {R"({"name":"Unendlich","unitPriceCents":1e999})", R"({"name":"Unendlich","unitPriceCents":-1e999})",
          R"({"name":"Unendlich","unitPriceCents":1e999,"unit":"Stück"})"}) {
        // Taken anew on each pass and before the post, so a difference belongs to this one body.
        const DatabaseSnapshot before(*s_server);
        const auto reply = raw.post("/api/v1/rpc/products.save", body, token);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400) << body << reply->body;
        EXPECT_THAT(reply->body, testing::HasSubstr("unitPriceCents"))
            << "the refusal names the field: " << reply->body;
        before.expectUnchangedBy(body);
    }
}

// Deposits of 60 % and 60 %: the default plan, an offer's plan and a package's plan are refused by the
// same check.
TEST_F(CatalogueContract, DepositsOverTheWholeAreRefusedAsTheDefaultOnAnOfferAndInAPackage)
{
    RawClient raw(*s_server);
    const std::string token = tokenFor(studioAdmin);
    // The macros and the "," between them merge into one literal, so no text is built at run time
    // until the plan below is put together.
    const char *const steps =
        KELDORA_STEP("percent", "60", KELDORA_AT_ACCEPTANCE) "," KELDORA_STEP("percent", "60", KELDORA_AT_ACCEPTANCE);
    // The leading std::string is needed because two plain character pointers can't be added. The
    // literals around KELDORA_REST merge first and are then appended as one piece.
    const std::string plan = std::string(R"({"steps":[)") + steps + R"(],"rest":)" KELDORA_REST R"(,"termDays":14})";
    const std::string offer =
        R"({"type":"angebot","projectId":1,"taxRate":19,"pricingMode":"netto","discountKind":"none",)"
        R"("discountValue":0,"items":[{"name":"Reportage","quantityMilli":1000,"unitPriceCents":100000}],)"
        R"("paymentPlan":)"
        + plan + "}";
    // The pairs must deduce to one type, const char * with std::string, for the braced list to
    // work as a range. The bodies meet this because they are built with plan; a bare literal as a
    // body would not compile here.
    for (const auto &[operation, body] :
         {std::pair{"paymentPlans.saveSettings",
                    R"({"autoIssue":true,"remindCustomers":true,"defaultPlan":)" + plan + "}"},
          std::pair{"invoices.save", offer},
          std::pair{"packages.save", R"({"name":"Reportage","priceCents":100000,"paymentPlan":)" + plan + "}"}}) {
        const DatabaseSnapshot before(*s_server);
        const auto reply = raw.post(std::string("/api/v1/rpc/") + operation, body, token);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400) << operation;
        EXPECT_EQ(errorCode(reply), "validation") << operation;
        // 60 and 60 percent make 120 percent of the price, whatever that is, so the default plan
        // can be refused although it has no price yet. The wording speaks of the offer's amount in
        // all three places.
        EXPECT_THAT(reply->body, testing::HasSubstr("Die Anzahlungen übersteigen den Angebotsbetrag.")) << reply->body;
        before.expectUnchangedBy(operation);
    }
}

// A step's label becomes the name of an invoice line, so it keeps a line's bounds: one line of at most
// 500 characters, in the default plan, an offer's plan and a package's plan alike; a refusal names the
// step and writes nothing.
TEST_F(CatalogueContract, APlanLabelKeepsTheBoundsOfALinesName)
{
    // Sends three operations with six cases each, 18 requests in all. Two of the six are accepted
    // and really write, so the store changes in the course of the test.
    RawClient raw(*s_server);
    const std::string token = tokenFor(studioAdmin);
    // The labels go into the JSON unescaped, so callers pass JSON escapes: "\\n" in the C++ source
    // reaches the server as \n and becomes a line feed when parsed. A real line feed in the text
    // would make the JSON itself invalid and get it refused for another reason.
    const auto plan = [](const std::string &step, const std::string &rest) {
        return R"({"steps":[{"label":")" + step
            + R"(","kind":"percent","value":30,"issue":{"type":"acceptance"}}],"rest":{"label":")" + rest
            + R"(","issue":{"type":"after_event","days":0}},"termDays":14})";
    };
    // Wraps one plan in the body that the operation expects. Whatever is neither an offer nor a
    // package gets the settings body, so another operation in the loop below needs its own branch
    // here.
    const auto bodyOf = [](const std::string &operation, const std::string &plan) -> std::string {
        if (operation == "invoices.save")
            return R"({"type":"angebot","projectId":1,"taxRate":19,"pricingMode":"netto","discountKind":"none",)"
                   R"("discountValue":0,"items":[{"name":"Reportage","quantityMilli":1000,"unitPriceCents":100000}],)"
                   R"("paymentPlan":)"
                + plan + "}";
        if (operation == "packages.save")
            return R"({"name":"Reportage","priceCents":100000,"paymentPlan":)" + plan + "}";
        return R"({"autoIssue":true,"remindCustomers":true,"defaultPlan":)" + plan + "}";
    };
    const std::string longest(500, 'A');
    // The break at the very end of "Anzahlung\\n" is refused too, so the label can't be trimmed
    // before the check. A tab is allowed. The name before the colon is not the label as sent:
    // "Rest\\rzahlung" is reported as "Restzahlung". The refusal for length names the field
    // „label“ instead.
    const struct {
        const char *name;
        std::string step, rest;
        const char *refusal; // none: taken
    } cases[] = {
        {"step with CR LF", "Anzahlung\\r\\nzweite Zeile", "Restzahlung",
         "Anzahlung: Die Bezeichnung darf keinen Zeilenumbruch enthalten."},
        {"step ending in LF", "Anzahlung\\n", "Restzahlung",
         "Anzahlung: Die Bezeichnung darf keinen Zeilenumbruch enthalten."},
        {"rest with CR", "Anzahlung", "Rest\\rzahlung",
         "Restzahlung: Die Bezeichnung darf keinen Zeilenumbruch enthalten."},
        {"step of 501 characters", longest + "A", "Restzahlung",
         "Der Text im Feld „label“ ist zu lang (höchstens 500 Zeichen)."},
        {"step of 500 characters", longest, "Restzahlung", nullptr},
        {"labels with a tab", "Anzahlung\\t1", "Rest", nullptr},
    };
    // The loop variable is a std::string, made from each literal, because the path and the trace
    // text below are built with +.
    for (const std::string operation : {"paymentPlans.saveSettings", "invoices.save", "packages.save"}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(operation + ", " + c.name);
            const DatabaseSnapshot before(*s_server);
            const auto reply = raw.post("/api/v1/rpc/" + operation, bodyOf(operation, plan(c.step, c.rest)), token);
            ASSERT_TRUE(reply);
            if (!c.refusal) {
                EXPECT_EQ(reply->status, 200) << reply->body;
                // An accepted plan is meant to be written, so the snapshot is not compared in this
                // case.
                continue;
            }
            EXPECT_EQ(reply->status, 400);
            EXPECT_EQ(errorCode(reply), "validation");
            EXPECT_THAT(reply->body, testing::HasSubstr(c.refusal)) << reply->body;
            before.expectUnchangedBy(c.name);
        }
    }
}

// An option may take off the package's price (a discount) down to 0 €, never below it: the package
// with any one option costs what its own price may, 0 € or more; a refusal writes nothing.
TEST_F(CatalogueContract, NoOptionMakesAPackageCostLessThanNothing)
{
    RawClient raw(*s_server);
    const std::string token = tokenFor(studioAdmin);
    // The label stands in the message without surrounding spaces: the case "a cent more than its
    // price off" sends " Rabatt " and expects this same text.
    const char *const negative = "Mit der Option „Rabatt“ wäre der Preis negativ; Preise dürfen nicht negativ sein.";
    // The sums decide: 0 - 1 and 10000 - 10001 both give -1 and are refused, while 10000 - 10000
    // gives 0 and is accepted. A second option that adds 5000 does not get in the way. The last
    // case has no option, so its message is about the package's own price.
    const struct {
        const char *name, *body;
        const char *refusal; // none: taken
    } cases[] = {
        {"a cent off a free package",
         R"({"name":"Frei","priceCents":0,"options":[{"label":"Rabatt","priceCents":-1}]})", negative},
        {"all of its price off",
         R"({"name":"Ganz","priceCents":10000,"options":[{"label":"Rabatt","priceCents":-10000}]})", nullptr},
        {"a cent more than its price off",
         R"({"name":"Mehr","priceCents":10000,"options":[{"label":" Rabatt ","priceCents":-10001}]})", negative},
        {"each option on its own",
         R"({"name":"Je","priceCents":10000,"options":[{"label":"Album","priceCents":5000},)"
         R"({"label":"Rabatt","priceCents":-10000}]})",
         nullptr},
        {"a package below nothing", R"({"name":"Unter null","priceCents":-1})", "Preise dürfen nicht negativ sein."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Belongs inside the loop, because the accepted packages are stored and would otherwise
        // count as changes made by the next refusal.
        const DatabaseSnapshot before(*s_server);
        const auto reply = raw.post("/api/v1/rpc/packages.save", c.body, token);
        ASSERT_TRUE(reply);
        if (!c.refusal) {
            EXPECT_EQ(reply->status, 200) << reply->body;
            continue;
        }
        EXPECT_EQ(reply->status, 400);
        EXPECT_THAT(reply->body, testing::HasSubstr(c.refusal)) << reply->body;
        before.expectUnchangedBy(c.name);
    }
}

#undef KELDORA_PLAN
#undef KELDORA_STEP
#undef KELDORA_REST
#undef KELDORA_AT_ACCEPTANCE
#undef KELDORA_PACKAGE
#undef KELDORA_OFFER
#undef KELDORA_TEN_PERCENT
#undef KELDORA_ON
#undef KELDORA_REST_ON
#undef KELDORA_HUGE_DEPOSIT

// What the settings window reserves to owners and admins, the server refuses a member; deleting the
// workspace it refuses everyone but the owner.
class ManagerOnlyRefusals : public Refusals {};

// The counterpart to PlanRefusals: here the caller's role decides, and each row expects 403 where
// those expect 400.
TEST_P(ManagerOnlyRefusals, AreRefusedForAMember)
{
    expectRefusedFor(studioMember);
}

// PlanDefaults leaves out the plan, a form of body that the admin gets accepted in
// PaymentPlanSettingsAreTheManagersToChange. WorkspaceDeletion writes its confirmation as "löschen
// " here and as "LÖSCHEN" in the table for the admin; both expect 403, so the role must be
// answered for before the wording matters.
INSTANTIATE_TEST_SUITE_P(
    CatalogueContract, ManagerOnlyRefusals,
    testing::Values(
        Refusal{"TeamInvite", "team.invite", R"({"email":"neu@example.org","name":"Neu","role":"mitglied"})", 403},
        Refusal{"TeamChangeRole", "team.changeRole", R"({"userId":1,"role":"admin"})", 403},
        Refusal{"TeamResendInvite", "team.resendInvite", R"({"userId":1})", 403},
        Refusal{"TeamRemove", "team.remove", R"({"userId":1})", 403},
        Refusal{"StageCreate", "stages.create", R"({"label":"Neu","color":"#A87E47","kind":"offen"})", 403},
        Refusal{"StageRename", "stages.rename", R"({"id":1,"label":"Neu","color":"#A87E47","kind":"offen"})", 403},
        Refusal{"StageMove", "stages.move", R"({"id":1,"direction":1})", 403},
        Refusal{"StageVisibility", "stages.toggleVisibility", R"({"id":1})", 403},
        Refusal{"StageDelete", "stages.delete", R"({"id":1})", 403},
        Refusal{"CategoryCreate", "categories.create", R"({"label":"Neu","color":"#A87E47"})", 403},
        Refusal{"CategoryRename", "categories.rename", R"({"id":1,"label":"Neu","color":"#A87E47"})", 403},
        Refusal{"CategoryMove", "categories.move", R"({"id":1,"direction":1})", 403},
        Refusal{"CategoryDelete", "categories.delete", R"({"id":1})", 403},
        Refusal{"PlanDefaults", "paymentPlans.saveSettings", R"({"autoIssue":true,"remindCustomers":true})", 403},
        Refusal{"AgreementAccept", "dpa.accept", "{}", 403},
        Refusal{"StudioName", "account.updateStudioName", R"({"studioName":"Anders"})", 403},
        Refusal{"WorkspaceDeletion", "account.requestDeletion",
                R"({"scope":"workspace","reason":null,"confirm":"löschen "})", 403}),
    &Refusals::nameOf);

// A class of its own because a parameterised test runs with every table instantiated for its
// class. Sharing ManagerOnlyRefusals would send that table as the admin too.
class OwnerOnlyRefusals : public Refusals {};

TEST_P(OwnerOnlyRefusals, AreRefusedForAnAdmin)
{
    expectRefusedFor(studioAdmin);
}

// The three tables share the prefix CatalogueContract, which is also the name of the plain
// fixture, so the test filter CatalogueContract* picks up everything here.
INSTANTIATE_TEST_SUITE_P(CatalogueContract, OwnerOnlyRefusals,
                         testing::Values(Refusal{"WorkspaceDeletion", "account.requestDeletion",
                                                 R"({"scope":"workspace","reason":null,"confirm":"LÖSCHEN"})", 403}),
                         &Refusals::nameOf);

// The export is a plain GET outside the operations under /api/v1/rpc, so it is fetched with the
// raw client and a token. Both roles use the same connection object; the token passed with each
// request makes the difference.
TEST_F(CatalogueContract, FullExportIsTheManagersToFetch)
{
    RawClient raw(*s_server);
    const auto member = raw.get("/api/export", text(raw.signIn(studioMember, *s_server), "accessToken"));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->status, 403);
    const auto admin = raw.get("/api/export", text(raw.signIn(studioAdmin, *s_server), "accessToken"));
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->status, 200);
}

} // namespace
