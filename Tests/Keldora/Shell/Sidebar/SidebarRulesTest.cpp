// The sidebar's pure rules: how its elements follow the width, which rows a user sees, the badge
// and avatar texts, the resizer's curve and width decisions, the stored appearance and its accent.
#include "Support/FieldPrinter.h"
#include "Support/Printers.h"

#include "Shell/Sidebar/AccountMenuModel.h"
#include "Shell/Sidebar/Appearance.h"
#include "Shell/Sidebar/SidebarEntries.h"
#include "Shell/Sidebar/SidebarMorph.h"
#include "Shell/Sidebar/SidebarResizer.h"
#include "UI/Color.h"

#include <QApplication>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace Keldora;
using namespace Keldora::SidebarMorph;

namespace {

constexpr qreal nan = std::numeric_limits<qreal>::quiet_NaN();

struct WidthCase {
    qreal width;
    qreal progress;
    qreal rowWidth;
};

void PrintTo(const WidthCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"width", "progress", "rowWidth"}, row.width, row.progress, row.rowWidth);
}

class Widths : public testing::TestWithParam<WidthCase> {};

TEST_P(Widths, ProgressAndRowWidth)
{
    EXPECT_DOUBLE_EQ(progress(GetParam().width), GetParam().progress);
    EXPECT_DOUBLE_EQ(rowWidth(GetParam().width), GetParam().rowWidth);
}

INSTANTIATE_TEST_SUITE_P(Table, Widths,
                         testing::Values(WidthCase{84, 0, 68}, WidthCase{240, 1, 216}, WidthCase{288, 1, 264},
                                         WidthCase{320, 1, 296}, WidthCase{162, 0.5, 142}, WidthCase{50, 0, 34},
                                         WidthCase{10, 0, 0}, WidthCase{nan, 0, 0}),
                         [](const auto &info) {
                             return KeldoraTest::rowName(info.index,
                                                         "width " + QString::number(info.param.width).toStdString());
                         });

struct PaddingCase {
    qreal rowWidth;
    qreal progress;
    qreal avatar;
    qreal row;
};

void PrintTo(const PaddingCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"rowWidth", "progress", "avatar", "row"}, row.rowWidth, row.progress, row.avatar,
                             row.row);
}

class Paddings : public testing::TestWithParam<PaddingCase> {};

TEST_P(Paddings, AvatarAndIconMoveFromCentreToEdge)
{
    EXPECT_DOUBLE_EQ(avatarLeadingPadding(GetParam().rowWidth, GetParam().progress), GetParam().avatar);
    EXPECT_DOUBLE_EQ(rowLeadingPadding(GetParam().rowWidth, GetParam().progress), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Table, Paddings,
                         testing::Values(PaddingCase{68, 0, 17, 25}, PaddingCase{68, 0.5, 8.5, 18.5},
                                         PaddingCase{68, 1, 0, 12}, PaddingCase{34, 0, 0, 8},
                                         PaddingCase{20, 0.5, 0, 6.5}, PaddingCase{0, 0, 0, 0}),
                         [](const auto &info) {
                             return KeldoraTest::rowName(info.index,
                                                         "row " + QString::number(info.param.rowWidth).toStdString()
                                                             + " progress "
                                                             + QString::number(info.param.progress).toStdString());
                         });

TEST(SidebarMorph, TooltipsAndTogglesAtTheMiddle)
{
    const QString title = QStringLiteral("Kalender");
    EXPECT_EQ(toolTip(title, 0), title);
    EXPECT_EQ(toolTip(title, 0.49), title);
    EXPECT_EQ(toolTip(title, 0.5), QString());
    EXPECT_EQ(toolTip(title, 1), QString());
    // At exactly 0.5 neither button takes clicks.
    EXPECT_FALSE(collapseButtonTakesClicks(0.5));
    EXPECT_FALSE(expandButtonTakesClicks(0.5));
    EXPECT_TRUE(collapseButtonTakesClicks(0.51));
    EXPECT_TRUE(expandButtonTakesClicks(0));
    EXPECT_FALSE(expandButtonTakesClicks(1));
}

TEST(SidebarMorph, BadgeTextsAndSpokenNames)
{
    EXPECT_EQ(badgeText(0), QString());
    EXPECT_EQ(badgeText(-3), QString());
    EXPECT_EQ(badgeText(1), QStringLiteral("1"));
    EXPECT_EQ(badgeText(99), QStringLiteral("99"));
    EXPECT_EQ(badgeText(100), QStringLiteral("99+"));
    EXPECT_EQ(badgeText(250), QStringLiteral("99+"));
    EXPECT_EQ(accessibleRowName(QStringLiteral("Postfach"), 0), QStringLiteral("Postfach"));
    EXPECT_EQ(accessibleRowName(QStringLiteral("Postfach"), 7), QStringLiteral("Postfach, 7 ungelesen"));
}

struct RightsCase {
    bool canManageTeam;
    bool isSuperAdmin;
    QList<SidebarEntry> administration; // empty: no "Verwaltung" group
};

void PrintTo(const RightsCase &c, std::ostream *out)
{
    *out << (c.canManageTeam ? "manages team" : "member") << (c.isSuperAdmin ? " super admin" : "") << " sees "
         << c.administration.size() << " administration rows";
}

class Rights : public testing::TestWithParam<RightsCase> {};

TEST_P(Rights, AdministrationGroupFollowsTheRights)
{
    const QList<SidebarGroup> groups = sidebarGroups(GetParam().canManageTeam, GetParam().isSuperAdmin);
    ASSERT_GE(groups.size(), 3);
    EXPECT_EQ(groups[0], (SidebarGroup{QString(), {SidebarItem::dashboard}}));
    EXPECT_EQ(groups[1].title, QStringLiteral("CRM"));
    EXPECT_EQ(groups[1].entries,
              (QList<SidebarEntry>{SidebarItem::projects, SidebarItem::inbox, SidebarItem::contacts,
                                   SidebarItem::invoices, SidebarItem::calendar, SidebarItem::tasks}));
    EXPECT_EQ(groups[2],
              (SidebarGroup{QStringLiteral("Workspace"),
                            {SidebarItem::automations, SidebarItem::forms, SidebarItem::templates,
                             SettingsRow{QStringLiteral("Einstellungen"), QStringLiteral("gearshape"),
                                         SettingsPane::branding}}}));
    if (GetParam().administration.isEmpty()) {
        EXPECT_EQ(groups.size(), 3);
        return;
    }
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[3], (SidebarGroup{QStringLiteral("Verwaltung"), GetParam().administration}));
}

const SidebarEntry teamRow = SettingsRow{QStringLiteral("Team"), QStringLiteral("person.2"), SettingsPane::team};

INSTANTIATE_TEST_SUITE_P(Table, Rights,
                         testing::Values(RightsCase{false, false, {}}, RightsCase{true, false, {teamRow}},
                                         RightsCase{false, true, {SidebarItem::admin}},
                                         RightsCase{true, true, {teamRow, SidebarItem::admin}}),
                         [](const auto &info) {
                             return KeldoraTest::rowName(info.index, testing::PrintToString(info.param));
                         });

TEST(AccountMenuModel, Initials)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Anna Beispiel", u"AB"},
        {u"anna", u"A"},
        {u"Max von Mustermann", u"MV"},
        {u"  Anna   Beispiel  ", u"AB"},
        {u"", u"?"},
        {u"   ", u"?"},
        {u"émile zola", u"ÉZ"},
        {u"\U0001D49C x", u"\U0001D49CX"},
    };
    for (const auto &[name, letters] : cases)
        EXPECT_EQ(AccountMenuModel::initials(QStringView(name)), QStringView(letters))
            << QString::fromUtf16(name).toStdString();
}

TEST(SidebarResizer, CssEase)
{
    EXPECT_DOUBLE_EQ(SidebarResizer::cssEase(0), 0);
    EXPECT_DOUBLE_EQ(SidebarResizer::cssEase(1), 1);
    EXPECT_NEAR(SidebarResizer::cssEase(0.5), 0.80, 0.01);
    // The curve rises all the way.
    qreal last = 0;
    for (int step = 1; step <= 20; ++step) {
        const qreal value = SidebarResizer::cssEase(step / 20.0);
        EXPECT_GE(value, last);
        last = value;
    }
}

TEST(SidebarResizer, ExpandedWidthFromTheStoredOne)
{
    EXPECT_DOUBLE_EQ(SidebarResizer::expandedWidth(0), 288);
    EXPECT_DOUBLE_EQ(SidebarResizer::expandedWidth(-5), 288);
    EXPECT_DOUBLE_EQ(SidebarResizer::expandedWidth(nan), 288);
    EXPECT_DOUBLE_EQ(SidebarResizer::expandedWidth(500), 320);
    EXPECT_DOUBLE_EQ(SidebarResizer::expandedWidth(100), 240);
    EXPECT_DOUBLE_EQ(SidebarResizer::expandedWidth(262), 262);
}

// A width that no drag chose (the content beside the sidebar pressing on it, a narrow window) is put
// back and stored nowhere; a width dragged to is stored.
TEST(SidebarResizer, OnlyADragStoresAWidth)
{
    const QString key = QStringLiteral("sidebar.expandedWidth");
    QSettings().remove(key);
    QWidget window;
    auto *split = new QSplitter(&window);
    auto *sidebar = new QWidget(split);
    split->addWidget(sidebar);
    split->addWidget(new QWidget(split));
    split->resize(1024, 700);
    window.resize(1024, 700);
    window.show();
    SidebarResizer resizer;
    resizer.attach(*sidebar, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar->width() == 288; }, 5'000)) << sidebar->width();

    split->setSizes({266, 758});
    resizer.sync();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebar->width() == 288; }, 5'000)) << "put back, " << sidebar->width();
    EXPECT_FALSE(QSettings().contains(key)) << "stored " << QSettings().value(key).toString().toStdString();

    QSplitterHandle *handle = split->handle(1);
    QTest::mousePress(handle, Qt::LeftButton);
    split->setSizes({300, 724});
    resizer.sync();
    QTest::mouseRelease(handle, Qt::LeftButton);
    ASSERT_TRUE(QSettings().contains(key)) << "dragged to";
    EXPECT_EQ(QSettings().value(key).toDouble(), sidebar->width());
    EXPECT_NEAR(sidebar->width(), 300, 2);
    QSettings().remove(key);
}

struct SyncCase {
    bool collapsed;
    qreal measured;
    SidebarResizer::SyncAction action;
};

void PrintTo(const SyncCase &c, std::ostream *out)
{
    static constexpr std::array actions{"keep", "remember", "correct"};
    *out << (c.collapsed ? "collapsed" : "expanded") << " measured " << QString::number(c.measured).toStdString() << ' '
         << actions.at(std::size_t(c.action));
}

class Syncs : public testing::TestWithParam<SyncCase> {};

TEST_P(Syncs, KeepRememberOrCorrect)
{
    EXPECT_EQ(SidebarResizer::syncAction(GetParam().collapsed, GetParam().measured), GetParam().action);
}

using Action = SidebarResizer::SyncAction;
INSTANTIATE_TEST_SUITE_P(Table, Syncs,
                         testing::Values(SyncCase{true, 84, Action::keep}, SyncCase{true, 84.4, Action::keep},
                                         SyncCase{true, 84.6, Action::correct}, SyncCase{true, 240, Action::correct},
                                         SyncCase{false, 239.5, Action::remember},
                                         SyncCase{false, 320.5, Action::remember},
                                         SyncCase{false, 239.4, Action::correct},
                                         SyncCase{false, 320.6, Action::correct}, SyncCase{false, 84, Action::correct}),
                         [](const auto &info) {
                             return KeldoraTest::rowName(info.index, testing::PrintToString(info.param));
                         });

TEST(Appearance, OnlyExactNamesForceAnAppearance)
{
    EXPECT_EQ(Appearance::choice(u"dark"), Appearance::Choice::dark);
    EXPECT_EQ(Appearance::choice(u"light"), Appearance::Choice::light);
    EXPECT_EQ(Appearance::choice(u"system"), Appearance::Choice::system);
    EXPECT_EQ(Appearance::choice(u"Dark"), Appearance::Choice::system);
    EXPECT_EQ(Appearance::choice(u""), Appearance::Choice::system);
}

TEST(Appearance, TheBrandIsTheAccentInBothPalettes)
{
    for (const auto &[stored, appearance] : {std::pair{QStringLiteral("light"), UI::Color::Appearance::light},
                                             std::pair{QStringLiteral("dark"), UI::Color::Appearance::dark}}) {
        SCOPED_TRACE(qPrintable(stored));
        Appearance::store(stored);
        const QWidget widget;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(QApplication::palette().color(group, QPalette::Highlight), UI::Color::keldora(appearance));
            EXPECT_EQ(widget.palette().color(group, QPalette::Highlight), UI::Color::keldora(appearance));
        }
        EXPECT_EQ(UI::Color::appearanceOf(widget.palette()), appearance);
    }
    Appearance::store(QStringLiteral("system"));
}

} // namespace
