/*
 * Puts alerts and questions before the user as modal message boxes, or hands them to an installed
 * function that takes the box's place. The installed functions and the count of alerts are
 * process-wide statics, reached through the accessors at the top. Building a box is kept apart
 * from running it, so a box can be had without blocking.
 */
#include "Alerts.h"

#include "UI/SecondClick.h"
#include "UI/SheetHost.h"
#include "UI/WaitingDialog.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace Keldora::UI {

namespace {

Alerts::Show &installedAlert()
{
    // Handed out by reference, so install() writes the same object that show() tests; while it is
    // empty, the message box is used.
    static Alerts::Show show;
    return show;
}

int &alertsShown()
{
    static int shown = 0;
    return shown;
}

Alerts::Confirm &installedConfirm()
{
    static Alerts::Confirm confirm;
    return confirm;
}

// A message box whose heading and informative text are plain text (the window title always is).
std::unique_ptr<QMessageBox> plainBox(QMessageBox::Icon icon, const QString &title, const QString &heading,
                                      const QString &informative, QMessageBox::StandardButtons buttons, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(icon, title, heading, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    if (!informative.isEmpty()) {
        box->setInformativeText(informative);
        // setInformativeText() creates this label, so the lookup by object name has to come after
        // it.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    return box;
}

bool askInBox(const QString &message, const QString &informative, const QString &button, bool destroys)
{
    const Alerts::Question question = Alerts::questionBox(message, informative, button, destroys, promptParent());
    for (QAbstractButton *answer : question.box->buttons())
        swallowSecondClickAfter(answer);
    execOutsideAnyClaim(*question.box);
    // Escape or closing the box counts as the reject button and so yields false.
    return question.box->clickedButton() == question.confirm;
}

} // namespace

void Alerts::show(const QString &title, const QString &text)
{
    // Counted before the branch, so alerts that go to an installed function count too.
    ++alertsShown();
    if (installedAlert()) {
        installedAlert()(title, text);
        return;
    }
    // The temporary owner lives to the end of this statement, so the box exists for its whole run
    // and is destroyed afterwards.
    execOutsideAnyClaim(*messageBox(title, text, promptParent()));
}

void Alerts::refuse(const QString &text)
{
    show(QStringLiteral("Nicht möglich"), text);
}

std::unique_ptr<QMessageBox> Alerts::messageBox(const QString &title, const QString &text, QWidget *parent)
{
    // Title "A" with text "B" gives heading "A" and "B" below it; an empty title makes "B" the
    // heading and leaves the informative text empty.
    return plainBox(QMessageBox::Warning, title, title.isEmpty() ? text : title, title.isEmpty() ? QString() : text,
                    QMessageBox::Ok, parent);
}

Alerts::Question Alerts::questionBox(const QString &message, const QString &informative, const QString &button,
                                     bool destroys, QWidget *parent)
{
    Question question{plainBox(destroys ? QMessageBox::Warning : QMessageBox::Question, message, message, informative,
                               QMessageBox::NoButton, parent),
                      nullptr};
    QMessageBox &box = *question.box;
    // The box owns its buttons, so `confirm` is valid only as long as the question's box lives.
    question.confirm = box.addButton(button, destroys ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(destroys ? cancel : question.confirm);
    return question;
}

int Alerts::shownCount()
{
    return alertsShown();
}

void Alerts::install(Show show)
{
    installedAlert() = std::move(show);
}

bool Alerts::confirmDestructive(const QString &message, const QString &informative, const QString &button)
{
    // The installed function gets the same three arguments as from confirm(), so it is not told
    // that this question destroys.
    if (installedConfirm())
        return installedConfirm()(message, informative, button);
    return askInBox(message, informative, button, true);
}

bool Alerts::confirmDiscard(const QString &informative)
{
    return confirmDestructive(QStringLiteral("Änderungen verwerfen?"), informative, QStringLiteral("Verwerfen"));
}

bool Alerts::confirm(const QString &message, const QString &informative, const QString &button)
{
    if (installedConfirm())
        return installedConfirm()(message, informative, button);
    return askInBox(message, informative, button, false);
}

void Alerts::installConfirm(Confirm confirm)
{
    installedConfirm() = std::move(confirm);
}

} // namespace Keldora::UI
