"""The build keeps the layers: a small project of the real tree's layer folders, built with the project's own
cmake/LayerRefusals.cmake and scripts/check-layers, fails to build on every form of a breach of its table:
a source naming a forbidden layer by its folder or by a path relative to itself, a header doing so after a
fresh configure, a Qt module its layer does not list, a call into a library its layer may not link, and a
link the table does not allow."""

import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
COPIED = ["cmake/LayerRefusals.cmake", "scripts/check-layers"]

TABLE = """\
Sources/KeldoraAPI/Runtime: Qt6::Core
Sources/KeldoraKit: Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/UI: Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core Qt6::Gui Qt6::Widgets
Sources/Keldora/Screens/Contacts: Sources/Keldora/UI Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/Screens/Tasks: Sources/Keldora/UI Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/Shell: Sources/Keldora/Screens/Contacts Sources/Keldora/Screens/Tasks Sources/Keldora/UI Sources/KeldoraKit Sources/KeldoraAPI/Runtime Qt6::Core
"""

# A library a layer, each linking what its layer may use, as the real tree's do.
PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(LayerScratch LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(cmake/LayerRefusals.cmake)
function(layer_library target folder)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*/*.cpp")
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/Sources/Keldora" "${PROJECT_SOURCE_DIR}/Sources")
  keldora_layer(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()
layer_library(Runtime Sources/KeldoraAPI/Runtime)
layer_library(Kit Sources/KeldoraKit Runtime)
layer_library(UI Sources/Keldora/UI Kit Qt6::Widgets)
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
]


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
        environment = {**os.environ, "CCACHE_DISABLE": "1"}
        run = subprocess.run(command, capture_output=True, text=True, env=environment)
        return run.returncode, run.stdout + run.stderr

    def configure(self, root):
        return self.run_step("cmake", "-S", str(root), "-B", str(root.parent / "build"), "-G", "Ninja")

    def build(self, root):
        return self.run_step("cmake", "--build", str(root.parent / "build"))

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

    def test_every_breach_fails_an_incremental_build_and_a_fresh_one(self):
        incremental = self.project("incremental")
        code, output = self.configure(incremental)
        self.assertEqual(code, 0, output)
        code, output = self.build(incremental)
        self.assertEqual(code, 0, output)
        for case, files, says in BREACHES:
            with self.subTest(case=case, build="incremental"):
                write(incremental, files)
                self.assert_fails(self.build(incremental), says)
                write(incremental, {name: SOURCES[name] for name in files})
                code, output = self.build(incremental)
                self.assertEqual(code, 0, output)
            with self.subTest(case=case, build="fresh"):
                fresh = self.project("fresh", files)
                code, output = self.configure(fresh)
                self.assertEqual(code, 0, output)
                self.assert_fails(self.build(fresh), says)

    def test_a_link_the_table_does_not_allow_fails_the_configure(self):
        late = ("add_library(Late SHARED Sources/KeldoraKit/Late.cpp)\nkeldora_layer(Late Sources/KeldoraKit)\n"
                "target_link_libraries(Late PRIVATE UI)\nkeldora_check_layer_links()")
        root = self.project("link", {"CMakeLists.txt": PROJECT.replace("keldora_check_layer_links()", late),
                                     "Sources/KeldoraKit/Late.cpp": "int late() { return 0; }\n"})
        self.assert_fails(self.configure(root), "Late (Sources/KeldoraKit) links UI (Sources/Keldora/UI), "
                                                "which Sources/KeldoraKit may not use")

if __name__ == "__main__":
    unittest.main()
