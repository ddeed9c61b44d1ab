#include "SheetHost.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QPointer>

namespace Keldora::UI {

namespace {

constexpr char hostProperty[] = "keldora.sheetHost";
constexpr char headlineProperty[] = "keldora.sheetHeadline";

std::function<void(QDialog &)> &sheetHeading()
{
    static std::function<void(QDialog &)> heading;
    return heading;
}

QPointer<QWidget> &mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// Makes the layout of `sheet` a column: a layout of another kind moves, with its widgets, into a widget
// that becomes the column's only row. False for a sheet without a layout, which places its widgets itself.
bool layOutAsColumn(QDialog &sheet)
{
    QLayout *own = sheet.layout();
    if (!own)
        return false;
    if (const auto *box = qobject_cast<QBoxLayout *>(own); box && box->direction() == QBoxLayout::TopToBottom)
        return true;
    auto *body = new QWidget(&sheet);
    body->setLayout(own);
    auto *column = new QVBoxLayout(&sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(body);
    return true;
}

} // namespace

void setSheetHost(QWidget &host)
{
    host.setProperty(hostProperty, true);
}

QWidget *sheetHost(QWidget *widget)
{
    for (QWidget *above = widget; above; above = above->parentWidget()) {
        if (above->property(hostProperty).toBool() || above->isWindow())
            return above;
    }
    return nullptr;
}

QWidget *dialogParent(QWidget *opener)
{
    return opener ? opener->window() : nullptr;
}

void setMainWindow(QWidget &window)
{
    mainWindow() = &window;
}

QWidget *promptParent()
{
    QWidget *active = QApplication::activeWindow();
    // A menu that has just closed can still be the active window: a question over it would be
    // deleted with it, so it is asked over the window the menu was opened from.
    while (active && active->windowType() == Qt::Popup)
        active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    return active ? active : mainWindow().data();
}

void setSheetHeading(std::function<void(QDialog &sheet)> heading)
{
    sheetHeading() = std::move(heading);
}

void setSheetHeadline(QWidget &headline)
{
    headline.setProperty(headlineProperty, true);
}

QWidget *sheetHeadline(const QWidget &sheet)
{
    for (QWidget *each : sheet.findChildren<QWidget *>()) {
        if (each->property(headlineProperty).toBool())
            return each;
    }
    return nullptr;
}

QDialog *presentSheet(QDialog *sheet)
{
    if (sheetHeading() && layOutAsColumn(*sheet))
        sheetHeading()(*sheet);
    QWidget *opener = sheet->parentWidget();
    QWidget *host = opener ? sheetHost(opener) : nullptr;
    if (host && host != opener)
        sheet->setParent(host, sheet->windowFlags());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    return sheet;
}

} // namespace Keldora::UI
