/*
 * Drives the client's screens and settings panes as a user would and checks what a reload leaves
 * standing: typed text, days, chosen rows, scroll places, the focus and open questions. A walk
 * opens its place with `go`, prepares it, acts on the fields or buttons found there, reloads,
 * settles and then compares. Where content may be built anew, widgets are looked up again from
 * `view` or held by `QPointer`, and compared by what they show. Questions that open on the way are
 * taken by an `Answerer`, which has to exist before the click that asks. Helpers report through
 * gtest's fatal assertions, which leave only the function they stand in, so callers check for a
 * null result or `HasFatalFailure`.
 */
#include "InPlaceWalk.h"

#include "Shell/DetailColumn.h"
#include "Screens/ProjectPage/ProjectDetailView.h"
#include "UI/TabRow.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments/AppointmentsCreate.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"
#include "KeldoraAPI/Operations/Tasks/TasksCreate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <limits>

using namespace Keldora;
using namespace KeldoraTest::Walk;

namespace {

// A field's kind and what tells it apart, for a failure's message.
std::string described(const QWidget &field)
{
    // Builds a string of its own, so the description can still be printed after a reload has
    // destroyed the field. A line edit named `title` with the placeholder „Titel“ gives "QLineEdit
    // title „Titel“"; parts that are empty are left out.
    QString text = QString::fromLatin1(field.metaObject()->className());
    if (!field.objectName().isEmpty())
        text += u' ' + field.objectName();
    if (const auto *line = qobject_cast<const QLineEdit *>(&field); line && !line->placeholderText().isEmpty())
        text += QStringLiteral(" „") + line->placeholderText() + u'“';
    if (const auto *lines = qobject_cast<const QPlainTextEdit *>(&field); lines && !lines->placeholderText().isEmpty())
        text += QStringLiteral(" „") + lines->placeholderText() + u'“';
    return text.toStdString();
}

// Pure date and time edits are found too, as they derive from `QDateTimeEdit`. Disabled and
// read-only ones are passed over because `setDate` would change them although no user could.
QList<QDateTimeEdit *> dayFields(QWidget &root)
{
    QList<QDateTimeEdit *> fields;
    for (QDateTimeEdit *field : root.findChildren<QDateTimeEdit *>()) {
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
            fields.append(field);
    }
    return fields;
}

// Opens what a screen edits in place only on request: a note's editor, the day of a link's expiry
// (also of a new contract sent at once) or of a new task.
void openTheEditorsInPlace(QWidget &root)
{
    static const QStringList revealers{QStringLiteral("Gültig bis"), QStringLiteral("Fällig"),
                                       QStringLiteral("direkt per E-Mail senden")};
    for (QToolButton *edit : root.findChildren<QToolButton *>(QStringLiteral("noteEditButton"))) {
        if (edit->isVisible())
            edit->click();
    }
    // A switch may show another (a contract sent at once has an expiry of its own).
    for (bool switched = true; switched;) {
        // Passes repeat until one clicks nothing. The first may switch on „direkt per E-Mail
        // senden“, the next the „Gültig bis“ it brought into view, and the last finds nothing
        // left. Only unchecked boxes are clicked, so a later pass doesn't switch an earlier one
        // off again.
        switched = false;
        for (QCheckBox *toggle : root.findChildren<QCheckBox *>()) {
            if (toggle->isVisible() && !toggle->isChecked() && revealers.contains(toggle->text())) {
                toggle->click();
                switched = true;
            }
        }
    }
}

// The lists and tables under `root` a person chooses a row of: shown, with two rows or more.
QList<QAbstractItemView *> choosableLists(QWidget &root)
{
    QList<QAbstractItemView *> lists;
    for (QAbstractItemView *list : root.findChildren<QAbstractItemView *>()) {
        // A table's headers are item views themselves and would otherwise count as lists. Two rows
        // are the least, since the caller chooses the row at index 1.
        if (list->isVisible() && !qobject_cast<QHeaderView *>(list) && list->model()
            && list->selectionMode() != QAbstractItemView::NoSelection && list->model()->rowCount() >= 2)
            lists.append(list);
    }
    return lists;
}

// The record whose row holds `widget` (as `UI::RowsById` names its rows), none outside such rows.
QVariant recordAround(const QWidget &widget)
{
    // The search starts at the widget itself and climbs its parents, so the innermost record wins
    // where rows are nested.
    for (const QWidget *around = &widget; around; around = around->parentWidget()) {
        if (const QVariant record = around->property("keldoraRecordId"); record.isValid())
            return record;
    }
    return {};
}

// The button a person puts the focus on: the last shown that takes it by the tab key, in the last row
// of a record where the screen shows such rows.
QAbstractButton *lastButton(QWidget &root)
{
    QAbstractButton *last = nullptr;
    QAbstractButton *lastInARow = nullptr;
    for (QAbstractButton *button : root.findChildren<QAbstractButton *>()) {
        // The bit test takes strong and wheel focus as well, which include the tab key, but not
        // focus by click alone. A button whose direct parent is a scroll area, such as a table's
        // corner button, belongs to the area's frame; those inside the scrolled content have
        // another parent and count.
        if (!button->isVisible() || !button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus)
            || qobject_cast<QAbstractScrollArea *>(button->parentWidget()))
            continue;
        last = button;
        if (recordAround(*button).isValid())
            lastInARow = button;
    }
    // "Last" is the order of the object tree that `findChildren` follows, not the position on the
    // screen.
    return lastInARow ? lastInARow : last;
}

// The control holding the focus as a person sees it: its kind and text and the record of its row, so
// that a row built anew with the focus on the same control counts as the same.
QString focusedAs(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    // The comparison is by this text rather than by pointer. A button „Öffnen“ in the row of
    // record 7 reads "QPushButton „Öffnen“ of 7" before and after its row is rebuilt; the same
    // button in the row of record 8 differs.
    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" „")
        + (button ? button->text() : QString()) + widget->accessibleName() + QStringLiteral("“ of ")
        + recordAround(*widget).toString();
}

// The pages under `root` that scroll.
QList<QScrollArea *> scrollingPages(QWidget &root)
{
    QList<QScrollArea *> pages;
    for (QScrollArea *page : root.findChildren<QScrollArea *>()) {
        // A maximum of 0 means the content fits its page, so there would be no place to lose.
        if (page->isVisible() && page->widget() && page->verticalScrollBar()->maximum() > 0)
            pages.append(page);
    }
    return pages;
}

// Where a page stands as its user sees it: the part at the top of its sight that names itself
// (`UI::setPlaceAnchor`) and how far above the top it begins; without such parts, the scroll value.
QString placeOf(QScrollArea &page)
{
    // With the page scrolled to 340 and named parts beginning at 0, 300 and 420, the part at 300
    // is the nearest not below the top, and the place is its key with "+40". If 50 pixels are
    // added above it and the page follows to 390, the part begins at 350 and the place still reads
    // "+40", whereas the bare scroll value would have changed.
    const int top = page.verticalScrollBar()->value();
    QString place = QString::number(top);
    int nearest = std::numeric_limits<int>::min();
    for (const QWidget *part : page.widget()->findChildren<QWidget *>()) {
        const QString key = part->property("keldoraPlaceAnchor").toString();
        const int begins = part->mapTo(page.widget(), QPoint()).y();
        // Hidden parts keep an old position and must not win. `isVisibleTo` asks about the part
        // within its page, whatever the state of the window around it.
        if (!key.isEmpty() && part->isVisibleTo(page.widget()) && begins <= top && begins > nearest) {
            nearest = begins;
            place = key + u'+' + QString::number(top - begins);
        }
    }
    return place;
}

} // namespace

namespace KeldoraTest::Walk {

// The filter sits on the application, so it sees dialogs that do not exist yet, whoever opens
// them. Qt takes it off again when the answerer is destroyed, which therefore has to outlive the
// questions it is to answer. `whileOpen` is called without a check at the first question, so it
// must hold a function.
Answerer::Answerer(std::function<void(QDialog &question)> whileOpen, bool goesAhead, QStringList answers)
    : m_whileOpen(std::move(whileOpen))
    , m_goesAhead(goesAhead)
    , m_answers(std::move(answers))
{
    qApp->installEventFilter(this);
}

// Returns false on each path, so the dialog still gets its show event. Other dialogs, such as
// sheets, are left alone: only message boxes and input dialogs count as questions.
bool Answerer::eventFilter(QObject *watched, QEvent *event)
{
    auto *question = qobject_cast<QDialog *>(watched);
    if (event->type() != QEvent::Show || !question
        || (!qobject_cast<QInputDialog *>(question) && !qobject_cast<QMessageBox *>(question)))
        return false;
    // Only the first question runs `m_whileOpen`; follow-up questions are answered straight away.
    const bool first = m_asked++ == 0;
    if (auto *box = qobject_cast<QMessageBox *>(question))
        m_questions.append(box->text() + u'\n' + box->informativeText());
    // The prefilled text is recorded along with the label, before an answer overwrites it. A
    // rename prompt can thus be matched to its record by the old name it offers.
    if (auto *prompt = qobject_cast<QInputDialog *>(question))
        m_questions.append(prompt->labelText() + u'\n' + prompt->textValue());
    // Queued, because at the show event the dialog is not up yet and its `exec` loop may not be
    // running. Reloading or answering here would act on a half-shown dialog. Bound to `this`, the
    // call is dropped if the answerer is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, first, question = QPointer(question)] {
            if (first && question)
                m_whileOpen(*question);
            // The pointer is tested again because `m_whileOpen` runs event loops of its own,
            // during which the dialog may have been closed and deleted.
            if (question && m_goesAhead)
                answer(*question);
            else if (question)
                question->reject();
        },
        Qt::QueuedConnection);
    return false;
}

void Answerer::answer(QDialog &question)
{
    if (auto *prompt = qobject_cast<QInputDialog *>(&question)) {
        // Answers are used up by prompts in order; message boxes take none. A null answer, or one
        // past the end of the list, keeps the prefilled text, or types the marker where there is
        // none. With the answers (null, "Neu"), the first prompt goes ahead as it stands and the
        // second gets "Neu".
        const QString typed = m_answers.value(m_prompted++);
        if (!typed.isNull())
            prompt->setTextValue(typed);
        else if (prompt->textValue().isEmpty())
            prompt->setTextValue(marker);
        prompt->accept();
        return;
    }
    // The cast holds because `eventFilter` lets nothing but input dialogs and message boxes
    // through, and the former returned above.
    auto &box = static_cast<QMessageBox &>(question);
    for (QAbstractButton *button : box.buttons()) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::DestructiveRole || role == QMessageBox::YesRole) {
            // Clicked rather than accepted, so that the box reports it as its `clickedButton` to
            // code that asks which one was chosen.
            button->click();
            return;
        }
    }
    // Without an accepting button the box is still closed, or its `exec` would keep the test
    // waiting.
    box.reject();
}

void chooseInMenu(QWidget &root, const QString &button, const QString &entry)
{
    const auto calledSo = [&button](const QToolButton &each) {
        return named(each, button) || each.accessibleName().startsWith(button);
    };
    QPointer<QToolButton> opener;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QToolButton *each : root.findChildren<QToolButton *>()) {
                // Once found, the opener is kept, so the first match in the object tree wins. The
                // search is repeated for up to ten seconds, as a screen may still be loading its
                // rows.
                if (!opener && each->menu() && each->isVisible() && each->isEnabled() && calledSo(*each))
                    opener = each;
            }
            return !opener.isNull();
        },
        10'000))
        << "no menu button " << button.toStdString();
    bool chosen = false;
    // Set up before the menu opens, since `showMenu` returns only once the menu has closed. The
    // choice has to be made from inside that call.
    const NewWindowWatch watch([](QObject *shown) { return qobject_cast<QMenu *>(shown) != nullptr; },
                               [&] {
                                   auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                                   ASSERT_NE(menu, nullptr);
                                   chosen = KeldoraTest::chooseEntry(*menu, entry);
                                   // An entry that is not there must still end the menu, or
                                   // `showMenu` would never return and the missing entry would go
                                   // unreported.
                                   if (!chosen)
                                       menu->close();
                               });
    opener->showMenu();
    EXPECT_TRUE(chosen) << "no entry " << entry.toStdString();
}

void unfoldTheSelfHostedSetup(QWidget &root)
{
    for (QToolButton *fold : root.findChildren<QToolButton *>()) {
        // A fold already open is left alone, because a click would close it.
        if (fold->isVisible() && fold->isCheckable() && !fold->isChecked() && fold->text().contains(u"WAHA"))
            fold->click();
    }
}

void renewTheWebhookLink(QWidget &root)
{
    // Unfolded first, so that a button lying in the fold can be reached when `trigger` looks for
    // it.
    unfoldTheSelfHostedSetup(root);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Webhook-Link neu erzeugen")); }, 10'000));
}

} // namespace KeldoraTest::Walk

InPlaceWalk::InPlaceWalk(const QString &account)
    : SheetWalk(account)
{
}

// Types into the fields once and then runs the usual reloads one after another without typing
// again, so the text has to outlast them all together. A screen with neither text nor day fields
// passes without a reload.
void InPlaceWalk::typeAndReload(const QString &name, const Place &place,
                                const std::function<void(QWidget &root)> &prepare)
{
    SCOPED_TRACE(name.toStdString());
    QWidget *root = go(place);
    ASSERT_NE(root, nullptr);
    if (prepare) {
        prepare(*root);
        settle();
    }
    openTheEditorsInPlace(*root);
    QList<std::pair<std::string, QString>> texts;
    for (QWidget *field : textFields(*root)) {
        // Each field gets a text of its own: the marker with "A" for the first, with "B" for the
        // second. One field's text is therefore never taken for another's.
        const QString text = marker + QChar(char16_t(u'A' + texts.size()));
        field->setFocus();
        QTest::keyClicks(field, text);
        EXPECT_TRUE(textOf(field).contains(text)) << described(*field) << " takes no text";
        texts.append({described(*field), text});
    }
    QList<std::pair<std::string, QDate>> days;
    for (QDateTimeEdit *field : dayFields(*root)) {
        // Days differ per field as well: 1 March 2031 for the first noted, 2 March for the next.
        const QDate day(2031, 3, 1 + int(days.size()));
        field->setDate(day);
        // A field whose allowed range excludes the day ends up with another one. Only those that
        // took it are expected to show it later.
        if (field->date() == day)
            days.append({described(*field), day});
    }
    if (texts.isEmpty() && days.isEmpty())
        return;
    for (const Reload &reload : usualReloads()) {
        reload.run();
        settle();
        // Looked up anew after each reload, as `root` and the fields may have been replaced.
        QWidget *now = place.pane ? view.settingsWindow() : view.detail();
        ASSERT_NE(now, nullptr) << "the settings closed after " << reload.after;
        QStringList shown;
        for (const QWidget *field : textFields(*now))
            shown.append(textOf(field));
        for (const auto &[field, text] : texts) {
            // Some field must show the text, not a particular one: rebuilt fields cannot be
            // matched to the old pointers, and the texts are distinct.
            EXPECT_TRUE(
                std::any_of(shown.cbegin(), shown.cend(), [&](const QString &each) { return each.contains(text); }))
                << field << " lost its text after " << reload.after;
        }
        const QList<QDateTimeEdit *> dayFieldsNow = dayFields(*now);
        for (const auto &[field, day] : days) {
            EXPECT_TRUE(std::any_of(dayFieldsNow.cbegin(), dayFieldsNow.cend(),
                                    [&](const QDateTimeEdit *each) { return each->date() == day; }))
                << field << " lost its day after " << reload.after;
        }
    }
}

// Checks without a fatal assertion, which a function returning a value cannot use. Callers have to
// handle a null result themselves.
QWidget *InPlaceWalk::prepared(const Place &place, const std::function<void(QWidget &root)> &prepare)
{
    QWidget *root = go(place);
    EXPECT_NE(root, nullptr);
    if (root && prepare)
        prepare(*root);
    settle();
    return root;
}

// Returns how many choices it made (rows, scrolled pages and the focus), so that a caller can tell
// a walk that checked something from one that found nothing to choose. It returns 0 if the place
// did not open.
int InPlaceWalk::choicesHoldThroughAChangeElsewhere(const QString &name, const Place &place,
                                                    const std::function<void(QWidget &root)> &prepare)
{
    SCOPED_TRACE(name.toStdString());
    QWidget *root = prepared(place, prepare);
    if (!root)
        return 0;
    EXPECT_TRUE(KeldoraTest::layoutsHoldStill(*root->window()));
    // Unlike typed text, a selection has to stay in the same widget: if the list is replaced, its
    // `QPointer` turns null and the check below reports "a new list".
    QList<std::pair<QPointer<QAbstractItemView>, QString>> rows;
    for (QAbstractItemView *list : choosableLists(*root)) {
        // The second row, so that a list falling back to its first one is noticed.
        const QModelIndex second = list->model()->index(1, 0);
        list->setCurrentIndex(second);
        rows.append({list, second.data().toString()});
    }
    QList<std::pair<QPointer<QScrollArea>, QString>> pages;
    for (QScrollArea *page : scrollingPages(*root)) {
        // Halfway down, so that a jump to the top shows as well as one to the end. The place is
        // read after scrolling, as it depends on the scroll value.
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
        pages.append({page, placeOf(*page)});
    }
    QAbstractButton *focused = lastButton(*root);
    if (focused)
        focused->setFocus();
    // Read back from the application instead of taken from `focused`, so a screen without a
    // suitable button is still held to whatever has the focus, even to nothing.
    const QString focus = focusedAs(QApplication::focusWidget());
    const int choices = int(rows.size() + pages.size()) + (focused ? 1 : 0);

    // Another client adds a project of the first contact, a task of it and an appointment.
    auto listing = model->api().contactsList(Operations::ContactsList::Input::Body{{.limit = 1}});
    const auto contacts = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
    // The task needs the new project's id, so the two are made in this order. With no contact in
    // the studio, the appointment below is the only addition.
    if (!contacts.isEmpty()) {
        const qint64 project =
            KeldoraTest::await(
                model->api().projectsCreate(Operations::ProjectsCreate::Input::Body{
                    {.contactId = contacts.constFirst().id, .title = QStringLiteral("Anderswo angelegt")}}))
                .ok()
                .body.json()
                .result.id;
        KeldoraTest::await(model->api().tasksCreate(Operations::TasksCreate::Input::Body{
                               {.title = QStringLiteral("Anderswo angelegt"), .projectId = project}}))
            .ok();
    }
    using Appointment = Operations::AppointmentsCreate::Input::Body;
    // Relative to now, in UTC: at 10:00 the appointment runs from 10:30 to 11:30.
    const QDateTime soon = QDateTime::currentDateTimeUtc().addSecs(1800);
    KeldoraTest::await(
        model->api().appointmentsCreate(Appointment{{.title = QStringLiteral("Anderswo angelegt"),
                                                     .kind = Appointment::JsonPayload::KindPayload::vorgespraech,
                                                     .startsAt = soon.toString(Qt::ISODate),
                                                     .endsAt = soon.addSecs(3600).toString(Qt::ISODate)}}))
        .ok();
    // The records were made through the API alone; this loads them into the screens, whose lists
    // may grow above the chosen row.
    model->reloadEverything();
    settle();
    EXPECT_TRUE(KeldoraTest::layoutsHoldStill(*root->window()));

    EXPECT_EQ(focusedAs(QApplication::focusWidget()), focus) << "the focus moved";
    for (const auto &[list, row] : rows) {
        // Compared by the row's text, not its number. If a project is inserted above, the choice
        // moves from row 1 to row 2 and is still the same.
        EXPECT_TRUE(list && list->currentIndex().data().toString() == row)
            << (list ? "the list chose „" + list->currentIndex().data().toString().toStdString() + "“" : "a new list")
            << " in place of „" << row.toStdString() << "“";
    }
    for (const auto &[page, was] : pages) {
        EXPECT_TRUE(page && placeOf(*page) == was)
            << (page ? "the page stands at " + placeOf(*page).toStdString() : std::string("a new page"))
            << " in place of " << was.toStdString();
    }
    return choices;
}

// Checks that typing can go on across a reload: half the text goes in before it and half after, to
// whatever has the focus by then. Returns the number of fields gone through.
int InPlaceWalk::typeOnThroughAReload(const QString &name, const Place &place,
                                      const std::function<void(QWidget &root)> &prepare)
{
    SCOPED_TRACE(name.toStdString());
    QWidget *root = prepared(place, prepare);
    if (!root)
        return 0;
    openTheEditorsInPlace(*root);
    const Reload reload = usualReloads().first();
    for (int index = 0;; ++index) {
        QWidget *now = place.pane ? view.settingsWindow() : view.detail();
        EXPECT_NE(now, nullptr) << "the settings closed after " << reload.after;
        if (!now)
            return index;
        // Fetched again for each index because the reload may have rebuilt the fields. Stepping by
        // index relies on `textFields` listing them in the same order each time.
        const QList<QWidget *> fields = textFields(*now);
        if (index >= fields.size())
            return index;
        QWidget *field = fields.at(index);
        // Taken before the reload, after which `field` may no longer exist. The `::` reaches the
        // function behind the variable of the same name.
        const std::string described = ::described(*field);
        // Letters and digits only: a key that reached a button instead would press nothing.
        const QString first = marker + QStringLiteral("abc%1").arg(index);
        const QString rest = QStringLiteral("xyz0123456789");
        field->setFocus();
        QTest::keyClicks(field, first);
        reload.run();
        settle();
        QWidget *focused = QApplication::focusWidget();
        EXPECT_NE(focused, nullptr) << described << ": no focus after " << reload.after;
        if (!focused)
            return index;
        QTest::keyClicks(focused, rest);
        // Both halves must stand side by side, which checks the cursor as well as the focus. A
        // field refilled with its cursor at the start would read "xyz0123456789" before the first
        // half, and fail.
        EXPECT_TRUE(textOf(focused).contains(first + rest))
            << described << " lost the focus or keys after " << reload.after << ": the focus is on "
            << focused->metaObject()->className() << " „" << textOf(focused).toStdString() << "“";
    }
}

// Runs `walk` once per tab and adds up its results. The walk is handed a function that shows the
// tab, to be used as its `prepare` step, since it opens the place again by itself.
int InPlaceWalk::onEveryTab(const QString &name, const Place &place, const TabWalk &walk)
{
    QWidget *root = go(place);
    UI::TabRow *tabs = nullptr;
    if (!root || !QTest::qWaitFor([&] { return (tabs = root->findChild<UI::TabRow *>()) != nullptr; }, 10'000)) {
        ADD_FAILURE() << name.toStdString() << " shows no tabs";
        return 0;
    }
    const int count = tabs->count();
    int sum = 0;
    for (int index = 0; index < count; ++index) {
        // The row of tabs is searched in the page handed over, not taken from `tabs`, which may
        // belong to a page since replaced. Names count from 1: index 0 is "Reiter 1".
        sum += walk(name + QStringLiteral(", Reiter ") + QString::number(index + 1), [index](QWidget &page) {
            if (auto *row = page.findChild<UI::TabRow *>())
                row->tabButton(index)->click();
        });
    }
    return sum;
}

void InPlaceWalk::typeAndReloadOnEveryTab(const QString &name, const Place &place)
{
    onEveryTab(name, place, [&](const QString &tab, const auto &show) {
        typeAndReload(tab, place, show);
        // `TabWalk` wants a number; this walk counts nothing, and the sum is ignored.
        return 0;
    });
}

int InPlaceWalk::typeOnThroughAReloadOnEveryTab(const QString &name, const Place &place)
{
    return onEveryTab(name, place,
                      [&](const QString &tab, const auto &show) { return typeOnThroughAReload(tab, place, show); });
}

void InPlaceWalk::answerAfterTheReloads(const QString &name, const Place &place,
                                        const std::function<void(QWidget &root)> &ask)
{
    SCOPED_TRACE(name.toStdString());
    QWidget *root = go(place);
    ASSERT_NE(root, nullptr);
    Answerer answerer([this](QDialog &question) {
        const QPointer<QDialog> open(&question);
        for (const Reload &reload : usualReloads()) {
            // Requests are counted so that the check means something: a question also stays open
            // when a reload loads nothing.
            const int sent = model.parts().network().sentInAll();
            reload.run();
            settle();
            EXPECT_GT(model.parts().network().sentInAll(), sent) << "nothing loaded again after " << reload.after;
            EXPECT_TRUE(open && open->isVisible()) << "the question closed after " << reload.after;
        }
    });
    ask(*root);
    // `ask` may return before the dialog shows, so the question is waited for. The settling
    // afterwards lets a queued answer run while the answerer still exists.
    EXPECT_TRUE(QTest::qWaitFor([&answerer] { return answerer.asked() > 0; }, 10'000)) << "nothing asked";
    settle();
}

// Makes the callback for an `Answerer`: the reloads come first, then `replace` swaps the content
// under the question, which has to stay open through both. It holds `this`, so it must not outlive
// the test.
std::function<void(QDialog &question)> InPlaceWalk::reloadAndReplace(const std::function<void()> &replace)
{
    return [this, replace](QDialog &question) {
        const QPointer<QDialog> open(&question);
        for (const Reload &reload : usualReloads()) {
            reload.run();
            settle();
        }
        replace();
        settle();
        EXPECT_TRUE(open && open->isVisible()) << "the question closed with its screen";
    };
}

void InPlaceWalk::showTab(QWidget &root, const QString &tab)
{
    if (tab.isEmpty())
        return;
    auto *page = root.findChild<ProjectDetailView *>();
    ASSERT_NE(page, nullptr);
    page->setTab(tab);
    settle();
}

void InPlaceWalk::askOverReplacedContent(const Question &each, const std::function<void()> &replace)
{
    SCOPED_TRACE(each.name.toStdString());
    if (each.prepare)
        each.prepare();
    // A fatal failure inside `prepare` ends only that function, so it is looked for here before
    // going on.
    ASSERT_FALSE(HasFatalFailure());
    // Asked for after `prepare`, as such answers may depend on what that step created.
    const QStringList answers = each.answersOnceReady ? each.answersOnceReady() : each.answers;
    const Named before = each.records();
    // Adding may start from an empty list; the other effects need a record to act on.
    ASSERT_TRUE(each.effect == Effect::adds || !before.isEmpty()) << "the demo has no such record";
    QWidget *root = go(each.place);
    ASSERT_NE(root, nullptr);
    showTab(*root, each.tab);
    ASSERT_FALSE(HasFatalFailure());
    Answerer answerer(reloadAndReplace(replace), each.effect != Effect::keeps, answers);
    each.ask(each.place.pane ? *view.settingsWindow() : *view.detail());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&answerer] { return answerer.asked() > 0; }, 10'000)) << "nothing asked";
    settle();
    Named now;
    const auto changedWithin = [&](const std::function<bool()> &changed) {
        return QTest::qWaitFor(
            [&] {
                // Leaves the latest reading in `now`, which the checks after each wait go on to
                // use.
                now = each.records();
                return changed();
            },
            10'000);
    };
    const QString typed = answers.value(0);
    switch (each.effect) {
    case Effect::keeps:
        // A write sent by mistake would still be on its way; the records are compared only once
        // the network is idle.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.parts().network().idle(); }, 10'000));
        EXPECT_EQ(each.records(), before) << "a question cancelled acted all the same";
        return;
    case Effect::adds:
        EXPECT_TRUE(changedWithin([&] { return now.size() > before.size(); })) << "nothing was added";
        // Exactly one more: the wait above ends at any growth, so two records from a doubled
        // action are caught here.
        EXPECT_EQ(now.size(), before.size() + 1);
        // If no answer was given there is no text to look for, and the count alone decides.
        EXPECT_TRUE(std::all_of(answers.cbegin(), answers.cend(), [](const QString &answer) { return answer.isNull(); })
                    || std::any_of(now.cbegin(), now.cend(),
                                   [&](const auto &record) {
                                       return std::any_of(answers.cbegin(), answers.cend(), [&](const QString &answer) {
                                           return !answer.isNull() && record.second.contains(answer);
                                       });
                                   }))
            << "nothing under what was typed was added";
        return;
    case Effect::renews:
        ASSERT_EQ(before.size(), 1);
        EXPECT_TRUE(changedWithin([&] { return now != before; })) << "nothing was made anew";
        // Read once more after settling, so that a second renewal arriving late is seen. The
        // record's number must go up by one: 4 to 5 passes, 6 means it was made anew twice.
        settle();
        now = each.records();
        ASSERT_EQ(now.size(), 1);
        EXPECT_EQ(now.first().first, before.first().first + 1) << "not made anew exactly once";
        EXPECT_NE(now.first().second, before.first().second) << "the old one holds";
        return;
    case Effect::removes:
    case Effect::renames: break;
    }
    ASSERT_FALSE(answerer.questions().isEmpty());
    // The record meant is the first whose name occurs in the question's text, so the names in
    // `records` have to be distinct enough not to occur in each other's questions.
    const auto named = std::find_if(before.cbegin(), before.cend(), [&](const auto &record) {
        return answerer.questions().first().contains(record.second);
    });
    ASSERT_NE(named, before.cend()) << "the question names no record: " << answerer.questions().first().toStdString();
    if (each.effect == Effect::renames) {
        Named renamed = before;
        // The expected list is the old one with this single name changed. From (1, "A"), (2, "B")
        // with "B" asked about and "C" typed, only (1, "A"), (2, "C") passes; a change to another
        // record or to the order fails.
        renamed[named - before.cbegin()].second = typed;
        EXPECT_TRUE(changedWithin([&] { return now != before; })) << "nothing was renamed";
        EXPECT_EQ(now, renamed) << "another record than " << named->second.toStdString() << " was renamed";
        return;
    }
    EXPECT_TRUE(changedWithin([&] { return now.size() < before.size(); })) << "nothing was deleted";
    EXPECT_EQ(now.size(), before.size() - 1);
    // The count shows that one record went, the id that it was the one the question named.
    EXPECT_FALSE(
        std::any_of(now.cbegin(), now.cend(), [&](const auto &record) { return record.first == named->first; }))
        << "another record than " << named->second.toStdString() << " was deleted";
}
