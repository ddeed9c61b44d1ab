#include "UI/FieldMenu.h"

#include "UI/Menu.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace Keldora::UI {

namespace {

// What the menu can do to a field's text, and what it may now.
struct Editing {
    QWidget *field = nullptr;
    bool editable = false;
    bool selected = false;
    bool undoable = false;
    bool redoable = false;
    std::function<void()> undo, redo, cut, copy, paste, erase, selectAll;
};

// The widget a right click on `widget` meets: a scroll area's own for its viewport.
QWidget *clicked(QWidget *widget)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget ? area : widget;
}

template <class Field>
Editing documentEditing(Field *field)
{
    const bool editable = !field->isReadOnly();
    return {field,
            editable,
            field->textCursor().hasSelection(),
            editable && field->document()->isUndoAvailable(),
            editable && field->document()->isRedoAvailable(),
            [field] { field->undo(); },
            [field] { field->redo(); },
            [field] { field->cut(); },
            [field] { field->copy(); },
            [field] { field->paste(); },
            [field] { field->textCursor().removeSelectedText(); },
            [field] { field->selectAll(); }};
}

Editing lineEditing(QLineEdit *line)
{
    const bool editable = !line->isReadOnly();
    // A password's text is never copied out of its field.
    const bool shown = line->echoMode() == QLineEdit::Normal;
    return {line,
            editable,
            shown && line->hasSelectedText(),
            editable && line->isUndoAvailable(),
            editable && line->isRedoAvailable(),
            [line] { line->undo(); },
            [line] { line->redo(); },
            [line] { line->cut(); },
            [line] { line->copy(); },
            [line] { line->paste(); },
            [line] { line->del(); },
            [line] { line->selectAll(); }};
}

Editing labelEditing(QLabel *label)
{
    return {label, false, label->hasSelectedText(),
            false, false, {},
            {},    {},    [label] { QGuiApplication::clipboard()->setText(label->selectedText()); },
            {},    {},    [label] { label->setSelection(0, int(label->text().size())); }};
}

bool selectable(const QLabel &label)
{
    return label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// What the menu of `widget` edits; none for a widget whose own menu, if it has one, is not Qt's menu of
// its text.
std::optional<Editing> editingOf(QWidget &widget)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(&widget)) {
        if (auto *line = spin->findChild<QLineEdit *>())
            return lineEditing(line);
    }
    if (auto *line = qobject_cast<QLineEdit *>(&widget))
        return lineEditing(line);
    if (auto *rich = qobject_cast<QTextEdit *>(&widget))
        return documentEditing(rich);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(&widget))
        return documentEditing(plain);
    if (auto *label = qobject_cast<QLabel *>(&widget); label && selectable(*label))
        return labelEditing(label);
    return std::nullopt;
}

// Whether Qt's own menu of `widget` is one of its text.
bool hasTextMenu(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return selectable(*label);
    return qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QLineEdit *>(&widget)
        || qobject_cast<const QTextEdit *>(&widget) || qobject_cast<const QPlainTextEdit *>(&widget);
}

// Qt's own menus of a scroll bar and a main window's bars, which the program does without.
bool menuGoesUnshown(const QWidget &widget)
{
    return qobject_cast<const QScrollBar *>(&widget) || qobject_cast<const QMainWindow *>(&widget);
}

void showMenu(const Editing &editing, const QPoint &at)
{
    Menu *menu = windowMenu(*editing.field);
    const auto add = [&](const QString &title, bool offered, const std::function<void()> &run) {
        if (run)
            menu->entry(title, editing.field, run)->setEnabled(offered);
    };
    const bool pasted = editing.editable && !QGuiApplication::clipboard()->text().isEmpty();
    add(QStringLiteral("Rückgängig"), editing.undoable, editing.undo);
    add(QStringLiteral("Wiederherstellen"), editing.redoable, editing.redo);
    if (editing.editable)
        menu->addSeparator();
    add(QStringLiteral("Ausschneiden"), editing.editable && editing.selected, editing.cut);
    add(QStringLiteral("Kopieren"), editing.selected, editing.copy);
    add(QStringLiteral("Einfügen"), pasted, editing.paste);
    add(QStringLiteral("Löschen"), editing.editable && editing.selected, editing.erase);
    menu->addSeparator();
    add(QStringLiteral("Alles auswählen"), true, editing.selectAll);
    menu->popup(at);
}

class FieldMenus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu || !watched->isWidgetType())
            return false;
        QWidget *widget = clicked(static_cast<QWidget *>(watched));
        if (!takesFieldMenu(*widget))
            return false;
        if (const std::optional<Editing> editing = editingOf(*widget))
            showMenu(*editing, static_cast<QContextMenuEvent *>(event)->globalPos());
        event->accept();
        return true;
    }
};

} // namespace

void installFieldMenus()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->installEventFilter(new FieldMenus(app));
}

bool takesFieldMenu(const QWidget &widget)
{
    if (widget.contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    return hasTextMenu(widget) || menuGoesUnshown(widget);
}

} // namespace Keldora::UI
