/*
 * Drives the running main window through one sheet or menu at a time and checks that it outlives
 * the program's reloads. A walk goes to a place, notes the dialogs already shown, runs the
 * caller's opening step and looks at what is new: from a queued call when the opening step is held
 * in a modal loop, otherwise straight after it returns. The look types a marker, runs the reloads,
 * lets the network settle after each, compares, and closes what was opened. Walks share the
 * signed-in model, the main window and the running count in `turnedOver`; hooks for prompts and
 * confirmations are process-wide.
 */
#include "SheetWalk.h"
#include "Support/EventTurns.h"

#include "ControlWalk.h"
#include "SheetChoices.h"
#include "WheelTurns.h"

#include "Shell/DetailColumn.h"
#include "UI/Alerts.h"
#include "UI/AppStyle.h"
#include "UI/Prompts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesOverview.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraKit/ConnectivityStatus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace Keldora;

namespace KeldoraTest::Walk {

namespace {

// Drops the mark of a shortcut key before labels are compared: "&Datei" reads as "Datei". The text
// comes by value, so the caller's string keeps its mark.
QString plain(QString text)
{
    return text.remove(u'&');
}

bool takesText(const QWidget &widget)
{
    // A spin box or date field keeps its line edit as a direct child, so the parent's type tells
    // such an inner line from a free one.
    if (!widget.isVisible() || !widget.isEnabled() || qobject_cast<QAbstractSpinBox *>(widget.parentWidget()))
        return false;
    // A validator or an input mask could refuse the marker's letters, and the check that the
    // typing arrived would then fail for a sheet that works.
    if (const auto *line = qobject_cast<const QLineEdit *>(&widget))
        return !line->isReadOnly() && !line->validator() && line->inputMask().isEmpty();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(&widget))
        return !text->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(&widget))
        return !rich->isReadOnly();
    return false;
}

} // namespace

QList<QDialog *> shownDialogs()
{
    // Dialogs that were built but are hidden, or that were closed and not yet deleted, are still
    // among the top-level widgets; the visibility test leaves them out.
    QList<QDialog *> dialogs;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialogs.append(dialog);
    }
    return dialogs;
}

QDialog *shownSince(const QList<QDialog *> &before)
{
    QDialog *newest = nullptr;
    for (QDialog *dialog : shownDialogs()) {
        if (!before.contains(dialog))
            newest = dialog;
    }
    return newest;
}

bool named(const QAbstractButton &button, const QString &text)
{
    // Takes off a trailing count of digits only: "Notizen (3)" becomes "Notizen", while "Vertrag
    // (leer)" stays whole and is matched as it reads.
    static const QRegularExpression count(QStringLiteral(" \\(\\d+\\)$"));
    const QString shown = plain(button.text());
    // The count is removed from a copy, because remove() edits in place and the tip's test below
    // still needs the full text.
    return shown == text || QString(shown).remove(count) == text || button.accessibleName() == text
        || (shown.isEmpty() && button.toolTip() == text);
}

// Looks through the buttons first and falls back to actions when none matches. The first match
// ends the search and gives true; with no match nothing is touched, so a caller may poll this
// until the control has loaded.
bool trigger(QWidget &root, const QString &text)
{
    for (QAbstractButton *button : root.findChildren<QAbstractButton *>()) {
        const auto *tool = qobject_cast<QToolButton *>(button);
        // A tool button that carries a menu is passed over; the entries of its menu are reached as
        // actions below.
        if (named(*button, text) && button->isVisible() && button->isEnabled() && !(tool && tool->menu())) {
            // click() comes back only when its handlers do, which for a modal dialog is after the
            // dialog was answered. By then the click may have rebuilt the page, so the loop
            // returns without touching the other buttons.
            button->click();
            return true;
        }
    }
    for (QAction *action : root.findChildren<QAction *>()) {
        if (plain(action->text()) == text && action->isEnabled()) {
            KeldoraTest::choose(*action);
            return true;
        }
    }
    return false;
}

NewWindowWatch::NewWindowWatch(std::function<bool(QObject *shown)> wanted, std::function<void()> look)
    : m_wanted(std::move(wanted))
    , m_look(std::move(look))
{
    // Filtering at the application shows this object the events of every widget in the GUI thread,
    // including windows that do not exist yet.
    qApp->installEventFilter(this);
}

std::function<bool(QObject *)> NewWindowWatch::newDialog(QList<QDialog *> before)
{
    // The list is moved into the predicate, which outlives this call. Its pointers are only
    // compared, never followed, so a dialog deleted meanwhile does no harm.
    return [before = std::move(before)](QObject *shown) {
        auto *dialog = qobject_cast<QDialog *>(shown);
        return dialog && dialog->isWindow() && !before.contains(dialog);
    };
}

bool NewWindowWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !m_posted && m_wanted(watched)) {
        // Set before the call is queued, so a second matching window, such as one that the look
        // itself opens, starts no second look.
        m_posted = true;
        // Queued, since the window is still in the middle of being shown here. Whichever event
        // loop turns next runs it, also a modal dialog's own; if the watch is destroyed first, Qt
        // drops the call.
        QMetaObject::invokeMethod(this, m_look, Qt::QueuedConnection);
    }
    return false;
}

void selectFirstWorkspace(QWidget &root)
{
    ASSERT_TRUE(trigger(root, QStringLiteral("Workspaces")));
    QTableView *table = nullptr;
    // The table is searched anew at each poll, as the page may still be building it. A failed
    // ASSERT leaves only this function, so callers have to test for a fatal failure before going
    // on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            table = root.findChild<QTableView *>();
            return table && table->model() && table->model()->rowCount() > 0;
        },
        10'000));
    table->selectRow(0);
}

void openContextMenu(QAbstractItemView &view, const QModelIndex &index)
{
    // visualRect() counts from the viewport's corner, not the view's, so the event goes to the
    // viewport and the global point is mapped from there.
    const QPoint at = view.visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
}

QList<QWidget *> textFields(QWidget &root)
{
    QList<QWidget *> fields;
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        if (takesText(*widget))
            fields.append(widget);
    }
    return fields;
}

// A null field reads as empty, because qobject_cast passes null through.
QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(field))
        return text->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->toPlainText();
    return {};
}

} // namespace KeldoraTest::Walk

using namespace KeldoraTest::Walk;

SheetWalk::SheetWalk(const QString &account)
    : model(account)
{
}

void SheetWalk::SetUpTestSuite()
{
    UI::installAppStyle();
}

void SheetWalk::SetUp()
{
    // A fatal failure in SetUp keeps the test's body from running, so no test goes on with a model
    // that is not signed in.
    ASSERT_TRUE(model.signedIn);
    // Prompts are answered with no value and confirmations with yes, without a window that would
    // wait for a person. Tests about the prompts themselves take the first hook out again.
    UI::Prompts::install([](const UI::Prompts::Question &) -> std::optional<QString> { return std::nullopt; });
    UI::Alerts::installConfirm([](const QString &, const QString &, const QString &) { return true; });
    // The templates hub opens on its library, whatever an earlier run left chosen.
    QSettings().setValue(QStringLiteral("templates.tab"), QStringLiteral("vorlagen"));
    view.resize(1280, 800);
    // Shown before any walk, as trigger() and textFields() take visible widgets only.
    view.show();
}

void SheetWalk::TearDown()
{
    // The hooks are static and outlive the fixture; left in place they would answer for the next
    // test too.
    UI::Prompts::install({});
    UI::Alerts::installConfirm({});
}

std::pair<qint64, qint64> SheetWalk::firstProjectAndContact()
{
    // Both requests are made before either is awaited. An empty list makes value(0) a default
    // item, so no index is out of range.
    auto projects = model->api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 1}});
    auto contacts = model->api().contactsList(Operations::ContactsList::Input::Body{{.limit = 1}});
    return {KeldoraTest::await(std::move(projects)).ok().body.json().result.items.value(0).id,
            KeldoraTest::await(std::move(contacts)).ok().body.json().result.items.value(0).id};
}

OverviewResult SheetWalk::overview()
{
    return KeldoraTest::await(model->api().invoicesOverview(Operations::InvoicesOverview::Input{}))
        .ok()
        .body.json()
        .result;
}

void SheetWalk::settle()
{
    KeldoraTest::settleNetwork(model.parts().network());
}

QWidget *SheetWalk::go(const Place &place)
{
    if (place.pane) {
        // The window is opened before its pane is chosen, and the events are processed so that
        // both have taken effect before the requests are waited for.
        model->setShown(AppModel::Overlay::settings, true);
        model->setSettingsPane(*place.pane);
        QCoreApplication::processEvents();
        settle();
        return view.settingsWindow();
    }
    // As after a click into it: a prompt asks over the window that is active.
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    model->setSection(place.section);
    // An opener without a route sets an empty path, which takes away the detail screen that the
    // walk before may have left.
    model->setPath(place.route ? QList<Route>{*place.route} : QList<Route>{});
    settle();
    return view.detail();
}

QList<SheetWalk::Reload> SheetWalk::usualReloads()
{
    return {{"the reload after a write", [this] { model->reloadEverything(); }},
            {"the server came back", [this] {
                 KeldoraKit::ConnectivityStatus &connection = model.parts().connectivity();
                 // The events between the two reports let the program react to the loss; reported
                 // back at once, the two could pass as no change.
                 connection.reportOffline();
                 QCoreApplication::processEvents();
                 connection.reportOnline();
             }}};
}

SheetWalk::Reload SheetWalk::serverRestart()
{
    return {
        "the server's restart", [this] {
            // The order matters: the reload against the stopped server is what makes the program
            // notice the loss, and only then may the server return.
            model.server().stop();
            model->reloadEverything();
            EXPECT_TRUE(QTest::qWaitFor([&] { return model.parts().connectivity().isOffline(); }, 15'000));
            model.server().restart();
            const qint64 before = model->changeCount();
            model->reloadEverything();
            // One step of the count is not enough: from 7 it has to reach 9, as the reload asked
            // for here is followed by that of the sync.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !model.parts().connectivity().isOffline() && model->changeCount() > before + 1; }, 15'000))
                << "the sync after the reconnect reloads";
        }};
}

void KeldoraTest::Walk::clickFirstInSight(QWidget &root, const QString &name)
{
    QWidget *found = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget *widget : root.findChildren<QWidget *>(name)) {
                // Asks the window what lies at the very point the click will hit. A widget
                // scrolled out of view or covered gets another answer or null; a label inside the
                // wanted widget counts as the widget.
                QWidget *under = widget->window()->childAt(widget->mapTo(widget->window(), QPoint(4, 4)));
                if (widget->isVisible() && under && (under == widget || widget->isAncestorOf(under))) {
                    found = widget;
                    return true;
                }
            }
            return false;
        },
        10'000))
        << "nothing in sight to click";
    QTest::mouseClick(found, Qt::LeftButton, {}, QPoint(4, 4));
}

void SheetWalk::walk(const Opener &opener, const QList<Reload> &reloads)
{
    walk(
        opener.name, opener.place,
        [&opener](QWidget &root) {
            for (const QString &control : opener.controls) {
                // A control may come with what its screen loads.
                ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, control); }, 15'000))
                    << "no control " << control.toStdString();
                // Processing events alone may leave deferred deletes posted, which is why the next
                // call sends them by type.
                QCoreApplication::processEvents();
                // A tab builds its page anew: the page before goes before the next control is looked for.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        },
        reloads);
}

void SheetWalk::walk(const QString &name, const Place &place, const std::function<void(QWidget &root)> &open,
                     QList<Reload> reloads)
{
    SCOPED_TRACE(name.toStdString());
    if (reloads.isEmpty())
        reloads = usualReloads();
    // Going there first puts a settings window that is itself a dialog among `before`, so it is
    // not taken for the new sheet.
    QWidget *root = go(place);
    ASSERT_NE(root, nullptr);
    const QList<QDialog *> before = shownDialogs();
    bool looked = false;
    const auto look = [&] {
        // Called by the watch and again below; the flag is set before looking, because the look
        // turns the event loop itself.
        if (!std::exchange(looked, true))
            lookAtTheNewSheet(before, reloads);
    };
    const NewWindowWatch watch(NewWindowWatch::newDialog(before), look);
    open(*root);
    // After a failed opening step there is nothing to wait 15 seconds for. The query covers the
    // whole test, earlier walks included.
    if (!::testing::Test::HasFatalFailure())
        look();
}

void SheetWalk::lookAtTheNewSheet(const QList<QDialog *> &before, const QList<Reload> &reloads)
{
    // Goes null when a reload destroys the sheet, which the checks below then report instead of
    // reading a dead object.
    QPointer<QDialog> sheet;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = shownSince(before)) != nullptr; }, 15'000)) << "nothing opened";
    // Closed also when a check fails: a prompt left open would wait for its answer for ever.
    const auto close = qScopeGuard([&sheet] {
        if (sheet)
            sheet->reject();
        QCoreApplication::processEvents();
        // A prompt lives on the stack of the code that asked; every other sheet deletes itself once closed.
        if (sheet && sheet->testAttribute(Qt::WA_DeleteOnClose))
            delete sheet.data();
    });
    settle();
    // A wizard whose first step is a choice (the file of an import) has no field yet: it must stay open.
    ASSERT_TRUE(sheet);
    // A sheet held by a widget inside the page would be deleted with that widget when a reload
    // rebuilds the page.
    const QWidget *owner = sheet->parentWidget();
    EXPECT_TRUE(owner && (owner == &view || owner->isWindow()))
        << "held by " << (owner ? owner->metaObject()->className() : "nothing") << ", not by its window";
    // The wheel turned over its pickers, spin boxes and date fields scrolls the sheet and changes none.
    EXPECT_TRUE(
        KeldoraTest::wheelChangesNothing(*sheet, QString::fromLatin1(sheet->metaObject()->className()), turnedOver));
    const QPointer<QWidget> field = textFields(*sheet).value(0);
    const bool typed = !field.isNull();
    if (typed) {
        field->setFocus();
        QTest::keyClicks(field, marker);
        // Contains, not equals: the field may have come with text of its own around the marker.
        ASSERT_TRUE(textOf(field).contains(marker));
    }

    for (const Reload &reload : reloads) {
        const int sent = model.parts().network().sentInAll();
        reload.run();
        settle();
        // Without new requests nothing was rebuilt, and a sheet that stayed open would prove
        // nothing.
        EXPECT_GT(model.parts().network().sentInAll(), sent) << "nothing loaded again after " << reload.after;
        EXPECT_TRUE(sheet && sheet->isVisible()) << "closed after " << reload.after;
        EXPECT_TRUE(!typed || (field && textOf(field).contains(marker))) << "lost its text after " << reload.after;
    }
    // So also over what shows only after a choice inside it, and over the windows it opens in turn.
    if (sheet)
        eachChoice(
            *sheet, [this] { settle(); },
            [this](QWidget &shown, const QString &form) {
                // The total runs on across sheets, while the caller wants this form's share: from
                // 20 to 23 gives 3.
                const int before = turnedOver;
                EXPECT_TRUE(KeldoraTest::wheelChangesNothing(shown, form, turnedOver));
                return turnedOver - before;
            });
}

void SheetWalk::walkMenu(const QString &name, const Place &place, const std::function<void(QWidget &root)> &open)
{
    SCOPED_TRACE(name.toStdString());
    QWidget *root = go(place);
    ASSERT_NE(root, nullptr);
    bool looked = false;
    const auto look = [&] {
        if (!std::exchange(looked, true))
            lookAtTheOpenMenu();
    };
    const NewWindowWatch watch([](QObject *shown) { return qobject_cast<QMenu *>(shown) != nullptr; }, look);
    open(*root);
    if (!::testing::Test::HasFatalFailure())
        look();
}

void SheetWalk::lookAtTheOpenMenu()
{
    QPointer<QMenu> menu;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Another kind of popup, such as a picker's list, casts to null, so the wait goes on
            // until a menu is on top.
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return !menu.isNull();
        },
        15'000))
        << "no menu opened";
    const auto close = qScopeGuard([&menu] {
        // Closing also ends the menu's own event loop, so the opening step that waits in it can
        // return.
        if (menu)
            menu->close();
        QCoreApplication::processEvents();
    });
    const QWidget *owner = menu->parentWidget();
    EXPECT_TRUE(owner && owner->isWindow())
        << "held by " << (owner ? owner->metaObject()->className() : "nothing") << ", not by its window";
    const qsizetype entries = menu->actions().size();
    for (const Reload &reload : usualReloads()) {
        const int sent = model.parts().network().sentInAll();
        reload.run();
        settle();
        EXPECT_GT(model.parts().network().sentInAll(), sent) << "nothing loaded again after " << reload.after;
        // The count of entries is compared too, so a menu that stays open but is emptied or
        // refilled with a different number fails.
        EXPECT_TRUE(menu && menu->isVisible() && menu->actions().size() == entries) << "closed after " << reload.after;
    }
}
