// The contact screens' rules without a window: the list's sort order, search and pause, and the
// texts of a contact's page.
#include "Support/TimeZoneScope.h"

#include "Screens/Contacts/ContactMessageRow.h"
#include "Screens/Contacts/ContactRow.h"
#include "Screens/Contacts/ContactTexts.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Screens/Contacts/ContactsListModel.h"
#include "UI/InvoiceLine.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraAPI::JSONValue;

namespace {

// Numbers the rows from 1 in the order given, which stands for the server's order in the sorting
// cases. Fields other than id, name and project count keep their defaults.
QList<ContactRow> rowsNamed(const QList<std::pair<QString, qint64>> &names)
{
    QList<ContactRow> rows;
    qint64 id = 1;
    for (const auto &[name, projects] : names)
        rows.append({.id = id++, .name = name, .projectCount = projects});
    return rows;
}

// Turns a sort result into readable text. The order holds positions in the rows, not contact ids,
// and each must be within the list. An entry such as "Carl/12" carries both sort values, so a
// failed comparison shows which key went wrong.
QStringList namesIn(const QList<ContactRow> &rows, const QList<qsizetype> &order)
{
    QStringList names;
    for (const qsizetype position : order)
        names.append(rows.at(position).name + QLatin1Char('/') + QString::number(rows.at(position).projectCount));
    return names;
}

// Checks the positions that the sort returns, while the rows themselves stay where they are. For
// Bert 2, Anna 2, Carl 12, sorted by projects descending and then by name, the result is 2, 1, 0:
// Carl leads with 12, and the name decides between the two with 2. Without a second key, Bert and
// Anna tie at 1 and stay at 0, 1, so the sort has to be stable.
TEST(ContactSorting, OrdersByTheKeysInTheGermanCollation)
{
    const ContactSortKey nameUp{ContactColumn::name, Qt::AscendingOrder};
    const ContactSortKey nameDown{ContactColumn::name, Qt::DescendingOrder};
    const ContactSortKey projectsUp{ContactColumn::projects, Qt::AscendingOrder};
    const ContactSortKey projectsDown{ContactColumn::projects, Qt::DescendingOrder};
    const struct {
        QList<std::pair<QString, qint64>> rows;
        QList<ContactSortKey> keys;
        QStringList expected;
    } cases[] = {
        // Umlauts sort with their base letter, case does not count.
        {{{QStringLiteral("Zander"), 0}, {QStringLiteral("Öztürk"), 0}, {QStringLiteral("olsen"), 0}},
         {nameUp},
         {QStringLiteral("olsen/0"), QStringLiteral("Öztürk/0"), QStringLiteral("Zander/0")}},
        // Digit runs by their value.
        {{{QStringLiteral("Studio 10"), 0}, {QStringLiteral("Studio 9"), 0}},
         {nameUp},
         {QStringLiteral("Studio 9/0"), QStringLiteral("Studio 10/0")}},
        {{{QStringLiteral("Anna"), 0}, {QStringLiteral("Bert"), 0}},
         {nameDown},
         {QStringLiteral("Bert/0"), QStringLiteral("Anna/0")}},
        // Projects by number, ties by the next key, then in the server's order.
        {{{QStringLiteral("Bert"), 2}, {QStringLiteral("Anna"), 2}, {QStringLiteral("Carl"), 12}},
         {projectsDown, nameUp},
         {QStringLiteral("Carl/12"), QStringLiteral("Anna/2"), QStringLiteral("Bert/2")}},
        {{{QStringLiteral("Bert"), 1}, {QStringLiteral("Anna"), 1}},
         {projectsUp},
         {QStringLiteral("Bert/1"), QStringLiteral("Anna/1")}},
        {{}, {nameUp}, {}},
    };
    for (const auto &c : cases) {
        const QList<ContactRow> rows = rowsNamed(c.rows);
        EXPECT_EQ(namesIn(rows, sortedPositions(rows, c.keys)), c.expected) << c.expected.join(u',').toStdString();
    }
}

// A click on the column that leads already reverses its direction. A click on another sortable
// column puts that column in front, ascending, and keeps the former key behind it to break ties.
// Email and tags are no sort columns here, so a click on them leaves the keys as they were.
TEST(ContactSorting, HeaderClicksMakeTheFirstKeyOrTurnIt)
{
    const QList<ContactSortKey> start{{ContactColumn::name, Qt::AscendingOrder}};
    const struct {
        ContactColumn clicked;
        QList<ContactSortKey> expected;
    } cases[] = {
        {ContactColumn::name, {{ContactColumn::name, Qt::DescendingOrder}}},
        {ContactColumn::projects,
         {{ContactColumn::projects, Qt::AscendingOrder}, {ContactColumn::name, Qt::AscendingOrder}}},
        {ContactColumn::email, start},
        {ContactColumn::tags, start},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sortedBy(start, c.clicked), c.expected) << int(c.clicked);
}

// The query drops white space at both ends but keeps it inside, as in "a\nb", and a text of
// nothing but spaces gives no query. The pause goes by the text as typed, not by the trimmed
// query: three spaces still wait 300 milliseconds, and just the empty field acts at once.
TEST(ContactSearch, QueryAndPauseOfATypedText)
{
    using std::chrono::milliseconds;
    const struct {
        QString typed;
        std::optional<QString> query;
        milliseconds pause;
    } cases[] = {
        {QString(), std::nullopt, milliseconds(0)},
        {QStringLiteral("   "), std::nullopt, milliseconds(300)},
        {QStringLiteral(" anna\t"), QStringLiteral("anna"), milliseconds(300)},
        {QStringLiteral("anna "), QStringLiteral("anna"), milliseconds(300)},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb"), milliseconds(300)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ContactsListModel::query(c.typed), c.query) << c.typed.toStdString();
        EXPECT_EQ(ContactsListModel::pause(c.typed), c.pause) << c.typed.toStdString();
    }
}

TEST(ContactRowText, DisplayNameAndTags)
{
    // No partner name is set at first, so the display name is the contact's alone.
    ContactRow row{.name = QStringLiteral("Anna"), .tags = {QStringLiteral("Hochzeit"), QStringLiteral("VIP")}};
    EXPECT_EQ(row.displayName(), QStringLiteral("Anna"));
    EXPECT_EQ(row.tagText(), QStringLiteral("Hochzeit, VIP"));
    // A partner name that is set but empty counts as present here, and the separator stays. The
    // partner line of the contact's page treats the same value as no partner.
    row.partnerName = QString();
    EXPECT_EQ(row.displayName(), QStringLiteral("Anna & "));
    row.partnerName = QStringLiteral("Ben");
    EXPECT_EQ(row.displayName(), QStringLiteral("Anna & Ben"));
}

// A date is rewritten only when the stored text starts with a full year, month and day:
// "2024-03-05T10:00:00Z" loses its time and its leading zeros and becomes 5.3.2024. Free text, a
// month without a day and a part that is no number come back unchanged, so nothing the user stored
// is lost from view.
TEST(ContactProfileTexts, SpecialDatesCustomerSinceAndPartner)
{
    const struct {
        QString stored;
        QString shown;
    } dates[] = {
        {QStringLiteral("1990-12-01"), QStringLiteral("1.12.1990")},
        {QStringLiteral("2024-03-05T10:00:00Z"), QStringLiteral("5.3.2024")},
        {QStringLiteral("im Sommer"), QStringLiteral("im Sommer")},
        {QStringLiteral("2024-03"), QStringLiteral("2024-03")},
        {QStringLiteral("2024-xx-05"), QStringLiteral("2024-xx-05")},
        {QString(), QString()},
    };
    for (const auto &d : dates)
        EXPECT_EQ(ContactTexts::specialDate(d.stored), d.shown) << d.stored.toStdString();
    // The flag adds the yearly suffix; without it the line ends after the date.
    EXPECT_EQ(ContactTexts::specialDateLine(QStringLiteral("Hochzeitstag"), QStringLiteral("2024-03-05"), true),
              QStringLiteral("Hochzeitstag: 5.3.2024 · jährlich"));
    EXPECT_EQ(ContactTexts::specialDateLine(QStringLiteral("Geburtstag"), QStringLiteral("1990-12-01"), false),
              QStringLiteral("Geburtstag: 1.12.1990"));

    // The day where the user lives: noon UTC is still 7 April in Berlin.
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    const QDateTime noon(QDate(2023, 4, 7), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(ContactTexts::customerSince(noon), QStringLiteral("Kunde seit 7.4.2023"));

    EXPECT_EQ(ContactTexts::partnerLine(std::nullopt), std::nullopt);
    // An empty partner name gives no line at all, the same as a missing one.
    EXPECT_EQ(ContactTexts::partnerLine(QString()), std::nullopt);
    EXPECT_EQ(ContactTexts::partnerLine(QStringLiteral("Ben")), QStringLiteral("& Ben"));
}

// A missing value, a JSON null and an empty string share the dash, whereas false is an answer and
// reads "Nein". Numbers take German separators, so 12345 becomes 12.345 and 2.5 becomes 2,5. A
// list has no wording of its own and appears as its JSON text.
TEST(ContactProfileTexts, CustomValues)
{
    const JSONValue no = JSONValue::boolean(false);
    const JSONValue empty = JSONValue::string(QString());
    const JSONValue text = JSONValue::string(QStringLiteral("Instagram"));
    const JSONValue whole = JSONValue::number(12345);
    const JSONValue fraction = JSONValue::number(2.5);
    const JSONValue list = JSONValue::array({JSONValue::string(QStringLiteral("a"))});
    // A value built without arguments stands for JSON null, as opposed to the null pointer, which
    // stands for no value at all.
    const JSONValue null;
    EXPECT_EQ(ContactTexts::customValue(nullptr), QStringLiteral("—"));
    EXPECT_EQ(ContactTexts::customValue(&null), QStringLiteral("—"));
    EXPECT_EQ(ContactTexts::customValue(&no), QStringLiteral("Nein"));
    EXPECT_EQ(ContactTexts::customValue(&empty), QStringLiteral("—"));
    EXPECT_EQ(ContactTexts::customValue(&text), QStringLiteral("Instagram"));
    EXPECT_EQ(ContactTexts::customValue(&whole), QStringLiteral("12.345"));
    EXPECT_EQ(ContactTexts::customValue(&fraction), QStringLiteral("2,5"));
    EXPECT_EQ(ContactTexts::customValue(&list), QStringLiteral("[\"a\"]"));
}

TEST(ContactProfileTexts, CallAndMapLinks)
{
    // Spaces go, while the plus sign and the slash stay in the link. A number of nothing but
    // spaces leaves nothing to call and gives no link.
    EXPECT_EQ(ContactTexts::phoneLink(QStringLiteral("+49 30 / 123 45")), QUrl(QStringLiteral("tel:+4930/12345")));
    EXPECT_EQ(ContactTexts::phoneLink(QStringLiteral("   ")), std::nullopt);

    // The whole address is the one query value, "&", "#" and "+" included.
    const QUrl map = ContactTexts::mapLink(QStringLiteral("Weg 1 & 2 #3+4, Köln"));
    EXPECT_EQ(map.scheme(), QStringLiteral("https"));
    const QUrlQuery query(map);
    // Reading the link back shows whether the address was escaped: a bare "&" would split it into
    // two items, and a bare "#" would end the query and move the rest into the fragment, which has
    // to be empty below.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Weg 1 & 2 #3+4, Köln"));
    EXPECT_TRUE(map.fragment().isEmpty());
}

// The question before deleting a contact names its own projects with what they hold, signed contracts
// included (a project it only takes part in stays), and the offers and invoices that stay.
TEST(ContactPageTexts, DeletionNamesTheProjectsThatGoAndTheReceiptsThatStay)
{
    using Type = decltype(ContactPage::invoices)::value_type::_TypePayload;
    // A page without projects or invoices gets the short sentence, with no list of what goes or
    // stays.
    ContactPage page;
    EXPECT_EQ(ContactTexts::deletionNotice(page), QStringLiteral("Der Kontakt hat keine eigenen Projekte."));
    // The first placeholder takes the projects that are deleted, the second the receipts that
    // remain.
    const QString goes = QStringLiteral("Mit dem Kontakt werden gelöscht: %1 mit allen Terminen, Aufgaben, Notizen, "
                                        "Dateien und Dokumenten – auch unterschriebenen Verträgen. Erhalten bleiben, "
                                        "ohne Kontakt: %2; nummerierte Rechnungen werden nie gelöscht.");
    // Of the three projects in the first case the middle one is not the contact's own, so the
    // notice counts 2. A single own project is worded without a number, and the receipt is named
    // after its type.
    const struct {
        QList<bool> involved; // one a project: whether the contact only takes part in it
        Type receipt;
        QString notice;
    } cases[] = {
        {{false, true, false},
         Type::rechnung,
         goes.arg(QStringLiteral("seine 2 Projekte"), QStringLiteral("1 Rechnung"))},
        {{false}, Type::angebot, goes.arg(QStringLiteral("sein Projekt"), QStringLiteral("1 Angebot"))},
    };
    // One page serves all the cases, so the projects are emptied and the receipt's type is set
    // anew each time; otherwise the second case would still count the first one's projects.
    for (const auto &c : cases) {
        page.projects.clear();
        for (const bool involved : c.involved) {
            // The element type is taken from the list itself, and a default element will do
            // because the case sets nothing but the involvement.
            page.projects.append(decltype(page.projects)::value_type{});
            page.projects.last().involved = involved;
        }
        page.invoices.resize(1);
        page.invoices[0]._type = c.receipt;
        EXPECT_EQ(ContactTexts::deletionNotice(page), c.notice);
    }
}

// The flag chooses between offer and invoice, and an empty number marks the document as a draft.
TEST(ContactPageTexts, DocumentTitlesStatusLabelsAndTabs)
{
    EXPECT_EQ(ContactTexts::documentTitle(false, QString()), QStringLiteral("Rechnung (Entwurf)"));
    EXPECT_EQ(ContactTexts::documentTitle(true, QStringLiteral("A-2024-007")), QStringLiteral("Angebot A-2024-007"));

    EXPECT_EQ(UI::invoiceStatusLabel(QStringLiteral("bezahlt")), QStringLiteral("Bezahlt"));
    EXPECT_EQ(UI::invoiceStatusLabel(QStringLiteral("teilbezahlt")), QStringLiteral("Teilbezahlt"));
    EXPECT_EQ(UI::invoiceStatusLabel(QStringLiteral("Bezahlt")), QStringLiteral("Bezahlt"));
    // A status without a label of its own is shown as it came, and the empty one stays empty, so a
    // new status from the server remains readable.
    EXPECT_EQ(UI::invoiceStatusLabel(QStringLiteral("ueberfaellig")), QStringLiteral("ueberfaellig"));
    EXPECT_EQ(UI::invoiceStatusLabel(QString()), QString());

    // An empty or unknown key falls back to the activity tab, so a stored key that no longer fits
    // still opens a tab; a known one such as "notizen" is kept.
    for (const QString &key : {QStringLiteral("aktivitaet"), QString(), QStringLiteral("unbekannt")})
        EXPECT_EQ(ContactTexts::tabShown(key), QStringLiteral("aktivitaet"));
    EXPECT_EQ(ContactTexts::tabShown(QStringLiteral("notizen")), QStringLiteral("notizen"));
}

TEST(ContactMessageTexts, SubjectDateAndTracking)
{
    EXPECT_EQ(ContactMessageRow::subjectText(QString()), QStringLiteral("(ohne Betreff)"));
    // Only a truly empty subject gets the substitute text; one made of spaces is passed on as it
    // is.
    EXPECT_EQ(ContactMessageRow::subjectText(QStringLiteral("  ")), QStringLiteral("  "));
    // The time is set as local time and handed over in UTC, so the line has to convert it back.
    // That gives 09:05 in whichever time zone the test runs.
    const QDateTime when = QDateTime(QDate(2025, 3, 5), QTime(9, 5)).toUTC();
    EXPECT_EQ(ContactMessageRow::dateLine(true, when), QStringLiteral("Eingegangen · 5.3.2025, 09:05"));
    EXPECT_EQ(ContactMessageRow::dateLine(false, when), QStringLiteral("Gesendet · 5.3.2025, 09:05"));
    EXPECT_EQ(ContactMessageRow::trackingLine(false, 0), QStringLiteral("vom Empfänger noch nicht geöffnet"));
    EXPECT_EQ(ContactMessageRow::trackingLine(false, 3), QStringLiteral("3× geöffnet"));
    // A received message has no tracking line, even with a count of 3. For a sent one, zero
    // openings still give a sentence, not an absent line.
    EXPECT_EQ(ContactMessageRow::trackingLine(true, 3), std::nullopt);
}

} // namespace
