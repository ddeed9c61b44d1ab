// The session ends from another session while a dialog over the signed-in view waits for its answer in
// a loop of its own. Run in the menu walk's programs, so that under the address sanitizer a view
// deleted under the code that waits fails at once.
#include "Keldora/Shell/RootWindow.h"

#include "Shell/MainView.h"
#include "UI/Alerts.h"
#include "UI/WaitingColorDialog.h"
#include "UI/WaitingFileDialog.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Devices.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace Keldora;

namespace {

// Runs `shown` from the event loop, inside the dialog's own loop, once the first dialog has shown.
class FirstDialogWatch : public QObject {
public:
    explicit FirstDialogWatch(std::function<void(QDialog *)> shown)
        : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~FirstDialogWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && !m_dialog) {
            m_dialog = dialog;
            QMetaObject::invokeMethod(
                dialog, [this] { m_shown(m_dialog); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QDialog *)> m_shown;
    QPointer<QDialog> m_dialog;
};

struct WaitingDialogCase {
    const char *kind;
    std::function<void(QWidget &over)> ask;
};

// Each kind of dialog that waits for its answer: a file's, a colour's, the kit's question.
const std::array waitingDialogs{
    WaitingDialogCase{"a file dialog",
                      [](QWidget &over) { UI::chosenFileToOpen(&over, QStringLiteral("Datei wählen"), QString()); }},
    WaitingDialogCase{"a colour dialog",
                      [](QWidget &over) { UI::chosenColor(&over, Qt::red, QStringLiteral("Farbe")); }},
    WaitingDialogCase{"the kit's question",
                      [](QWidget &) {
                          UI::Alerts::confirmDestructive(QStringLiteral("Löschen?"), QString(),
                                                         QStringLiteral("Löschen"));
                      }},
};

} // namespace

// Another session of the user signs this device out while the dialog waits: the dialog ends as
// cancelled, the code that waited for it goes on with its view still there, and only then the sign-in
// takes the window.
TEST(SessionEndUnderDialog, EndsTheDialogBeforeTheSignedInView)
{
    KeldoraTest::StandInServer server;
    const QString email = KeldoraTest::StandInServer::demoAdmin;
    for (const WaitingDialogCase &row : waitingDialogs) {
        SCOPED_TRACE(row.kind);
        KeldoraTest::RootWindow main(
            server.apiBase(),
            std::make_shared<KeldoraKit::MemoryTokenStore>(KeldoraTest::storedSession(server, email)));
        ASSERT_TRUE(main.shows(RootScreen::main));
        const QPointer<MainView> view = qobject_cast<MainView *>(main.root()->currentScreen());
        ASSERT_TRUE(view);
        KeldoraTest::ModelParts otherParts;
        const std::unique_ptr<AppModel> other =
            otherParts.model(server.apiBase(),
                             otherParts.authClient(server.apiBase(),
                                                   std::make_shared<KeldoraKit::MemoryTokenStore>(
                                                       KeldoraTest::storedSession(server, email))));

        // The other session signs every other device out; this window learns it at its next call.
        bool ended = false;
        bool signInUnderTheDialog = false;
        FirstDialogWatch watch([&](QDialog *dialog) {
            using namespace Operations;
            const auto devices =
                KeldoraTest::await(other->api().devicesList(DevicesList::Input::Body{})).ok().body.json().result;
            for (const auto &device : devices) {
                if (!device.current)
                    KeldoraTest::await(other->api().devicesRevoke(DevicesRevoke::Input::Body{{.id = device.id}})).ok();
            }
            auto asking = main.model().api().accountMe(AccountMe::Input::Body{});
            const QPointer<QDialog> waiting(dialog);
            ended = QTest::qWaitFor(
                [&] { return !waiting || !waiting->isVisible() || main.root()->screen() == RootScreen::signIn; },
                10'000);
            if (waiting && waiting->isVisible()) {
                signInUnderTheDialog = main.root()->screen() == RootScreen::signIn;
                waiting->reject();
            }
        });
        bool viewAfterTheAnswer = false;
        QMetaObject::invokeMethod(
            view,
            [&] {
                row.ask(*view);
                viewAfterTheAnswer = !view.isNull();
            },
            Qt::QueuedConnection);
        ASSERT_TRUE(main.shows(RootScreen::signIn));
        EXPECT_TRUE(ended) << "no dialog opened, or the session did not end while it waited";
        EXPECT_FALSE(signInUnderTheDialog) << "the sign-in came while the dialog still waited";
        EXPECT_TRUE(viewAfterTheAnswer) << "the signed-in view went under the code that waited for the dialog";
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }, 10'000));
    }
}
