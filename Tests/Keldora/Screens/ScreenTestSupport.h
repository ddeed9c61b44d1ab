#pragma once

// What the screen tests against the stand-in server share: a place for their screenshots under the
// build tree, the alerts they would show, collected instead, and the request of a list's further page.
#include "Support/CountingNetwork.h"
#include "Support/EventTurns.h"
#include "Support/HoldingProxy.h"

#include "UI/Alerts.h"
#include "UI/Desktop.h"
#include "UI/NoteBody.h"
#include "UI/Prompts.h"
#include "UI/ScreenContext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KeldoraTest {

// Saves a picture of `widget` as screenshots/<name>.png beside the test program, once its layouts hold
// still (as they stand after a hundred turns, should something keep moving).
inline bool saveScreenshot(QWidget &widget, const QString &name)
{
    (void)layoutsHoldStill(widget);
    const QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("screenshots"));
    return widget.grab().save(folder.filePath(QStringLiteral("screenshots/%1.png").arg(name)));
}

// Types `text` into `field` whole, as the user types it, and ends it with `end` (Return also saves the
// form where the text names a day).
inline void typeWhole(QDateTimeEdit &field, const QString &text, Qt::Key end = Qt::Key_Return)
{
    field.setFocus();
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, end);
}

// A request to `operation` (such as "contacts.list") whose body `holds`.
inline HoldingProxy::Match requestTo(const std::string &operation, std::function<bool(const QJsonObject &)> holds)
{
    return [operation, holds = std::move(holds)](const std::string &path, const std::string &body) {
        return path.ends_with("/rpc/" + operation)
            && holds(QJsonDocument::fromJson(QByteArray::fromStdString(body)).object());
    };
}

// A request for a further page of the list `operation`: one with a cursor.
inline HoldingProxy::Match furtherPageOf(const std::string &operation)
{
    return requestTo(operation, [](const QJsonObject &body) { return body.value(u"cursor").isString(); });
}

// Whether the current row of `view` and its one selected row (or cell, in a view that selects cells)
// are the record `id` under `idRole`.
inline testing::AssertionResult choosesRecord(const QAbstractItemView &view, int idRole, qint64 id)
{
    const QModelIndexList selected = view.selectionBehavior() == QAbstractItemView::SelectItems
        ? view.selectionModel()->selectedIndexes()
        : view.selectionModel()->selectedRows();
    if (selected.size() != 1 || selected.constFirst().data(idRole).toLongLong() != id)
        return testing::AssertionFailure() << "another row is selected";
    if (view.currentIndex().data(idRole).toLongLong() != id)
        return testing::AssertionFailure() << "the current row is another record's";
    return testing::AssertionSuccess();
}

// The menu that shows, if one does.
inline QMenu *shownMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// A right click on the row `index` of `view`, and the menu it shows.
inline QMenu *rightClick(QAbstractItemView &view, const QModelIndex &index)
{
    const QPoint point = view.visualRect(index).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point), Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &click);
    return shownMenu();
}

// A right click on the middle of `widget`, and the menu it shows.
inline QMenu *rightClick(QWidget &widget)
{
    const QPoint point = widget.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, widget.mapToGlobal(point), Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &click);
    return shownMenu();
}

// Chooses the enabled entry `entry` of the open `menu` as the keyboard does; false when it has none.
// An entry reads as the menu shows it: without its mnemonic marks, "&&" as one "&".
inline bool chooseEntry(QMenu &menu, const QString &entry)
{
    for (QAction *action : menu.actions()) {
        const QString shown =
            action->text().split(QStringLiteral("&&")).replaceInStrings(QStringLiteral("&"), QString()).join(u'&');
        if (shown == entry && action->isEnabled()) {
            menu.setActiveAction(action);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&menu, &enter);
            return true;
        }
    }
    return false;
}

// Starts editing the first note `page` shows, types into it, reloads as after a write and waits until
// the page has shown what its load `load` brought; succeeds when the note's editor, kept or built
// anew, holds the typed text.
inline testing::AssertionResult typedNoteOutlivesAReload(QWidget &page, Keldora::UI::ScreenContext &context,
                                                         const CountingNetwork &network, const QString &load)
{
    const QPointer<Keldora::UI::NoteBody> note = page.findChild<Keldora::UI::NoteBody *>();
    if (!note)
        return testing::AssertionFailure() << "the page shows no note";
    note->findChild<QToolButton *>(QStringLiteral("noteEditButton"))->click();
    const QString typed = QStringLiteral(" - noch nicht gespeichert");
    QTest::keyClicks(note->findChild<QPlainTextEdit *>(QStringLiteral("noteEditor")), typed);
    const int loads = network.sent(load);
    context.reloadEverything();
    if (!QTest::qWaitFor([&] { return network.sent(load) > loads && network.allEnded(load); }, 10'000))
        return testing::AssertionFailure() << "the page did not load again";
    turnEventLoop();
    const auto *shown = page.findChild<Keldora::UI::NoteBody *>();
    if (!shown)
        return testing::AssertionFailure() << "the reload left no note";
    const auto *editor = shown->findChild<QPlainTextEdit *>(QStringLiteral("noteEditor"));
    if (!editor->isVisibleTo(&page) || !editor->toPlainText().endsWith(typed))
        return testing::AssertionFailure() << "the note after the reload shows " << editor->toPlainText().toStdString();
    return testing::AssertionSuccess();
}

// The questions of an action answered by the test for the life of the object: confirmations,
// prompts for a line of text, and the browser that would open an address.
class AnsweredQuestions {
public:
    AnsweredQuestions(Keldora::UI::Alerts::Confirm confirm, Keldora::UI::Prompts::AskText ask,
                      Keldora::UI::Desktop::Open open)
    {
        Keldora::UI::Alerts::installConfirm(std::move(confirm));
        Keldora::UI::Prompts::install(std::move(ask));
        Keldora::UI::Desktop::install(std::move(open));
    }
    ~AnsweredQuestions()
    {
        Keldora::UI::Alerts::installConfirm({});
        Keldora::UI::Prompts::install({});
        Keldora::UI::Desktop::install({});
    }
    AnsweredQuestions(const AnsweredQuestions &) = delete;
    AnsweredQuestions &operator=(const AnsweredQuestions &) = delete;
};

// The confirmations asked for the life of the object, each as its question followed, after a blank, by
// its informative text where it has one; each is answered with `answer` as it stands when asked.
class AskedQuestions {
public:
    explicit AskedQuestions(bool answer)
        : answer(answer)
    {
        Keldora::UI::Alerts::installConfirm([this](const QString &question, const QString &detail, const QString &) {
            asked.append(detail.isEmpty() ? question : question + u' ' + detail);
            return this->answer;
        });
    }
    ~AskedQuestions() { Keldora::UI::Alerts::installConfirm({}); }
    AskedQuestions(const AskedQuestions &) = delete;
    AskedQuestions &operator=(const AskedQuestions &) = delete;

    bool answer;
    QStringList asked;
};

// Records the alerts shown while it lives. Recorders nest: when an inner one ends, the one around it
// records again, so that an alert never meets a real message box that nobody closes.
class AlertRecorder {
public:
    AlertRecorder()
    {
        living().push_back(this);
        listen();
    }
    ~AlertRecorder()
    {
        std::erase(living(), this);
        if (living().empty())
            Keldora::UI::Alerts::install({});
        else
            living().back()->listen();
    }
    AlertRecorder(const AlertRecorder &) = delete;
    AlertRecorder &operator=(const AlertRecorder &) = delete;

    QStringList shown;

private:
    void listen()
    {
        Keldora::UI::Alerts::install([this](const QString &title, const QString &text) { shown.append(title + text); });
    }
    static std::vector<AlertRecorder *> &living()
    {
        static std::vector<AlertRecorder *> recorders;
        return recorders;
    }
};

} // namespace KeldoraTest
