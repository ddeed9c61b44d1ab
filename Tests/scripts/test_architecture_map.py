"""The map in docs/architecture.md holds where the code is: every folder of its layer table and every screen
folder exists, every screen folder has its line, and each type a screen's line names is declared in the
screen's folder or in a layer below it. And what it says of the screens holds: one screen may use another's
parts, but never both ways round, directly or through others, neither by its includes nor by the lines of
docs/layers.txt; and every test program that CTest runs and that does not link the shell, as this build makes
it, compiles of the application's parts only those it names and what their lines let them use: a screen's
tests build neither the other screens nor the settings, the desktop service or the shell, the model's tests no
layer built on it, and a program of a screen's rules builds no server."""

import functools
import json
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
APP = "Sources/Keldora/"
COMPILED_TARGET = re.compile(r"CMakeFiles/([A-Za-z0-9]+)(?:_[a-z_]+)?\.dir/")
SCREEN_TESTS = "Tests/Keldora/Screens"
SERVER_TARGETS = {"KeldoraServer", "keldora-server", "KeldoraStandInSupport", "KeldoraSignedInSupport"}
COMPILED_OR_LINKED = re.compile(r"CMakeFiles/([A-Za-z0-9-]+)\.dir/")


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


def lines_of_the_table():
    """Each layer of docs/layers.txt with what its line lets it use."""
    lines = {}
    for line in LAYERS.read_text(encoding="utf-8").splitlines():
        layer, colon, used = line.split("#", 1)[0].partition(":")
        if colon:
            lines[layer.strip()] = set(used.split())
    return lines


def screens_used_by_the_table():
    """The screens each screen's line of docs/layers.txt lets it use."""
    return {layer[len(SCREEN_LAYER):]: {use[len(SCREEN_LAYER):] for use in used if use.startswith(SCREEN_LAYER)}
            for layer, used in lines_of_the_table().items() if layer.startswith(SCREEN_LAYER)}


def holding(use, lines):
    """The layer a use of a line names: itself, or for a single header the deepest layer whose folder holds it."""
    if use in lines:
        return use
    return max((layer for layer in lines if use.startswith(layer + "/")), key=len, default=use)


def reachable(layers, lines):
    """The layers given and those their lines let them use, and so on: all that their libraries link."""
    reached, pending = set(), list(layers)
    while pending:
        layer = pending.pop()
        if layer not in reached:
            reached.add(layer)
            pending.extend(holding(use, lines) for use in lines.get(layer, ()))
    return reached


def part_library(layer):
    """The library of one of the application's layers (KeldoraSheets, KeldoraScreenInbox, KeldoraApp for the
    shell), or None for a folder that is no library of its own (the web views, the API, the kit)."""
    if not layer.startswith(APP):
        return None
    folder = layer[len(APP):]
    if folder == "Shell":
        return "KeldoraApp"
    if folder.startswith("Screens/"):
        return "KeldoraScreen" + folder[len("Screens/"):]
    return "Keldora" + folder if "/" not in folder else None


@functools.cache
def ctest_programs(build):
    """Each program of this build that CTest runs, by the folder it is built in, with whether any of its
    entries is an end-to-end test."""
    listing = subprocess.run([os.environ.get("KELDORA_CTEST", "ctest"), "--show-only=json-v1"], cwd=build,
                             capture_output=True, text=True, check=True)
    programs = {}
    for test in json.loads(listing.stdout)["tests"]:
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        for part in test.get("command", []):
            program = Path(part)
            if program.is_relative_to(build):
                folder, e2e = programs.get(program.name, (program.parent, False))
                programs[program.name] = (folder, e2e or "e2e" in labels)
    return programs


def screen_rule_programs(build):
    """The programs of the screens' tests none of whose entries is an end-to-end test: the programs of a
    screen's rules, which talk to no server."""
    return sorted(name for name, (folder, e2e) in ctest_programs(build).items()
                  if folder.as_posix().endswith(SCREEN_TESTS) and not e2e)


def named_libraries(build):
    """Our libraries each test program names (keldora_add_test), as the configure wrote them."""
    named = {}
    for line in (Path(build) / "test-program-libraries.txt").read_text(encoding="utf-8").splitlines():
        program, _, libraries = line.partition(":")
        named[program] = set(libraries.split())
    return named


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

    def test_a_layer_test_program_compiles_only_the_parts_its_layers_may_use(self):
        build, tool = os.environ.get("KELDORA_BUILD_DIR"), os.environ.get("KELDORA_BUILD_TOOL", "")
        if not build or not tool.endswith("ninja"):
            self.skipTest("needs the Ninja build this test runs in (KELDORA_BUILD_DIR, KELDORA_BUILD_TOOL)")
        lines = lines_of_the_table()
        layer_of = {part_library(layer): layer for layer in lines if part_library(layer)}
        named = named_libraries(build)
        programs = [program for program in ctest_programs(build) if "KeldoraApp" not in named.get(program, set())]
        self.assertIn("ScreenCalendarTests", programs)
        for program in programs:
            with self.subTest(program=program):
                run = subprocess.run([tool, "-C", build, "-t", "commands", program], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                own = named.get(program, set()) & set(layer_of)
                may = {part_library(layer) for layer in reachable({layer_of[part] for part in own}, lines)}
                compiled = set(COMPILED_TARGET.findall(run.stdout))
                self.assertTrue(own <= compiled, f"{program} builds none of {sorted(own)}")
                self.assertEqual(compiled & set(layer_of) - may, set(),
                                 f"{program} (the tests of {sorted(own)}) compiles what they may not use")

    def test_a_screens_rules_build_no_server(self):
        build, tool = os.environ.get("KELDORA_BUILD_DIR"), os.environ.get("KELDORA_BUILD_TOOL", "")
        if not build or not tool.endswith("ninja"):
            self.skipTest("needs the Ninja build this test runs in (KELDORA_BUILD_DIR, KELDORA_BUILD_TOOL)")
        programs = screen_rule_programs(build)
        self.assertIn("ScreenCalendarTests", programs)
        for program in programs:
            with self.subTest(program=program):
                run = subprocess.run([tool, "-C", build, "-t", "commands", program], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                built = set(COMPILED_OR_LINKED.findall(run.stdout))
                self.assertIn(program, built)
                self.assertEqual(built & SERVER_TARGETS, set(), f"{program} builds the server")


if __name__ == "__main__":
    unittest.main()
