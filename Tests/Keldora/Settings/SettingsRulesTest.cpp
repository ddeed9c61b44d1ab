// The settings window's rules without a window: the panes by role, colours as hex, the one-line
// prompt, the deletion request, device rows, team rows, and the catalogue's texts and checks.
#include "Settings/AccountRules.h"
#include "Settings/CatalogueRules.h"
#include "Settings/SettingsForm.h"
#include "ApplicationModel/SettingsPanes.h"
#include "UI/Color.h"
#include "UI/Prompts.h"

#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraKit/Models.h"

#include "Support/FieldPrinter.h"
#include "Support/Printers.h"

#include <QPushButton>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

using enum SettingsPane;

// One row of the pane table: two raw role strings and the list they must lead to. The lists are
// compared whole, so the order of groups and of the panes inside them counts as much as which
// panes are there.
struct PaneListCase {
    const char *role;
    const char *platformRole;
    QList<PaneGroup> groups;
};

// gtest finds this printer by argument-dependent lookup, so it has to stay in the namespace of the
// struct. The names in the braces are paired by position with the values after them; a field added
// to the struct needs an entry in both places, in the same order.
void PrintTo(const PaneListCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"role", "platformRole", "groups"}, row.role, row.platformRole, row.groups);
}

// Passes both strings on exactly as written, without trimming or folding case, so that rows such
// as "admin " and "Owner" test how settingsRights itself treats them.
SettingsRights rightsOf(const char *role, const char *platformRole = "user")
{
    return settingsRights(QString::fromUtf8(role), QString::fromUtf8(platformRole));
}

// What an owner or admin of a studio sees: 3 + 14 + 1 = 18 panes, in sidebar order. A new pane for
// managers has to be added here at its place in the list, not just at the end.
const QList<PaneGroup> everyPane{
    {QStringLiteral("Konto"), {account, notifications, security}},
    {QStringLiteral("Workspace"),
     {branding, domain, email, calendar, pipeline, booking, services, paymentPlans, fields, categories, integrations,
      whatsapp, datev, importExport}},
    {QStringLiteral("Team"), {team}},
};
// What everyone else in a studio sees. A role that is not exactly "owner" or "admin", be it empty,
// differently cased or followed by a space, gets this shorter list. The Team group is gone
// altogether rather than listed without panes.
const QList<PaneGroup> openPanes{
    {QStringLiteral("Konto"), {account, notifications, security}},
    {QStringLiteral("Workspace"), {email, calendar, booking, services, fields}},
};
const QList<PaneGroup> accountPanes{
    {QStringLiteral("Konto"), {account, notifications, security}},
};

class PaneList : public testing::TestWithParam<PaneListCase> {};

TEST_P(PaneList, FollowsTheRights)
{
    EXPECT_EQ(visibleGroups(rightsOf(GetParam().role, GetParam().platformRole)), GetParam().groups);
}

// The platform's super admin has no studio: only his account's panes, whatever his workspace role.
INSTANTIATE_TEST_SUITE_P(
    SettingsRules, PaneList,
    testing::Values(PaneListCase{"owner", "user", everyPane}, PaneListCase{"admin", "user", everyPane},
                    PaneListCase{"mitglied", "user", openPanes}, PaneListCase{"Owner", "user", openPanes},
                    PaneListCase{"", "", openPanes}, PaneListCase{"admin ", "user", openPanes},
                    PaneListCase{"mitglied", "super_admin", accountPanes},
                    PaneListCase{"admin", "super_admin", accountPanes},
                    PaneListCase{"mitglied", "Super_admin", openPanes}),
    [](const auto &info) {
        // gtest needs parameter names that are unique and made of letters, digits and underscores.
        // Role texts such as "" and "admin " do not give that by themselves, so the row's index
        // goes along with them.
        return KeldoraTest::rowName(info.index, std::string(info.param.role) + "_" + info.param.platformRole);
    });

// Every pane is listed under a name of its own and comes back from the raw value it is kept under
// (the last pane, an address that opens one); a pane is reserved to owners and admins exactly where a
// member does not see it.
TEST(SettingsRules, EachPaneKeepsItsNameAndIsReservedWhereAMemberDoesNotSeeIt)
{
    // The member's groups are flattened into one list, since the check below asks whether a pane
    // is seen at all, not under which heading.
    QList<SettingsPane> memberSees;
    for (const PaneGroup &group : visibleGroups(rightsOf("mitglied")))
        memberSees += group.panes;
    QSet<QString> titles;
    QSet<QString> rawValues;
    int panes = 0;
    // Walks the enum by number, which relies on its values running without gaps from 0 up to
    // importExport. A pane numbered after importExport would not be visited, so this bound has to
    // move with the end of the enum.
    for (int index = 0; index <= int(importExport); ++index, ++panes) {
        const SettingsPane pane = SettingsPane(index);
        EXPECT_EQ(settingsPane(rawValue(pane)), pane) << rawValue(pane).toStdString();
        EXPECT_FALSE(title(pane).isEmpty());
        titles.insert(title(pane));
        rawValues.insert(rawValue(pane));
        EXPECT_EQ(isReservedToManagers(pane), !memberSees.contains(pane)) << rawValue(pane).toStdString();
    }
    // A set drops duplicates: if two panes shared a title, the set would be smaller than the
    // number of panes walked. The raw values are held to the same rule.
    EXPECT_EQ(titles.size(), panes);
    EXPECT_EQ(rawValues.size(), panes);
    // Raw values are matched exactly. A different case, an empty string or a trailing space gives
    // no pane at all instead of some default, which leaves the choice of a fallback to paneToOpen.
    for (const char16_t *unknown : {u"PaymentPlans", u"", u"importExport "})
        EXPECT_EQ(settingsPane(QString::fromUtf16(unknown)), std::nullopt);
}

// A chosen pane is kept if the user's rights show it; otherwise, or with none chosen, the first
// visible pane opens. So "email" stays for a member, but becomes account for the super admin, who
// has no Workspace group.
TEST(SettingsRules, TheWindowOpensAtAPaneTheUserSees)
{
    const struct {
        const char *role;
        const char *platformRole;
        std::optional<SettingsPane> chosen;
        SettingsPane opened;
    } cases[] = {
        {"mitglied", "user", SettingsPane::branding, SettingsPane::account},
        {"mitglied", "user", SettingsPane::notifications, SettingsPane::notifications},
        {"mitglied", "user", SettingsPane::email, SettingsPane::email},
        {"mitglied", "user", std::nullopt, SettingsPane::account},
        {"owner", "user", SettingsPane::branding, SettingsPane::branding},
        {"admin", "user", std::nullopt, SettingsPane::account},
        {"", "", SettingsPane::datev, SettingsPane::account},
        {"mitglied", "super_admin", SettingsPane::email, SettingsPane::account},
        {"mitglied", "super_admin", SettingsPane::security, SettingsPane::security},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paneToOpen(c.chosen, rightsOf(c.role, c.platformRole)), c.opened)
            << c.role << " " << c.platformRole << " " << (c.chosen ? rawValue(*c.chosen).toStdString() : "none");
}

// A destructive button is red while it can be pressed, and greyed like any other while it cannot.
TEST(SettingsRules, ADisabledDestructiveButtonIsNotRed)
{
    // A widget can only be built while a QApplication exists, so this test needs one although it
    // shows no window.
    QPushButton button(QStringLiteral("Entfernen"));
    // Read before markDestructive changes the palette, because it is the reference for the last
    // check: the disabled text colour must come out the same as before.
    const QColor disabledText = button.palette().color(QPalette::Disabled, QPalette::ButtonText);
    markDestructive(&button);
    const QColor red = button.palette().color(QPalette::Active, QPalette::ButtonText);
    EXPECT_GE(UI::Color::contrast(red, button.palette().color(QPalette::Button)), UI::Color::readableContrast);
    // Only the hue is compared, within 0.02 of the colour circle or about 7 degrees. Lightness and
    // saturation may differ from errorTint, which leaves room for a shade that meets the contrast
    // demanded above.
    EXPECT_NEAR(red.hueF(), UI::Color::errorTint().hueF(), 0.02);
    EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::ButtonText), disabledText);
}

// Each channel becomes two upper-case digits, so 10 is written 0A, and alpha is left out. An
// invalid QColor gives #A87E47, the same text as the colour 168, 126, 71. Half of 255 is 127.5,
// and the expected 7F is 127: the fraction is cut off, not rounded up to 80.
TEST(SettingsRules, ColourHex)
{
    const struct {
        QColor color;
        const char *hex;
    } cases[] = {
        {QColor(255, 255, 255), "#FFFFFF"},
        {QColor(0, 0, 0), "#000000"},
        {QColor(168, 126, 71), "#A87E47"},
        {QColor(10, 11, 12), "#0A0B0C"},
        {QColor(), "#A87E47"},
        {QColor::fromRgbF(0.5F, 0.5F, 0.5F), "#7F7F7F"},
        {QColor(1, 2, 3, 0), "#010203"},
    };
    for (const auto &[color, hex] : cases)
        EXPECT_EQ(UI::Color::hex(color), QString::fromUtf8(hex)) << hex;
}

// Trimming touches the two ends only and stops at a line break. " \t " therefore has nothing left
// and counts as no answer, while "\n" alone is still an answer.
TEST(SettingsRules, PromptTrimsSpacesAndTabsAndKeepsLineBreaks)
{
    const struct {
        std::optional<QString> typed;
        std::optional<QString> answer;
    } cases[] = {
        {QStringLiteral("  Jonas\t "), QStringLiteral("Jonas")},
        {QStringLiteral(" \t "), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral(" zwei\nZeilen "), QStringLiteral("zwei\nZeilen")},
        {QStringLiteral("\n"), QStringLiteral("\n")},
        {std::nullopt, std::nullopt},
    };
    UI::Prompts::Question seen;
    for (const auto &[typed, answer] : cases) {
        // The handler copies the typed text but holds a reference to `seen`, so it must not stay
        // installed longer than that local lives.
        UI::Prompts::install([&seen, typed](const UI::Prompts::Question &question) {
            seen = question;
            return typed;
        });
        EXPECT_EQ(UI::Prompts::ask({QStringLiteral("Passwort"), {}, QStringLiteral("alt"), true}), answer);
    }
    // Takes the handler out before `seen` goes out of scope, and keeps later tests from being
    // answered by it. What `seen` holds afterwards is the last question asked, which shows that
    // the secure flag and the preset value reach the handler.
    UI::Prompts::install({});
    EXPECT_TRUE(seen.secure);
    EXPECT_EQ(seen.value, u"alt");
}

// Case is ignored and spaces and tabs at the ends are dropped, but the umlaut is required. A space
// inside the word, an extra character or a trailing line break is refused.
TEST(SettingsRules, DeletionWord)
{
    for (const char *accepted : {"LÖSCHEN", "löschen ", " Löschen\t", "lÖsChEn"})
        EXPECT_TRUE(isDeletionConfirmed(QString::fromUtf8(accepted))) << accepted;
    for (const char *refused : {"", "LOESCHEN", "LÖSCHE", "LÖSCHEN!", "LÖ SCHEN", "löschen\n"})
        EXPECT_FALSE(isDeletionConfirmed(QString::fromUtf8(refused))) << refused;
}

TEST(SettingsRules, DeletionRequest)
{
    // With no scope given, the flag decides between workspace and user; a given scope wins over
    // the flag, as the third check shows.
    EXPECT_EQ(effectiveScope({}, true), u"workspace");
    EXPECT_EQ(effectiveScope({}, false), u"user");
    EXPECT_EQ(effectiveScope(QStringLiteral("user"), true), u"user");
    // A reason made up of white space, line breaks included, is sent as null with its key still
    // present. A reason with text keeps its outer spaces, and the confirmation word goes out as
    // typed, not in a normalised form.
    EXPECT_EQ(KeldoraAPI::encodeJson(
                  deletionBody(QStringLiteral("user"), QStringLiteral(" \n\t"), QStringLiteral(" löschen "))),
              R"({"confirm":" löschen ","reason":null,"scope":"user"})");
    EXPECT_EQ(KeldoraAPI::encodeJson(
                  deletionBody(QStringLiteral("workspace"), QStringLiteral(" zu teuer "), QStringLiteral("LÖSCHEN"))),
              R"({"confirm":"LÖSCHEN","reason":" zu teuer ","scope":"workspace"})");
}

// Platform names are matched exactly, so "Windows" falls into the same Browser look as "web" and
// the empty string. The flag for this device is stronger than the name: even "ios" then shows as
// Linux.
TEST(SettingsRules, DeviceRows)
{
    const struct {
        const char *platform;
        bool thisDevice;
        PlatformLook look;
    } platforms[] = {
        {"ios", false, {QStringLiteral("iphone"), QStringLiteral("iPhone / iPad")}},
        {"android", false, {QStringLiteral("candybarphone"), QStringLiteral("Android")}},
        {"macos", false, {QStringLiteral("laptopcomputer"), QStringLiteral("Mac")}},
        {"windows", false, {QStringLiteral("pc"), QStringLiteral("Windows")}},
        {"Windows", false, {QStringLiteral("desktopcomputer"), QStringLiteral("Browser")}},
        {"web", false, {QStringLiteral("desktopcomputer"), QStringLiteral("Browser")}},
        {"", false, {QStringLiteral("desktopcomputer"), QStringLiteral("Browser")}},
        // This program registers as it always did; its own row says what it runs on.
        {"macos", true, {QStringLiteral("laptopcomputer"), QStringLiteral("Linux")}},
        {"ios", true, {QStringLiteral("laptopcomputer"), QStringLiteral("Linux")}},
    };
    for (const auto &[platform, thisDevice, look] : platforms)
        EXPECT_EQ(platformLook(QString::fromUtf8(platform), thisDevice), look)
            << platform << (thisDevice ? ", this device" : ", another device");
    EXPECT_EQ(KeldoraKit::DeviceInfo::current().platform, u"macos") << "what the client registers stays";

    EXPECT_EQ(deviceTitle(QStringLiteral("Atelier-PC"), true), u"Atelier-PC (dieses Gerät)");
    EXPECT_EQ(deviceTitle(QStringLiteral("„Mein“ Handy"), false), u"„Mein“ Handy");
    // A fixed moment is handed in as the present, so the texts do not depend on the clock of the
    // machine: 300 seconds earlier reads as 5 minutes, one day earlier as "gestern".
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(lastActiveText(now.addSecs(-5 * 60), now), u"Zuletzt aktiv vor 5 Minuten");
    EXPECT_EQ(lastActiveText(now.addDays(-1), now), u"Zuletzt aktiv gestern");
}

// The QR code of a second factor's setup arrives as a data address; one that is not whole base64 is refused.
TEST(SettingsRules, TheSetupsQrCodeIsReadFromItsDataAddress)
{
    // The four characters QUJD decode to the three bytes ABC. An address without a comma has no
    // data part, and a line break inside the data is refused rather than skipped.
    EXPECT_EQ(dataUrlBytes(QStringLiteral("data:image/png;base64,QUJD")), QByteArray("ABC"));
    EXPECT_EQ(dataUrlBytes(QStringLiteral("data:image/png;base64")), std::nullopt);
    EXPECT_EQ(dataUrlBytes(QStringLiteral("data:image/png;base64,QU\nJD")), std::nullopt);
}

struct MemberCase {
    const char *name;
    TeamMember member;
    const char *title;
    const char *subtitle;
    QStringList menu; // empty: no actions menu
};

void PrintTo(const MemberCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "member", "title", "subtitle", "menu"}, row.name, row.member, row.title,
                             row.subtitle, row.menu);
}

// The id taken as the signed-in user's own. The member carrying it is marked "(du)" and gets no
// actions menu, even though an admin's row otherwise has one.
constexpr qint64 self = 7;

class TeamRows : public testing::TestWithParam<MemberCase> {};

TEST_P(TeamRows, ShowTitleSubtitleAndMenu)
{
    const MemberCase &row = GetParam();
    EXPECT_EQ(memberTitle(row.member, self), QString::fromUtf8(row.title));
    EXPECT_EQ(memberSubtitle(row.member), QString::fromUtf8(row.subtitle));
    EXPECT_EQ(hasMemberActions(row.member, self), !row.menu.isEmpty());
    // memberMenu is not told who is signed in, so it cannot leave out the user's own row.
    // hasMemberActions has to be asked first, and the entries are compared only where it says yes.
    if (!row.menu.isEmpty()) {
        EXPECT_EQ(memberMenu(row.member), row.menu);
    }
}

const QString toAdmin = QStringLiteral("Zu Admin machen");
const QString toMember = QStringLiteral("Zu Mitglied machen");
const QString resend = QStringLiteral("Einladung erneut senden");
const QString removal = QStringLiteral("Entfernen");

// The first two rows have no menu for different reasons: one is the user's own, the other the
// owner's. An empty name gives way to the e-mail address, but a single space counts as a name. An
// unknown role is shown as it came and gets a member's menu. In each menu an empty string stands
// just before the removal entry.
INSTANTIATE_TEST_SUITE_P(
    SettingsRules, TeamRows,
    testing::Values(
        MemberCase{"Self",
                   {self, QStringLiteral("Jonas"), {}, QStringLiteral("admin"), QStringLiteral("aktiv"), true},
                   "Jonas (du)",
                   "Admin · 2FA",
                   {}},
        MemberCase{"Owner",
                   {1, QStringLiteral("Lena"), {}, QStringLiteral("owner"), QStringLiteral("aktiv"), true},
                   "Lena",
                   "Inhaber:in · 2FA",
                   {}},
        MemberCase{"Admin",
                   {2, QStringLiteral("Tom"), {}, QStringLiteral("admin"), QStringLiteral("aktiv"), false},
                   "Tom",
                   "Admin",
                   {toMember, QString(), removal}},
        MemberCase{
            "Invited",
            {3, {}, QStringLiteral("neu@example.org"), QStringLiteral("mitglied"), QStringLiteral("eingeladen"), false},
            "neu@example.org",
            "Mitglied · Einladung offen",
            {toAdmin, resend, QString(), removal}},
        MemberCase{"UnknownRole",
                   {4, QStringLiteral(" "), {}, QStringLiteral("gast"), QStringLiteral("aktiv"), true},
                   " ",
                   "gast · 2FA",
                   {toAdmin, QString(), removal}}),
    [](const testing::TestParamInfo<MemberCase> &info) { return std::string(info.param.name); });

// Only "admin" leads down to "mitglied"; an unknown role leads to "admin", in line with the entry
// the UnknownRole row above expects.
TEST(SettingsRules, RoleChange)
{
    EXPECT_EQ(roleChangeTarget(QStringLiteral("admin")), u"mitglied");
    EXPECT_EQ(roleChangeTarget(QStringLiteral("mitglied")), u"admin");
    EXPECT_EQ(roleChangeTarget(QStringLiteral("gast")), u"admin");
}

TEST(SettingsRules, MovesAndStageCaptions)
{
    // The arguments are a row's position and the number of rows; the flags allow a move towards
    // the start and towards the end. With 3 rows, position 0 can only go down and position 2 only
    // up; a single row cannot move at all.
    EXPECT_EQ(moveChoices(0, 1), (MoveChoices{false, false}));
    EXPECT_EQ(moveChoices(0, 3), (MoveChoices{false, true}));
    EXPECT_EQ(moveChoices(1, 3), (MoveChoices{true, true}));
    EXPECT_EQ(moveChoices(2, 3), (MoveChoices{true, false}));

    // A label is looked up in the catalogue's stage kinds. Without a catalogue, or with one that
    // lists no kinds, the raw value is shown instead of an empty text.
    KeldoraKit::Meta meta;
    EXPECT_EQ(stageKindLabel(QStringLiteral("gebucht"), std::nullopt), u"gebucht");
    EXPECT_EQ(stageKindLabel(QStringLiteral("gebucht"), meta), u"gebucht");
    meta.stageKinds = QList<KeldoraKit::Meta::ValueLabel>{{QStringLiteral("gebucht"), QStringLiteral("Gebucht")}};
    EXPECT_EQ(stageKindLabel(QStringLiteral("gebucht"), meta), u"Gebucht");
    EXPECT_EQ(stageCaption(QStringLiteral("Gebucht"), false), u"Gebucht · ausgeblendet");
    EXPECT_EQ(stageCaption(QStringLiteral("Gebucht"), true), u"Gebucht");
    // Saving is stricter than showing: a missing kind or one that is not known, such as "archiv",
    // is stored as "offen".
    EXPECT_EQ(savedStageKind(std::nullopt), u"offen");
    EXPECT_EQ(savedStageKind(QStringLiteral("archiv")), u"offen");
    EXPECT_EQ(savedStageKind(QStringLiteral("verloren")), u"verloren");
}

TEST(SettingsRules, FieldOptionsAndCaptions)
{
    // The text is split at commas, each piece trimmed and empty ones dropped: six pieces here, of
    // which two are blank, leave four. Order and repeats are kept, so "Rot" appears twice.
    EXPECT_EQ(
        fieldOptions(QStringLiteral("select"), QStringLiteral(" Rot, ,Grün ,,\tBlau\t, Rot")),
        (QStringList{QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau"), QStringLiteral("Rot")}));
    EXPECT_EQ(fieldOptions(QStringLiteral("select"), QStringLiteral(" , ,, ")), QStringList());
    // For a text field the typed options are ignored, so leftovers in the input do not end up in
    // the field.
    EXPECT_EQ(fieldOptions(QStringLiteral("text"), QStringLiteral("Rot, Grün")), QStringList());
    EXPECT_EQ(fieldCaption(QStringLiteral("text"), QStringLiteral("ort")), u"Text · {{ort}}");
    EXPECT_EQ(fieldCaption(QStringLiteral("checkbox"), QStringLiteral("drohne")), u"Ja/Nein · {{drohne}}");
}

TEST(SettingsRules, ServicesTexts)
{
    const QList<CategoryName> categories{{QStringLiteral("hochzeit"), QStringLiteral("Hochzeit")}};
    // Prices are whole cents, 15000 being 150,00, and a non-breaking space joins the number to the
    // euro sign. A plain space in the expected text would not match.
    EXPECT_EQ(packageCaption(QStringLiteral("hochzeit"), true,
                             {{QStringLiteral("Album"), 15000}, {QStringLiteral("Drohne"), 9900}}, categories),
              u"Hochzeit · mit Zahlungsplan · Album (+150,00\u00A0€), Drohne (+99,00\u00A0€)");
    // A category missing from the list is shown by its raw key, and with no parts at all the
    // caption is empty, without a stray separator.
    EXPECT_EQ(packageCaption(QStringLiteral("portrait"), false, {}, categories), u"portrait");
    EXPECT_EQ(packageCaption(std::nullopt, false, {}, categories), u"");
    // A package leaves out the unit when it is exactly "Pauschal"; in lower case it is shown like
    // any other. A product shows the unit in both spellings' place, even "Pauschal".
    EXPECT_EQ(packagePriceText(150000, QStringLiteral("Pauschal")), u"1.500,00\u00A0€");
    EXPECT_EQ(packagePriceText(9000, QStringLiteral("pauschal")), u"90,00\u00A0€ / pauschal");
    EXPECT_EQ(productPriceText(9000, QStringLiteral("Pauschal")), u"90,00\u00A0€ / Pauschal");

    KeldoraKit::TaxSettings tax = KeldoraKit::TaxSettings::standard();
    EXPECT_TRUE(catalogueNote(tax).endsWith(
        u" Preise gelten netto (zzgl. USt) — änderbar unter Branding → Steuern & Preisangabe."));
    tax.pricingMode = KeldoraKit::PricingMode::brutto;
    EXPECT_TRUE(catalogueNote(tax).contains(u"brutto (inkl. USt)"));
    // Set on top of brutto, which is still in force, to show that this flag wins: the note now
    // ends before any sentence about net or gross prices.
    tax.isKleinunternehmer = true;
    EXPECT_TRUE(catalogueNote(tax).endsWith(u"Zum Bearbeiten anklicken."));
}

TEST(SettingsRules, PlanDefaultsErrors)
{
    const KeldoraKit::TaxSettings tax = KeldoraKit::TaxSettings::standard();
    KeldoraKit::PaymentPlan plan = KeldoraKit::PaymentPlan::standard();
    EXPECT_TRUE(planDefaultsErrors(true, plan, tax).isEmpty());
    // Makes the standard plan invalid. Only the presence of an error is checked here, not its
    // wording, and the same plan passes once the first argument is false.
    plan.steps.first().value = 100;
    EXPECT_FALSE(planDefaultsErrors(true, plan, tax).isEmpty());
    EXPECT_TRUE(planDefaultsErrors(false, plan, tax).isEmpty());
    // Has to come after the change to the first step, since first() needs a list that is not
    // empty. The empty plan gives exactly one message, and again none when the first argument is
    // false.
    plan.steps.clear();
    EXPECT_EQ(planDefaultsErrors(true, plan, tax),
              QStringList{QStringLiteral("Der Standardplan braucht mindestens eine Anzahlung.")});
    EXPECT_TRUE(planDefaultsErrors(false, plan, tax).isEmpty());
}

} // namespace
