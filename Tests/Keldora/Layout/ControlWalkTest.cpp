// Two walks over every control of every screen and settings pane, against the stand-in with its
// demo studio. Pressed twice in quick succession, no control sends its write more than once. With
// every name, title, label and subject of the studio ending in markup and an ampersand, no screen,
// menu, tool tip, alert or question shows such a text other than as it came.
#include "../App/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "ControlWalk.h"
#include "Support/MotionScope.h"
#include "Support/Printers.h"

#include "App/MainView.h"
#include "UI/Alerts.h"
#include "UI/AppStyle.h"
#include "UI/Desktop.h"
#include "UI/Prompts.h"

#include "KeldoraKit/OfflinePolicy.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

// Answers every question of the walk: confirmations by `confirm`, prompts with `typed` (none:
// cancelled); no browser opens.
KeldoraTest::AnsweredQuestions answering(Keldora::UI::Alerts::Confirm confirm, std::optional<QString> typed)
{
    return {std::move(confirm), [typed](const UI::Prompts::Question &) { return typed; }, [](const QUrl &) { return true; }};
}

class ControlWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UI::installAppStyle(); }
    const KeldoraTest::MotionScope still{false};
};

// A request that is no write: a file (an icon, a PDF), an operation cached by the offline layer, or
// one that a plain reload sends. An operation is named "tag.name"; a file by its name.
bool reads(const QString &request, const QSet<QString> &reloadReads)
{
    static const QStringList fileTypes{QStringLiteral("svg"), QStringLiteral("png"), QStringLiteral("jpg"),
                                       QStringLiteral("jpeg"), QStringLiteral("webp"), QStringLiteral("ico"),
                                       QStringLiteral("pdf"), QStringLiteral("ics"), QStringLiteral("csv")};
    return !request.contains(u'.') || fileTypes.contains(request.section(u'.', -1).toLower()) || reloadReads.contains(request)
        || KeldoraKit::OfflinePolicy::isQuery(QString(request).replace(u'.', u'_'));
}

TEST_F(ControlWalk, EveryWriteLeavesOncePressedTwice)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::AnsweredQuestions answers =
        answering([](const QString &, const QString &, const QString &) { return true; }, QStringLiteral("10"));
    MainView view(*model);
    view.resize(1280, 800);
    view.show();
    KeldoraTest::CountingNetwork &network = model.parts().network();
    QSet<QString> reloadReads;
    KeldoraTest::walkControls({
        *model,
        view,
        network,
        [&](const QString &, QWidget &screen) {
            const QHash<QString, int> before = network.sentByName();
            model->bumpRefreshToken();
            KeldoraTest::settleWindow(*screen.window(), network);
            for (auto it = network.sentByName().cbegin(); it != network.sentByName().cend(); ++it) {
                if (it.value() > before.value(it.key()))
                    reloadReads.insert(it.key());
            }
        },
        [&](const QString &where, const KeldoraTest::Control &control) {
            const QHash<QString, int> before = network.sentByName();
            KeldoraTest::press(control);
            KeldoraTest::press(control);
            KeldoraTest::settleWindow(view, network);
            for (auto it = network.sentByName().cbegin(); it != network.sentByName().cend(); ++it) {
                const int sent = it.value() - before.value(it.key());
                if (sent > 1 && !reads(it.key(), reloadReads))
                    ADD_FAILURE() << where.toStdString() << ": " << control.name.toStdString() << " sent " << it.key().toStdString()
                                  << " " << sent << " times";
            }
        },
    });
}

const QString markup = QStringLiteral("<b>Fett</b>");
const QString ampersand = QStringLiteral("</b> & <i>");

bool showsRich(Qt::TextFormat format, const QString &text)
{
    return format == Qt::RichText || format == Qt::MarkdownText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

// Where `root` shows a text of the fixture other than as it came: a label that draws its markup, a
// button, tab or menu entry that takes its "&" for a shortcut, a tool tip that draws its markup. On
// a window, what it shows; on a message box not shown, all of it.
QStringList markupFaults(const QWidget &root, bool shownOnly = true)
{
    QStringList faults;
    const auto name = [](const QObject &object) {
        return QString::fromLatin1(object.metaObject()->className()) + u' ' + object.objectName();
    };
    for (const QWidget *widget : root.findChildren<QWidget *>()) {
        if (shownOnly && !widget->isVisible())
            continue;
        if (widget->toolTip().contains(markup) && Qt::mightBeRichText(widget->toolTip()))
            faults << name(*widget) + QStringLiteral(" tool tip draws markup: ") + widget->toolTip();
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->text().contains(markup)
            && showsRich(label->textFormat(), label->text()))
            faults << name(*label) + QStringLiteral(" draws markup: ") + label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && button->text().contains(ampersand))
            faults << name(*button) + QStringLiteral(" takes its & for a shortcut: ") + button->text();
        if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabText(i).contains(ampersand))
                    faults << name(*tabs) + QStringLiteral(" tab takes its & for a shortcut: ") + tabs->tabText(i);
            }
        }
        const QMenu *menu = nullptr;
        if (const auto *tool = qobject_cast<const QToolButton *>(widget))
            menu = tool->menu();
        if (const auto *push = qobject_cast<const QPushButton *>(widget))
            menu = push->menu();
        for (const QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->text().contains(ampersand))
                faults << name(*widget) + QStringLiteral(" menu entry takes its & for a shortcut: ") + action->text();
        }
    }
    return faults;
}

TEST_F(ControlWalk, OutsideTextShowsAsItCameEverywhere)
{
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin, KeldoraTest::SignedInModel::Connection::direct,
                                     {QStringLiteral("--markup-names-for-tests")});
    ASSERT_TRUE(model.signedIn);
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
        },
        [&](const QString &place, const KeldoraTest::Control &control) {
            where = place + QStringLiteral(", ") + control.name;
            KeldoraTest::press(control);
        },
    });
    UI::Alerts::install({});
}

} // namespace
