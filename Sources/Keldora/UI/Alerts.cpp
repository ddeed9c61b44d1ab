#include "Alerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Keldora::UI {

namespace {

Alerts::Show &installedAlert()
{
    static Alerts::Show show;
    return show;
}

Alerts::Confirm &installedConfirm()
{
    static Alerts::Confirm confirm;
    return confirm;
}

// The message box of a question: `button` in `role` first, "Abbrechen" second. Return presses
// `button`, unless it destroys: then Return cancels.
bool askInBox(QMessageBox::Icon icon, QMessageBox::ButtonRole role, const QString &message, const QString &informative,
              const QString &button)
{
    QMessageBox ask(icon, message, message, QMessageBox::NoButton, QApplication::activeWindow());
    ask.setInformativeText(informative);
    QPushButton *confirm = ask.addButton(button, role);
    QPushButton *cancel = ask.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    ask.setDefaultButton(role == QMessageBox::DestructiveRole ? cancel : confirm);
    ask.exec();
    return ask.clickedButton() == confirm;
}

} // namespace

void Alerts::show(const QString &title, const QString &text)
{
    if (installedAlert()) {
        installedAlert()(title, text);
        return;
    }
    messageBox(title, text, QApplication::activeWindow())->exec();
}

std::unique_ptr<QMessageBox> Alerts::messageBox(const QString &title, const QString &text, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, title, title.isEmpty() ? text : title,
                                             QMessageBox::Ok, parent);
    if (!title.isEmpty())
        box->setInformativeText(text);
    return box;
}

void Alerts::install(Show show)
{
    installedAlert() = std::move(show);
}

bool Alerts::confirmDestructive(const QString &message, const QString &informative, const QString &button)
{
    if (installedConfirm())
        return installedConfirm()(message, informative, button);
    return askInBox(QMessageBox::Warning, QMessageBox::DestructiveRole, message, informative, button);
}

bool Alerts::confirm(const QString &message, const QString &informative, const QString &button)
{
    if (installedConfirm())
        return installedConfirm()(message, informative, button);
    return askInBox(QMessageBox::Question, QMessageBox::AcceptRole, message, informative, button);
}

void Alerts::installConfirm(Confirm confirm)
{
    installedConfirm() = std::move(confirm);
}

} // namespace Keldora::UI
