// Two walks over every control of every screen and settings pane, against the stand-in with its
// demo studio. Double-clicked on a healthy server, no control carries out its write more than once,
// nor does the save or delete button of a sheet it opens; pressed again after its replies were lost,
// it carries it out once more as a new attempt, but in a sheet still open, whose retry it is. With every name, title, label, subject, note,
// description and message body of the studio ending in markup and an ampersand, no screen, sheet,
// menu, tool tip, alert, question or list cell shows such a text other than as it came, neither to the
// studio's administrator nor to the platform's in its console; the wheel turned over any picker,
// spin box or date field there, or in a sheet a control opens, changes no value, and no right click
// there shows a menu Qt makes itself; and what each request
// of the first walk changed on the stand-in is what the client loads again after it.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "ControlWalk.h"
#include "QtOwnMenus.h"
#include "WheelTurns.h"
#include "Support/DoubleClickScope.h"
#include "Support/MotionScope.h"
#include "Support/Printers.h"
#include "Support/ServerSettingScope.h"
#include "Support/StandInChanges.h"

#include "Shell/MainView.h"
#include "UI/Alerts.h"
#include "UI/AppStyle.h"
#include "UI/Desktop.h"
#include "UI/Perform.h"
#include "UI/Prompts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>

using namespace Keldora;

namespace {

// Answers every question of the walk: confirmations by `confirm`, prompts with `typed` (none:
// cancelled); no browser opens.
KeldoraTest::AnsweredQuestions answering(Keldora::UI::Alerts::Confirm confirm, std::optional<QString> typed)
{
    return {std::move(confirm), [typed](const UI::Prompts::Question &) { return typed; },
            [](const QUrl &) { return true; }};
}

// Each walk runs in two halves side by side: the parameter is the half's share of the places.
class ControlWalk : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { UI::installAppStyle(); }
    static KeldoraTest::WalkShare share() { return {GetParam(), 2}; }
    const KeldoraTest::MotionScope still{false};
};

// In a sheet, what writes without asking for more than the sheet holds: its save button, or a
// button that deletes (not one that takes a row out of the sheet's form).
bool writesAtOnce(const KeldoraTest::Control &control)
{
    const auto *button = qobject_cast<const QPushButton *>(control.button.data());
    return button && !control.inMenu && control.contextEntry.isEmpty()
        && (button->text().contains(QStringLiteral("speichern"), Qt::CaseInsensitive)
            || button->text() == QStringLiteral("Sichern") || KeldoraTest::destroys(button->text()));
}

// The idempotency keys that the requests of `arrivals` from `from` to `to` carried, by request (path
// and body).
using SentKeys = std::map<std::pair<std::string, size_t>, std::set<std::string>>;

SentKeys keysOf(const std::vector<KeldoraTest::DroppingProxy::Arrival> &arrivals, size_t from, size_t to)
{
    SentKeys keys;
    for (size_t i = from; i < to; ++i) {
        if (!arrivals[i].idempotencyKey.empty())
            keys[{arrivals[i].path, arrivals[i].bodyDigest}].insert(arrivals[i].idempotencyKey);
    }
    return keys;
}

// The writes that reached the server more than once as actions of their own: the same request (path
// and body) with more than one idempotency key, so that the server carried it out once per key.
QStringList carriedOutTwice(const std::vector<KeldoraTest::DroppingProxy::Arrival> &arrivals, size_t from)
{
    QStringList twice;
    for (const auto &[request, sent] : keysOf(arrivals, from, arrivals.size())) {
        if (sent.size() > 1)
            twice << QStringLiteral("%1 carried out %2 times")
                         .arg(QString::fromStdString(request.first))
                         .arg(sent.size());
    }
    return twice;
}

// The writes among `arrivals` from `from` on with a key that none before them (from `since` on)
// carried: each an action of its own.
QStringList newActions(const std::vector<KeldoraTest::DroppingProxy::Arrival> &arrivals, size_t since, size_t from)
{
    std::set<std::string> earlier;
    for (const auto &[request, keys] : keysOf(arrivals, since, from))
        earlier.insert(keys.begin(), keys.end());
    QStringList wrote;
    for (const auto &[request, keys] : keysOf(arrivals, from, arrivals.size())) {
        if (std::any_of(keys.begin(), keys.end(), [&](const std::string &key) { return !earlier.contains(key); }))
            wrote << QString::fromStdString(request.first);
    }
    return wrote;
}

// The writes of a later action that sent what an earlier one sent with one of its keys: the server
// answers them with the earlier action's reply and carries out nothing.
QStringList answeredForAnEarlierAction(const SentKeys &earlier, const SentKeys &later)
{
    QStringList faults;
    for (const auto &[request, keys] : later) {
        const auto before = earlier.find(request);
        for (const std::string &key : keys) {
            if (before != earlier.end() && before->second.contains(key))
                faults << QStringLiteral("%1 was not carried out: it went with the key of an earlier action")
                              .arg(QString::fromStdString(request.first));
        }
    }
    return faults;
}

// Whether `control` lies in a sheet or prompt that is still open: the one place where pressing it again
// after a failure is the retry of that attempt.
bool inOpenSheet(const KeldoraTest::Control &control)
{
    const auto *sheet = control.button ? qobject_cast<const QDialog *>(control.button->window()) : nullptr;
    return sheet && sheet->isVisible();
}

// Every write is pressed as a person does. On a healthy, fast server its second click within the
// double-click interval (an hour here, so that a busy machine keeps within it) writes nothing, neither
// on its own record nor on the one a reload put in its place. Then, its replies lost on the way back
// twice (its try and the network layer's resend), the user reads the failure and presses again: in the
// sheet or prompt still open, the retry, which carries the first press's key and gets its reply; anywhere
// else, a new attempt, which goes with a key of its own and is carried out, also where it sends what the
// lost press sent. Inside each kind of sheet a press opens, its save button and what deletes are
// pressed the same way, on the sheet opened afresh.
TEST_P(ControlWalk, EveryWriteIsOneActionRetriedOrDoubleClicked)
{
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::throughDroppingProxy);
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::ServerSettingScope server(model.server().server());
    KeldoraTest::AlertRecorder alerts;
    int asked = 0; // questions and prompts, each answered at once
    const KeldoraTest::AnsweredQuestions answers(
        [&asked](const QString &, const QString &, const QString &) { return ++asked > 0; },
        [&asked](const UI::Prompts::Question &) -> std::optional<QString> {
            ++asked;
            return QStringLiteral("10");
        },
        [](const QUrl &) { return true; });
    MainView view(*model);
    view.resize(1280, 800);
    view.show();
    KeldoraTest::CountingNetwork &network = model.parts().network();
    KeldoraTest::DroppingProxy &proxy = model.droppingProxy();
    const qsizetype aroundBefore = UI::writesAroundTheRunner().size();
    KeldoraTest::walkControls({
        *model,
        view,
        network,
        {},
        [&](const QString &where, const KeldoraTest::Control &control) {
            const size_t before = proxy.arrivals().size();
            // Whether the step ended in an alert, which the user reads and closes before pressing again.
            const auto alerted = [&](const std::function<void()> &step) {
                const qsizetype shown = alerts.shown.size();
                step();
                KeldoraTest::settleQueuedWrites(*model, view, network);
                return alerts.shown.size() > shown;
            };
            const auto pressAgain = [&] {
                if (const std::optional<KeldoraTest::Control> again = KeldoraTest::meetAgain(control))
                    KeldoraTest::press(*again);
            };
            const auto fault = [&](const QString &text) {
                ADD_FAILURE() << where.toStdString() << ": " << control.name.toStdString() << ": "
                              << text.toStdString();
            };
            {
                // The double click on a healthy server: its second click writes nothing. (A menu closes
                // with the first click, and a question, prompt or alert takes the second.)
                const KeldoraTest::DoubleClickScope doubleClick(3'600'000);
                const int askedBefore = asked;
                const bool firstAlerted = alerted([&] { KeldoraTest::press(control); });
                const size_t from = proxy.arrivals().size();
                if (!firstAlerted && asked == askedBefore && !control.inMenu && control.contextEntry.isEmpty())
                    alerted(pressAgain);
                for (const QString &wrote : newActions(proxy.arrivals(), before, from))
                    fault(QStringLiteral("the second click of a double click wrote ") + wrote);
                for (const QString &twice : carriedOutTwice(proxy.arrivals(), before))
                    fault(twice);
            }
            // Later, its replies lost; the user reads so and presses again.
            const KeldoraTest::DoubleClickScope later(0);
            const size_t lostFrom = proxy.arrivals().size();
            proxy.dropWriteReplies(2);
            const bool lost = alerted(pressAgain);
            proxy.dropWriteReplies(0);
            if (!lost)
                return; // it wrote nothing, or was queued
            const bool retried = inOpenSheet(control);
            const size_t againFrom = proxy.arrivals().size();
            alerted(pressAgain);
            const std::vector<KeldoraTest::DroppingProxy::Arrival> arrivals = proxy.arrivals();
            if (retried) {
                for (const QString &twice : carriedOutTwice(arrivals, lostFrom))
                    fault(QStringLiteral("the retry in the open sheet: ") + twice);
                return;
            }
            for (const QString &unanswered : answeredForAnEarlierAction(keysOf(arrivals, lostFrom, againFrom),
                                                                        keysOf(arrivals, againFrom, arrivals.size())))
                fault(unanswered);
        },
        {},
        writesAtOnce,
        share(),
    });
    EXPECT_EQ(UI::writesAroundTheRunner().mid(aroundBefore), QStringList()) << "writes that no runner claimed";
    // What each request changed on the stand-in, once it printed the line of each that reached it: a read
    // changes nothing, a write only what the client loads again after it.
    const std::vector<KeldoraTest::DroppingProxy::Arrival> arrivals = proxy.arrivals();
    const auto calls = std::count_if(arrivals.cbegin(), arrivals.cend(),
                                     [](const auto &arrival) { return arrival.path.starts_with("/api/v1/rpc/"); });
    model.server().logged("POST /api/v1/rpc/", calls);
    EXPECT_EQ(KeldoraTest::unexpectedChangesIn(model.server().takeOutput()), QStringList())
        << "what the stand-in changed beyond what the client loads again";
}

const QString markup = QStringLiteral("<b>Fett</b>");
const QString ampersand = QStringLiteral("</b> & <i>");
// What is left of the fixture's ending once its markup was drawn or taken out.
const QString drawn = QStringLiteral("Fett & Co");
// The fixture's ending as every record's text carries it.
const QString ending = QStringLiteral(" <b>Fett</b> & <i>Co</i>");

// Whether a button, tab or menu entry shows an "&" other than as it came: one before a blank, of any
// text, taken for the mark of a shortcut on the blank (drawn as an underline), or the fixture's taken
// for such a mark or doubled.
bool takesAmpersand(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'&' && text.at(++i) == u' ')
            return true;
    }
    if (!text.contains(QStringLiteral("</b> &")))
        return false;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&')
            shown += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == u'&')
            shown += text.at(++i);
    }
    return !shown.contains(ampersand);
}

bool showsRich(Qt::TextFormat format, const QString &text)
{
    return format == Qt::RichText || format == Qt::MarkdownText
        || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

// The texts of the cells `widget` shows, a list's.
QStringList cellTexts(const QWidget &widget)
{
    QStringList texts;
    if (const auto *list = qobject_cast<const QAbstractItemView *>(&widget); list && list->model()) {
        const QAbstractItemModel &model = *list->model();
        for (int row = 0; row < model.rowCount(list->rootIndex()); ++row) {
            for (int column = 0; column < model.columnCount(list->rootIndex()); ++column)
                texts << model.index(row, column, list->rootIndex()).data().toString();
        }
    }
    return texts;
}

// The texts `widget` shows as they are, without markup of their own: a window's title, a field's
// text, the entries of a picker and the cells of a list.
QStringList plainTexts(const QWidget &widget)
{
    QStringList texts;
    if (widget.isWindow())
        texts << widget.windowTitle();
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        texts << label->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(&widget))
        texts << field->text();
    if (const auto *field = qobject_cast<const QTextEdit *>(&widget))
        texts << field->toPlainText();
    if (const auto *field = qobject_cast<const QPlainTextEdit *>(&widget))
        texts << field->toPlainText();
    if (const auto *picker = qobject_cast<const QComboBox *>(&widget)) {
        for (int i = 0; i < picker->count(); ++i)
            texts << picker->itemText(i);
    }
    return texts << cellTexts(widget);
}

// Whether a tool tip of `text` draws the fixture's markup: a tool tip takes a text that might be rich
// for rich text.
bool drawsMarkup(const QString &text)
{
    return text.contains(markup) && Qt::mightBeRichText(text);
}

// The tool tips of every index of `model` under `parent`, its children's too.
void modelToolTips(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &tips)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            tips << index.data(Qt::ToolTipRole).toString();
            if (column == 0 && model.hasChildren(index))
                modelToolTips(model, index, tips);
        }
    }
}

// The tool tips `target` shows where the pointer rests inside `area` (in `target`'s coordinates),
// asked for as the desktop asks: by a help event every few points. Before each, the tip shows a mark
// of the walk's own, so that a tip still fading out is not taken for the one asked for.
QStringList shownToolTips(QWidget &target, const QRect &area)
{
    constexpr int step = 12;
    const QString unasked = QStringLiteral("\u2400");
    QStringList tips;
    for (int y = area.top() + step / 2; y <= area.bottom(); y += step) {
        for (int x = area.left() + step / 2; x <= area.right(); x += step) {
            const QPoint global = target.mapToGlobal(QPoint(x, y));
            QToolTip::showText(global, unasked);
            QHelpEvent help(QEvent::ToolTip, {x, y}, global);
            QCoreApplication::sendEvent(&target, &help);
            if (QToolTip::isVisible() && QToolTip::text() != unasked)
                tips << QToolTip::text();
        }
    }
    QToolTip::hideText();
    return tips;
}

// Every tool tip `widget` can show: its own, its model's for every index (a header's for every
// section), and those that a list's rows drawn by a delegate of the program's own, or a painted view
// of the program's own (a widget without children, of no stock kind but the bare widget), show where
// the pointer rests on them.
QStringList toolTips(QWidget &widget)
{
    QStringList tips{widget.toolTip()};
    if (auto *header = qobject_cast<QHeaderView *>(&widget); header && header->model()) {
        for (int section = 0; section < header->count(); ++section)
            tips << header->model()->headerData(section, header->orientation(), Qt::ToolTipRole).toString();
    } else if (auto *list = qobject_cast<QAbstractItemView *>(&widget); list && list->model()) {
        modelToolTips(*list->model(), list->rootIndex(), tips);
        const QRect shown = list->viewport()->rect();
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            for (int column = 0; column < list->model()->columnCount(list->rootIndex()); ++column) {
                const QModelIndex index = list->model()->index(row, column, list->rootIndex());
                const QAbstractItemDelegate *delegate = list->itemDelegateForIndex(index);
                if (!delegate || typeid(*delegate) == typeid(QStyledItemDelegate))
                    continue; // shows the index's tool tip, read above
                const QRect cell = list->visualRect(index) & shown;
                if (!cell.isEmpty())
                    tips << shownToolTips(*list->viewport(), cell);
            }
        }
    } else if (const QByteArray type = widget.metaObject()->className();
               (type == "QWidget" || type.startsWith("Keldora::"))
               && widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()) {
        const auto *list = qobject_cast<const QAbstractItemView *>(widget.parentWidget());
        if (!list || list->viewport() != &widget) // a list's rows are asked for above
            tips << shownToolTips(widget, widget.rect());
    }
    return tips;
}

// Where `root` shows a text of the fixture other than as it came: a label that draws its markup, a
// text that lost it, a list's cell that shows it otherwise (escaped, say), a button, tab or menu entry
// that takes its "&" for a shortcut or doubles it, a tool tip that draws its markup (a widget's, a
// model's or one a view shows under the pointer). On a window, what it shows; on a message box not
// shown, all of it.
QStringList markupFaults(QWidget &root, bool shownOnly = true)
{
    QStringList faults;
    const auto name = [](const QObject &object) {
        return QString::fromLatin1(object.metaObject()->className()) + u' ' + object.objectName();
    };
    QList<QWidget *> widgets{&root};
    widgets << root.findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        if (shownOnly && !widget->isVisible())
            continue;
        for (const QString &tip : toolTips(*widget)) {
            if (drawsMarkup(tip))
                faults << name(*widget) + QStringLiteral(" tool tip draws markup: ") + tip;
        }
        if (const auto *label = qobject_cast<const QLabel *>(widget);
            label && label->text().contains(markup) && showsRich(label->textFormat(), label->text()))
            faults << name(*label) + QStringLiteral(" draws markup: ") + label->text();
        for (const QString &text : plainTexts(*widget)) {
            if (text.contains(drawn))
                faults << name(*widget) + QStringLiteral(" shows a text without its markup: ") + text;
        }
        for (const QString &text : cellTexts(*widget)) {
            if (text.contains(QStringLiteral("Fett")) && !text.contains(ending))
                faults << name(*widget) + QStringLiteral(" shows a cell other than its record's text: ") + text;
        }
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget);
            button && takesAmpersand(button->text()))
            faults << name(*button) + QStringLiteral(" shows its & other than as it came: ") + button->text();
        if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (takesAmpersand(tabs->tabText(i)))
                    faults << name(*tabs) + QStringLiteral(" tab shows its & other than as it came: ")
                            + tabs->tabText(i);
            }
        }
        const QMenu *menu = nullptr;
        if (const auto *tool = qobject_cast<const QToolButton *>(widget))
            menu = tool->menu();
        if (const auto *push = qobject_cast<const QPushButton *>(widget))
            menu = push->menu();
        for (const QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (takesAmpersand(action->text()))
                faults << name(*widget) + QStringLiteral(" menu entry shows its & other than as it came: ")
                        + action->text();
        }
    }
    return faults;
}

// Shows each further segment of every switch on `screen` (a section's day, week and list, say),
// hands its name to `shown` once it has loaded, and goes back to the segment it found chosen. A
// segment may rebuild what lies around it: whatever went with it is passed over.
void eachSegment(QWidget &screen, const KeldoraTest::CountingNetwork &network,
                 const std::function<void(const QString &)> &shown)
{
    const QPointer<QWidget> window = screen.window();
    const QList<QButtonGroup *> found = screen.findChildren<QButtonGroup *>();
    const QList<QPointer<QButtonGroup>> groups(found.cbegin(), found.cend());
    for (const QPointer<QButtonGroup> &group : groups) {
        if (!group || !group->exclusive() || !group->checkedButton() || !group->checkedButton()->isVisible())
            continue;
        const QPointer<QAbstractButton> chosen = group->checkedButton();
        const QList<QPointer<QAbstractButton>> segments(group->buttons().cbegin(), group->buttons().cend());
        for (const QPointer<QAbstractButton> &segment : segments) {
            if (!segment || segment == chosen || !segment->isVisible() || !segment->isEnabled())
                continue;
            const QString name = segment->text();
            segment->click();
            if (!window)
                return;
            KeldoraTest::settleWindow(*window, network);
            shown(name);
        }
        if (chosen && window) {
            chosen->click();
            KeldoraTest::settleWindow(*window, network);
        }
    }
}

// Walks the places of `share` that `user` is offered, with every text of the studio ending in the
// fixture's markup, and reports where a text shows other than as it came; and turns the wheel over
// every place and every sheet a control opened, whichever kind it is, and reports there each widget
// whose right click shows a menu Qt makes itself.
void walkOutsideText(const QString &user, KeldoraTest::WalkShare share)
{
    KeldoraTest::SignedInModel model(user, KeldoraTest::SignedInModel::Connection::direct,
                                     {QStringLiteral("--markup-names-for-tests")});
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::ServerSettingScope server(model.server().server());
    QString where;
    QSet<QString> reported;
    const auto report = [&](const QStringList &faults) {
        for (const QString &fault : faults) {
            if (!reported.contains(fault)) {
                reported.insert(fault);
                ADD_FAILURE() << where.toStdString() << ": " << fault.toStdString();
            }
        }
    };
    // Alerts and questions are built as the program shows them, looked at, and answered with "Abbrechen".
    UI::Alerts::install([&](const QString &title, const QString &text) {
        report(markupFaults(*UI::Alerts::messageBox(title, text, nullptr), false));
    });
    const KeldoraTest::AnsweredQuestions answers = answering(
        [&](const QString &message, const QString &informative, const QString &button) {
            report(markupFaults(*UI::Alerts::questionBox(message, informative, button, true, nullptr).box, false));
            return false;
        },
        std::nullopt);
    MainView view(*model);
    view.resize(1280, 800);
    view.show();
    KeldoraTest::walkControls({
        *model,
        view,
        model.parts().network(),
        [&](const QString &place, QWidget &screen) {
            where = place;
            report(markupFaults(*screen.window()));
            report(KeldoraTest::qtOwnMenus(*screen.window()));
            int turned = 0;
            EXPECT_TRUE(KeldoraTest::wheelChangesNothing(screen, place, turned));
            const QPointer<QWidget> window = screen.window();
            eachSegment(screen, model.parts().network(), [&](const QString &segment) {
                where = place + u'/' + segment;
                if (window)
                    report(markupFaults(*window));
            });
        },
        [&](const QString &place, const KeldoraTest::Control &control) {
            where = place + QStringLiteral(", ") + control.name;
            if (takesAmpersand(control.contextEntry))
                report(
                    {QStringLiteral("context menu entry shows its & other than as it came: ") + control.contextEntry});
            KeldoraTest::press(control);
        },
        [&](const QString &place, QDialog &sheet) {
            where = place;
            report(markupFaults(sheet));
            report(KeldoraTest::qtOwnMenus(sheet));
            int turned = 0;
            EXPECT_TRUE(KeldoraTest::wheelChangesNothing(sheet, place, turned));
        },
        {},
        share,
    });
    UI::Alerts::install({});
}

TEST_P(ControlWalk, OutsideTextShowsAsItCameEverywhere)
{
    walkOutsideText(KeldoraTest::StandInServer::demoAdmin, share());
}

INSTANTIATE_TEST_SUITE_P(Half, ControlWalk, ::testing::Values(0, 1));

// The platform's console, which only its administrator is offered, lists every studio by its name.
class ConsoleWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UI::installAppStyle(); }
    const KeldoraTest::MotionScope still{false};
};

TEST_F(ConsoleWalk, OutsideTextShowsAsItCameInThePlatformsConsole)
{
    walkOutsideText(QStringLiteral("plattform@keldora.local"), {});
}

} // namespace
