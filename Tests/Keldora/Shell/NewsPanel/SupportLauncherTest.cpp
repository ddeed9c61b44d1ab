// The support launcher: its place, its face, the popovers it anchors, and the one support chat
// page with its settings.
#include "Keldora/ApplicationModel/OfflineModel.h"
#include "Support/Printers.h"

#include "Shell/NewsPanel/NewsPanel.h"
#include "Shell/NewsPanel/SupportChat.h"
#include "Shell/NewsPanel/SupportLauncher.h"
#include "Shell/NewsPanel/SupportWindow.h"
#include "UI/ContentUnavailable.h"
#include "UI/Desktop.h"
#include "UI/Popover.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Qt::Literals::StringLiterals;
using Overlay = AppModel::Overlay;

namespace {

// Settings that isUsable accepts. The tests below replace one part at a time, so both the script
// and the id have to stay valid here, or a rejection would prove nothing.
const SupportChatSettings configured{QUrl(u"https://chat.example.com/loader.js"_s),
                                     u"0f8fad5b-d9cb-469f-a165-70867728950e"_s};

// The members outlive the locals of a test body, so a launcher on the stack is gone from its host
// before the host deletes its children.
class Launcher : public testing::Test {
protected:
    Launcher()
    {
        m_host.resize(800, 600);
        m_host.show();
    }
    KeldoraTest::OfflineModel m_model;
    QWidget m_host;
};

TEST_F(Launcher, StaysInTheBottomRightCornerAboveTheHost)
{
    // The host's content ends above the strip the button floats in, so that it covers nothing.
    auto *content = new QWidget(&m_host);
    (new QVBoxLayout(&m_host))->addWidget(content);
    SupportLauncher launcher(*m_model, m_host);
    constexpr int inset = SupportLauncher::inset;
    constexpr int side = SupportLauncher::side;
    // QRect counts its last pixel as inside. With an inset of 20 and a side of 50, for example, x
    // runs from 730 to 779, which is 800 - 20 - 1; hence the extra 1 in the check after the
    // resize.
    EXPECT_EQ(launcher.geometry(), QRect(800 - inset - side, 600 - inset - side, side, side));
    m_host.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.geometry().bottomRight(), QPoint(1000 - inset - 1, 700 - inset - 1));
    EXPECT_LT(content->geometry().bottom(), launcher.geometry().top());
    // A child added later would be stacked above the button. The launcher has to raise itself
    // again, which also moves it to the end of the host's children.
    auto *later = new QWidget(&m_host);
    EXPECT_EQ(m_host.children().last(), &launcher);
    delete later;
}

TEST_F(Launcher, TogglesTheSupportChatAndFollowsIt)
{
    SupportLauncher launcher(*m_model, m_host);
    EXPECT_EQ(launcher.symbol(), u"bubble.left.and.bubble.right.fill"_s);
    EXPECT_EQ(launcher.toolTip(), u"Support – Frage stellen oder Chat starten"_s);
    EXPECT_EQ(launcher.accessibleName(), u"Support"_s);

    // The click is checked at both ends: the flag in the model, and the button's face and popover,
    // which have to agree with it.
    QTest::mouseClick(&launcher, Qt::LeftButton, {}, QPoint(24, 24));
    EXPECT_TRUE(m_model->isShown(Overlay::support));
    EXPECT_EQ(launcher.symbol(), u"xmark"_s);
    EXPECT_EQ(launcher.toolTip(), u"Support schließen"_s);
    ASSERT_NE(launcher.supportPopover(), nullptr);
    EXPECT_TRUE(launcher.supportPopover()->isVisible());
    EXPECT_EQ(launcher.supportPopover()->size(), QSize(400, 620));
    // This build names no chat: the popover says so.
    const auto *notice = launcher.supportPopover()->findChild<UI::ContentUnavailable *>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->descriptionLabel()->text(), u"Der Support-Chat ist in dieser Version nicht verfügbar."_s);

    // Escape closes the popover and hands the flag back.
    QTest::keyClick(launcher.supportPopover(), Qt::Key_Escape);
    EXPECT_FALSE(m_model->isShown(Overlay::support));
    // The support popover is hidden but kept, so it can still be asked here; the news popover's
    // pointer is null after closing.
    EXPECT_FALSE(launcher.supportPopover()->isVisible());

    // The corner of the circle is no part of the button.
    QTest::mouseClick(&launcher, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(m_model->isShown(Overlay::support));
}

TEST_F(Launcher, ShowsAFreshNewsPanelForEveryOpening)
{
    SupportLauncher launcher(*m_model, m_host);
    m_model->setShown(Overlay::news, true);
    ASSERT_NE(launcher.newsPopover(), nullptr);
    EXPECT_EQ(launcher.newsPopover()->size(), QSize(400, 600));
    // A QPointer turns null when its object is deleted, so the test can tell a deleted panel from
    // one that is merely hidden.
    const QPointer<NewsPanel> first = launcher.newsPopover()->findChild<NewsPanel *>();
    ASSERT_NE(first, nullptr);

    launcher.newsPopover()->close();
    EXPECT_FALSE(m_model->isShown(Overlay::news));
    EXPECT_EQ(launcher.newsPopover(), nullptr);
    // The panel may be deleted only after close() has returned, so the event loop gets time to
    // run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2'000));

    m_model->setShown(Overlay::news, true);
    ASSERT_NE(launcher.newsPopover(), nullptr);
    EXPECT_NE(launcher.newsPopover()->findChild<NewsPanel *>(), nullptr);
}

// The page of a support window's web view, which the web views' library made.
QWebEnginePage *chatPageOf(const UI::Popover *popover)
{
    // Gives null where the popover holds no support window or the window no web view. The popover
    // itself must exist.
    const auto *window = popover->findChild<SupportWindow *>();
    const auto *view = window ? qobject_cast<QWebEngineView *>(window->view()) : nullptr;
    return view ? view->page() : nullptr;
}

TEST_F(Launcher, OneChatPageForTheProcessAtANeutralOrigin)
{
    // Made before the first launcher, so that SupportChat::of finds this configured chat for the
    // model; the settings of the build name none.
    auto *chat = new SupportChat(configured, &*m_model);
    EXPECT_EQ(&SupportChat::of(*m_model), chat);
    QWebEnginePage *page = nullptr;
    {
        SupportLauncher launcher(*m_model, m_host);
        m_model->setShown(Overlay::support, true);
        page = chatPageOf(launcher.supportPopover());
        ASSERT_NE(page, nullptr);
        m_model->setShown(Overlay::support, false);
        m_model->setShown(Overlay::support, true);
    }
    // A new main window gets a new popover over the same page.
    SupportLauncher again(*m_model, m_host);
    // The flag is still true from the first launcher. It goes off first, as setting it to true
    // again would change nothing.
    m_model->setShown(Overlay::support, false);
    m_model->setShown(Overlay::support, true);
    EXPECT_EQ(chatPageOf(again.supportPopover()), page);
    // The overlay was switched on three times, under two launchers, and the page was loaded once.
    EXPECT_EQ(chat->loadCount(), 1);

    QWebEngineProfile *profile = page->profile();
    EXPECT_TRUE(profile->isOffTheRecord());
    EXPECT_NE(profile, QWebEngineProfile::defaultProfile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->url().isValid() && !page->url().isEmpty(); }, 20'000));
    EXPECT_EQ(page->url().host(), u"support-chat.invalid"_s);

    // A link the chat follows goes to the program's one opener, which says so where it did not open.
    QList<QUrl> opened;
    // The lambda refers to a local list, so the handler has to be removed again before the test
    // returns.
    UI::Desktop::install([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // The call returns before the script has run, so the address is waited for afterwards.
    page->runJavaScript(u"var link = document.createElement('a'); link.href = 'https://kel.example/hilfe';"
                        "document.body.appendChild(link); link.click();"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 20'000));
    UI::Desktop::install({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://kel.example/hilfe"_s)});
}

TEST(SupportChatSettings, UsableOnlyWithAnHttpsScriptAndAUuid)
{
    EXPECT_TRUE(configured.isUsable());
    EXPECT_FALSE(SupportChatSettings{}.isUsable());
    EXPECT_FALSE(SupportChatSettings::fromBuild().isUsable()); // this build names no chat
    // The rejected rows each spoil one part: the scheme, the host, the id by one missing digit,
    // and the id by text after a valid UUID. The last one shows that the whole string has to
    // match, not just its beginning.
    EXPECT_FALSE((SupportChatSettings{QUrl(u"http://chat.example.com/l.js"_s), configured.widgetId}).isUsable());
    EXPECT_FALSE((SupportChatSettings{QUrl(u"https:///l.js"_s), configured.widgetId}).isUsable());
    EXPECT_FALSE((SupportChatSettings{configured.script, u"0f8fad5b-d9cb-469f-a165-70867728950"_s}).isUsable());
    EXPECT_FALSE((SupportChatSettings{configured.script, configured.widgetId + u"');x('"_s}).isUsable());
}

TEST(SupportChatSettings, DocumentCarriesTheSettingsAsLiterals)
{
    // The address carries what could end a literal or the script early: a closing script tag and
    // double quotes.
    const SupportChatSettings odd{QUrl(u"https://chat.example.com/a</script>b.js?q=\"x\""_s), configured.widgetId};
    const QString page = odd.document();
    EXPECT_TRUE(page.contains(u"\"0f8fad5b-d9cb-469f-a165-70867728950e\");"_s));
    EXPECT_TRUE(page.contains(u"(window, document, \"https://chat.example.com/a%3C/script%3Eb.js?q=%22x%22\","
                              "\"0f8fad5b-d9cb-469f-a165-70867728950e\");"_s))
        << page.toStdString();
    // The document closes two script elements of its own; a tag let through from the address would
    // make the count 3.
    EXPECT_EQ(page.count(u"</script>"_s), 2);
}

} // namespace
