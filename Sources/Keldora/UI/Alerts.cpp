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
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void Alerts::install(Show show)
{
    installed() = std::move(show);
}

} // namespace Keldora::UI
