// The forms handlers of the stand-in through the client's generated types, and the public form page:
// a submission creates the contact and the inquiry, fills custom fields in their types and starts the
// automation for new inquiries.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/CustomFields.h"
#include "KeldoraAPI/Operations/Forms.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "Public/BrandInk.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using FormsHub = FormsPage::OutputOk::Body::JsonPayload::ResultPayload;
using Field = FormsSave::Input::Body::JsonPayload::FieldsPayloadPayload;
using FieldEntity = FormsHub::CustomFieldOptionsPayloadPayload::EntityPayload;

// Only the label is read as UTF-8, since captions such as "Anzahl Gäste" carry umlauts; ids and
// types here are plain ASCII. Options, rules and mappings have no named member and go into the
// field's `additionalProperties` afterwards.
Field field(const char *id, const char *type, const char *label, bool required)
{
    return {.id = QString::fromLatin1(id),
            ._type = QString::fromLatin1(type),
            .label = QString::fromUtf8(label),
            .required = required};
}

// The helpers ask the server again on each call instead of caching, so a test sees the effect of
// its last save or post only through a new call to `hub` or `formNamed`.
class FormsContract : public ContractFixture {
protected:
    FormsHub hub(Client &client) { return run(client.formsPage(FormsPage::Input::Body{})).ok().body.json().result; }

    // Compares the whole name, case included, and returns a copy of the first match. An empty
    // result therefore means that no form bears exactly this name, which is how the delete test
    // shows that a form is gone.
    std::optional<FormsHub::FormsPayloadPayload> formNamed(Client &client, const QString &name)
    {
        // `hub` returns a temporary. Binding the loop to its member `forms` directly keeps the
        // whole result alive until the loop ends; an accessor function returning a reference in
        // between would leave the list dangling.
        for (const auto &form : hub(client).forms) {
            if (form.name == name)
                return form;
        }
        return std::nullopt;
    }

    // Without the trailing slash a path such as "/api/formulare/eingang/" can be appended and the
    // result compared as a plain prefix; with it the address would contain two slashes.
    QString origin() const { return s_server->server().toString(QUrl::StripTrailingSlash); }
};

// The numbers are those of the demo data: three forms, four submissions, two questionnaires, three
// custom fields. The submission test further down counts on from the same four, so a change to the
// demo data touches both.
TEST_F(FormsContract, TheHubHoldsFormsSubmissionsQuestionnairesAndTheDesignersOptions)
{
    Client client = clientFor(studioMember);
    const FormsHub page = hub(client);
    ASSERT_EQ(page.forms.size(), 3);
    // One of the three demo forms is inactive and the hub still lists it. Only its public page is
    // closed, which the submission test checks with a 404.
    const auto inactive =
        std::count_if(page.forms.cbegin(), page.forms.cend(), [](const auto &form) { return !form.active; });
    EXPECT_EQ(inactive, 1);
    for (const auto &form : page.forms)
        EXPECT_TRUE(form.inboundWebhookUrl.startsWith(origin() + QStringLiteral("/api/formulare/eingang/")));
    // This must stop the test when the size differs, because `first()` and `at(1)` below read the
    // list without checking. Submissions come newest first, an order the later tests rely on to
    // find the one they just sent.
    ASSERT_EQ(page.recentSubmissions.size(), 4);
    const auto &newest = page.recentSubmissions.first();
    EXPECT_EQ(newest.form->name, QStringLiteral("Kontaktformular"));
    // A submission need not have an inquiry: the newest has none, the one after it belongs to a
    // project. Whoever reads `project` has to allow for its absence.
    EXPECT_FALSE(newest.project.has_value());
    EXPECT_EQ(page.recentSubmissions.at(1).project->title, QStringLiteral("Hochzeit Lukas & Hannah"));
    EXPECT_EQ(page.questionnaires.size(), 2);
    EXPECT_FALSE(page.categoryOptions.isEmpty());
    EXPECT_EQ(page.customFieldOptions.size(), 3);
    EXPECT_EQ(page.customFieldOptions.last().entity, FieldEntity::project);
    EXPECT_EQ(page.links.appUrl, origin());
    // The prefix holds the studio's part only. A form's public address is "/f", this prefix, a
    // slash and the slug, as in "/f/studio-lichtblick/regeln".
    EXPECT_EQ(page.links.formPathPrefix, QStringLiteral("/studio-lichtblick"));

    // The owner of another studio gets an empty list rather than this studio's forms, so the hub
    // is bound to the studio of whoever asks.
    Client weddings = clientFor(weddingsOwner);
    EXPECT_TRUE(hub(weddings).forms.isEmpty());
}

// One form goes through its whole life here, and the order counts: the refusals for the stranger
// and the member need the form to exist, so the admin deletes it last.
TEST_F(FormsContract, FormsAreSavedAndDeleted)
{
    Client client = clientFor(studioAdmin);
    const QList<Field> fields{field("name", "text", "Name", true), field("email", "email", "E-Mail", true)};
    // A body without an id creates a form and returns its new id; the same call with that id
    // changes the form, as below.
    const qint64 id =
        run(client.formsSave(FormsSave::Input::Body{{.name = QStringLiteral("Shooting-Anfrage Ü"), .fields = fields}}))
            .ok()
            .body.json()
            .result.id;
    auto saved = formNamed(client, QStringLiteral("Shooting-Anfrage Ü"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, id);
    // The slug comes from the name: lower case, the space as a hyphen and "Ü" written out, so
    // "Shooting-Anfrage Ü" becomes "shooting-anfrage-ue". It and the values below were not sent;
    // they are the defaults of a new form.
    EXPECT_EQ(saved->slug, QStringLiteral("shooting-anfrage-ue"));
    EXPECT_EQ(saved->submitLabel, QStringLiteral("Absenden"));
    EXPECT_TRUE(saved->active);
    EXPECT_TRUE(saved->createsInquiry);

    // A save changes what it names and keeps the rest.
    run(client.formsSave(FormsSave::Input::Body{{.id = id,
                                                 .name = QStringLiteral("Shooting-Anfrage"),
                                                 .description = QStringLiteral("Kurz und knapp"),
                                                 .fields = fields,
                                                 .category = QStringLiteral("portrait"),
                                                 .active = false}}))
        .ok();
    saved = formNamed(client, QStringLiteral("Shooting-Anfrage"));
    // The new name alone would give "shooting-anfrage". The slug stays as it was first made, so
    // that links to the public page survive a renaming.
    EXPECT_EQ(saved->slug, QStringLiteral("shooting-anfrage-ue"));
    EXPECT_EQ(saved->description, QStringLiteral("Kurz und knapp"));
    EXPECT_FALSE(saved->active);
    EXPECT_EQ(saved->category, QStringLiteral("portrait"));

    // Each body breaks one rule and is otherwise like one that is accepted: a slug that is refused
    // as a duplicate, a redirect with a script scheme, two fields sharing the id "a", an unknown
    // category and a name of spaces only.
    const FormsSave::Input::Body::JsonPayload refused[] = {
        {.name = QStringLiteral("Doppelt"), .slug = QStringLiteral("kontakt"), .fields = fields},
        {.name = QStringLiteral("Umleitung"), .fields = fields, .redirectUrl = QStringLiteral("javascript:alert(1)")},
        {.name = QStringLiteral("Gleiche Felder"),
         .fields = {field("a", "text", "A", false), field("a", "text", "B", false)}},
        {.name = QStringLiteral("Kategorie"), .fields = fields, .category = QStringLiteral("unterwasser")},
        {.name = QStringLiteral("  "), .fields = fields},
    };
    // All five get the same refusal code, so the form's name is printed to tell which of them
    // failed.
    for (const auto &body : refused)
        EXPECT_EQ(refusal(run(client.formsSave(FormsSave::Input::Body{body}))), QStringLiteral("validation"))
            << body.name.toStdString();

    Client stranger = clientFor(weddingsOwner);
    // A stranger is told "not_found" for an id that does exist, so the answer does not give away
    // that another studio has such a form. A member of the studio, who can see it anyway, gets
    // "forbidden" below.
    EXPECT_EQ(refusedUnchanged([&] { return run(stranger.formsDelete(FormsDelete::Input::Body{{.id = id}})); }),
              QStringLiteral("not_found"));
    EXPECT_EQ(refusedUnchanged([&] {
                  return run(stranger.formsSave(
                      FormsSave::Input::Body{{.id = id, .name = QStringLiteral("x"), .fields = {}}}));
              }),
              QStringLiteral("not_found"));
    // A member reads the forms but changes none: a form's web hook and addresses reach outside the studio.
    Client member = clientFor(studioMember);
    EXPECT_EQ(refusal(run(
                  member.formsSave(FormsSave::Input::Body{{.id = id, .name = QStringLiteral("x"), .fields = fields}}))),
              QStringLiteral("forbidden"));
    // Without an id this would be a new form: a member may neither change an existing one nor
    // create one.
    EXPECT_EQ(refusal(run(member.formsSave(FormsSave::Input::Body{{.name = QStringLiteral("Neu"), .fields = fields}}))),
              QStringLiteral("forbidden"));
    EXPECT_EQ(refusal(run(member.formsDelete(FormsDelete::Input::Body{{.id = id}}))), QStringLiteral("forbidden"));
    // Shows two things at once: a member may still read the hub, and the refused delete just
    // before left the form in place.
    EXPECT_TRUE(formNamed(member, QStringLiteral("Shooting-Anfrage")));
    run(client.formsDelete(FormsDelete::Input::Body{{.id = id}})).ok();
    EXPECT_FALSE(formNamed(client, QStringLiteral("Shooting-Anfrage")));
}

// The field with its answer written into `target`: a part of the inquiry ("name"), or, mapped with
// "mapToCustom", a custom field ("contact:stil").
Field mapped(Field field, const char *target, const char *mapping = "mapTo")
{
    // Inside this function `field` is the parameter, which hides the helper of the same name. It
    // is taken by value, so the caller's field stays without the mapping.
    field.additionalProperties.insert(QString::fromLatin1(mapping), JSONValue::string(QString::fromLatin1(target)));
    return field;
}

// A field shown only for weddings: hidden on the page until its rule holds, not asked for and not
// stored while it is hidden. The inquiry's category is the answer's, else the form's, else "sonstiges".
TEST_F(FormsContract, ShowIfRulesDecideWhatIsAskedAndStoredAndTheCategoryFallsBackToTheForms)
{
    Client client = clientFor(studioAdmin);
    // The occasion is required but mapped to nothing. Since no field here is mapped to the
    // category, the inquiry's category can only come from the form or from the last fallback.
    Field occasion = field("anlass", "radio", "Anlass", true);
    occasion.additionalProperties.insert(QStringLiteral("options"),
                                         JSONValue::array({JSONValue::string(QStringLiteral("Hochzeit")),
                                                           JSONValue::string(QStringLiteral("Portrait"))}));
    // Required and mapped to the message at once: the case "Rita" shows that a hidden required
    // field is not asked for, and the inquiry's text shows whether its answer got through.
    Field guests = mapped(field("gaeste", "text", "Gäste", true), "message");
    guests.additionalProperties.insert(
        QStringLiteral("showIfRules"),
        JSONValue::array(
            {JSONValue::object({{QStringLiteral("fieldId"), JSONValue::string(QStringLiteral("anlass"))},
                                {QStringLiteral("op"), JSONValue::string(QStringLiteral("equals"))},
                                {QStringLiteral("value"), JSONValue::string(QStringLiteral("Hochzeit"))}})}));
    const QList<Field> fields{mapped(field("name", "text", "Name", true), "name"),
                              mapped(field("email", "email", "E-Mail", true), "email"), occasion, guests};
    run(client.formsSave(FormsSave::Input::Body{{.name = QStringLiteral("Regeln"), .fields = fields}})).ok();
    // The same fields again with a category on the form. The two forms differ only in that, so
    // "portrait" against "sonstiges" in the cases below comes from the form alone.
    run(client.formsSave(FormsSave::Input::Body{
            {.name = QStringLiteral("Portraitanfrage"), .fields = fields, .category = QStringLiteral("portrait")}}))
        .ok();

    RawClient browser(*s_server);
    const auto shown = browser.get("/f/studio-lichtblick/regeln");
    ASSERT_EQ(shown->status, 200);
    // The rules sit in an HTML attribute as JSON, so their quotes must be escaped as &quot; or the
    // attribute would end early. The field named no way of combining its rules; "all" is what the
    // server adds.
    EXPECT_THAT(shown->body,
                testing::HasSubstr("<fieldset class=\"rule\" data-show-if=\"{&quot;match&quot;:&quot;all&quot;"));
    // `hidden` takes the fieldset out of sight, and `disabled` keeps the browser from sending its
    // inputs or insisting on the required one. The star after the label marks a required field.
    EXPECT_THAT(shown->body, testing::HasSubstr("hidden disabled><div class=\"field\"><span class=\"label\">Gäste *"));
    EXPECT_THAT(shown->body, testing::HasSubstr("<script src=\"/assets/form-rules.js\" defer></script>"));
    const auto script = browser.get("/assets/form-rules.js");
    ASSERT_EQ(script->status, 200);
    EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_THAT(script->body, testing::HasSubstr("data-show-if"));

    // "f%3A" is an encoded "f:", the prefix of a field's input. Rita posts 80 guests with
    // "Portrait": the rule does not hold, so the 80 is dropped and the text stays empty. Rolf
    // chooses "Hochzeit" without guests and is refused. A refused case has no category, as the
    // loop ends before reading it.
    const struct {
        const char *form, *name, *answers;
        int status;
        const char *shownText; // on the page, or the stored inquiry text
        const char *category;
    } cases[] = {
        {"regeln", "Rita", "f%3Aanlass=Portrait&f%3Agaeste=80", 303, "", "sonstiges"},
        {"regeln", "Rolf", "f%3Aanlass=Hochzeit", 400, "Bitte beantworte „Gäste“.", nullptr},
        {"regeln", "Rosa", "f%3Aanlass=Hochzeit&f%3Agaeste=80", 303, "80", "sonstiges"},
        {"portraitanfrage", "Ralf", "f%3Aanlass=Portrait", 303, "", "portrait"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/f/studio-lichtblick/") + c.form;
        // The visitor's name also makes the address, so each case comes from a person of its own.
        // "_privacy=ja" is the consent without which a post is refused.
        const auto sent = browser.postForm(path,
                                           std::string("f%3Aname=") + c.name + "&f%3Aemail=" + c.name
                                               + "%40example.org&_privacy=ja&" + c.answers);
        ASSERT_EQ(sent->status, c.status);
        if (c.status != 303) {
            EXPECT_THAT(sent->body, testing::HasSubstr(c.shownText));
            // The page of a refusal must carry the rules again, or the visitor could not go on
            // correcting the answers with fields appearing and disappearing.
            EXPECT_THAT(sent->body, testing::HasSubstr("data-show-if"));
            continue;
        }
        const auto submission = hub(client).recentSubmissions.first();
        ASSERT_TRUE(submission.projectId);
        // `*c.shownText != 0` asks whether the expected text is non-empty. For "" the key must be
        // missing from the stored answers altogether, not merely be there with a blank value.
        EXPECT_EQ(submission.data.additionalProperties.contains(QStringLiteral("gaeste")), *c.shownText != 0);
        const auto project =
            run(client.projectsGet(ProjectsGet::Input::Body{{.id = *submission.projectId}})).ok().body.json().result;
        // `value_or` lets a missing text and an empty one both count as "", since the case only
        // says that nothing was taken over.
        EXPECT_EQ(project.project.inquiryText.value_or(QString()), QString::fromUtf8(c.shownText));
        EXPECT_EQ(project.project.category, QString::fromLatin1(c.category));
    }
}

// Rules in a chain, decided where a post to the public page is stored: the occasion shows the place, a
// filled place shows the wish (by the single rule of older fields), and an occasion that hides the place
// hides the wish too, whatever the post sends for them.
TEST_F(FormsContract, ChainedShowIfRulesDecideWhatAPostedSubmissionStores)
{
    Client client = clientFor(studioAdmin);
    const auto rule = [](const char *fieldId, const char *op, const char *value) {
        return JSONValue::object({{QStringLiteral("fieldId"), JSONValue::string(QString::fromLatin1(fieldId))},
                                  {QStringLiteral("op"), JSONValue::string(QString::fromLatin1(op))},
                                  {QStringLiteral("value"), JSONValue::string(QString::fromLatin1(value))}});
    };
    Field occasion = field("anlass", "radio", "Anlass", false);
    occasion.additionalProperties.insert(QStringLiteral("options"),
                                         JSONValue::array({JSONValue::string(QStringLiteral("Hochzeit")),
                                                           JSONValue::string(QStringLiteral("Portrait"))}));
    // The place is optional, so a post may leave it blank while it is shown; that is what tells a
    // shown but blank place from a hidden one.
    Field place = field("ort", "text", "Ort", false);
    place.additionalProperties.insert(QStringLiteral("showIfRules"),
                                      JSONValue::array({rule("anlass", "equals", "Hochzeit")}));
    Field wish = mapped(field("wunsch", "text", "Wunsch", true), "message");
    // `showIf` takes one rule object where `showIfRules` takes an array. Using both in one chain
    // checks that they are evaluated together. The operator "filled" compares with nothing, hence
    // the empty value.
    wish.additionalProperties.insert(QStringLiteral("showIf"), rule("ort", "filled", ""));
    run(client.formsSave(FormsSave::Input::Body{
            {.name = QStringLiteral("Kette"),
             .fields = {mapped(field("name", "text", "Name", true), "name"),
                        mapped(field("email", "email", "E-Mail", true), "email"), occasion, place, wish}}}))
        .ok();

    RawClient browser(*s_server);
    // In "the occasion hides both" the post does contain a filled place. It counts as empty
    // because "Portrait" hides it, so "Drohne" is dropped too; checking the wish against the raw
    // post would keep it. In the blank case "ort=+" is a single space: the place is shown and
    // stored, but does not count as filled.
    const struct {
        const char *name, *answers;
        int status;
        QStringList stored; // of the three fields, or the refusal
        const char *inquiry;
    } cases[] = {
        {"each shows the next",
         "f%3Aanlass=Hochzeit&f%3Aort=Schloss&f%3Awunsch=Drohne",
         303,
         {u"anlass"_qs, u"ort"_qs, u"wunsch"_qs},
         "Drohne"},
        {"the occasion hides both", "f%3Aanlass=Portrait&f%3Aort=Schloss&f%3Awunsch=Drohne", 303, {u"anlass"_qs}, ""},
        {"a shown wish is asked for",
         "f%3Aanlass=Hochzeit&f%3Aort=Schloss",
         400,
         {u"Bitte beantworte „Wunsch“."_qs},
         nullptr},
        {"a wish hidden by the occasion is not", "f%3Aanlass=Portrait&f%3Aort=Schloss", 303, {u"anlass"_qs}, ""},
        {"a blank place hides the wish",
         "f%3Aanlass=Hochzeit&f%3Aort=+&f%3Awunsch=Drohne",
         303,
         {u"anlass"_qs, u"ort"_qs},
         ""},
        {"no occasion hides both", "f%3Aort=Schloss&f%3Awunsch=Drohne", 303, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto sent =
            browser.postForm("/f/studio-lichtblick/kette",
                             std::string("f%3Aname=Kai&f%3Aemail=kai%40example.org&_privacy=ja&") + c.answers);
        ASSERT_EQ(sent->status, c.status) << sent->body;
        if (c.status != 303) {
            // For a refused case the list holds one entry, the message expected on the page,
            // instead of field ids.
            EXPECT_THAT(sent->body, testing::HasSubstr(c.stored.first().toStdString()));
            continue;
        }
        const auto submission = hub(client).recentSubmissions.first();
        QStringList stored;
        // The ids are tried in the fixed order the table uses, so the lists can be compared
        // directly. Name and e-mail are left out of the comparison.
        for (const char *id : {"anlass", "ort", "wunsch"}) {
            if (submission.data.additionalProperties.contains(QString::fromLatin1(id)))
                stored.append(QString::fromLatin1(id));
        }
        EXPECT_EQ(stored, c.stored);
        ASSERT_TRUE(submission.projectId);
        const auto project =
            run(client.projectsGet(ProjectsGet::Input::Body{{.id = *submission.projectId}})).ok().body.json().result;
        EXPECT_EQ(project.project.inquiryText.value_or(QString()), QString::fromUtf8(c.inquiry));
    }
}

// The brand's button on a public form: the brand as its fill, its text white or near black by which
// reads on it, for a light, a middle, a dark brand and a form of none (the program's own).
TEST_F(FormsContract, AFormsButtonReadsOnEveryBrand)
{
    Client client = clientFor(studioAdmin);
    RawClient browser(*s_server);
    // Accepts only lower-case colours of six digits, so a page that passed "#FFE680" or "#fe8"
    // through unchanged would not match. The first group is the button's fill, the second its
    // text.
    static const QRegularExpression button(QStringLiteral("button\\{background:(#[0-9a-f]{6});color:(#[0-9a-f]{6});"));
    // The short form doubles each digit: "#fe8" becomes "#ffee88". The last case sends no colour
    // at all and expects the program's own.
    const struct {
        const char *brand; // none: the form names no colour
        const char *fill;
    } cases[] = {{"#FFE680", "#ffe680"},
                 {"#A87E47", "#a87e47"},
                 {"#1F3A5F", "#1f3a5f"},
                 {"#fe8", "#ffee88"},
                 {nullptr, "#a87e47"}};
    int index = 0;
    for (const auto &c : cases) {
        // A number in each name keeps the forms apart, so that `formNamed` finds the one just
        // saved and each gets its own page.
        const QString name = QStringLiteral("Markenfarbe %1").arg(++index);
        FormsSave::Input::Body::JsonPayload form{.name = name, .fields = {field("name", "text", "Name", true)}};
        if (c.brand)
            form.accentColor = QString::fromLatin1(c.brand);
        run(client.formsSave(FormsSave::Input::Body{form})).ok();
        const auto saved = formNamed(client, name);
        ASSERT_TRUE(saved);
        const auto shown = browser.get(("/f/studio-lichtblick/" + saved->slug).toStdString());
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->status, 200);
        const QRegularExpressionMatch match = button.match(QString::fromStdString(shown->body));
        ASSERT_TRUE(match.hasMatch()) << c.fill;
        EXPECT_EQ(match.captured(1), QString::fromLatin1(c.fill));
        // Both colours are taken from the page as served rather than from the table, so the
        // contrast checked is the one a visitor sees.
        const auto fill = KeldoraServer::BrandInk::parse(match.captured(1));
        const auto text = KeldoraServer::BrandInk::parse(match.captured(2));
        ASSERT_TRUE(fill && text);
        // Only the contrast is demanded, not which of the two text colours was chosen. The limit
        // comes from `BrandInk` itself, so the test follows if it changes there.
        EXPECT_GE(KeldoraServer::BrandInk::contrast(*fill, *text), KeldoraServer::BrandInk::readable)
            << c.fill << " with " << match.captured(2).toStdString();
    }
}

// The refused posts come before the accepted ones on purpose: the hub is counted afterwards, and a
// refused post that had been stored would make the count too high.
TEST_F(FormsContract, ASubmissionCreatesTheContactAndTheInquiryAndStartsItsAutomation)
{
    RawClient browser(*s_server);
    const std::string path = "/f/studio-lichtblick/hochzeitsanfrage";
    const auto shown = browser.get(path);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200);
    EXPECT_THAT(shown->body, testing::HasSubstr("Hochzeitsanfrage"));
    // The prefix "f:" keeps a field's id apart from the page's own inputs "_privacy" and
    // "_tracking".
    EXPECT_THAT(shown->body, testing::HasSubstr("name=\"f:email\""));
    // The one script the page runs is its show-if rules', from its own origin.
    const std::string policy = shown->get_header_value("Content-Security-Policy");
    // The semicolon belongs to the text searched for: it proves that 'self' is the directive's
    // last source and nothing was added after it.
    EXPECT_THAT(policy, testing::HasSubstr("script-src 'self';")) << policy;
    EXPECT_THAT(policy, testing::Not(testing::HasSubstr("unsafe-eval"))) << policy;
    EXPECT_THAT(policy, testing::Not(testing::HasSubstr("script-src 'self' 'unsafe-inline'"))) << policy;

    // A missing answer or consent is refused, and the page keeps what was typed.
    const std::string answers =
        "f%3Aname=Greta+%26+Ole&f%3Adatum=2027-05-01&f%3Aort=Kloster+Seeon&f%3Apaket=Ganzer+Tag";
    // The first post has the consent but no e-mail, the second below has the e-mail but no
    // consent, so each requirement is shown to be enough for a refusal by itself.
    const auto missingMail = browser.postForm(path, answers + "&_privacy=ja");
    EXPECT_EQ(missingMail->status, 400);
    EXPECT_THAT(missingMail->body, testing::HasSubstr("Bitte beantworte „E-Mail“."));
    EXPECT_THAT(missingMail->body, testing::HasSubstr("Kloster Seeon"));
    EXPECT_EQ(browser.postForm(path, answers + "&f%3Aemail=greta%40example.org")->status, 400);

    // Answers that cannot be are refused with the field named, and nothing is stored.
    const std::string consented = "f%3Aname=Greta&f%3Aemail=greta%40example.org&_privacy=ja";
    // Most cases add one bad answer to a form that is otherwise complete; the two that spoil the
    // e-mail or the name are written out, as the key would otherwise occur twice. 2027-02-30 has
    // the right shape but is no day, the dates in 1999 and 2100 lie one day outside the range, and
    // 1e999 is beyond what a double can hold.
    const std::pair<std::string, std::string> impossible[] = {
        {"f%3Aname=Greta&f%3Aemail=keine-adresse&_privacy=ja", "„E-Mail“: Bitte gib eine gültige E-Mail-Adresse an."},
        {consented + "&f%3Adatum=2027-02-30", "„Hochzeitsdatum“: Bitte gib ein gültiges Datum an."},
        {consented + "&f%3Adatum=kein+Datum", "„Hochzeitsdatum“: Bitte gib ein gültiges Datum an."},
        {consented + "&f%3Adatum=2100-01-01",
         "„Hochzeitsdatum“: Bitte gib ein Datum zwischen den Jahren 2000 und 2099 an."},
        {consented + "&f%3Adatum=1999-12-31",
         "„Hochzeitsdatum“: Bitte gib ein Datum zwischen den Jahren 2000 und 2099 an."},
        {consented + "&f%3Agaeste=-3", "„Anzahl Gäste“: Bitte gib eine Zahl ab 0 an."},
        {consented + "&f%3Agaeste=1e999", "„Anzahl Gäste“: Bitte gib eine Zahl ab 0 an."},
        {consented + "&f%3Apaket=Zwei+Wochen",
         "„Wie lange sollen wir dabei sein?“: Bitte wähle eine der angebotenen Antworten."},
        {"f%3Aname=Greta%00Berg&f%3Aemail=greta%40example.org&_privacy=ja",
         "„Eure Namen“ enthält ein unsichtbares Steuerzeichen."},
        {consented + "&f%3Aort=Kloster%1B%5B31mSeeon", "„Location“ enthält ein unsichtbares Steuerzeichen."},
        {consented + "&f%3Aort=Kloster%7FSeeon", "„Location“ enthält ein unsichtbares Steuerzeichen."},
    };
    // Checks the status and the message only. That nothing was stored follows from the count of
    // submissions further down.
    for (const auto &[form, message] : impossible) {
        const auto refused = browser.postForm(path, form);
        EXPECT_EQ(refused->status, 400) << form;
        EXPECT_THAT(refused->body, testing::HasSubstr(message)) << form;
    }

    // Images come only over https.
    EXPECT_THAT(policy, testing::HasSubstr("img-src https: data:;")) << policy;
    // "https:" does not contain "http:", because the "s" stands before the colon, so this finds
    // only the unencrypted scheme.
    EXPECT_THAT(policy, testing::Not(testing::HasSubstr("http:"))) << policy;

    // A submission is answered with a redirect to the thank-you page, whose reload sends nothing again.
    const auto sent = browser.postForm(path, answers + "&f%3Aemail=greta%40example.org&_privacy=ja&_tracking=ja");
    EXPECT_EQ(sent->status, 303);
    EXPECT_EQ(sent->get_header_value("Location"), path + "/danke");
    // Loads the thank-you page twice, as a visitor reloading it would. The count below would show
    // it if this stored anything.
    for (int reload = 0; reload < 2; ++reload) {
        const auto thanks = browser.get(path + "/danke");
        EXPECT_EQ(thanks->status, 200);
        EXPECT_THAT(thanks->body, testing::HasSubstr("Danke!"));
    }
    EXPECT_EQ(browser.get("/f/studio-lichtblick/gutschein/danke")->status, 404) << "an inactive form thanks nobody";
    // The embedded page keeps "/embed" in its redirect, so the visitor stays on the variant that
    // other sites may frame. The different e-mail address tells this sender from the first.
    const auto embedded = browser.postForm("/embed" + path, answers + "&f%3Aemail=ole%40example.org&_privacy=ja");
    EXPECT_EQ(embedded->status, 303);
    EXPECT_EQ(embedded->get_header_value("Location"), "/embed" + path + "/danke");
    EXPECT_THAT(browser.get("/embed" + path + "/danke")->get_header_value("Content-Security-Policy"),
                testing::HasSubstr("frame-ancestors *"));

    Client client = clientFor(studioMember);
    const FormsHub page = hub(client);
    // Four from the demo, one from the page and one from the embedded page make six; neither the
    // refused posts nor the reloads add any.
    ASSERT_EQ(page.recentSubmissions.size(), 6) << "one submission each, however often the thank-you page loads";
    // The embedded post came last and stands at 0, so the one at 1 is Greta's, whose inquiry is
    // checked below.
    const auto &submission = page.recentSubmissions.at(1);
    ASSERT_TRUE(submission.projectId && submission.contactId);
    // Each answer comes with its field's caption and kind, which the hub's preview reads beside it.
    EXPECT_EQ(submission.data.additionalProperties.value(QStringLiteral("ort")),
              JSONValue::object({{QStringLiteral("label"), JSONValue::string(QStringLiteral("Location"))},
                                 {QStringLiteral("type"), JSONValue::string(QStringLiteral("text"))},
                                 {QStringLiteral("value"), JSONValue::string(QStringLiteral("Kloster Seeon"))}}));

    const auto project =
        run(client.projectsGet(ProjectsGet::Input::Body{{.id = *submission.projectId}})).ok().body.json().result;
    // The title is "Anfrage" and the answer to the name field, with "Greta+%26+Ole" decoded to
    // "Greta & Ole".
    EXPECT_EQ(project.project.title, QStringLiteral("Anfrage Greta & Ole"));
    EXPECT_EQ(project.project.category, QStringLiteral("hochzeit"));
    EXPECT_EQ(project.project.location, QStringLiteral("Kloster Seeon"));
    EXPECT_TRUE(project.project.eventDate.has_value());
    EXPECT_EQ(project.project.contact.email, QStringLiteral("greta@example.org"));
    EXPECT_TRUE(project.project.contact.emailTrackingConsent);
    ASSERT_EQ(project.workflowRuns.size(), 1);
    EXPECT_EQ(project.workflowRuns.first().workflowName, QStringLiteral("Neue Anfrage beantworten"));
    // The run is waiting although its message below is already sent: the automation starts with
    // the post itself and then pauses, rather than having finished.
    EXPECT_EQ(project.workflowRuns.first().status, QStringLiteral("wartend"));
    ASSERT_EQ(project.messages.history.size(), 1);
    EXPECT_EQ(project.messages.history.first().subject, QStringLiteral("Deine Anfrage bei Studio Lichtblick"));
    EXPECT_EQ(project.messages.history.first().status,
              Components::Schemas::MessageWithAttachments::StatusPayload::gesendet);

    // Other form tools post to the inbound address; an inactive form has no page.
    const QString inbound = hub(client).forms.first().inboundWebhookUrl;
    // This way in takes JSON with bare keys, without the "f:" prefix and without a consent, and
    // answers 200 instead of redirecting to a page.
    const auto posted = browser.post(QUrl(inbound).path().toStdString(), R"({"name":"Ida","email":"ida@example.org"})");
    EXPECT_EQ(posted->status, 200) << posted->body;
    EXPECT_EQ(hub(client).recentSubmissions.size(), 7);
    EXPECT_EQ(browser.post("/api/formulare/eingang/unbekannt", "{}")->status, 404);
    EXPECT_EQ(browser.get("/f/studio-lichtblick/gutschein")->status, 404);
}

// An answer written into a custom field is stored in the field's type. One that does not fit is refused
// as the page's own checks refuse one: the field named, nothing stored, the page keeping what was typed.
TEST_F(FormsContract, AnswersForCustomFieldsAreStoredInTheFieldsTypeOrRefused)
{
    using Create = CustomFieldsCreate::Input::Body::JsonPayload;
    Client client = clientFor(studioAdmin);
    // The two fields must exist before the form is saved and used, since its mappings name them as
    // "project:budget" and "project:galerie", the labels in lower case.
    for (const auto &[label, type] :
         {std::pair{"Budget", Create::_TypePayload::number}, std::pair{"Galerie", Create::_TypePayload::checkbox}}) {
        run(client.customFieldsCreate(CustomFieldsCreate::Input::Body{{.entity = Create::EntityPayload::project,
                                                                       .label = QString::fromLatin1(label),
                                                                       ._type = type,
                                                                       .options = QList<QString>()}}))
            .ok();
    }
    // The demo's contacts have the number "gaeste" and the select "stil" [Natürlich, Klassisch, Dokumentarisch].
    const QList<Field> fields{
        mapped(field("name", "text", "Name", true), "name"),
        mapped(field("email", "email", "E-Mail", true), "email"),
        mapped(field("gaeste", "number", "Anzahl Gäste", false), "contact:gaeste", "mapToCustom"),
        mapped(field("stil", "text", "Dein Bildstil", false), "contact:stil", "mapToCustom"),
        mapped(field("budget", "text", "Dein Budget", false), "project:budget", "mapToCustom"),
        mapped(field("galerie", "checkbox", "Online-Galerie", false), "project:galerie", "mapToCustom")};
    run(client.formsSave(FormsSave::Input::Body{{.name = QStringLiteral("Eigene Felder"), .fields = fields}})).ok();

    // "1.234,50" is read as 1234.5 and "1.500" as 1500, the point grouping thousands. Udo's blank
    // answers and the checkbox he did not send store nothing at all, not even a false. For Ulf the
    // form's field is plain text, so it is the custom field's own choices that refuse "Bunt".
    const struct {
        const char *visitor, *answers;
        const char *refusal, *typed; // the page's message and the answer it keeps, for a refused submission
        const char *contactFields, *projectFields; // as stored, for a kept one
    } cases[] = {
        {"Uta", "f%3Agaeste=80&f%3Astil=Klassisch&f%3Abudget=1234%2C5&f%3Agalerie=ja", nullptr, nullptr,
         R"({"gaeste":80,"stil":"Klassisch"})", R"({"budget":1234.5,"galerie":true})"},
        {"Udo", "f%3Astil=&f%3Abudget=", nullptr, nullptr, "{}", "{}"},
        // Numbers read as the program reads a German number, in a number field and in a text field alike.
        {"Uwe", "f%3Agaeste=1.500&f%3Abudget=12%2C5", nullptr, nullptr, R"({"gaeste":1500})", R"({"budget":12.5})"},
        {"Ina", "f%3Agaeste=12%2C5&f%3Abudget=1.234%2C50", nullptr, nullptr, R"({"gaeste":12.5})",
         R"({"budget":1234.5})"},
        {"Ute", "f%3Astil=Nat%C3%BCrlich&f%3Abudget=etwa+1000", "„Dein Budget“: Bitte eine Zahl angeben.", "etwa 1000",
         nullptr, nullptr},
        {"Ulf", "f%3Astil=Bunt&f%3Abudget=900", "„Dein Bildstil“: Bitte eine der angebotenen Antworten wählen.", "Bunt",
         nullptr, nullptr},
    };
    RawClient browser(*s_server);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.visitor);
        // Taken anew for each case, because every accepted post changes the database and an older
        // snapshot would differ for that reason alone.
        const DatabaseSnapshot before(*s_server);
        const auto sent = browser.postForm("/f/studio-lichtblick/eigene-felder",
                                           std::string("f%3Aname=") + c.visitor + "&f%3Aemail=" + c.visitor
                                               + "%40example.org&_privacy=ja&" + c.answers);
        if (c.refusal) {
            EXPECT_EQ(sent->status, 400);
            EXPECT_THAT(sent->body, testing::HasSubstr(c.refusal)) << sent->body;
            EXPECT_THAT(sent->body, testing::HasSubstr(std::string("value=\"") + c.typed + '"'));
            // Compares the database as a whole, so a contact created before the unfitting answer
            // was noticed would show up as well.
            before.expectUnchangedBy(c.answers);
            continue;
        }
        ASSERT_EQ(sent->status, 303) << sent->body;
        const auto submission = hub(client).recentSubmissions.first();
        ASSERT_TRUE(submission.projectId);
        const auto project = run(client.projectsGet(ProjectsGet::Input::Body{{.id = *submission.projectId}}))
                                 .ok()
                                 .body.json()
                                 .result.project;
        EXPECT_EQ(project.contact.name, QString::fromLatin1(c.visitor));
        // Both sides are compared as JSON values, so a number stored as the text "80" would not
        // pass for 80. Missing custom fields count as an empty object, which is what "{}" expects.
        EXPECT_EQ(
            JSONValue::object(
                project.contact.customFields.value_or(Components::Schemas::CustomFieldValues{}).additionalProperties),
            JSONValue::fromJson(c.contactFields));
        EXPECT_EQ(JSONValue::object(
                      project.customFields.value_or(Components::Schemas::CustomFieldValues{}).additionalProperties),
                  JSONValue::fromJson(c.projectFields));
    }
}

} // namespace
