// The program's one kind of menu: every way of adding an entry runs the entry from the event loop
// once the menu has handled the choice (after one turn of it, never inside the choice), and nothing
// once its receiver went; a window's menu goes only after its chosen entry ran.
#include "UI/Menu.h"

#include "Support/EventTurns.h"

#include <QAction>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace Keldora;

namespace {

struct EntryCase {
    const char *name;
    // Adds an entry to `menu` that counts its runs in `ran`.
    std::function<QAction *(UI::Menu &menu, const QObject *receiver, int &ran)> add;
};

void PrintTo(const EntryCase &row, std::ostream *out)
{
    *out << row.name;
}

const EntryCase entryCases[] = {
    {"entry",
     [](UI::Menu &menu, const QObject *receiver, int &ran) {
         return menu.entry(QStringLiteral("Bearbeiten"), receiver, [&ran] { ++ran; });
     }},
    {"entry with its icon",
     [](UI::Menu &menu, const QObject *receiver, int &ran) {
         return menu.entry(QIcon(), QStringLiteral("Löschen"), receiver, [&ran] { ++ran; });
     }},
    {"entry handed the chosen entry",
     [](UI::Menu &menu, const QObject *receiver, int &ran) {
         return menu.entry(QStringLiteral("Senden"), receiver, [&ran](QAction *chosen) { ran += chosen ? 1 : 100; });
     }},
    {"toggle",
     [](UI::Menu &menu, const QObject *receiver, int &ran) {
         return menu.toggle(QStringLiteral("Erledigte zeigen"), false, receiver,
                            [&ran](bool checked) { ran += checked ? 1 : 100; });
     }},
    {"entry of a submenu",
     [](UI::Menu &menu, const QObject *receiver, int &ran) {
         return menu.subMenu(QStringLiteral("Verschieben nach"))->entry(QStringLiteral("Erledigt"), receiver, [&ran] {
             ++ran;
         });
     }},
};

// Two places on the same line of two sources (defined last in this file, which it renumbers).
std::pair<UI::Menu::Site, UI::Menu::Site> sitesOnOneLineOfTwoFiles();

class MenuEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(MenuEntry, RunsOneTurnAfterTheChoiceNeverInsideIt)
{
    QWidget receiver;
    UI::Menu menu(nullptr);
    int ran = 0;
    QAction *entry = GetParam().add(menu, &receiver, ran);
    entry->trigger();
    EXPECT_EQ(ran, 0) << "ran inside the menu's handling of the choice";
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(ran, 1) << "ran once, after one turn of the event loop";
}

TEST_P(MenuEntry, RunsNothingOnceItsReceiverWent)
{
    auto receiver = std::make_unique<QWidget>();
    UI::Menu menu(nullptr);
    int ran = 0;
    GetParam().add(menu, receiver.get(), ran)->trigger();
    receiver.reset();
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(ran, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWayToAddOne, MenuEntry, testing::ValuesIn(entryCases), [](const auto &info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// As a row's menu is chosen from, inside the event loop: it hides, then its entry is triggered; the
// entry still finds the menu.
TEST(WindowMenu, GoesOnlyAfterItsChosenEntryRan)
{
    QWidget opener;
    const QPointer<UI::Menu> menu = UI::windowMenu(opener);
    bool menuThereWhileItRan = false;
    QAction *entry = menu->entry(QStringLiteral("Weiterleiten …"), &opener,
                                 [&menuThereWhileItRan, &menu] { menuThereWhileItRan = !menu.isNull(); });
    menu->popup(QPoint(10, 10));
    QMetaObject::invokeMethod(
        &opener,
        [&menu, entry] {
            menu->hide();
            entry->trigger();
        },
        Qt::QueuedConnection);
    KeldoraTest::turnEventLoop();
    KeldoraTest::turnEventLoop();
    EXPECT_TRUE(menuThereWhileItRan) << "deleted before its chosen entry ran";
    EXPECT_TRUE(menu.isNull()) << "deleted once it hid and its entry ran";
}

// A menu knows the place that made it, then each other place that asked for it, once each: a place
// is its file and its line, so that one on the same line of another file is another place.
TEST(MenuSites, AreTheMakerThenEachPlaceThatAskedOnceEach)
{
    const UI::Menu::Site here = UI::Menu::Site::current();
    UI::Menu menu(nullptr);
    const auto [first, second] = sitesOnOneLineOfTwoFiles();
    menu.askedForAt(first);
    menu.askedForAt(first);
    menu.askedForAt(second);
    std::vector<std::string> places;
    for (const UI::Menu::Site &site : menu.sites())
        places.push_back(std::string(site.file_name()) + ':' + std::to_string(site.line()));
    EXPECT_EQ(places,
              (std::vector<std::string>{std::string(here.file_name()) + ':' + std::to_string(here.line() + 1),
                                        "Screens/Opener.cpp:40", "Screens/Other.cpp:40"}));
}

std::pair<UI::Menu::Site, UI::Menu::Site> sitesOnOneLineOfTwoFiles()
{
#line 40 "Screens/Opener.cpp"
    const UI::Menu::Site first = UI::Menu::Site::current();
#line 40 "Screens/Other.cpp"
    const UI::Menu::Site second = UI::Menu::Site::current();
    return {first, second};
}

} // namespace
