"""The build keeps the layers and the view kit's gates: a small project of the real tree's layer folders, built
with the project's own cmake/LayerRefusals.cmake, cmake/ViewGates.cmake and their scripts, fails to build on
every form of a breach of its table: a source naming a forbidden layer by its folder, by a path relative to
itself, through a macro, after a comment, over a continued line or in an included .inc file, a header doing so
after a fresh configure, a Qt module its layer does not list, a call into a library its layer may not link
(also one that a library it links links, Qt's included, or a function beside the one header of a layer it may
use), and a
link the table does not allow; and on every way of making a menu or a date or time field of Qt's outside the
view kit or of waiting on QCoro's awaitables, on an awaitable of a layer's own, a nested event loop (QCoro's
`waitFor` too, however spelt) and a function declared weak by hand. And the configure refuses a program of a screen's rules that
would link the stand-in, whichever of its entries names it."""

import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
WORKERS = 4
COPIED = ["cmake/LayerRefusals.cmake", "cmake/ViewGates.cmake", "cmake/NoAwaitablesOfItsOwn.h",
          "cmake/NoAwaitablesBesideTheRuntimes.h", "scripts/check-layers",
          "scripts/check-built-layer", "scripts/check-view-gates"]

TABLE = """\
Sources/KeldoraAPI/Runtime: Qt6::Core
Sources/KeldoraKit: Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/UI: Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core Qt6::Gui Qt6::Widgets
Sources/Keldora/Auth: Sources/Keldora/UI Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/Desktop: Sources/Keldora/UI/Format.h Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/Screens/Contacts: Sources/Keldora/UI Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core Qt6::Gui Qt6::Widgets
Sources/Keldora/Screens/Tasks: Sources/Keldora/UI Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/Shell: Sources/Keldora/Screens/Contacts Sources/Keldora/Screens/Tasks Sources/Keldora/UI Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core
"""

# A library a layer, each linking what its layer may use, as the real tree's do.
PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(LayerScratch LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
find_package(QCoro6 REQUIRED COMPONENTS Core)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(cmake/LayerRefusals.cmake)
# Linked by the gold linker, as the project's libraries are where there is one.
if(KELDORA_GOLD)
  add_link_options(-fuse-ld=gold)
endif()
function(layer_library target folder)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*/*.cpp")
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/Sources/Keldora" "${PROJECT_SOURCE_DIR}/Sources")
  keldora_layer(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()
layer_library(Runtime Sources/KeldoraAPI/Runtime QCoro6::Core)
layer_library(Kit Sources/KeldoraKit Runtime)
layer_library(UI Sources/Keldora/UI Kit Qt6::Widgets)
layer_library(Auth Sources/Keldora/Auth UI)
layer_library(Desktop Sources/Keldora/Desktop UI Kit)
layer_library(Contacts Sources/Keldora/Screens/Contacts UI)
layer_library(Tasks Sources/Keldora/Screens/Tasks UI)
layer_library(Shell Sources/Keldora/Shell Contacts Tasks)
keldora_check_layer_links()
"""

SOURCES = {
    "Sources/KeldoraAPI/Runtime/JsonWriter.h": "#pragma once\nint jsonDepth();\n",
    "Sources/KeldoraAPI/Runtime/JsonWriter.cpp": '#include "JsonWriter.h"\nint jsonDepth() { return 1; }\n',
    "Sources/KeldoraKit/Config.h": "#pragma once\nint configVersion();\n",
    "Sources/KeldoraKit/Config.cpp": '#include "KeldoraKit/Config.h"\n#include "KeldoraAPI/Runtime/JsonWriter.h"\n'
                                     "int configVersion() { return jsonDepth(); }\n",
    "Sources/Keldora/UI/Format.h": "#pragma once\nint priceDigits();\n",
    "Sources/Keldora/UI/Format.cpp": '#include "UI/Format.h"\n#include "KeldoraKit/Config.h"\n'
                                     "int priceDigits() { return configVersion() + 1; }\n",
    "Sources/Keldora/UI/Card.h": "#pragma once\nint cardWidth();\n",
    "Sources/Keldora/UI/Card.cpp": '#include "UI/Card.h"\nint cardWidth() { return 8; }\n',
    "Sources/Keldora/Auth/SignIn.cpp": '#include "UI/Format.h"\nint signInWidth() { return priceDigits(); }\n',
    "Sources/Keldora/Desktop/Service.cpp": '#include "UI/Format.h"\n#include "KeldoraKit/Config.h"\n'
                                          "int serviceDigits() { return priceDigits() + configVersion(); }\n",
    "Sources/Keldora/Screens/Contacts/ContactRow.h": '#pragma once\n#include "UI/Format.h"\nint contactRowHeight();\n',
    "Sources/Keldora/Screens/Contacts/ContactRow.cpp": '#include "Screens/Contacts/ContactRow.h"\n'
                                                       "int contactRowHeight() { return priceDigits() * 2; }\n",
    "Sources/Keldora/Screens/Tasks/TaskLine.cpp": '#include "UI/Format.h"\nint taskLineHeight() { return priceDigits(); }\n',
    "Sources/Keldora/Shell/MainView.h": "#pragma once\nint mainViewWidth();\n",
    "Sources/Keldora/Shell/Destinations.h": "#pragma once\nint destinationCount();\n",
    "Sources/Keldora/Shell/Destinations.cpp": '#include "Shell/Destinations.h"\n#include "Shell/MainView.h"\n'
                                              '#include "Screens/Contacts/ContactRow.h"\n'
                                              "int mainViewWidth() { return 3; }\n"
                                              "int destinationCount() { return contactRowHeight(); }\n",
}


def prepended(path, line):
    return {path: line + "\n" + SOURCES[path]}


def appended(path, text):
    return {path: SOURCES[path] + text}


TASK_LINE = "Sources/Keldora/Screens/Tasks/TaskLine.cpp"
CONTACT_ROW = "Sources/Keldora/Screens/Contacts/ContactRow.cpp"
TASKS_TO_SHELL = "Sources/Keldora/Screens/Tasks may not use Sources/Keldora/Shell"
QCORO_WAITS = "waits on QCoro's awaitables, which carry no context"
MENU_MADE = "makes a menu of Qt's: make a UI::Menu"
FIELD_MADE = "makes a date or time field of Qt's"


# Each breach: the files it writes over the clean project's, and what the failed build says of it.
BREACHES = [
    ("a screen naming the shell's folder", prepended("Sources/Keldora/Screens/Tasks/TaskLine.cpp",
                                                    '#include "Shell/Destinations.h"'),
     "Sources/Keldora/Screens/Tasks may not use Sources/Keldora/Shell"),
    ("a screen naming the shell by angle brackets", prepended("Sources/Keldora/Screens/Tasks/TaskLine.cpp",
                                                             "#include <Keldora/Shell/Destinations.h>"),
     "Sources/Keldora/Screens/Tasks may not use Sources/Keldora/Shell"),
    ("a screen naming the shell by a relative path", prepended("Sources/Keldora/Screens/Tasks/TaskLine.cpp",
                                                              '#include "../../Shell/Destinations.h"'),
     "Sources/Keldora/Screens/Tasks may not use Sources/Keldora/Shell"),
    ("the kit naming the view kit by a relative path", prepended("Sources/KeldoraKit/Config.cpp",
                                                                '#include "../Keldora/UI/Format.h"'),
     "Sources/KeldoraKit may not use Sources/Keldora/UI"),
    ("the API runtime naming the kit by a relative path", prepended("Sources/KeldoraAPI/Runtime/JsonWriter.cpp",
                                                                   '#include "../../KeldoraKit/Config.h"'),
     "Sources/KeldoraAPI/Runtime may not use Sources/KeldoraKit"),
    ("a screen's header naming the shell", prepended("Sources/Keldora/Screens/Contacts/ContactRow.h",
                                                    '#include "Shell/MainView.h"'),
     "Sources/Keldora/Screens/Contacts may not use Sources/Keldora/Shell"),
    ("a screen declaring and calling a shell function",
     {"Sources/Keldora/Screens/Tasks/TaskLine.cpp": "int destinationCount();\n"
                                                    "int taskLineHeight() { return destinationCount(); }\n"},
     "destinationCount"),
    # the screens link the view kit and with it the widgets' headers, which their table does not list
    ("a screen including a widget", prepended("Sources/Keldora/Screens/Tasks/TaskLine.cpp", "#include <QPushButton>"),
     "Sources/Keldora/Screens/Tasks may not use Qt6::Widgets"),
    ("a screen naming a screen its line does not list",
     prepended("Sources/Keldora/Screens/Tasks/TaskLine.cpp", '#include "Screens/Contacts/ContactRow.h"'),
     "Sources/Keldora/Screens/Tasks may not use Sources/Keldora/Screens/Contacts"),
    ("a screen declaring and calling another screen's function",
     {"Sources/Keldora/Screens/Tasks/TaskLine.cpp": "int contactRowHeight();\n"
                                                    "int taskLineHeight() { return contactRowHeight(); }\n"},
     "contactRowHeight"),
    ("the kit calling the view kit", {"Sources/KeldoraKit/Config.cpp": "int priceDigits();\n"
                                                                       "int configVersion() { return priceDigits(); }\n"},
     "priceDigits"),
    # what the compiler opened, however the include is spelt
    ("a screen naming the shell through a macro",
     prepended(TASK_LINE, '#define SHELL_HEADER "../../Shell/Destinations.h"\n#include SHELL_HEADER'), TASKS_TO_SHELL),
    ("a screen naming the shell after a comment",
     prepended(TASK_LINE, '/* the destinations */ #include "../../Shell/Destinations.h"'), TASKS_TO_SHELL),
    ("a screen naming the shell over a continued line",
     prepended(TASK_LINE, '#include \\\n    "../../Shell/Destinations.h"'), TASKS_TO_SHELL),
    ("a screen naming the shell in an included .inc file",
     {**prepended(TASK_LINE, '#include "TaskParts.inc"'),
      "Sources/Keldora/Screens/Tasks/TaskParts.inc": '#include "../../Shell/Destinations.h"\n'}, TASKS_TO_SHELL),
    # the whole link closure
    ("a part declaring by hand a function of the kit, which only the view kit it uses links",
     {"Sources/Keldora/Auth/SignIn.cpp": "int configVersion();\nint signInWidth() { return configVersion(); }\n"},
     "configVersion"),
    ("a part declaring by hand a function of the widgets, which only the view kit it uses links",
     {"Sources/Keldora/Auth/SignIn.cpp": "class QWidget {\npublic:\n    void show();\n};\n"
                                         "void signInShow(QWidget &shown) { shown.show(); }\nint signInWidth() { return 1; }\n"},
     "calls QWidget::show() of Qt6::Widgets, which Sources/Keldora/Auth may not use"),
    ("a part granted one header of the view kit calling another function of the view kit",
     {"Sources/Keldora/Desktop/Service.cpp": "int cardWidth();\nint serviceDigits() { return cardWidth(); }\n"},
     "calls cardWidth() of Sources/Keldora/UI"),
    # the view kit's menus, fields and waits: the check of the sources sees the plain forms, the link every
    # other (a name of its own for Qt's class)
    ("a screen making a menu of Qt's by make_unique",
     appended(CONTACT_ROW, "#include <QMenu>\n#include <memory>\n"
                           "bool contactMenu() { return std::make_unique<QMenu>() != nullptr; }\n"), MENU_MADE),
    ("a screen making a menu of Qt's under a name of its own",
     appended(CONTACT_ROW, "#include <QMenu>\n#include <memory>\nusing Shown = QMenu;\n"
                           "bool contactMenu() { return std::make_unique<Shown>() != nullptr; }\n"), "__wrap__ZN5QMenuC1"),
    ("a screen showing a menu of Qt's by its static exec",
     appended(CONTACT_ROW, "#include <QMenu>\nbool contactMenu() { return QMenu::exec({}, QPoint()) != nullptr; }\n"),
     "shows a menu of Qt's"),
    ("a screen asking a line for its standard context menu",
     appended(CONTACT_ROW, "#include <QLineEdit>\n"
                           "bool contactMenu(QLineEdit &line) { return line.createStandardContextMenu() != nullptr; }\n"),
     "makes Qt's standard menu of a field"),
    ("a screen asking a line for its standard context menu through a macro",
     appended(CONTACT_ROW, "#include <QLineEdit>\n#define STANDARD(what) create##what##ContextMenu\n"
                           "bool contactMenu(QLineEdit &line) { return line.STANDARD(Standard)() != nullptr; }\n"),
     "createStandardContextMenu"),
    ("a screen making a time field of Qt's by make_unique",
     appended(CONTACT_ROW, "#include <QTimeEdit>\n#include <memory>\n"
                           "bool contactTime() { return std::make_unique<QTimeEdit>() != nullptr; }\n"), FIELD_MADE),
    ("a screen making a time field of Qt's under a name of its own",
     appended(CONTACT_ROW, "#include <QTimeEdit>\n#include <memory>\nusing Clock = QTimeEdit;\n"
                           "bool contactTime() { return std::make_unique<Clock>() != nullptr; }\n"), "__wrap__ZN9QTimeEditC1"),
    ("a screen waiting for a task after using QCoro's namespace",
     appended(TASK_LINE, "#include <QCoroTask>\nusing namespace QCoro;\n"
                         "int waited(QCoro::Task<int> &task) { return waitFor(task); }\n"), "waits without the context of its code"),
    ("a screen including QCoro's timer from its system folder",
     prepended(TASK_LINE, "#include <qcoro6/qcoro/qcorotimer.h>"), "includes QCoro's waits"),
    ("a screen including QCoro's timer from its system folder through a macro",
     prepended(TASK_LINE, "#define TIMER <qcoro6/qcoro/qcorotimer.h>\n#include TIMER"),
     "qcoro6/qcoro/qcorotimer.h " + QCORO_WAITS),
    # past the stand-ins, its awaitables are refused to the compiler (below) before the link's check sees it
    ("a screen including QCoro's timer by its full path through a macro",
     prepended(TASK_LINE, '#define TIMER "/usr/include/qcoro6/qcoro/qcorotimer.h"\n#include TIMER'),
     'attempt to use poisoned "await_'),
    ("the view kit making a menu of Qt's outside its menu's own files",
     appended("Sources/Keldora/UI/Format.cpp", "#include <QMenu>\nQMenu *formatMenu() { return new QMenu; }\n"),
     MENU_MADE),
]

# Waits and calls that no spelling gets past, as the compiler and the linker see them: an awaitable of a
# layer's own, a nested event loop (QCoro's `waitFor` makes one), a function declared weak by hand.
AWAITABLE_MADE = 'attempt to use poisoned "await_ready"'
LOOP_MADE = "__wrap__ZN10QEventLoopC1"
BREACHES += [
    ("a screen writing an awaitable of its own",
     appended(TASK_LINE, "#include <coroutine>\nstruct Later {\n    bool await_ready() const { return false; }\n"
                         "    void await_suspend(std::coroutine_handle<>) {}\n    void await_resume() {}\n};\n"),
     AWAITABLE_MADE),
    ("a screen writing an awaitable of its own through a macro that pastes its names",
     appended(TASK_LINE, "#include <coroutine>\n#define PART(name) await_##name\nstruct Later {\n"
                         "    bool PART(ready)() const { return false; }\n"
                         "    void PART(suspend)(std::coroutine_handle<>) {}\n    void PART(resume)() {}\n};\n"),
     AWAITABLE_MADE),
    ("a screen waiting for a task by a waitFor that a macro pastes",
     appended(TASK_LINE, "#include <QCoroTask>\n#define WAITING(how) QCoro::wait##how\n"
                         "int waited(QCoro::Task<int> &task) { return WAITING(For)(task); }\n"), LOOP_MADE),
    # Made, not run: the text check refuses a dialog's or a loop's exec() before the link is reached.
    ("a screen making a bare nested event loop",
     appended(TASK_LINE, "#include <QEventLoop>\nbool looped() {\n    QEventLoop loop;\n    return loop.isRunning();\n}\n"),
     LOOP_MADE),
    ("a screen declaring the shell's function weak by hand",
     {TASK_LINE: '#include "UI/Format.h"\n[[gnu::weak]] int destinationCount();\n'
                 "int taskLineHeight() { return priceDigits() + destinationCount(); }\n"},
     "declares destinationCount() weak"),
]


# Menus and fields Qt makes itself, outside the kit's: each shows in a loop of its own, or runs its entry while
# the menu still works on itself, where a rebuild deletes what it works on.
CONNECTS_BY_HAND = "connects an action by hand"
QT_OWN_MENU_BREACHES = [
    ("a screen showing a row's actions as Qt's context menu, an entry added with a receiver",
     appended(CONTACT_ROW, "#include <QWidget>\nvoid contactActions(QWidget &row, QObject &model) {\n"
                           "    row.setContextMenuPolicy(Qt::ActionsContextMenu);\n"
                           "    row.addAction(QStringLiteral(\"Entfernen\"), &model, [] {});\n}\n"),
     "shows a widget's actions as Qt's menu"),
    ("a screen asking a window for Qt's menu of its bars",
     appended(CONTACT_ROW, "#include <QMainWindow>\n"
                           "bool contactBars(QMainWindow &window) { return window.createPopupMenu() != nullptr; }\n"),
     "makes Qt's menu of a window's bars"),
    ("a screen adding an entry through a menu's base addAction with a receiver",
     appended(CONTACT_ROW, "#include <QMenu>\nvoid contactEntry(QMenu &menu, QObject &model) {\n"
                           "    menu.addAction(QStringLiteral(\"Löschen\"), &model, [] {});\n}\n"),
     "__wrap__ZN7QAction9triggeredEb"),
    ("a screen adding an entry through a menu's base addAction with a slot",
     appended(CONTACT_ROW, "#include <QMenu>\nvoid contactEntry(QMenu &menu, QObject &model) {\n"
                           "    menu.addAction(QStringLiteral(\"Löschen\"), &model, \"deleteLater()\");\n}\n"),
     "__wrap__ZN7QWidget9addAction"),
    ("the view kit adding an entry through a menu's base addAction outside its menu's own files",
     appended("Sources/Keldora/UI/Format.cpp", "#include <QMenu>\nvoid formatEntry(QMenu &menu, QObject &model) {\n"
                                               "    menu.addAction(QStringLiteral(\"Löschen\"), &model, [] {});\n}\n"),
     "connects an entry through Qt's addAction"),
    ("a screen connecting a menu's triggered",
     appended(CONTACT_ROW, "#include <QMenu>\nvoid contactChosen(QMenu &menu, QObject &model) {\n"
                           "    QObject::connect(&menu, &QMenu::triggered, &model, [](QAction *) {});\n}\n"),
     CONNECTS_BY_HAND),
    ("a screen connecting a menu's triggered under a name of its own",
     appended(CONTACT_ROW, "#include <QMenu>\nusing Shown = QMenu;\nvoid contactChosen(Shown &menu, QObject &model) {\n"
                           "    QObject::connect(&menu, &Shown::triggered, &model, [](QAction *) {});\n}\n"),
     "__wrap__ZN5QMenu9triggeredEP7QAction"),
    ("a screen connecting a group of actions' triggered",
     appended(CONTACT_ROW, "#include <QActionGroup>\nvoid contactChosen(QActionGroup &group, QObject &model) {\n"
                           "    QObject::connect(&group, &QActionGroup::triggered, &model, [](QAction *) {});\n}\n"),
     CONNECTS_BY_HAND),
    ("a screen connecting a group of actions' triggered under a name of its own",
     appended(CONTACT_ROW, "#include <QActionGroup>\nusing Choices = QActionGroup;\n"
                           "void contactChosen(Choices &group, QObject &model) {\n"
                           "    QObject::connect(&group, &Choices::triggered, &model, [](QAction *) {});\n}\n"),
     "__wrap__ZN12QActionGroup9triggeredEP7QAction"),
    ("a screen asking Qt's item editors for a date field",
     appended(CONTACT_ROW, "#include <QItemEditorFactory>\nQWidget *contactDay(QWidget *parent) {\n"
                           "    return QItemEditorFactory::defaultFactory()->createEditor(QMetaType::QDate, parent);\n}\n"),
     "makes Qt's editors of an item"),
    ("a screen asking Qt's item editors for a date field under a name pasted by a macro",
     appended(CONTACT_ROW, "#include <QtWidgets/qitemeditorfactory.h>\n#define PASTED(part) QItem##part##Factory\n"
                           "using Editors = PASTED(Editor);\n"
                           "QWidget *contactDay(QWidget *parent) {\n"
                           "    return Editors::defaultFactory()->createEditor(QMetaType::QDate, parent);\n}\n"),
     "__wrap__ZN18QItemEditorFactory14defaultFactoryEv"),
]
BREACHES += QT_OWN_MENU_BREACHES


# The library of each layer folder, as PROJECT names them.
LIBRARIES = dict((folder, target) for target, folder in re.findall(r"^layer_library\((\w+) (\S+)", PROJECT, re.M))


def libraries_written(files):
    """The libraries whose folders hold `files`, or None when a file lies in none (the project's lists, the
    table): then the whole project is what the breach may fail."""
    owners = set()
    for name in files:
        folder = max((folder for folder in LIBRARIES if name.startswith(folder + "/")), key=len, default=None)
        if folder is None:
            return None
        owners.add(LIBRARIES[folder])
    return sorted(owners)


def write(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text), encoding="utf-8")


class LayerBuild(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.work = Path(cls.folder.name)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def project(self, name, files=None):
        """A fresh copy of the clean project with `files` written over it."""
        root = self.work / name / "source"
        shutil.rmtree(root.parent, ignore_errors=True)
        for copied in COPIED:
            (root / copied).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(REPOSITORY / copied, root / copied)
        write(root, {"CMakeLists.txt": PROJECT, "docs/layers.txt": TABLE, **SOURCES, **(files or {})})
        return root

    def run_step(self, *command):
        run = subprocess.run(command, capture_output=True, text=True, env=self.environment())
        return run.returncode, run.stdout + run.stderr

    def environment(self):
        """The trees compile through a compiler cache of this run's own, empty as it starts, where there is
        one: nearly every unit of a tree is the same in every tree (nearly all of a unit's time is the
        headers each layer's units open first), so each tree compiles only what its breach changed. Every
        tree lies at the same depth below the cache's base, so a unit's paths, its dependencies' too, are
        the same from each. Any other cache stays out."""
        if not shutil.which("ccache"):
            return {**os.environ, "CCACHE_DISABLE": "1"}
        environment = {name: value for name, value in os.environ.items() if not name.startswith("CCACHE_")}
        return {**environment, "CCACHE_DIR": str(self.work / "compiler-cache"), "CCACHE_BASEDIR": str(self.work),
                "CCACHE_NOHASHDIR": "1", "CCACHE_CONFIGPATH": os.devnull}

    def configure(self, root):
        launcher = [f"-DCMAKE_CXX_COMPILER_LAUNCHER={shutil.which('ccache')}"] if shutil.which("ccache") else []
        return self.run_step("cmake", "-S", str(root), "-B", str(root.parent / "build"), "-G", "Ninja",
                             f"-DPython3_EXECUTABLE={sys.executable}", f"-DKELDORA_GOLD={bool(shutil.which('ld.gold'))}",
                             *launcher)

    def seed_cache(self, configured, fresh):
        """Gives `fresh` the cache of `configured` with its paths, and what CMake found out about the compiler
        there: the compiler, Qt and QCoro are found as they were there, and the configure runs every list
        file anew, which is what a breach may change."""
        cache = (configured.parent / "build" / "CMakeCache.txt").read_text(encoding="utf-8")
        (fresh.parent / "build").mkdir(parents=True, exist_ok=True)
        (fresh.parent / "build" / "CMakeCache.txt").write_text(
            cache.replace(str(configured.parent), str(fresh.parent)), encoding="utf-8")
        for compiler in (configured.parent / "build" / "CMakeFiles").glob("[0-9]*"):
            shutil.copytree(compiler, fresh.parent / "build" / "CMakeFiles" / compiler.name)

    def build(self, root, targets=None):
        """The whole project, or only `targets` and what they need (with the checks every library waits on)."""
        return self.run_step("cmake", "--build", str(root.parent / "build"), *(["--target", *targets] if targets else []))

    def assert_fails(self, step, says):
        code, output = step
        self.assertNotEqual(code, 0, output)
        # CMake wraps its messages' lines.
        self.assertIn(says, " ".join(output.split()))

    def test_the_clean_project_builds(self):
        root = self.project("clean")
        self.assertEqual(self.configure(root)[0], 0)
        code, output = self.build(root)
        self.assertEqual(code, 0, output)

    def failure(self, step, says):
        """None when the build failed saying `says`, else what went wrong."""
        code, output = step
        if code == 0:
            return "the build passed:\n" + output
        # CMake wraps its messages' lines.
        return None if says in " ".join(output.split()) else f"the build failed without saying {says!r}:\n{output}"

    def breach_runs(self, number, breaches):
        """Each breach built in one tree that built clean before (and builds clean again once the breach is
        taken out), then each in a tree of its own configured with it: (case, build, failure or None) each."""
        runs = []
        incremental = self.project(f"incremental-{number}")
        for step in (self.configure, self.build):
            code, output = step(incremental)
            if code != 0:
                return [(case, "incremental", "the clean project did not build:\n" + output) for case, _, _ in breaches]
        for case, files, says in breaches:
            write(incremental, files)
            runs.append((case, "incremental", self.failure(self.build(incremental), says)))
            for name in files:
                if name in SOURCES:
                    write(incremental, {name: SOURCES[name]})
                else:
                    (incremental / name).unlink()
            code, output = self.build(incremental)
            runs.append((case, "incremental, taken out", output if code else None))
        for case, files, says in breaches:
            fresh = self.project(f"fresh-{number}", files)
            self.seed_cache(incremental, fresh)
            code, output = self.configure(fresh)
            # From nothing, the libraries the breach lies in and what they need: the libraries beside them
            # build as they did clean, and the incremental tree above built them all with the breach.
            runs.append((case, "fresh", output if code else self.failure(self.build(fresh, libraries_written(files)), says)))
        return runs

    def test_every_breach_fails_an_incremental_build_and_a_fresh_one(self):
        # A few trees side by side: nearly all of the time is CMake's configuring and the compiler's start.
        shares = [BREACHES[number::WORKERS] for number in range(WORKERS)]
        with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
            runs = [run for share in pool.map(self.breach_runs, range(WORKERS), shares) for run in share]
        for case, build, failure in runs:
            with self.subTest(case=case, build=build):
                if failure:
                    self.fail(failure)

    def test_a_link_the_table_does_not_allow_fails_the_configure(self):
        late = ("add_library(Late SHARED Sources/KeldoraKit/Late.cpp)\nkeldora_layer(Late Sources/KeldoraKit)\n"
                "target_link_libraries(Late PRIVATE UI)\nkeldora_check_layer_links()")
        root = self.project("link", {"CMakeLists.txt": PROJECT.replace("keldora_check_layer_links()", late),
                                     "Sources/KeldoraKit/Late.cpp": "int late() { return 0; }\n"})
        self.assert_fails(self.configure(root), "Late (Sources/KeldoraKit) links UI (Sources/Keldora/UI), "
                                                "which Sources/KeldoraKit may not use")

# Each case: the test entries it declares, as (program, entry, labels, libraries), and what the refused
# configure says, or None where it passes.
RULES_CONTACTS = ("Rules", "ContactRules", "unit", "KeldoraScreenContacts Qt6::Test")
SCREEN_RULES_CASES = [
    ("a screen's rules beside its tests against the stand-in",
     [RULES_CONTACTS, ("Rules", "ContactsScreen", "e2e", "KeldoraScreenContacts KeldoraServer Qt6::Test")],
     "the screen's rules of ContactRules would build the stand-in that ContactsScreen names"),
    ("the tests against the stand-in declared first",
     [("Rules", "ContactsScreen", "e2e", "KeldoraScreenContacts KeldoraServer"), RULES_CONTACTS],
     "the screen's rules of ContactRules would build the stand-in that ContactsScreen names"),
    ("an entry of no screen's that names the stand-in",
     [RULES_CONTACTS, ("Rules", "RunRow", "e2e", "KeldoraApplicationModel KeldoraServer")],
     "the screen's rules of ContactRules would build the stand-in that RunRow names"),
    ("the stand-in's support named instead of the server",
     [RULES_CONTACTS, ("Rules", "Signed", "e2e", "KeldoraScreenContacts KeldoraSignedInSupport")],
     "the screen's rules of ContactRules would build the stand-in that Signed names"),
    ("a screen's entry against the stand-in not labelled e2e",
     [("Screens", "ContactsScreen", "unit widget", "KeldoraScreenContacts KeldoraServer")],
     "ContactsScreen: an entry of a screen that names the stand-in (KeldoraServer) is labelled e2e"),
    ("the rules and the tests against the stand-in in programs of their own",
     [RULES_CONTACTS, ("Screens", "ContactsScreen", "e2e", "KeldoraScreenContacts KeldoraServer")], None),
    ("a screen's rules with a test server inside the test",
     [("Rules", "AdminRules", "unit", "KeldoraScreenAdmin KeldoraLoopbackSupport")], None),
    ("the rules of a layer below the screens beside its tests against the stand-in",
     [("Kit", "KitRules", "unit", "KeldoraKit"), ("Kit", "KitServer", "e2e", "KeldoraKit KeldoraServer")], None),
]


class ScreenRulesApart(unittest.TestCase):
    """A program of a screen's rules never links the stand-in (cmake/ScreenRules.cmake), refused as the
    build is configured: each case a configure of targets that build nothing."""

    def configure(self, work, number, entries):
        root = work / str(number)
        programs = sorted({program for program, _, _, _ in entries})
        calls = "".join(f"keldora_keep_screen_rules_apart({program} {entry} LABELS {labels} LIBRARIES {libraries})\n"
                        for program, entry, labels, libraries in entries)
        write(root / "source", {
            "CMakeLists.txt": "cmake_minimum_required(VERSION 3.25)\nproject(RulesScratch LANGUAGES NONE)\n"
                              'include("${PROJECT_SOURCE_DIR}/cmake/ScreenRules.cmake")\n'
                              + "".join(f"add_custom_target({program})\n" for program in programs) + calls})
        (root / "source" / "cmake").mkdir()
        shutil.copy2(REPOSITORY / "cmake/ScreenRules.cmake", root / "source" / "cmake")
        run = subprocess.run(["cmake", "-S", str(root / "source"), "-B", str(root / "build")],
                             capture_output=True, text=True)
        return run.returncode, " ".join((run.stdout + run.stderr).split())

    def test_each_case(self):
        with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
            runs = list(pool.map(lambda numbered: self.configure(Path(folder), *numbered),
                                 enumerate(entries for _, entries, _ in SCREEN_RULES_CASES)))
        for (case, _, says), (code, output) in zip(SCREEN_RULES_CASES, runs):
            with self.subTest(case=case):
                if says is None:
                    self.assertEqual(code, 0, output)
                else:
                    self.assertNotEqual(code, 0, output)
                    self.assertIn(says, output)


if __name__ == "__main__":
    unittest.main()
