// The news panel: what a failed load shows, which items are new, the roadmap link, the body's
// markup, the rows, and the panel's phases over a server that cannot be reached.
#include "Keldora/ApplicationModel/OfflineModel.h"
#include "Support/FieldPrinter.h"
#include "Support/Printers.h"
#include "Support/TimeZoneScope.h"

#include "ApplicationModel/HelpLinks.h"
#include "Shell/NewsPanel/NewsBody.h"
#include "Shell/NewsPanel/NewsPanel.h"
#include "Shell/NewsPanel/NewsPanelModel.h"
#include "Shell/NewsPanel/NewsRow.h"
#include "Shell/NewsPanel/WebLinkButton.h"
#include "UI/ContentUnavailable.h"
#include "UI/Desktop.h"

#include "KeldoraAPI/Runtime/RuntimeErrors.h"
#include "KeldoraAPI/Schemas/NewsItem.h"
#include "KeldoraKit/Models.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Qt::Literals::StringLiterals;
using Item = Components::Schemas::NewsItem;

namespace {

// Catches the addresses that would go to the browser.
class OpenedLinks : public QObject {
    Q_OBJECT

public:
    // The handler holds this object's address and is installed through a static call, so keep one
    // instance alive at a time: a second would take over the catching, and its end would leave the
    // first without a handler.
    OpenedLinks()
    {
        // The true tells the caller that the address was opened, although it has only been put on
        // the list.
        UI::Desktop::install([this](const QUrl &url) {
            open(url);
            return true;
        });
    }
    // An empty handler replaces the lambda before the list is destroyed, so no later link can be
    // appended to a dead object.
    ~OpenedLinks() override { UI::Desktop::install({}); }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// Unsupported needs both the status 404 and the code not_found. Changing either one, as the second
// and third checks do, gives Failed with the message the server sent.
TEST(NewsPanelModel, FailurePhases)
{
    using Model = NewsPanelModel;
    // Puts the API error inside a ClientError, one exception pointer within another, so
    // failurePhase has to look through the outer error to find status, code and message.
    const auto api = [](qint64 status, const char *code) {
        return std::make_exception_ptr(KeldoraAPI::ClientError(
            {u"news_feed"_s}, u"Middleware threw an error."_s,
            std::make_exception_ptr(KeldoraKit::APIError(status, QString::fromLatin1(code), u"Gibt es nicht"_s))));
    };
    EXPECT_EQ(Model::failurePhase(api(404, "not_found")), Model::Phase(Model::Unsupported{}));
    EXPECT_EQ(Model::failurePhase(api(404, "no_news")), Model::Phase(Model::Failed{u"Gibt es nicht"_s}));
    EXPECT_EQ(Model::failurePhase(api(500, "not_found")), Model::Phase(Model::Failed{u"Gibt es nicht"_s}));
    // This error comes without a ClientError around it, so failurePhase has to take the bare form
    // as well as the wrapped one.
    EXPECT_EQ(
        Model::failurePhase(std::make_exception_ptr(KeldoraKit::APIError::offline())),
        Model::Phase(Model::Failed{QStringLiteral("Keine Verbindung zum Server. Bitte Internetverbindung prüfen.")}));
}

TEST(NewsPanelModel, NewAgainstTheStampOfTheFeed)
{
    // The item stays the same and only the stamp varies. Without a stamp the item is new; with a
    // stamp equal to its date it is not, so the comparison is strict; with a stamp one day
    // earlier, 28 February against 1 March, it is new again.
    const Item item{{.date = u"2026-03-01T10:00:00Z"_s}};
    EXPECT_TRUE(NewsPanelModel::isNew(item, {{}, std::nullopt}));
    EXPECT_FALSE(NewsPanelModel::isNew(item, {{}, u"2026-03-01T10:00:00Z"_s}));
    EXPECT_TRUE(NewsPanelModel::isNew(item, {{}, u"2026-02-28T10:00:00Z"_s}));
}

// One row of the table: source and url go into the item, and link is the expected answer, with
// nullopt for no link. The name serves the test's name and the failure output.
struct RoadmapCase {
    const char *name;
    Item::SourcePayload source;
    std::optional<QString> url;
    std::optional<QUrl> link;
};

// GoogleTest finds this function by the type of its argument when it prints a parameter; without
// it a failure would show the struct as raw bytes. The labels must stay in the order of the values
// that follow them.
void PrintTo(const RoadmapCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "source", "url", "link"}, row.name, row.source, row.url, row.link);
}

class RoadmapLinks : public testing::TestWithParam<RoadmapCase> {};

TEST_P(RoadmapLinks, OnlyRoadmapItemsWithAWebAddress)
{
    const Item item{{.source = GetParam().source, .url = GetParam().url}};
    EXPECT_EQ(NewsPanelModel::roadmapLink(item), GetParam().link);
}

// The release row has the same https address as the first row and still gets no link, so the
// source alone can rule one out. The rows after it keep the roadmap source and spoil the address:
// missing, not an address, another scheme, or no scheme at all. Each name must be unique and made
// of letters, digits or underscores, since it becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Items, RoadmapLinks,
    testing::Values(RoadmapCase{"https", Item::SourcePayload::roadmap, u"https://hilfe.keldora.de/r/1"_s,
                                QUrl(u"https://hilfe.keldora.de/r/1"_s)},
                    RoadmapCase{"http", Item::SourcePayload::roadmap, u"http://hilfe.keldora.de/r/1"_s,
                                QUrl(u"http://hilfe.keldora.de/r/1"_s)},
                    RoadmapCase{"release", Item::SourcePayload::release, u"https://hilfe.keldora.de/r/1"_s,
                                std::nullopt},
                    RoadmapCase{"noUrl", Item::SourcePayload::roadmap, std::nullopt, std::nullopt},
                    RoadmapCase{"notAnAddress", Item::SourcePayload::roadmap, u"kein link"_s, std::nullopt},
                    RoadmapCase{"javascript", Item::SourcePayload::roadmap, u"javascript:alert(1)"_s, std::nullopt},
                    RoadmapCase{"file", Item::SourcePayload::roadmap, u"file:///etc/passwd"_s, std::nullopt},
                    RoadmapCase{"relative", Item::SourcePayload::roadmap, u"/r/1"_s, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Buttons and pages take web addresses only; links inside a news text also mail and telephone ones.
TEST(WebLinks, EachKindOfLinkReachesTheDesktopOnlyWhereItMay)
{
    const struct {
        const char16_t *url;
        bool asWebLink;
        bool asTextLink;
    } rows[] = {
        {u"https://keldora.de/a", true, true},  {u"mailto:hallo@keldora.de", false, true},
        {u"tel:+49301234", false, true},        {u"tel:", false, false},
        {u"javascript:alert(1)", false, false}, {u"file:///etc/passwd", false, false},
        {u"https:///ohne-host", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.url).toStdString());
        // A new catcher for each row starts with an empty list, so the count below belongs to this
        // row alone.
        OpenedLinks links;
        const QUrl url(QString::fromUtf16(row.url));
        EXPECT_EQ(openWebLink(url), row.asWebLink);
        EXPECT_EQ(openTextLink(url), row.asTextLink);
        // Both functions were given the same address, so the count is the number of them that
        // accept it: 2 for https, 1 for mailto, 0 for javascript. A refused address must not reach
        // the desktop, whatever the function returned.
        EXPECT_EQ(links.opened.size(), int(row.asWebLink) + int(row.asTextLink));
    }
    // Each catcher in the loop removed the handler at its end, so the button needs one of its own.
    // The button can be built with a refused address, and the refusal has to show at the click.
    OpenedLinks links;
    WebLinkButton button(u"Roadmap"_s, QUrl(u"javascript:alert(1)"_s));
    button.click();
    EXPECT_TRUE(links.opened.isEmpty());
}

TEST(NewsBodyMarkup, EscapesTextAndKeepsStylesAndLinks)
{
    // Three runs that meet without a separator: plain text with characters HTML would read as
    // markup, a bold link with quotes in its address, and a run with two styles that begins with a
    // line break.
    KeldoraKit::StyledText text;
    text.append({u"<b>&"_s, {}, std::nullopt});
    text.append({u"fett"_s, KeldoraKit::InlineIntent::stronglyEmphasized, QUrl(u"https://a.de/?x=\"1\""_s)});
    text.append({u"\nneu"_s, KeldoraKit::InlineIntent::code | KeldoraKit::InlineIntent::strikethrough, std::nullopt});
    // The nesting is part of what is checked: the link stands outside the bold, the strikethrough
    // outside the code. The quotes in the address become %22, since a bare one would end the href
    // attribute early, and the newline becomes a br inside its styled run.
    EXPECT_EQ(NewsBody::html(text),
              u"<span style=\"white-space:pre-wrap\">&lt;b&gt;&amp;<a href=\"https://a.de/?x=%221%22\"><b>fett</b></a>"
              "<s><code><br>neu</code></s></span>"_s);
    // The second argument is the item's number in an ordered list; left out, the marker is a
    // bullet.
    EXPECT_EQ(NewsBody::marker(KeldoraKit::NewsBlock::bullet({}, 3)), u"3."_s);
    EXPECT_EQ(NewsBody::marker(KeldoraKit::NewsBlock::bullet({})), u"•"_s);
}

// An absent label and an empty one both give an empty string, so the checks for absence compare
// findChild with nullptr instead.
QString labelText(const QWidget &row, const QString &name)
{
    const auto *label = row.findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

TEST(NewsRows, MetaLineTitleBodyAndLink)
{
    // The date is the day of the instant where the user lives: 10:00 UTC is still 1 March in Berlin.
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    // The versions are given as web, then mac, and expected back as Mac, then Web, so the row does
    // not simply keep the order it was given. The item also names a platform, which must get no
    // label of its own beside the version badges.
    const Item withVersions{{.title = u"Neue Rechnungen"_s,
                             .html = u"<p>Jetzt mit <b>Raten</b></p><ol><li>eins</li></ol>"_s,
                             .date = u"2026-03-01T10:00:00Z"_s,
                             .platforms = {Item::PlatformsPayloadPayload::web},
                             .versions = {{{u"web"_s, u"2.5"_s}, {u"mac"_s, u"1.4.0"_s}}},
                             .source = Item::SourcePayload::roadmap,
                             .url = u"https://hilfe.keldora.de/r/7"_s}};
    const NewsRow row(withVersions, true);
    EXPECT_EQ(labelText(row, u"date"_s), u"1. März 2026"_s);
    EXPECT_EQ(labelText(row, u"newBadge"_s), u"Neu"_s);
    QStringList badges;
    for (const QLabel *badge : row.findChildren<QLabel *>(u"versionBadge"_s))
        badges << badge->text();
    EXPECT_EQ(badges, (QStringList{u"Mac 1.4.0"_s, u"Web 2.5"_s}));
    EXPECT_EQ(row.findChild<QLabel *>(u"platforms"_s), nullptr);
    EXPECT_EQ(labelText(row, u"title"_s), u"Neue Rechnungen"_s);
    EXPECT_EQ(row.findChildren<NewsBody *>().size(), 1);
    ASSERT_NE(row.findChild<WebLinkButton *>(u"roadmapLink"_s), nullptr);
    EXPECT_EQ(row.findChild<WebLinkButton *>(u"roadmapLink"_s)->url(), QUrl(u"https://hilfe.keldora.de/r/7"_s));

    // "gestern" is no timestamp, so the row leaves the date out instead of showing the raw text.
    // Without versions the platforms label appears, and the https address gives no link because
    // the source is a release.
    const Item plainRelease{{.title = u"Kalender"_s,
                             .text = u"Text"_s,
                             .date = u"gestern"_s,
                             .platforms = {Item::PlatformsPayloadPayload::mac, Item::PlatformsPayloadPayload::ios},
                             .source = Item::SourcePayload::release,
                             .url = u"https://hilfe.keldora.de/r/8"_s}};
    const NewsRow other(plainRelease, false);
    EXPECT_EQ(other.findChild<QLabel *>(u"date"_s), nullptr);
    EXPECT_EQ(other.findChild<QLabel *>(u"newBadge"_s), nullptr);
    EXPECT_EQ(labelText(other, u"platforms"_s), u"Mac, iPhone & iPad"_s);
    EXPECT_EQ(other.findChild<WebLinkButton *>(u"roadmapLink"_s), nullptr);
}

// A release for every platform, with a version each, and a list in its body.
Item releasedEverywhere()
{
    // The five versions and the badge for a new item make the six badges the layout test counts.
    // No platforms are set, so the version badges rest on the versions alone.
    return {{.title = u"Überall neu"_s,
             .html = u"<ul><li>Ein Punkt mit so viel Text, dass er in der Spalte des Panels auf mehrere "
                     "Zeilen umbricht</li><li>zwei</li></ul>"_s,
             .date = u"2026-09-30T10:00:00Z"_s,
             .versions = {{{u"web"_s, u"12.5.3"_s},
                           {u"mac"_s, u"11.4.0"_s},
                           {u"windows"_s, u"10.2.1"_s},
                           {u"ios"_s, u"9.8.7"_s},
                           {u"android"_s, u"8.7.6"_s}}},
             .source = Item::SourcePayload::release}};
}

// Every badge shows whole, never cut to "iP… 9.8.7": beside the date where the line holds them all (to
// the pixel), on the line below it where it does not, wrapping there where even that is too short.
TEST(NewsRows, TheBadgesStandWholeBesideTheDateOrBelowIt)
{
    NewsRow row(releasedEverywhere(), true);
    // Children count as visible only inside a shown window, so without this the visibility checks
    // below would fail.
    row.show();
    const QLabel *date = row.findChild<QLabel *>(u"date"_s);
    ASSERT_NE(date, nullptr);
    QList<const QLabel *> badges;
    QStringList wholes;
    // Adds up the narrowest line that holds everything: the preferred widths of date and badges,
    // plus a gap of 6 before each badge. With a date of 90 and six badges of 50, for example, that
    // is 90 + 6 × 56 = 426. The 6 has to match the spacing in the row, or the limit tested below
    // is no longer the real one.
    int whole = date->sizeHint().width();
    for (const QLabel *badge : row.findChildren<QLabel *>()) {
        if (badge->objectName() == u"newBadge" || badge->objectName() == u"versionBadge") {
            badges << badge;
            wholes << badge->text();
            whole += 6 + badge->sizeHint().width();
        }
    }
    ASSERT_EQ(badges.size(), 6);
    // The second and third widths are the two sides of the limit: in the example, the badges stand
    // beside the date at 426 and below it at 425. The fixed widths then try much narrower rows.
    const struct {
        int width;
        bool beside;
    } widths[] = {{whole + 100, true}, {whole, true}, {whole - 1, false}, {300, false}, {200, false}};
    for (const auto &each : widths) {
        SCOPED_TRACE(each.width);
        // A line that turns asks for its new height once laid out.
        for (int turn = 0; turn < 2; ++turn) {
            row.resize(each.width, row.heightForWidth(each.width));
            // With nullptr this delivers the pending layout requests of all widgets at once,
            // without running the event loop, so the second turn resizes to the height asked for
            // after the first.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        // Positions are relative to a widget's own parent, so both boxes are mapped into the row
        // before they are compared.
        const QRect dateBox(date->mapTo(&row, QPoint()), date->size());
        for (qsizetype at = 0; at < badges.size(); ++at) {
            const QLabel &badge = *badges.at(at);
            const QRect box(badge.mapTo(&row, QPoint()), badge.size());
            EXPECT_TRUE(badge.isVisible()) << wholes.at(at).toStdString();
            EXPECT_EQ(badge.text(), wholes.at(at));
            // text() returns the whole string even when the label is too narrow to paint it, so
            // the width is checked too.
            EXPECT_GE(badge.width(), badge.sizeHint().width()) << wholes.at(at).toStdString();
            EXPECT_LE(box.right(), row.width()) << wholes.at(at).toStdString() << " is cut";
            if (each.beside) {
                EXPECT_EQ(box.top(), dateBox.top()) << wholes.at(at).toStdString() << " beside the date";
            } else {
                // QRect::bottom is the last line of pixels inside the box: a badge that starts
                // directly under the date passes, one that overlaps it by a single pixel does not.
                EXPECT_GT(box.top(), dateBox.bottom()) << wholes.at(at).toStdString() << " below the date";
            }
        }
        EXPECT_GE(row.height(), row.heightForWidth(each.width)) << "the row holds its lines";
    }
}

// In the panel's width the date stays whole beside as many badges as an item has, and no badge lies
// over it; a list's marker stands on the line of its text.
TEST(NewsRows, TheDateStaysWholeAndMarkersStandBesideTheirText)
{
    // Set before the row is built, because the date's text, and with it the width measured below,
    // depends on the time zone.
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    NewsRow row(releasedEverywhere(), true);
    row.resize(360, row.heightForWidth(360));
    row.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QLabel *date = row.findChild<QLabel *>(u"date"_s);
    ASSERT_NE(date, nullptr);
    const QRect dateBox(date->mapTo(&row, QPoint()), date->size());
    EXPECT_GE(date->width(), date->sizeHint().width()) << date->text().toStdString();
    for (const QLabel *badge : row.findChildren<QLabel *>()) {
        if (badge->objectName() != u"newBadge" && badge->objectName() != u"versionBadge")
            continue;
        const QRect badgeBox(badge->mapTo(&row, QPoint()), badge->size());
        // Both checks let a hidden badge through; one that shows must neither overlap the date nor
        // reach past the row.
        EXPECT_FALSE(badge->isVisible() && badgeBox.intersects(dateBox)) << badge->text().toStdString();
        EXPECT_TRUE(!badge->isVisible() || badgeBox.right() < row.width()) << badge->text().toStdString() << " is cut";
    }

    const NewsBody *body = row.findChild<NewsBody *>();
    ASSERT_NE(body, nullptr);
    for (const QLabel *mark : body->findChildren<QLabel *>()) {
        if (mark->text() != u"•")
            continue;
        // The marker's line and its text's first line share their top and their height.
        const QLabel *text = nullptr;
        // The text of a marker is found by position: a label to its right whose vertical extent
        // meets the marker's. Where several qualify, the last one found is used.
        for (const QLabel *candidate : body->findChildren<QLabel *>()) {
            if (candidate != mark && candidate->y() <= mark->y() + mark->height()
                && candidate->y() + candidate->height() >= mark->y() && candidate->x() > mark->x())
                text = candidate;
        }
        ASSERT_NE(text, nullptr);
        // A label that is not aligned to the top is taken as centred, so its first line starts
        // half the spare height lower: contents 40 high around text that needs 34 begin 3 down.
        // Comparing the tops of the labels alone would miss that shift.
        const int textTop = text->y() + text->contentsRect().top()
            + (text->alignment() & Qt::AlignTop
                   ? 0
                   : (text->contentsRect().height() - text->heightForWidth(text->width())) / 2);
        EXPECT_EQ(mark->y() + mark->contentsRect().top(), textTop) << text->text().toStdString();
    }
}

TEST(NewsPanelView, FailedLoadOffersRetryAndKeepsTheUnreadMark)
{
    KeldoraTest::OfflineModel model;
    ASSERT_TRUE(model.settled);
    // Gives the later check something to lose: a load that fails must leave the mark as it was.
    model->setNewsUnread(true);
    NewsPanel panel(*model);
    EXPECT_NE(panel.content()->findChild<QProgressBar *>(), nullptr); // loading before it is shown
    panel.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::holds_alternative<NewsPanelModel::Failed>(panel.model().phase()); }, 10'000));
    // Looked up only once the phase is Failed, because the content changes with the phase.
    const auto *failed = panel.content()->findChild<UI::ContentUnavailable *>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->descriptionLabel()->text(), std::get<NewsPanelModel::Failed>(panel.model().phase()).message);
    EXPECT_TRUE(model->newsUnread());
    // The failed view's link and the footer both lead to the news page; the footer's "&" is shown,
    // not taken for the mark of a shortcut.
    QStringList links;
    // Text and target go into one string, so a failed comparison shows which button leads where.
    // findChildren follows the order in which children were added, which puts the footer's button
    // first in the expected list.
    for (const WebLinkButton *link : panel.findChildren<WebLinkButton *>())
        links << link->text() + u" → "_s + link->url().toString();
    const QString news = HelpLinks::news().toString();
    EXPECT_EQ(links, (QStringList{u"Roadmap && Funktionswünsche → "_s + news, u"In der Roadmap ansehen → "_s + news}));

    QList<qsizetype> phases;
    bool progressShown = false;
    // Connected before the click, since the change to loading comes at once and would otherwise be
    // missed. The progress bar is looked for inside the handler because it can be gone again by
    // the time the wait below returns.
    QObject::connect(&panel.model(), &NewsPanelModel::phaseChanged, &panel, [&] {
        phases << qsizetype(panel.model().phase().index());
        progressShown = progressShown || panel.content()->findChild<QProgressBar *>() != nullptr;
    });
    failed->actionButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return phases.size() == 2; }, 10'000));
    EXPECT_EQ(phases, (QList<qsizetype>{0, 2})); // loading at once, then failed again
    EXPECT_TRUE(progressShown);
}

} // namespace

#include "NewsPanelTest.moc"
