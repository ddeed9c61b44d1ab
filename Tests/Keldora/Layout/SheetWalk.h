#pragma once

// The walk's fixture and its helpers: a signed-in main window over the stand-in, the places it goes
// to, the ways the program reloads, and what opens sheets and menus there and looks at them over the
// reloads.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Shell/MainView.h"
#include "ApplicationModel/Navigation.h"
#include "Screens/Invoices/OverviewResult.h"

#include <QList>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QAbstractItemView;
class QDialog;
class QModelIndex;

namespace KeldoraTest::Walk {

inline const QString marker = QStringLiteral("Merkzeichen");

// The dialogs shown now.
QList<QDialog *> shownDialogs();
// The last of the dialogs shown now that are not among `before`; null for none.
QDialog *shownSince(const QList<QDialog *> &before);

// Whether `button` is called `text`: by what it reads (a tab without its count, "Notizen (3)"), by its
// accessible name, or where it reads nothing (a row of the page) by its tip.
bool named(const QAbstractButton &button, const QString &text);

// Clicks the shown button, or triggers the action (also one in a button's menu), called `text`.
bool trigger(QWidget &root, const QString &text);

// Clicks the first shown widget of type T under `root` (named `name` where one is given) where a
// person would, once it has come with what its screen loads.
template <class T>
void clickFirst(QWidget &root, const QString &name = {})
{
    T *found = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (T *widget : root.findChildren<T *>(name)) {
                if (widget->isVisible()) {
                    found = widget;
                    return true;
                }
            }
            return false;
        },
        10'000))
        << "nothing to click";
    QTest::mouseClick(found, Qt::LeftButton, {}, QPoint(4, 4));
}

// The same for the first widget named `name` that lies in sight where the click lands, in a list whose
// first widgets may be scrolled out of its view.
void clickFirstInSight(QWidget &root, const QString &name);

// Runs `look` from the event loop once a window that `wanted` picks has shown. A prompt, a file dialog
// or a menu may show in an event loop of its own, which ends only with its answer, so it is looked at
// from within that loop.
class NewWindowWatch : public QObject {
public:
    NewWindowWatch(std::function<bool(QObject *shown)> wanted, std::function<void()> look);

    // A dialog not among `before`.
    static std::function<bool(QObject *)> newDialog(QList<QDialog *> before);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(QObject *)> m_wanted;
    std::function<void()> m_look;
    bool m_posted = false;
};

// Shows the platform console's workspaces under `root` and selects the first, whose detail then shows.
void selectFirstWorkspace(QWidget &root);

// Asks `view` for the context menu of `index`, as a right click does.
void openContextMenu(QAbstractItemView &view, const QModelIndex &index);

// The shown fields under `root` that take any typed text, in order (a date or number field's own
// line, or a line that takes only a colour's digits, takes none).
QList<QWidget *> textFields(QWidget &root);
QString textOf(const QWidget *field);

// Where an opener is: a section with an optional detail screen, or a pane of the settings window.
struct Place {
    Keldora::SidebarItem section = Keldora::SidebarItem::dashboard;
    std::optional<Keldora::Route> route;
    std::optional<Keldora::SettingsPane> pane;
};

// An opener: its place and the texts of the controls to use there, one after the other.
struct Opener {
    QString name;
    Place place;
    QStringList controls;
};

} // namespace KeldoraTest::Walk

class SheetWalk : public ::testing::Test {
protected:
    using Place = KeldoraTest::Walk::Place;
    using Opener = KeldoraTest::Walk::Opener;

    explicit SheetWalk(const QString &account = KeldoraTest::StandInServer::demoAdmin);
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The ids of the demo's first project and first contact, 0 for none.
    std::pair<qint64, qint64> firstProjectAndContact();
    Keldora::OverviewResult overview();

    // Lets every request the program started end, and what it rebuilds from the replies happen, until
    // that starts no further request (a reply to the sync after reconnecting reloads the screens).
    void settle();
    QWidget *go(const Place &place);

    // A way the program reloads its screens, and what a lost sheet or text then tells.
    struct Reload {
        const char *after;
        std::function<void()> run;
    };
    // After a write, and after the server was reported lost and back (what the reconnect probe does).
    QList<Reload> usualReloads();
    // The stand-in stopped and started again on its port and database: the screens' loads fail
    // meanwhile; the first that gets through again starts the sync and its reload.
    Reload serverRestart();

    void walk(const Opener &opener, const QList<Reload> &reloads = {});
    // Opens a sheet at `place` through `open`, types the marker, reloads in each way of `reloads` (the
    // usual ones when none) and checks after each that nothing was lost.
    void walk(const QString &name, const Place &place, const std::function<void(QWidget &root)> &open,
              QList<Reload> reloads = {});
    // Finds the sheet opened since `before`, turns the wheel over its pickers, spin boxes and date
    // fields, types the marker into its first text field and checks that it belongs to its window and
    // keeps both over each reload of `reloads`; then turns the wheel over what its choices show.
    void lookAtTheNewSheet(const QList<QDialog *> &before, const QList<Reload> &reloads);

    // Opens a menu at `place` through `open` and checks that it belongs to its window and stays open with
    // its entries over the usual reloads.
    void walkMenu(const QString &name, const Place &place, const std::function<void(QWidget &root)> &open);
    void lookAtTheOpenMenu();

    // Before the model, so that it still records what a write that ends as the model goes says.
    KeldoraTest::AlertRecorder alerts;
    KeldoraTest::SignedInModel model;
    const KeldoraTest::MotionScope still{false};
    Keldora::MainView view{*model};
    // The pickers, spin boxes and date fields of the sheets the wheel was turned over.
    int turnedOver = 0;
};
