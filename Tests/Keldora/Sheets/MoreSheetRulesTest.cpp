// The rules of the other sheets: a picker of ids following its list, what is no number, checklist offsets, custom
// field values, product prices, merge targets, logged replies, checklist application and the
// signature's image.
#include "BodyJson.h"
#include "Support/TimeZoneScope.h"

#include "Sheets/EditSheets/ChecklistApplySheet.h"
#include "Sheets/EditSheets/LogInboundSheet.h"
#include "Sheets/EditSheets/MergeSheet.h"
#include "Sheets/GermanNumber.h"
#include "Sheets/IdPicker.h"
#include "Sheets/MoreSheets/ChecklistDraft.h"
#include "Sheets/MoreSheets/CustomFieldsDraft.h"
#include "Sheets/MoreSheets/ProductSheet.h"
#include "Sheets/SignAndDraftSheets/DraftEdit.h"
#include "Sheets/SignAndDraftSheets/ProviderSignSheet.h"

#include "KeldoraAPI/Operations/Products/ProductsSave.h"
#include "KeldoraAPI/Operations/Projects/ProjectsLogInbound.h"
#include "KeldoraAPI/Operations/TaskTemplates/TaskTemplatesApply.h"
#include "KeldoraAPI/Operations/TaskTemplates/TaskTemplatesSave.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Meta.h"

#include <QComboBox>
#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraAPI::JSONValue;
using KeldoraTest::bodyJson;

namespace {

// The message a refused input shows, empty when it was taken.
template <class F>
QString refusal(F &&f)
{
    // Whatever `f` returns is dropped; only the exception counts. The catch takes every type, so a
    // test sees the words made from the failure rather than its class.
    try {
        f();
    } catch (...) {
        // `catch (...)` gives the exception no name, so it is fetched with
        // `std::current_exception()`, which yields it only while the handler is running.
        return KeldoraKit::errorMessage(std::current_exception());
    }
    return QString();
}

// The second argument of each call is the label that ends up in brackets in the message, so the
// user can tell which input was meant.
TEST(GermanNumberRules, ATextThatIsNoNumberIsRefusedWithItsField)
{
    EXPECT_EQ(refusal([] { GermanNumber::require(QStringLiteral("viel"), QStringLiteral("Preis")); }),
              QStringLiteral("„viel“ ist keine Zahl (Preis)."));
    // Twenty nines are about 1e20, far above the roughly 9.2e18 a `qint64` holds, even before
    // turning the amount into cents. Such a price has to be refused with the same words as a text
    // without digits, not wrapped or cut to some other amount.
    EXPECT_EQ(
        refusal([] { GermanNumber::requireCents(QStringLiteral("99999999999999999999"), QStringLiteral("Preis")); }),
        QStringLiteral("„99999999999999999999“ ist keine Zahl (Preis)."));
    // The dot groups thousands and the comma starts the decimals: 1234.50 times 100 is 123450
    // cents.
    EXPECT_EQ(GermanNumber::requireCents(QStringLiteral("1.234,50"), QStringLiteral("Preis")), 123450);
    // The fraction is cut towards zero. Rounding down or to the nearest day would both give -3.
    EXPECT_EQ(GermanNumber::requireWhole(QStringLiteral("-2,7"), QStringLiteral("Tage")), -2);
}

TEST(ChecklistRules, RowsWithTitlesAndTheirWholeDays)
{
    ChecklistDraft draft;
    // The spaces around the name are deliberate: the body below has to carry them unchanged.
    draft.name = QStringLiteral(" Hochzeit ");
    // Each row is a title and an offset as typed. The row with the blank title is left out along
    // with its 5, so six rows give five items. "2,7" and "-2.7" lose their fractions, an empty
    // offset counts as 0, and "1.000,5" is read as 1000.5 and becomes 1000.
    draft.rows = {{QStringLiteral("Vorgespräch"), QStringLiteral("-14")},
                  {QStringLiteral("  "), QStringLiteral("5")},
                  {QStringLiteral("Alben"), QStringLiteral("2,7")},
                  {QStringLiteral("Danke"), QStringLiteral("-2.7")},
                  {QStringLiteral("Offen"), QString()},
                  {QStringLiteral(" Tausend"), QStringLiteral("1.000,5")}};
    const QJsonObject body = bodyJson(draft.body());
    // A new checklist has no id yet, and the key is left out entirely. The draft made by `editing`
    // further down does send one.
    EXPECT_FALSE(body.contains(QStringLiteral("id")));
    EXPECT_EQ(body.value(QStringLiteral("name")).toString(), QStringLiteral(" Hochzeit "));
    // `toInteger()` also gives 0 for a key that is absent, so the pair for "Offen" states the
    // meaning of the offset, not that the key was written.
    QList<std::pair<QString, qint64>> items;
    for (const QJsonValue item : body.value(QStringLiteral("items")).toArray())
        items.append({item[QStringLiteral("title")].toString(), item[QStringLiteral("offsetDays")].toInteger()});
    const QList<std::pair<QString, qint64>> expected{{QStringLiteral("Vorgespräch"), -14},
                                                     {QStringLiteral("Alben"), 2},
                                                     {QStringLiteral("Danke"), -2},
                                                     {QStringLiteral("Offen"), 0},
                                                     {QStringLiteral(" Tausend"), 1000}};
    EXPECT_EQ(items, expected);

    // A row with a title but an unreadable offset stops the whole body. The label names the row by
    // its title, since several rows could hold the same text.
    draft.rows.append({QStringLiteral("Wort"), QStringLiteral("bald")});
    EXPECT_EQ(refusal([&] { draft.body(); }), QStringLiteral("„bald“ ist keine Zahl (Tage bei „Wort“)."));

    // A checklist without rows can still be built and keeps its id 4; an empty list of items is no
    // reason to refuse.
    ChecklistDraft empty = ChecklistDraft::editing(4, QStringLiteral("Leer"), {});
    EXPECT_EQ(bodyJson(empty.body()).value(QStringLiteral("items")).toArray(), QJsonArray());
    EXPECT_EQ(bodyJson(empty.body()).value(QStringLiteral("id")).toInteger(), 4);
    // For saving, a name of spaces counts as no name, although a name with other characters is
    // sent untrimmed.
    empty.name = QStringLiteral("  ");
    EXPECT_FALSE(empty.canSave());
    // A stored offset opens as a decimal number with its fraction, and saves back as the same days.
    const ChecklistDraft stored = ChecklistDraft::editing(
        4, QStringLiteral("x"), {{QStringLiteral("a"), 2}, {QStringLiteral("b"), -14}, {QStringLiteral("c"), 0}});
    QStringList offsets;
    for (const ChecklistDraft::Row &row : stored.rows)
        offsets.append(row.offset);
    // The dot in these texts has to be read back as a decimal point. Taken as a thousands
    // separator, "2.0" would come back as 20 and "-14.0" as -140, so opening and saving would move
    // the days.
    EXPECT_EQ(offsets, (QStringList{QStringLiteral("2.0"), QStringLiteral("-14.0"), QStringLiteral("0.0")}));
    QList<qint64> days;
    for (const ChecklistDraft::Item &item : stored.items())
        days.append(item.offsetDays);
    EXPECT_EQ(days, (QList<qint64>{2, -14, 0}));
}

TEST(CustomFieldRules, SeedsFromStoredValuesAndSendsEveryFieldWithNulls)
{
    using Kind = CustomFieldsDraft::Kind;
    // The first text of a field is the key under which its value is stored and sent, the second is
    // the label shown in messages. A select also lists its options.
    const QList<CustomFieldsDraft::Field> fields{
        {1, QStringLiteral("vegan"), QStringLiteral("Vegan"), Kind::checkbox, {}},
        {2, QStringLiteral("anzahl"), QStringLiteral("Gäste"), Kind::number, {}},
        {3, QStringLiteral("motto"), QStringLiteral("Motto"), Kind::text, {}},
        {4, QStringLiteral("stil"), QStringLiteral("Stil"), Kind::select, {QStringLiteral("klassisch")}},
        {5, QStringLiteral("tag"), QStringLiteral("Tag"), Kind::date, {}},
        {6, QStringLiteral("drohne"), QStringLiteral("Drohne"), Kind::checkbox, {}},
    };
    // The stored values are chosen to fit badly: "vegan" is the text "true" instead of a boolean,
    // "motto" is null, "stil" is not among the options of its field, and "tag" is missing.
    const QMap<QString, JSONValue> stored{{QStringLiteral("vegan"), JSONValue::string(QStringLiteral("true"))},
                                          {QStringLiteral("anzahl"), JSONValue::number(2.5)},
                                          {QStringLiteral("motto"), JSONValue()},
                                          {QStringLiteral("stil"), JSONValue::string(QStringLiteral("modern"))},
                                          {QStringLiteral("drohne"), JSONValue::boolean(true)}};
    CustomFieldsDraft draft = CustomFieldsDraft::make(CustomFieldsDraft::Target::project, 9, fields, stored);
    // Only a JSON boolean ticks a checkbox. The text "true" leaves it off, and saving without an
    // edit then sends false.
    EXPECT_FALSE(draft.flags.value(QStringLiteral("vegan")));
    EXPECT_TRUE(draft.flags.value(QStringLiteral("drohne")));
    EXPECT_EQ(draft.values.value(QStringLiteral("anzahl")), QStringLiteral("2.5"));
    // A stored null leaves no entry at all, not an entry with an empty text.
    EXPECT_FALSE(draft.values.contains(QStringLiteral("motto")));

    const QMap<QString, JSONValue> unchanged = draft.sentValues();
    // Every field is sent, including "tag", which had no stored value. `QMap::value` returns a
    // default value for an absent key, so the null checks below need this count to show that the
    // keys are really there.
    EXPECT_EQ(unchanged.size(), fields.size());
    EXPECT_EQ(unchanged.value(QStringLiteral("anzahl")), JSONValue::number(2.5));
    EXPECT_EQ(unchanged.value(QStringLiteral("vegan")), JSONValue::boolean(false));
    // A stored choice the field no longer lists survives a save in which nobody touched it.
    EXPECT_EQ(unchanged.value(QStringLiteral("stil")), JSONValue::string(QStringLiteral("modern")));
    EXPECT_TRUE(unchanged.value(QStringLiteral("motto")).isNull());
    EXPECT_TRUE(unchanged.value(QStringLiteral("tag")).isNull());

    // The German form is parsed before sending: "1.234,5" becomes the number 1234.5.
    draft.values.insert(QStringLiteral("anzahl"), QStringLiteral("1.234,5"));
    // Text values are trimmed here, unlike the names of checklists and products.
    draft.values.insert(QStringLiteral("motto"), QStringLiteral("  Sommer "));
    // A date goes out as the text that was entered; it is not turned into the year-first form.
    draft.values.insert(QStringLiteral("tag"), QStringLiteral("13.6.2027"));
    // An emptied choice is sent as null, which differs from leaving the key out.
    draft.values.insert(QStringLiteral("stil"), QString());
    const QMap<QString, JSONValue> edited = draft.sentValues();
    EXPECT_EQ(edited.value(QStringLiteral("anzahl")), JSONValue::number(1234.5));
    EXPECT_EQ(edited.value(QStringLiteral("motto")), JSONValue::string(QStringLiteral("Sommer")));
    EXPECT_EQ(edited.value(QStringLiteral("tag")), JSONValue::string(QStringLiteral("13.6.2027")));
    EXPECT_TRUE(edited.value(QStringLiteral("stil")).isNull());

    // A blank number means no value and becomes null, while a word in the same place is refused.
    // The refusal uses the label "Gäste", not the key "anzahl".
    draft.values.insert(QStringLiteral("anzahl"), QStringLiteral(" "));
    EXPECT_TRUE(draft.sentValues().value(QStringLiteral("anzahl")).isNull());
    draft.values.insert(QStringLiteral("anzahl"), QStringLiteral("viele"));
    EXPECT_EQ(refusal([&] { draft.sentValues(); }), QStringLiteral("„viele“ ist keine Zahl (Gäste)."));
    // The fields decide what is sent. With none of them, the five stored values produce nothing.
    EXPECT_TRUE(CustomFieldsDraft::make(CustomFieldsDraft::Target::contact, 1, {}, stored).sentValues().isEmpty());
}

TEST(CustomFieldRules, WholeNumbersShowWithoutExponentOrDecimals)
{
    // `QString::number` with its default format would write 1e6 as "1e+06". The last case is too
    // large for a 32-bit integer, so a detour through `int` would spoil it.
    const std::pair<double, const char *> cases[] = {
        {1e6, "1000000"}, {-42, "-42"}, {0, "0"}, {2.5, "2.5"}, {1e-7, "0.0000001"}, {1234567890123.0, "1234567890123"},
    };
    // The number is streamed into the failure message because all cases share this one line.
    for (const auto &[number, text] : cases)
        EXPECT_EQ(customValueText(JSONValue::number(number)), QString::fromUtf8(text)) << number;

    // Shown so, a stored whole number goes back unchanged.
    const QList<CustomFieldsDraft::Field> fields{
        {1, QStringLiteral("budget"), QStringLiteral("Budget"), CustomFieldsDraft::Kind::number, {}}};
    // The draft is seeded with the text form of 1e6 and parses it again on sending, so display and
    // parser have to agree.
    const CustomFieldsDraft draft = CustomFieldsDraft::make(CustomFieldsDraft::Target::contact, 1, fields,
                                                            {{QStringLiteral("budget"), JSONValue::number(1e6)}});
    EXPECT_EQ(draft.sentValues().value(QStringLiteral("budget")), JSONValue::number(1e6));
}

TEST(ProductRules, PriceInCentsUnitAndDescription)
{
    // A negative price is not refused but raised to 0, and an empty unit becomes "Stück".
    // Comparing the whole object also shows that neither an id nor a description is sent while
    // they are unset.
    ProductDraft draft{.name = QStringLiteral(" Abzug "), .price = QStringLiteral("-3"), .unit = QString()};
    const QJsonObject body = bodyJson(draft.body());
    EXPECT_EQ(body,
              (QJsonObject{{QStringLiteral("name"), QStringLiteral(" Abzug ")},
                           {QStringLiteral("unitPriceCents"), 0},
                           {QStringLiteral("unit"), QStringLiteral("Stück")}}));
    draft.productId = 12;
    // Here the dot is a decimal point: 1.5 times 100 is 150 cents.
    draft.price = QStringLiteral("1.5");
    draft.description = QStringLiteral("Fine Art");
    const QJsonObject edited = bodyJson(draft.body());
    EXPECT_EQ(edited.value(QStringLiteral("id")).toInteger(), 12);
    EXPECT_EQ(edited.value(QStringLiteral("unitPriceCents")).toInteger(), 150);
    EXPECT_EQ(edited.value(QStringLiteral("description")).toString(), QStringLiteral("Fine Art"));
    // Digits at the start are not enough. The trailing word makes the whole text unreadable
    // instead of giving 1200 cents.
    draft.price = QStringLiteral("12 Euro");
    EXPECT_EQ(refusal([&] { draft.body(); }), QStringLiteral("„12 Euro“ ist keine Zahl (Preis)."));
}

TEST(MergeRules, OffersOnlyOtherProjectsAndAsksByTitle)
{
    // The candidate with id 5 is the project being merged itself. It stands in the middle so that
    // the result also shows the others keeping their order.
    const QList<MergeCandidate> candidates{{3, QStringLiteral("Hochzeit"), QStringLiteral("Anna")},
                                           {5, QStringLiteral("Selbst"), std::nullopt},
                                           {4, QStringLiteral("Portrait"), std::nullopt}};
    const QList<MergeCandidate> targets = mergeTargets(5, candidates);
    // This has to stop the test on failure, since the lines below index into the list.
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(mergeCandidateText(targets[0]), QStringLiteral("Hochzeit · Anna"));
    EXPECT_EQ(mergeCandidateText(targets[1]), QStringLiteral("Portrait"));
    // Quotes inside the title stay as they are, within the German quotes of the question.
    EXPECT_EQ(mergeQuestion(QStringLiteral("Hochzeit \"B\"")), QStringLiteral("„Hochzeit \"B\"“ zusammenführen?"));
}

TEST(LoggedReplyRules, SubjectOnlyWhenTypedTextAsTyped)
{
    // Spaces and line breaks alone are no reply, so it cannot be saved.
    InboundReply reply{.projectId = 2, .subject = QString(), .text = QStringLiteral(" \n ")};
    EXPECT_FALSE(reply.canSave());
    reply.text = QStringLiteral(" Ja, gerne!\n");
    EXPECT_TRUE(reply.canSave());
    // The trimming serves only the check: the text is sent with its leading space and its line
    // break. An empty subject leaves no key behind, and the project's id goes out as "id".
    EXPECT_EQ(bodyJson(reply.body()),
              (QJsonObject{{QStringLiteral("id"), 2}, {QStringLiteral("body"), QStringLiteral(" Ja, gerne!\n")}}));
    // The subject is tested for being empty, not blank, so a single space counts as typed and is
    // sent.
    reply.subject = QStringLiteral(" ");
    EXPECT_EQ(bodyJson(reply.body()).value(QStringLiteral("subject")).toString(), QStringLiteral(" "));
}

TEST(ChecklistApplyRules, TextOfAChoiceAndTheDaySent)
{
    // The number in brackets is shown even when it is 0, so an empty checklist can be recognised
    // before it is chosen.
    EXPECT_EQ(checklistChoiceText({1, QStringLiteral("Hochzeit"), 12}), QStringLiteral("Hochzeit (12)"));
    EXPECT_EQ(checklistChoiceText({1, QStringLiteral("Leer"), 0}), QStringLiteral("Leer (0)"));
    // The day is sent as year, month and day with leading zeros, so June becomes "06". The absent
    // last value adds no key to the body.
    const ChecklistApplication application{7, 3, QDate(2027, 6, 13), std::nullopt};
    EXPECT_EQ(bodyJson(application.body()),
              (QJsonObject{{QStringLiteral("templateId"), 7},
                           {QStringLiteral("projectId"), 3},
                           {QStringLiteral("baseDate"), QStringLiteral("2027-06-13")}}));
}

TEST(DraftRules, OnlyAChangeOfALoadedDraftSaves)
{
    DraftEdit edit{.id = 1};
    EXPECT_FALSE(edit.changed()); // nothing loaded: nothing to save
    edit.loaded = DraftEdit::Loaded{QStringLiteral("Betreff"), QStringLiteral("Text"), QString()};
    edit.subject = QStringLiteral("Betreff");
    edit.text = QStringLiteral("Text");
    EXPECT_FALSE(edit.changed());
    // One trailing space is already a change; the comparison does not trim.
    edit.subject = QStringLiteral("Betreff ");
    EXPECT_TRUE(edit.changed());
}

TEST(SignatureRules, TheDataAddressIsAPngOfTwiceTheSizeOnWhite)
{
    // The third point lies outside the pad, which is 440 by 180 given an image of twice its size.
    // A stroke that runs over the edge must not enlarge the image.
    const SignaturePad::Strokes strokes{{QPointF(10, 10), QPointF(200, 90), QPointF(600, 300)}, {QPointF(50, 50)}};
    const std::optional<QString> address = SignaturePad::dataURL(strokes, ProviderSignature::size);
    ASSERT_TRUE(address);
    const QString prefix = QStringLiteral("data:image/png;base64,");
    ASSERT_TRUE(address->startsWith(prefix));
    // The prefix is cut off first, as only the rest is Base64. `fromData` returns a null image
    // when it cannot decode, hence the check that follows.
    const QImage image = QImage::fromData(QByteArray::fromBase64(address->mid(prefix.size()).toLatin1()), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(880, 360));
    // The corners show that the background was painted. Without a fill they would be transparent
    // or undefined. Column 879 is the last of 880.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(879, 0), QColor(Qt::white));
    // Halved, this pixel is (105, 50), the exact middle between the first two points (10, 10) and
    // (200, 90). Lightness runs from 0 to 255, so below 128 means dark ink.
    EXPECT_LT(image.pixelColor(210, 100).lightness(), 128); // on the first stroke, at twice its coordinates

    // Without strokes there is still an address, holding a plain image of full size. Its presence
    // therefore does not tell whether anyone has signed; `canSave` answers that.
    const std::optional<QString> blank = SignaturePad::dataURL({}, ProviderSignature::size);
    ASSERT_TRUE(blank);
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(blank->mid(prefix.size()).toLatin1())).size(), QSize(880, 360));

    // The stroke is a real one here, so the blank name alone is what prevents saving.
    ProviderSignature signature{.documentId = 1, .name = QStringLiteral("  ")};
    signature.strokes = {{QPointF(1, 1), QPointF(8, 3)}};
    EXPECT_FALSE(signature.canSave());
    signature.name = QStringLiteral(" Jonas ");
    EXPECT_TRUE(signature.canSave());
    // A click, or a press that never moved, draws nothing and signs nothing.
    signature.strokes = {{QPointF(1, 1)}, {QPointF(5, 5), QPointF(5, 5)}};
    EXPECT_FALSE(signature.canSave());
    signature.strokes.clear();
    EXPECT_FALSE(signature.canSave());
}

} // namespace

namespace {

// A picker of ids that follows its list: a choice still listed stays, one gone falls to none, an entry
// kept for an unlisted id stays, and a list that brings the same entries leaves the picker as it is.
// "Zuständig" is offered only where there is someone else to choose: not before the workspace's
// catalogue has loaded, nor in a workspace of one member.
TEST(IdPickerAssignee, IsOfferedOnlyWhereAnotherMemberCanBeChosen)
{
    using Member = KeldoraKit::Meta::Member;
    const Member lena{1, QStringLiteral("Lena"), QStringLiteral("owner")};
    const Member mia{2, QStringLiteral("Mia"), QStringLiteral("mitglied")};
    const struct {
        const char *name;
        std::optional<QList<Member>> members; // absent: no catalogue yet
        QStringList offered; // empty: no picker
    } cases[] = {{"no catalogue yet", std::nullopt, {}},
                 {"a workspace of one member", QList<Member>{lena}, {}},
                 {"a workspace of two",
                  QList<Member>{lena, mia},
                  {QStringLiteral("Niemand"), QStringLiteral("Lena"), QStringLiteral("Mia")}}};
    for (const auto &each : cases) {
        // The trace adds the case's name to a failure, since all cases run through the same
        // expectation.
        SCOPED_TRACE(each.name);
        std::optional<KeldoraKit::Meta> meta;
        // Without members `meta` stays empty as a whole, which is different from a catalogue whose
        // member list is short.
        if (each.members)
            meta = KeldoraKit::Meta{.members = *each.members};
        // `assignee` may return null when there is nobody to choose. Without a parent widget the
        // picker belongs to the test, and the `unique_ptr` accepts either result.
        const std::unique_ptr<QComboBox> picker(IdPicker::assignee(meta, nullptr));
        QStringList offered;
        // The null check in the loop condition lets a missing picker end with an empty list, which
        // is what the first two cases expect.
        for (int index = 0; picker && index < picker->count(); ++index)
            offered.append(picker->itemText(index));
        EXPECT_EQ(offered, each.offered);
    }
}

TEST(IdPickerFollows, ItsListLoadedAgain)
{
    using IdPicker::Entry;
    // Id 7 is absent from this list on purpose, so `keep` has to add an entry of its own for it.
    const QList<Entry> before{{1, QStringLiteral("Hochzeit Kranz")}, {2, QStringLiteral("Porträt Lenz")}};
    struct Case {
        const char *name;
        std::optional<qint64> chosen; // 7 is kept as unlisted
        QList<Entry> after;
        std::optional<qint64> chosenAfter;
        QStringList texts; // after the entry for none
    };
    // Entries are matched by id, not by text: id 1 stays chosen through its renaming. The kept
    // entry for 7 stands after the listed ones, and once the list brings 7 itself, "Archiv"
    // replaces "Bisher" so the id does not appear twice.
    const Case cases[] = {
        {"the chosen entry stays listed",
         2,
         {{2, QStringLiteral("Porträt Lenz")}},
         2,
         {QStringLiteral("Porträt Lenz")}},
        {"the chosen entry went",
         1,
         {{2, QStringLiteral("Porträt Lenz")}},
         std::nullopt,
         {QStringLiteral("Porträt Lenz")}},
        {"the last entry went", 1, {}, std::nullopt, {}},
        {"an entry came and one was renamed",
         1,
         {{1, QStringLiteral("Hochzeit Kranz & Lenz")}, {3, QStringLiteral("Messe")}},
         1,
         {QStringLiteral("Hochzeit Kranz & Lenz"), QStringLiteral("Messe")}},
        {"the unlisted entry stays",
         7,
         {{2, QStringLiteral("Porträt Lenz")}},
         7,
         {QStringLiteral("Porträt Lenz"), QStringLiteral("Bisher")}},
        {"the unlisted id came into the list", 7, {{7, QStringLiteral("Archiv")}}, 7, {QStringLiteral("Archiv")}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QComboBox *picker = IdPicker::make(QStringLiteral("— keins —"), before, nullptr);
        const std::unique_ptr<QComboBox> owned(picker);
        // For a listed id this simply chooses it, and "Bisher" goes unused; only 7 gets that text.
        // It has to run before `follow`, which needs a choice to preserve.
        IdPicker::keep(*picker, each.chosen, QStringLiteral("Bisher"));
        IdPicker::follow(*picker, each.after);
        EXPECT_EQ(IdPicker::chosen(*picker), each.chosenAfter);
        QStringList texts;
        // Index 0 is the entry for none. It is skipped here and checked separately below, as it
        // has to remain even when the list becomes empty.
        for (int index = 1; index < picker->count(); ++index)
            texts.append(picker->itemText(index));
        EXPECT_EQ(texts, each.texts);
        EXPECT_EQ(picker->itemText(0), QStringLiteral("— keins —"));
    }
    // The same entries again: nothing is taken out and put back, so an open list stays as it is.
    const std::unique_ptr<QComboBox> picker(IdPicker::make(QStringLiteral("— keins —"), before, nullptr));
    IdPicker::choose(*picker, 2);
    int removals = 0;
    // Comparing texts afterwards would not reveal a rebuild, because the result looks the same.
    // Counting removed rows in the model does, provided the connection exists before `follow`
    // runs.
    QObject::connect(picker->model(), &QAbstractItemModel::rowsRemoved, picker.get(), [&removals] { ++removals; });
    IdPicker::follow(*picker, before);
    EXPECT_EQ(removals, 0);
    // The choice is checked too, since an untouched list could still have lost its current entry.
    EXPECT_EQ(IdPicker::chosen(*picker), 2);
}

} // namespace
