/*
 * Walks a widget and its descendants and reports, one text for each, those on which a right click
 * would bring up a menu built by Qt. The context menu policy picks the test: under one policy the
 * widget's actions decide, under the default one its class, and other policies are passed over. An
 * empty list means that none was found.
 */
#include "QtOwnMenus.h"

#include "UI/FieldMenu.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolBar>

namespace KeldoraTest {

namespace {

// Whether Qt's own handling of a right click on `widget` with the default policy makes a menu.
bool makesQtsMenu(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // inherits() also matches base classes, so a QSpinBox is caught through QAbstractSpinBox.
    return widget.inherits("QLineEdit") || widget.inherits("QTextEdit") || widget.inherits("QPlainTextEdit")
        || widget.inherits("QAbstractSpinBox") || widget.inherits("QScrollBar") || widget.inherits("QMainWindow")
        || widget.inherits("QToolBar") || widget.inherits("QDockWidget");
}

QString named(const QWidget &widget)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(&widget))
        text = label->text();
    else if (const auto *line = qobject_cast<const QLineEdit *>(&widget))
        text = line->placeholderText();
    // The three-argument arg() fills the places in one pass, so a "%1" inside a button's text
    // stays as it is.
    return QStringLiteral("%1 \"%2\" %3")
        .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), text.left(40));
}

} // namespace

QStringList qtOwnMenus(QWidget &root)
{
    QList<QWidget *> widgets = root.findChildren<QWidget *>();
    // findChildren() returns descendants only, so the root has to be added.
    widgets.prepend(&root);
    QStringList found;
    for (const QWidget *widget : std::as_const(widgets)) {
        if (!widget->isVisible())
            continue;
        if (widget->contextMenuPolicy() == Qt::ActionsContextMenu && !widget->actions().isEmpty())
            found << named(*widget) + QStringLiteral(" shows its actions as Qt's menu");
        else if (widget->contextMenuPolicy() == Qt::DefaultContextMenu && makesQtsMenu(*widget)
                 && !Keldora::UI::takesFieldMenu(*widget))
            found << named(*widget) + QStringLiteral(" shows Qt's own menu");
    }
    return found;
}

} // namespace KeldoraTest
