// The web views' library as the program opens it: only for the first web view, by its path, and a
// notice in place of the view where it cannot be opened. This program does not link the web engine,
// like the program itself.
#include "Support/EventTurns.h"
#include "Support/Printers.h"
#include "Support/ViewPrinters.h"

#include "UI/ContentUnavailable.h"
#include "UI/Desktop.h"
#include "UI/MailView.h"
#include "UI/WebModule.h"
#include "UI/WebViews.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Keldora::UI;

namespace {

// Pictures of `view` at the two window sizes, under the build tree's "screenshots".
void screenshots(QWidget &view, const QString &name)
{
    const QDir folder(QDir::current().filePath(QStringLiteral("screenshots")));
    QDir().mkpath(folder.path());
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        view.resize(size);
        (void)KeldoraTest::layoutsHoldStill(view);
        view.grab().save(
            folder.filePath(QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
    }
}

bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// A stand-in for the mail HTML helper: a document that names its appearance in its title.
QString buildDocument(const QString &html, bool dark, bool, const QString &)
{
    return QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body>%2</body></html>")
        .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), html);
}

// The warnings that Qt and the web engine write while it lives.
class Warnings {
public:
    Warnings() { s_previous = qInstallMessageHandler(&Warnings::take); }
    ~Warnings() { qInstallMessageHandler(s_previous); }
    Warnings(const Warnings &) = delete;
    Warnings &operator=(const Warnings &) = delete;

    static const QStringList &taken() { return s_taken; }

private:
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_taken.append(message);
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_taken;
};

TEST(WebModule, OpensTheEngineForTheFirstWebViewAndShowsTheMailThroughIt)
{
    const Warnings warnings;
    ASSERT_FALSE(webEngineLoaded()) << "nothing before the first web view loads the engine";
    MailView view(&buildDocument);
    ASSERT_NE(webModule(), nullptr);
    EXPECT_TRUE(webEngineLoaded());
    view.resize(400, 300);
    view.show();

    QSignalSpy shown(&view, &MailView::mailShown);
    view.setMailHtml(QStringLiteral("<p>Hallo Welt</p>"));
    ASSERT_TRUE(shown.wait(20'000));
    EXPECT_EQ(view.mailBody(), (MailBody{QStringLiteral("<p>Hallo Welt</p>")}));
    EXPECT_EQ(view.loadCount(), 1);
    // Composed as a picture: the window stays a raster surface, so that a repaint of any other widget
    // in it does not compose the whole window anew.
    EXPECT_EQ(view.window()->windowHandle()->surfaceType(), QSurface::RasterSurface);
    screenshots(view, QStringLiteral("mail-view"));

    // The palette's appearance reaches the library's view: a dark palette loads the dark frame, once.
    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    view.setPalette(dark);
    EXPECT_EQ(view.loadCount(), 2);
    view.setPalette(dark);
    EXPECT_EQ(view.loadCount(), 2);
    ASSERT_TRUE(shown.wait(20'000)) << "the mail follows into the dark page";

    for (const QString &warning : Warnings::taken())
        EXPECT_FALSE(warning.contains(u"initialized from a plugin")) << warning.toStdString();
}

// What reaches the desktop: through the program's one opener, or around it.
class Openings : public QObject {
    Q_OBJECT

public:
    Openings()
    {
        Desktop::install([this](const QUrl &url) {
            throughTheOpener.append(url);
            return true;
        });
        for (const char *scheme : {"http", "https", "mailto", "tel"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "aroundTheOpener");
    }
    ~Openings() override
    {
        for (const char *scheme : {"http", "https", "mailto", "tel"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        Desktop::install({});
    }

    QList<QUrl> throughTheOpener;
    QList<QUrl> around;

public Q_SLOTS:
    void aroundTheOpener(const QUrl &url) { around.append(url); }
};

// A page whose one link fills it, inside a block of the document preview's kind.
const QString pageOfOneLink =
    QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\"><div data-bid=\"b1\"><a "
                   "href=\"https://kel.example/hilfe\" style=\"display:block;width:100vw;height:100vh\">Hilfe</a>"
                   "</div></body></html>");
// Titles the page once it has drawn two frames, when a click on it reaches its link.
const QString titledWhenDrawn = QStringLiteral(
    "requestAnimationFrame(function(){requestAnimationFrame(function(){document.title='gezeichnet';});});");

// Waits until `view`'s page has taken the title of titledWhenDrawn; the view's signal is connected by
// name, since this program does not link the engine.
bool drawn(QWidget &view, const std::function<void()> &runScript)
{
    QSignalSpy titled(&view, SIGNAL(titleChanged(QString)));
    runScript();
    return QTest::qWaitFor([&] { return !titled.isEmpty() && titled.last().first().toString() == u"gezeichnet"; },
                           20'000);
}

// The widget that takes a web view's input, at the end of its chain of focus proxies; none before the
// page has one.
QWidget *inputOf(QWidget &view)
{
    QWidget *input = nullptr;
    for (QWidget *next = view.focusProxy(); next; next = next->focusProxy())
        input = next;
    return input;
}

void clickTheMiddle(QWidget &view)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputOf(view) != nullptr; }, 20'000));
    QWidget *input = inputOf(view);
    QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
}

// Every kind of web page the program makes: a clicked link reaches the program's one opener (a mail, the
// support chat) or nothing (the document preview, whose clicks choose a block), never the desktop around
// the opener.
TEST(WebModule, AClickedLinkReachesTheOneOpenerOrNone)
{
    ASSERT_NE(webModule(), nullptr);
    {
        SCOPED_TRACE("a mail");
        const Openings openings;
        MailView view(&buildDocument);
        view.resize(400, 300);
        view.show();
        QSignalSpy shown(&view, &MailView::mailShown);
        view.setMailHtml(pageOfOneLink);
        ASSERT_TRUE(shown.wait(20'000));
        clickTheMiddle(view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !openings.throughTheOpener.isEmpty(); }, 20'000));
        EXPECT_EQ(openings.throughTheOpener, (QList<QUrl>{QUrl(QStringLiteral("https://kel.example/hilfe"))}));
        EXPECT_EQ(openings.around, QList<QUrl>());
    }
    {
        SCOPED_TRACE("the support chat");
        const Openings openings;
        const QString chatDocument =
            QString(pageOfOneLink)
                .replace(QStringLiteral("</body>"),
                         QStringLiteral("<script>") + titledWhenDrawn + QStringLiteral("</script></body>"));
        const std::unique_ptr<WebViews::ChatPage> chat = webModule()->supportChat(
            chatDocument, QUrl(QStringLiteral("https://support-chat.invalid/")), &Desktop::open);
        QWidget host;
        host.resize(400, 300);
        QWidget *view = chat->newView(&host);
        view->resize(host.size());
        ASSERT_TRUE(drawn(*view, [&] { host.show(); }));
        clickTheMiddle(*view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !openings.throughTheOpener.isEmpty(); }, 20'000));
        EXPECT_EQ(openings.throughTheOpener.value(0), QUrl(QStringLiteral("https://kel.example/hilfe")));
        EXPECT_EQ(openings.around, QList<QUrl>());
    }
    {
        SCOPED_TRACE("the document preview");
        const Openings openings;
        QWidget host;
        host.resize(400, 300);
        QStringList chosen;
        bool loaded = false;
        WebViews::DocPreviewContent *preview =
            webModule()->docPreview({[&](const QString &id) { chosen.append(id); }, [&] { loaded = true; }}, &host);
        preview->widget()->resize(host.size());
        host.show();
        preview->load(pageOfOneLink);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 20'000));
        ASSERT_TRUE(drawn(*preview->widget(), [&] { preview->run(titledWhenDrawn); }));
        clickTheMiddle(*preview->widget());
        // The click chose its block, and its link went nowhere.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }, 20'000));
        EXPECT_EQ(chosen, QStringList{QStringLiteral("b1")});
        EXPECT_EQ(openings.throughTheOpener, QList<QUrl>());
        EXPECT_EQ(openings.around, QList<QUrl>());
    }
}

// Where the library cannot be opened (KeldoraKit's LateLibrary tests show when), a notice stands in
// place of the view.
TEST(WebModule, WithoutTheLibraryANoticeStandsInPlaceOfTheView)
{
    EXPECT_EQ(openWebModule({QStringLiteral("libm.so.6")}), nullptr) << "a library without the factory";
    QWidget host;
    showWebContent(host, nullptr);
    host.show();
    screenshots(host, QStringLiteral("web-content-unavailable"));
    const auto *notice = host.findChild<ContentUnavailable *>();
    ASSERT_NE(notice, nullptr);
    QStringList texts;
    for (const QLabel *label : notice->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Inhalt kann nicht angezeigt werden"))) << texts.join(u'|').toStdString();
}

QStringList noticeTexts(const QWidget &host)
{
    QStringList texts;
    if (const auto *notice = host.findChild<ContentUnavailable *>()) {
        for (const QLabel *label : notice->findChildren<QLabel *>())
            texts.append(label->text());
    }
    return texts;
}

// The engine ends a process that runs as root with its sandbox on; the program does not start it
// then, and says why.
TEST(WebModule, AsRootTheEngineStaysOffUnlessItsSandboxIsSwitchedOff)
{
    struct Case {
        bool root;
        const char *variable;
        const char *value;
        bool refused;
    };
    for (const Case &row : {Case{false, nullptr, nullptr, false}, Case{true, nullptr, nullptr, true},
                            Case{true, "QTWEBENGINE_DISABLE_SANDBOX", "1", false},
                            Case{true, "QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", false},
                            Case{true, "QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", true},
                            Case{true, "QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandboxing", true},
                            Case{true, "KELDORA_DISABLE_SANDBOX", "1", true}}) {
        QProcessEnvironment environment;
        if (row.variable)
            environment.insert(QString::fromLatin1(row.variable), QString::fromLatin1(row.value));
        const QString refusal = webEngineRefusal(row.root, environment);
        EXPECT_EQ(!refusal.isEmpty(), row.refused) << row.root << " " << (row.value ? row.value : "");
        if (row.refused) {
            EXPECT_TRUE(refusal.contains(u"als Administrator (root)")) << refusal.toStdString();
        }
    }

    QWidget host;
    showWebContent(host, nullptr, webEngineRefusal(true, QProcessEnvironment()));
    host.show();
    screenshots(host, QStringLiteral("web-content-as-root"));
    const QStringList texts = noticeTexts(host);
    EXPECT_TRUE(texts.contains(QStringLiteral("Inhalt kann nicht angezeigt werden"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(webEngineRefusal(true, QProcessEnvironment()))) << texts.join(u'|').toStdString();
}

// Run alone, in a process of its own started by the test below.
TEST(WebModule, DISABLED_AMailViewAsRootWithTheSandboxOn)
{
    MailView view(&buildDocument);
    view.resize(400, 300);
    view.show();
    view.setMailHtml(QStringLiteral("<p>Hallo Welt</p>"));
    QCoreApplication::processEvents();
    EXPECT_EQ(webModule(), nullptr);
    EXPECT_FALSE(webEngineLoaded());
    EXPECT_TRUE(noticeTexts(view).contains(webEngineRefusal())) << noticeTexts(view).join(u'|').toStdString();
}

TEST(WebModule, AMailViewAsRootWithTheSandboxOnShowsWhyAndTheProgramGoesOn)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only a process of root meets the engine's refusal";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=WebModule.DISABLED_AMailViewAsRootWithTheSandboxOn")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Only a program in the build tree opens the library this build made; an installed one looks beside
// itself alone.
TEST(WebModule, LooksInTheBuildTreeOnlyFromThere)
{
    const QString built = QStringLiteral("/src/build/Sources/keldora-web.so");
    struct Case {
        const char *programFolder;
        bool looksInBuildTree;
    };
    for (const Case &row : {Case{"/src/build/Sources/Keldora/Shell", true}, Case{"/src/build", true},
                            Case{"/usr/bin", false}, Case{"/src/build-other/bin", false}, Case{"/src", false}}) {
        const QString folder = QString::fromLatin1(row.programFolder);
        const QStringList paths = webModulePaths(folder, QStringLiteral("/src/build/"), built);
        ASSERT_FALSE(paths.isEmpty()) << row.programFolder;
        EXPECT_TRUE(paths.constFirst().startsWith(folder + u'/')) << paths.constFirst().toStdString();
        EXPECT_EQ(paths.contains(built), row.looksInBuildTree) << row.programFolder;
    }
}

// What the loader maps for `file` before it runs, as ldd lists it.
QString mappedFor(const QString &ldd, const QString &file)
{
    QProcess process;
    process.start(ldd, {file});
    if (!process.waitForFinished(30'000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The program starts without what the libraries it opens late are there to keep out of its start: each
// such library, as its build declares (keldora_late_library's BRINGS), maps what it names, and the
// program maps none of it, through any of its libraries.
TEST(LateLibraries, TheStartMapsNoneOfWhatTheyBring)
{
    const QString ldd = QStandardPaths::findExecutable(QStringLiteral("ldd"));
    if (ldd.isEmpty())
        GTEST_SKIP() << "ldd is not installed";
    const QString start = mappedFor(ldd, QStringLiteral(KELDORA_PATH));
    ASSERT_TRUE(start.contains(u"libQt6Widgets")) << start.toStdString();
    ASSERT_TRUE(start.contains(u"libKeldoraKit")) << start.toStdString();
    const QStringList lateLibraries = QStringLiteral(KELDORA_LATE_BRINGS).split(u'|', Qt::SkipEmptyParts);
    ASSERT_FALSE(lateLibraries.isEmpty());
    for (const QString &late : lateLibraries) {
        const QString file = late.section(u'=', 0, -2);
        const QString mapped = mappedFor(ldd, file);
        ASSERT_FALSE(mapped.isEmpty()) << file.toStdString();
        for (const QString &brought : late.section(u'=', -1).split(u',')) {
            EXPECT_TRUE(mapped.contains(brought)) << file.toStdString() << " does not bring " << brought.toStdString();
            EXPECT_FALSE(start.contains(brought)) << "the start maps " << brought.toStdString();
        }
    }
}

} // namespace

#include "WebModuleTest.moc"
