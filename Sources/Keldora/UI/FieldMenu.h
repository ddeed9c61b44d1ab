#pragma once

class QWidget;

namespace Keldora::UI {

// The kit's menu of the widgets whose own context menu Qt makes: a text field (a line, also a spin box's,
// a date field's or a picker's, a plain or a rich text field) and a label whose text can be selected.
// Qt's menu of such a widget runs its entries inside its own handling of the choice, and a spin box's
// waits in an event loop of its own, where a reload may delete the widget with the menu's entries. A
// right click on such a widget that asks for no menu of its own (its policy left at the default) opens
// a `UI::Menu` with "Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen", "Löschen"
// and "Alles auswählen", each offered as the field allows; a scroll bar and a main window, whose own
// menus are Qt's too, show none. Installed on the application as its application object is made (the
// view kit's start-up function), in the program and in every test program with the view kit.
void installFieldMenus();

// Whether a right click on `widget` shows the kit's menu of its text, or no menu, in place of Qt's own.
bool takesFieldMenu(const QWidget &widget);

} // namespace Keldora::UI
