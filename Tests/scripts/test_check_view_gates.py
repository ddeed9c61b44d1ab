"""Tests of scripts/check-view-gates on small repositories of its own: what makes or fills a menu, or
makes a date or time field, around the view kit's, or waits around the API runtime's waiting points, what
does not, and that the kit's own menu and fields, comments and texts are not read."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-view-gates"

# (what the case tries, the source line, whether it breaks the rule)
CASES = [
    ("a menu of Qt's made", "auto *menu = new QMenu(button);", True),
    ("a menu of Qt's on the stack", "QMenu menu(this);", True),
    ("a menu of Qt's as a base", "class Actions final : public QMenu {", True),
    ("a menu of Qt's as a second base", "class Actions : public QObject, public QMenu {", True),
    ("a menu bar's own menu", "QMenu *file = bar.addMenu(QStringLiteral(\"Datei\"));", True),
    ("an entry added to a button's menu", "button->menu()->addAction(title, this, run);", True),
    ("an entry connected by hand", "connect(entry, &QAction::triggered, this, run);", True),
    ("a toggle connected by hand", "connect(entry, &QAction::toggled, this, run);", True),
    ("an entry connected the old way", "connect(entry, SIGNAL(triggered()), this, SLOT(run()));", True),
    ("a menu of Qt's made by make_unique", "auto menu = std::make_unique<QMenu>(button);", True),
    ("a menu of Qt's shown by its static exec", "QMenu::exec(entries, QCursor::pos());", True),
    ("a field's standard menu of Qt's", "auto *menu = line->createStandardContextMenu();", True),
    ("the kit's menu made", "auto *menu = new UI::Menu(button);", False),
    ("an entry of the kit's menu", "menu->entry(QStringLiteral(\"Löschen\"), this, run);", False),
    ("a button's menu read", "for (QAction *action : button->menu()->actions())", False),
    ("a menu's signal", "connect(menu, &QMenu::aboutToShow, this, fill);", False),
    ("a pointer to a menu of Qt's", "QMenu *shown = qobject_cast<QMenu *>(widget);", False),
    ("in a comment", "// connect(entry, &QAction::triggered, this, run);", False),
    ("in a text", "const QString hint = QStringLiteral(\"new QMenu(\");", False),
    ("a time field of Qt's made", "auto *time = new QTimeEdit(shown, row);", True),
    ("a date field of Qt's on the stack", "QDateEdit day(QDate(2027, 1, 1));", True),
    ("a date-time field of Qt's as a base", "class Moment : public QDateTimeEdit {", True),
    ("a time field of Qt's made by make_unique", "auto time = std::make_unique<QTimeEdit>(row);", True),
    ("the kit's time field", "QTimeEdit *time = UI::timePicker(shown, row);", False),
    ("a date field's signal", "connect(field, &QDateTimeEdit::dateTimeChanged, this, read);", False),
    ("the date fields found", "for (QDateTimeEdit *field : root.findChildren<QDateTimeEdit *>())", False),
    ("a bare sleep", "co_await QCoro::sleepFor(std::chrono::seconds(2));", True),
    ("a bare sleep until a moment", "co_await QCoro::sleepUntil(end);", True),
    ("a signal awaited bare", "co_await qCoro(this, &SignIn::settled);", True),
    ("a task waited for on the spot", "QCoro::waitFor(saving);", True),
    ("a task waited for after using QCoro's names", "const int saved = waitFor(saving); // after using namespace QCoro", True),
    ("a socket's own wait", "socket.waitForConnected(timeout);", False),
    ("a member named like the wait", "probe->waitFor(reply);", False),
    ("QCoro's timer included from its system folder", "#include <qcoro6/qcoro/qcorotimer.h>", True),
    ("a bare sleep over two lines", "co_await QCoro::\n        sleepFor(pause);", True),
    ("a bare signal's arguments over two lines", "co_await qCoro(\n        reply, &QNetworkReply::finished);", True),
    ("a bare sleep in a macro", "#define PAUSE(time) co_await QCoro::sleepFor(time)", True),
    ("QCoro's future awaitable included", "#include <QCoroFuture>", True),
    ("QCoro's timer awaitable included by its file", "#include <qcorotimer.h>", True),
    ("QCoro's reply awaitable included from its folder", "#include <QCoro/QCoroNetworkReply>", True),
    ("all of QCoro included", "#include <QCoro>", True),
    ("QCoro's signal awaitable included in quotes", "#include \"qcoro/qcorosignal.h\"", True),
    ("QCoro's task included", "#include <QCoroTask>", False),
    ("QCoro's task included by its file", "#include <qcorotask.h>", False),
    ("QCoro's task included from its folder", "#include <QCoro/Task>", False),
    ("a pause that carries the context", "co_await KeldoraAPI::pauseOn(this, pause);", False),
    ("a future's result that carries the context", "co_await KeldoraAPI::resultOf(std::move(reading));", False),
    ("a signal that carries the context", "co_await KeldoraAPI::SignalOrDeletion(self, &SignIn::settled);", False),
    ("a task's end told on", "QCoro::connect(std::move(loading), this, show);", False),
    ("a name that ends in qCoro", "co_await viaqCoro(this);", False),
    ("a bare sleep in a comment", "// co_await QCoro::sleepFor(pause);", False),
    ("a bare signal in a comment over two lines", "/* co_await\n   qCoro(this, &SignIn::settled) */", False),
    ("a bare sleep in a text", "const QString hint = QStringLiteral(\"QCoro::sleepFor(\");", False),
    ("an include in a comment", "// #include <QCoroTimer>", False),
]

# Menus Qt makes itself, and dialogs that wait where the session's end does not know them.
CASES += [
    ("a widget's actions shown as Qt's menu", "chip->setContextMenuPolicy(Qt::ActionsContextMenu);", True),
    ("a custom context menu", "chip->setContextMenuPolicy(Qt::CustomContextMenu);", False),
    ("a window's menu of its bars", "QMenu *bars = window->createPopupMenu();", True),
    ("a menu's triggered connected", "connect(menu, &QMenu::triggered, this, run);", True),
    ("a group's triggered connected", "connect(group, &QActionGroup::triggered, this, run);", True),
    ("a group's triggered connected with spaces", "connect(group, &QActionGroup :: triggered, this, run);", True),
    ("a tool button's triggered", "connect(button, &QToolButton::triggered, this, run);", False),
    ("Qt's item editors asked for a date", "auto *day = QItemEditorFactory::defaultFactory()->createEditor(QMetaType::QDate, row);", True),
    ("Qt's file dialog asked statically", "const QString file = QFileDialog::getOpenFileName(this);", True),
    ("Qt's colour dialog asked statically", "const QColor colour = QColorDialog::getColor(initial, this);", True),
    ("Qt's question asked statically", "QMessageBox::question(this, title, text);", True),
    ("a dialog waited for by hand", "dialog.exec();", True),
    ("a drag's own loop", "drag->exec(Qt::MoveAction);", False),
    ("the kit's colour dialog", "const std::optional<QColor> colour = UI::chosenColor(this, initial, title);", False),
]

# (what the case tries, the source after a first line, the menu sites listed)
SITE_CASES = [
    ("a menu made", "auto *menu = new UI::Menu(button);", ["2-2"]),
    ("a menu as a base made", "    : UI::Menu(bar)\n    , m_bar(bar)\n{", ["2-4"]),
    ("a menu made inside the kit's namespace", "Menu *menu = windowMenu(table);", ["2-2"]),
    ("a call over three lines", "Menu *help = menu->subMenu(icon(\n    QStringLiteral(\"a\")),\n    title);", ["2-4"]),
    ("a button's menu asked for twice", "UI::buttonMenu(*button);\nUI::buttonMenu(*button)->entry(t, this, run);",
     ["2-2", "3-3"]),
    ("the menu bar's menus", "fill(*UI::barMenu(bar, QStringLiteral(\"Datei\")));", ["2-2"]),
    ("a pointer to the kit's menu", "UI::Menu *menu = nullptr;", []),
    ("a function whose name ends in Menu", "fillMenu();\nNewMenu(model, parent);", []),
    ("in a comment and a text", "// new UI::Menu(button)\nconst QString text = QStringLiteral(\"windowMenu(\");", []),
]


def run_check(files, *options):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECK), *options, str(root)], capture_output=True, text=True)


class CheckViewGatesTest(unittest.TestCase):
    def test_each_case(self):
        for what, line, breaks in CASES:
            with self.subTest(what):
                result = run_check({"Sources/Keldora/Screens/View.cpp": "void f()\n{\n    " + line + "\n}\n"})
                self.assertEqual(result.returncode, 1 if breaks else 0, result.stdout)
                if breaks:
                    self.assertIn("Sources/Keldora/Screens/View.cpp:3: ", result.stdout)

    def test_the_kits_own_menu_and_fields_are_not_read(self):
        own = "QAction *Menu::entry() { QObject::connect(action, &QAction::triggered, receiver, run); }\n"
        result = run_check({"Sources/Keldora/UI/Menu.cpp": own, "Sources/Keldora/UI/Menu.h": "class Menu : public QMenu {\n",
                            "Sources/Keldora/UI/DayPicker.cpp": "auto *picker = new QTimeEdit(time, parent);\n"})
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_gate_has_its_own_kit_files(self):
        result = run_check({"Sources/Keldora/UI/Menu.cpp": "auto *picker = new QTimeEdit(time, parent);\n"})
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("Sources/Keldora/UI/Menu.cpp:1: makes a date or time field", result.stdout)

    def test_the_kit_connects_no_entry_through_qts_add_action(self):
        entries = "void f(QMenu &menu)\n{\n    menu.addAction(title, this, run);\n    menu.addAction(icon, title);\n}\n"
        for where, breaks in (("Sources/Keldora/UI/Format.cpp", True), ("Sources/Keldora/UI/Menu.cpp", False),
                              ("Sources/Keldora/Screens/View.cpp", False)):
            with self.subTest(where):
                result = run_check({where: entries})
                self.assertEqual(result.returncode, 1 if breaks else 0, result.stdout)
                if breaks:
                    self.assertEqual(result.stdout.strip(), where + ":3: connects an entry through Qt's addAction: use UI::Menu::entry")

    def test_each_menu_site_listed(self):
        for what, text, sites in SITE_CASES:
            with self.subTest(what):
                result = run_check({"Sources/Keldora/Screens/View.cpp": "void f()\n" + text + "\n"}, "--menu-sites")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.split(), ["Sources/Keldora/Screens/View.cpp:" + site for site in sites])

    def test_the_kits_own_menus_are_no_sites(self):
        own = "Menu *windowMenu(QWidget &opener, Menu::Site site)\n{\n    auto *menu = new Menu(parent, site);\n}\n"
        result = run_check({"Sources/Keldora/UI/Menu.cpp": own}, "--menu-sites")
        self.assertEqual(result.stdout.split(), [])


if __name__ == "__main__":
    unittest.main()
