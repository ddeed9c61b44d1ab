#pragma once

// The fixture of the walks in place and its helpers: what a person types on a screen itself, kept over
// the reloads, and the questions that wait in an event loop of their own over such a screen, answered
// once the program has reloaded (InPlaceWalkTest.cpp, RecordQuestionWalkTest.cpp).
#include "SheetWalk.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QDialog;
class QEvent;

namespace KeldoraTest::Walk {

// Answers every question that shows: the n-th prompt with the n-th of `answers` over what its field
// held (a null answer, or none, keeps that, and an empty field gets the marker), an alert with the
// button that goes ahead; or else cancels each as Escape does; the first only after `whileOpen` has
// run under it.
class Answerer : public QObject {
public:
    explicit Answerer(std::function<void(QDialog &question)> whileOpen, bool goesAhead = true,
                      QStringList answers = {});
    int asked() const { return m_asked; }
    // The texts of the questions asked, in order: an alert's message and informative text, a prompt's
    // label and the text its field held.
    const QStringList &questions() const { return m_questions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(QDialog &question);

    std::function<void(QDialog &)> m_whileOpen;
    bool m_goesAhead;
    QStringList m_answers;
    qsizetype m_prompted = 0;
    int m_asked = 0;
    QStringList m_questions;
};

// Opens the menu of the first tool button under `root` whose name (`named`) starts with `button` as a
// click does, in the menu's own event loop, and chooses `entry` there with the keyboard.
void chooseInMenu(QWidget &root, const QString &button, const QString &entry);

// Unfolds the WhatsApp pane's self-hosted set-up, folded at first where the hosted connection is offered.
void unfoldTheSelfHostedSetup(QWidget &root);

// Asks for a new inbound link in the WhatsApp pane, whose row is part of the self-hosted set-up.
void renewTheWebhookLink(QWidget &root);

} // namespace KeldoraTest::Walk

class InPlaceWalk : public SheetWalk {
protected:
    explicit InPlaceWalk(const QString &account = KeldoraTest::StandInServer::demoAdmin);

    // Goes to `place`, does `prepare` there (a tab chosen), types into each field and picks a day in
    // each day field, and checks over the usual reloads that the rebuilt screen still shows each.
    void typeAndReload(const QString &name, const Place &place, const std::function<void(QWidget &root)> &prepare = {});

    // Types on through a reload as a person does who does not wait for it: into each field of the screen
    // at `place` (after `prepare`) the first part of a text, then the program reloads, then the rest
    // goes to where the focus is. Each field holds every key typed into it, and keeps the focus.
    // Returns how many fields it typed into.
    int typeOnThroughAReload(const QString &name, const Place &place,
                             const std::function<void(QWidget &root)> &prepare = {});

    // Chooses on the screen at `place` (after `prepare`) as a person does without typing: the focus on
    // its last button, the second row of each of its lists and tables, each page of it that scrolls
    // scrolled half way. Then another client adds a project, a task and an appointment, and the program
    // reloads: the focus is on the same button, each list on the same row by what it shows and each
    // page at the same part of it. Returns how many choices it made.
    int choicesHoldThroughAChangeElsewhere(const QString &name, const Place &place,
                                           const std::function<void(QWidget &root)> &prepare = {});

    // The screen at `place` after `prepare` and what it loads; none where it did not show.
    QWidget *prepared(const Place &place, const std::function<void(QWidget &root)> &prepare);

    // Runs `walk` on every tab of the record page at `place`, with the tab's name and what shows it;
    // the sum of what each run gives back.
    using TabWalk = std::function<int(const QString &tab, const std::function<void(QWidget &page)> &show)>;
    int onEveryTab(const QString &name, const Place &place, const TabWalk &walk);
    void typeAndReloadOnEveryTab(const QString &name, const Place &place);
    int typeOnThroughAReloadOnEveryTab(const QString &name, const Place &place);

    // Runs `ask` at `place`, which asks a question that waits in an event loop of its own: while it is
    // open, the program reloads in the usual ways and the question must stay open; then it is answered
    // as by a person who goes ahead, and so is every question after it.
    void answerAfterTheReloads(const QString &name, const Place &place, const std::function<void(QWidget &root)> &ask);

    // The records a question may be about, by id, each with how its question names it.
    using Named = QList<std::pair<qint64, QString>>;
    // What the answer does to the records: removes the one the question names, adds one (showing an
    // answer where one is typed), gives the one whose name the prompt held the first answer as its
    // name, or makes the one record anew exactly once (its id counts how often it was made anew, its
    // name is then another); a question cancelled keeps them all.
    enum class Effect { removes, adds, renames, renews, keeps };
    struct Question {
        QString name;
        Place place;
        QString tab; // the tab of a project's page to show first
        std::function<void(QWidget &root)> ask; // as a person does
        std::function<Named()> records; // as the server has them now
        Effect effect = Effect::removes;
        std::function<void()> prepare = {}; // what the case needs the server to hold first
        QStringList answers = {KeldoraTest::Walk::marker}; // into the prompts in turn, see `Answerer`
        // The answers where only `prepare` learns them (a code the server issued), in place of `answers`.
        std::function<QStringList()> answersOnceReady = {};
    };

    // What a question's answerer does while the question is open: the program reloads in the usual
    // ways and `replace` puts other content in the screen's place; the question stays open.
    std::function<void(QDialog &question)> reloadAndReplace(const std::function<void()> &replace);

    // Shows the tab `tab` of the project's page under `root`, where one is given.
    void showTab(QWidget &root, const QString &tab);

    // Asks `question` at its place. While it is open the program reloads in the usual ways and
    // `replace` puts other content in the screen's place; answered then, the question has its effect
    // on exactly the record it named.
    void askOverReplacedContent(const Question &each, const std::function<void()> &replace);

    // The questions about one record, with what their cases need while they run (RecordQuestions.h).
    struct RecordQuestions;
    // Fills `questions` from the demo's records; a fatal failure where a record a case needs is missing.
    void fillRecordQuestions(RecordQuestions &questions);
    // Appends those of the settings' window, asked last.
    void fillSettingsQuestions(RecordQuestions &questions);
};
