#include "Alerts.h"

#include <QApplication>
#include <QMessageBox>

namespace Keldora::UI {

namespace {

Alerts::Show &installed()
{
    static Alerts::Show show;
    return show;
}

} // namespace

void Alerts::show(const QString &title, const QString &text)
{
    if (installed()) {
        installed()(title, text);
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
    installed() = std::move(show);
}

} // namespace Keldora::UI
