// The studio's product catalogue and payment-plan settings on the stand-in, through the generated client.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/PaymentPlans.h"
#include "KeldoraAPI/Operations/Products.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Product = InvoicesOverview::OutputOk::Body::JsonPayload::ResultPayload::ProductsPayloadPayload;
using Settings = PaymentPlansSaveSettings::Input::Body::JsonPayload;

class CatalogueContract : public ContractFixture {
protected:
    static std::optional<Product> product(Client &client, const QString &name)
    {
        const auto overview = run(client.invoicesOverview(InvoicesOverview::Input::Body{}));
        for (const Product &entry : overview.ok().body.json().result.products) {
            if (entry.name == name)
                return entry;
        }
        return std::nullopt;
    }
};

TEST_F(CatalogueContract, ProductsFromSaveToDelete)
{
    Client client = clientFor(studioMember);
    run(client.productsSave(ProductsSave::Input::Body{{.name = QStringLiteral("Passbilder"), .unitPriceCents = 1990}})).ok();
    std::optional<Product> created = product(client, QStringLiteral("Passbilder"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->unit, u"Stück");
    EXPECT_TRUE(created->active);

    run(client.productsSave(ProductsSave::Input::Body{{.id = created->id, .name = QStringLiteral("Passbilder"),
                                                        .description = QStringLiteral("biometrisch, 4 Stück"),
                                                        .unitPriceCents = 2490, .unit = QStringLiteral("Satz")}}))
        .ok();
    const Product changed = *product(client, QStringLiteral("Passbilder"));
    EXPECT_EQ(changed.unitPriceCents, 2490);
    EXPECT_EQ(changed.unit, u"Satz");

    EXPECT_EQ(run(client.productsSave(ProductsSave::Input::Body{{.name = QStringLiteral("  "), .unitPriceCents = 1}}))
                  .badRequest().body.json().error.code,
              u"validation");
    run(client.productsDelete(ProductsDelete::Input::Body{{.id = changed.id}})).ok();
    EXPECT_FALSE(product(client, QStringLiteral("Passbilder")));
    const std::optional<Product> retired = product(client, QStringLiteral("USB-Stick im Holzetui"));
    ASSERT_TRUE(retired);
    EXPECT_FALSE(retired->active);
}

TEST_F(CatalogueContract, PaymentPlanSettingsAreTheManagersToChange)
{
    Client admin = clientFor(studioAdmin);
    const auto demo = run(admin.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result;
    ASSERT_TRUE(demo.defaultPlan);
    EXPECT_EQ(demo.defaultPlan->steps.size(), 1);
    EXPECT_TRUE(demo.remindCustomers);

    using Plan = Settings::DefaultPlanPayload;
    const Settings changed{.defaultPlan = Plan{.steps = {{QStringLiteral("Reservierung"), Plan::StepsPayloadPayload::KindPayload::amount,
                                                          50000, {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::acceptance}}},
                                               .rest = {QStringLiteral("Restzahlung"),
                                                        {Plan::RestPayload::IssuePayload::_TypePayload::beforeEvent, 14}},
                                               .termDays = 7},
                           .autoIssue = true,
                           .remindCustomers = false};
    Client member = clientFor(studioMember);
    EXPECT_EQ(run(member.paymentPlansSaveSettings(PaymentPlansSaveSettings::Input::Body{changed})).forbidden().body.json().error.code,
              u"forbidden");
    run(admin.paymentPlansSaveSettings(PaymentPlansSaveSettings::Input::Body{changed})).ok();
    const auto stored = run(member.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result;
    EXPECT_TRUE(stored.autoIssue);
    ASSERT_TRUE(stored.defaultPlan);
    EXPECT_EQ(stored.defaultPlan->steps.first().label, u"Reservierung");
    EXPECT_EQ(stored.defaultPlan->rest.issue.days, 14);

    run(admin.paymentPlansSaveSettings(PaymentPlansSaveSettings::Input::Body{{.autoIssue = false, .remindCustomers = true}})).ok();
    EXPECT_FALSE(run(admin.paymentPlansSettings(PaymentPlansSettings::Input::Body{})).ok().body.json().result.defaultPlan);
}

} // namespace
