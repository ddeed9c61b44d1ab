// The runtime rules on the shapes only the sample description holds: a sum of alternatives, a map
// of lists, an open record, renamed enumeration texts and an optional result.
#include "KeldoraAPI/Operations/Onboarding.h"
#include "KeldoraAPI/Operations/SampleThings.h"
#include "KeldoraAPI/Runtime/Codable.h"

#include <gtest/gtest.h>

using namespace KeldoraAPI;

namespace {

using Update = Operations::OnboardingUpdate::Input::Body::JsonPayload;
using Save = Operations::SampleThingsSaveItem::Input::Body::JsonPayload;

TEST(SumOfAlternatives, WritesTheHeldAlternativeAlone)
{
    const Update dismiss{Update::Case2Payload{}};
    EXPECT_EQ(encodeJson(dismiss), R"({"action":"dismiss"})");
    const Update step{Update::Case1Payload{.stepId = QStringLiteral("s1"), .done = true}};
    EXPECT_EQ(encodeJson(step), R"({"action":"step","done":true,"stepId":"s1"})");
}

TEST(SumOfAlternatives, ReadsTheFirstAlternativeThatFits)
{
    const auto step = decodeJson<Update>(R"({"action":"step","stepId":"s1","done":false})");
    ASSERT_EQ(step.value.index(), 0u);
    EXPECT_EQ(std::get<0>(step.value).stepId, QStringLiteral("s1"));
    EXPECT_EQ(decodeJson<Update>(R"({"action":"dismiss"})").value.index(), 1u);

    try {
        decodeJson<Update>(R"({"action":"welcome"})");
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
        EXPECT_EQ(error.description(), QStringLiteral("The oneOf structure did not decode into any child schema."));
        EXPECT_EQ(error.underlyingErrors().size(), 2u);
    }
}

TEST(SumOfAlternatives, ComparesCaseAndPayload)
{
    const Update a{Update::Case1Payload{.stepId = QStringLiteral("s"), .done = true}};
    const Update b{Update::Case1Payload{.stepId = QStringLiteral("s"), .done = false}};
    EXPECT_NE(a, b);
    const Update same{Update::Case1Payload{.stepId = QStringLiteral("s"), .done = true}};
    EXPECT_EQ(a, same);
    EXPECT_EQ(qHash(a, 0), qHash(same, 0));
}

TEST(Maps, KeepTheirEntriesAndCompareWithoutOrder)
{
    const auto save = decodeJson<Save>(
        R"({"type":"t","status":"in_arbeit","weekly":{"mo":[{"start":"09:00","end":"12:00"}],"di":[]},"labels":{"a":"x"}})");
    EXPECT_EQ(save._type, QStringLiteral("t"));
    EXPECT_EQ(save.status, Save::StatusPayload::inArbeit);
    ASSERT_TRUE(save.weekly.has_value());
    EXPECT_EQ(save.weekly->additionalProperties.value(QStringLiteral("mo")).at(0).end, QStringLiteral("12:00"));
    EXPECT_TRUE(save.weekly->additionalProperties.contains(QStringLiteral("di")));
    EXPECT_THROW(decodeJson<Save>(R"({"type":"t","status":"offen","labels":{"a":1}})"), DecodingError);

    Save first{._type = QStringLiteral("t")};
    first.labels.emplace();
    first.labels->additionalProperties.insert(QStringLiteral("a"), QStringLiteral("1"));
    first.labels->additionalProperties.insert(QStringLiteral("b"), QStringLiteral("2"));
    Save second{._type = QStringLiteral("t")};
    second.labels.emplace();
    second.labels->additionalProperties.insert(QStringLiteral("b"), QStringLiteral("2"));
    second.labels->additionalProperties.insert(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(hashValue(first), hashValue(second));
}

TEST(Enumerations, RenamedTextsRoundTrip)
{
    using Status = Save::StatusPayload;
    const QList<std::pair<Status, QString>> cases{{Status::inArbeit, QStringLiteral("in_arbeit")},
                                                  {Status::_03, QStringLiteral("03")},
                                                  {Status::de, QStringLiteral("DE")},
                                                  {Status::default_, QStringLiteral("default")}};
    for (const auto &[status, text] : cases) {
        EXPECT_EQ(rawValue(status), text);
        EXPECT_EQ(fromRawValue<Status>(text), status);
    }
    EXPECT_EQ(fromRawValue<Status>(QStringLiteral("3")), std::nullopt);
}

TEST(OptionalResult, ReadsFromNullOrAbsence)
{
    using Envelope = Operations::SampleThingsLabel::OutputOk::Body::JsonPayload;
    EXPECT_FALSE(decodeJson<Envelope>(R"({"result":null})").result.has_value());
    EXPECT_FALSE(decodeJson<Envelope>("{}").result.has_value());
    EXPECT_EQ(decodeJson<Envelope>(R"({"result":"Hochzeit"})").result, QStringLiteral("Hochzeit"));
}

TEST(OpenRecords, CollectFreeKeysAndRefuseNothing)
{
    using Info = Components::Schemas::Info;
    const auto info = decodeJson<Info>(R"({"name":"n","score":-0.0,"extra":[1]})");
    EXPECT_EQ(info.additionalProperties.value(QStringLiteral("extra")), JSONValue::fromJson("[1]"));
    const Info same{{.name = QStringLiteral("n"), .score = 0.0, .additionalProperties = info.additionalProperties}};
    EXPECT_EQ(info, same);
    EXPECT_EQ(hashValue(info), hashValue(same));
}

} // namespace
