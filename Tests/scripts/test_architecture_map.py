"""The map in docs/architecture.md holds where the code is: every folder of its layer table and every screen
folder exists, every screen folder has its line, and each type a screen's line names is declared in the
screen's folder or in a layer below it. And what it says of the screens holds: one screen may use another's
parts, but never both ways round, directly or through others, neither by its includes nor by the lines of
docs/layers.txt; and a program of one screen's tests, as this build makes it, compiles only that screen,
the screens it may use and the layers below them (not the other screens, the settings, the desktop service
or the shell)."""

import os
import re
import subprocess
import unittest
from graphlib import CycleError, TopologicalSorter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MAP = ROOT / "docs" / "architecture.md"
SCREENS = ROOT / "Sources" / "Keldora" / "Screens"
# Where a screen's types may live besides its folder: the layers it may use.
BELOW = ["Sources/Keldora/Sheets", "Sources/Keldora/ApplicationModel", "Sources/Keldora/UI", "Sources/KeldoraKit"]
TYPE = re.compile(r"`([A-Z][A-Za-z0-9]+)`")
LAYERS = ROOT / "docs" / "layers.txt"
SCREEN_LAYER = "Sources/Keldora/Screens/"
# Each program of screen tests that does not link the shell, and the screens whose tests it holds.
SCREEN_PROGRAMS = {
    "ScreenCalendarTests": {"Calendar", "Tasks"},
    "ScreenContactsTests": {"Contacts"},
    "ScreenDashboardTests": {"Dashboard"},
    "ScreenInboxTests": {"Inbox"},
    "ScreenInvoicesTests": {"Invoices"},
    "ScreenProjectPageTests": {"ProjectPage"},
    "ScreenProjectsTests": {"Projects"},
    "ScreenWorkspaceTests": {"Admin", "WorkspaceViews"},
}
# The libraries above the screens, which no screen's tests build.
ABOVE_THE_SCREENS = {"KeldoraSettings", "KeldoraDesktop", "KeldoraAuth", "KeldoraApp"}
COMPILED_TARGET = re.compile(r"CMakeFiles/([A-Za-z0-9]+)(?:_[a-z_]+)?\.dir/")


def table(heading):
    """The rows of the first table after `heading`, as lists of cells, without its head."""
    lines = MAP.read_text(encoding="utf-8").splitlines()
    start = lines.index(heading)
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif rows:
            break
    return rows[2:]


def screens_used_by_the_table():
    """The screens each screen's line of docs/layers.txt lets it use."""
    uses = {}
    for line in LAYERS.read_text(encoding="utf-8").splitlines():
        layer, colon, used = line.split("#", 1)[0].partition(":")
        if colon and layer.startswith(SCREEN_LAYER):
            uses[layer[len(SCREEN_LAYER):]] = {use[len(SCREEN_LAYER):] for use in used.split() if use.startswith(SCREEN_LAYER)}
    return uses


def declares(folder, name):
    if any(folder.rglob(f"{name}.h")):
        return True
    pattern = re.compile(rf"\b(class|struct|using|namespace|enum class)\s+{name}\b|\b{name}\s*\(")
    return any(pattern.search(path.read_text(encoding="utf-8")) for path in folder.rglob("*.h"))


class ArchitectureMap(unittest.TestCase):
    def test_each_layer_folder_exists(self):
        for row in table("## Layers"):
            folder = row[0].strip("`")
            with self.subTest(folder=folder):
                self.assertTrue((ROOT / folder).is_dir(), f"{folder} is no folder")

    def test_each_screen_has_its_line_with_the_types_where_they_are(self):
        rows = table("## The screens")
        named = [row[0].strip("`") for row in rows]
        folders = sorted(path.name for path in SCREENS.iterdir() if path.is_dir())
        self.assertEqual(sorted(named), folders)
        for row in rows:
            screen = row[0].strip("`")
            for cell in (row[1], row[2], row[4]):
                for name in TYPE.findall(cell):
                    with self.subTest(screen=screen, type=name):
                        self.assertTrue(declares(SCREENS / screen, name) or
                                        any(declares(ROOT / below, name) for below in BELOW),
                                        f"{name} of {screen} is declared neither in Screens/{screen} nor below it")

    def test_the_screens_use_each_other_one_way(self):
        uses = {path.name: set() for path in SCREENS.iterdir() if path.is_dir()}
        include = re.compile(r'^\s*#\s*include\s*[<"]Screens/([^/]+)/', re.MULTILINE)
        for path in SCREENS.rglob("*"):
            if path.suffix in (".h", ".cpp"):
                screen = path.relative_to(SCREENS).parts[0]
                uses[screen].update(used for used in include.findall(path.read_text(encoding="utf-8")) if used != screen)
        for how, graph in (("by their includes", uses), ("by docs/layers.txt", screens_used_by_the_table())):
            with self.subTest(how=how):
                try:
                    list(TopologicalSorter(graph).static_order())
                except CycleError as cycle:
                    self.fail(f"screens that use each other {how}: {' -> '.join(cycle.args[1])}")

    def test_a_screen_test_program_compiles_only_the_screens_its_screens_may_use(self):
        build, tool = os.environ.get("KELDORA_BUILD_DIR"), os.environ.get("KELDORA_BUILD_TOOL", "")
        if not build or not tool.endswith("ninja"):
            self.skipTest("needs the Ninja build this test runs in (KELDORA_BUILD_DIR, KELDORA_BUILD_TOOL)")
        table = screens_used_by_the_table()
        for program, screens in SCREEN_PROGRAMS.items():
            with self.subTest(program=program):
                run = subprocess.run([tool, "-C", build, "-t", "commands", program], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                may = set()
                pending = list(screens)
                while pending:
                    screen = pending.pop()
                    if screen not in may:
                        may.add(screen)
                        pending.extend(table[screen])
                compiled = set(COMPILED_TARGET.findall(run.stdout))
                self.assertTrue({f"KeldoraScreen{screen}" for screen in screens} <= compiled,
                                f"{program} builds none of {sorted(screens)}")
                beyond = {target for target in compiled if target.startswith("KeldoraScreen")} - {
                    f"KeldoraScreen{screen}" for screen in may}
                self.assertEqual(beyond | (compiled & ABOVE_THE_SCREENS), set(),
                                 f"{program} (the tests of {sorted(screens)}) compiles what they may not use")


if __name__ == "__main__":
    unittest.main()
