"""Tests of scripts/check-layers on small repositories of its own: what resolves where, what a layer may
use, and what a breach says."""

import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

TABLE = """\
# a comment
Sources/KeldoraAPI/Runtime:
KeldoraAPI: Sources/KeldoraAPI/Runtime
Sources/KeldoraKit: KeldoraAPI Sources/KeldoraAPI/Runtime Qt6::Core
Sources/Keldora/UI: Sources/KeldoraKit Qt6::Core Qt6::Widgets
Sources/Keldora/UI/Web: Sources/Keldora/UI/WebViews.h
Sources/Keldora/ApplicationModel: Sources/Keldora/UI Sources/KeldoraKit Qt6::Core Qt6::Widgets
Sources/Keldora/Screens: Sources/Keldora/ApplicationModel Sources/Keldora/UI Qt6::Core
Sources/Keldora/Desktop: Sources/Keldora/ApplicationModel Sources/Keldora/UI/Format.h
Sources/Keldora/Shell: Sources/Keldora/ApplicationModel Sources/Keldora/Screens Sources/Keldora/UI
Server: Sources/KeldoraKit/Readers.h KeldoraAPI
"""

# Every header the cases may include, each holding nothing.
HEADERS = [
    "Sources/KeldoraAPI/Runtime/JsonWriter.h",
    "Sources/KeldoraKit/Config.h",
    "Sources/KeldoraKit/Readers.h",
    "Sources/Keldora/UI/Format.h",
    "Sources/Keldora/UI/Alerts.h",
    "Sources/Keldora/UI/WebViews.h",
    "Sources/Keldora/UI/Web/MailWebView.h",
    "Sources/Keldora/ApplicationModel/AppModel.h",
    "Sources/Keldora/Screens/Contacts/ContactPage.h",
    "Sources/Keldora/Screens/Contacts/ContactRow.h",
    "Sources/Keldora/Shell/MainView.h",
    "Server/Handlers/Contacts.h",
]

# The Qt headers, a folder each module.
QT_HEADERS = ["QtCore/QString", "QtCore/qstring.h", "QtWidgets/QWidget", "QtGui/QPainter"]


class CheckLayers(unittest.TestCase):
    def check(self, files, table=TABLE, refusals_of=None, arguments=()):
        """Runs the check on a repository of the headers above and `files` (path: text); with
        `refusals_of` (layer, Qt modules), the stand-ins it writes for that layer instead, each by its name;
        with a list of them, listed at once, the stand-ins of each in that order."""
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "docs").mkdir()
            (root / "docs" / "layers.txt").write_text(table, encoding="utf-8")
            qt = root / "qt"
            for name, text in [*((header, "") for header in HEADERS), *(("qt/" + header, "") for header in QT_HEADERS),
                               *files.items()]:
                path = root / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(textwrap.dedent(text), encoding="utf-8")
            command = [sys.executable, str(CHECK), "--qt-headers", str(qt), *arguments, str(root)]
            if refusals_of:
                libraries = refusals_of if isinstance(refusals_of, list) else [refusals_of]
                folders = [root / "refusals" / str(number) for number in range(len(libraries))]
                listing = root / "listing.txt"
                listing.write_text("".join(f"{written}\t{layer}\t{' '.join(modules)}\n"
                                           for written, (layer, modules) in zip(folders, libraries)), encoding="utf-8")
                subprocess.run([*command, "--refusals", str(listing)], check=True)
                written = [{path.relative_to(folder).as_posix(): path.read_text(encoding="utf-8")
                            for path in folder.rglob("*") if path.is_file()} for folder in folders]
                return written if isinstance(refusals_of, list) else written[0]
            run = subprocess.run(command, capture_output=True, text=True)
            return run.returncode, run.stdout.splitlines()

    def test_allowed_includes_pass(self):
        cases = {
            # beside the file, by the folder of its layer, and through each include folder
            "Sources/Keldora/Screens/Contacts/ContactsView.cpp":
                '#include "ContactRow.h"\n#include "Screens/Contacts/ContactPage.h"\n'
                '#include "ApplicationModel/AppModel.h"\n#include "UI/Format.h"\n',
            # the generated API layer and the runtime
            "Sources/KeldoraKit/Meta.cpp": '#include "KeldoraAPI/Client.h"\n#include "KeldoraAPI/Runtime/JsonWriter.h"\n',
            # a single header a layer may use, and the meta-object compiler's output
            "Sources/Keldora/Desktop/Entities.cpp": '#include "UI/Format.h"\n#include "Entities.moc"\n',
            "Sources/Keldora/UI/Web/MailWebPage.cpp": '#include "UI/WebViews.h"\n#include "MailWebView.h"\n',
            "Server/Handlers/Contacts.cpp": '#include "Contacts.h"\n#include "KeldoraKit/Readers.h"\n'
                                            '#include "Handlers/Contacts.h"\n',
            # angle brackets through the include folders, the layer's Qt modules by either name, and
            # headers of no Qt module
            "Sources/Keldora/ApplicationModel/AppModel.cpp": "#include <UI/Format.h>\n#include <QWidget>\n#include <QtCore/qstring.h>\n"
                                                        "#include <QCoroTask>\n#include <vector>\n#include <QtConcurrentRun>\n",
        }
        self.assertEqual(self.check(cases), (0, []))

    def test_each_breach_names_file_include_and_rule(self):
        cases = [
            ("Sources/Keldora/Screens/Contacts/ContactsView.cpp", '#include "Shell/MainView.h"',
             "Sources/Keldora/Screens may not use Sources/Keldora/Shell (Sources/Keldora/Shell/MainView.h)"),
            # a layer below may not reach up
            ("Sources/Keldora/ApplicationModel/AppModel.cpp", '#include "Screens/Contacts/ContactPage.h"',
             "Sources/Keldora/ApplicationModel may not use Sources/Keldora/Screens (Sources/Keldora/Screens/Contacts/ContactPage.h)"),
            # one header of a layer allows none of its neighbours
            ("Sources/Keldora/Desktop/Actions.cpp", '#include "UI/Alerts.h"',
             "Sources/Keldora/Desktop may not use Sources/Keldora/UI (Sources/Keldora/UI/Alerts.h)"),
            # a deeper layer is its own, not part of the folder that holds it
            ("Sources/Keldora/ApplicationModel/AppModel.cpp", '#include "UI/Web/MailWebView.h"',
             "Sources/Keldora/ApplicationModel may not use Sources/Keldora/UI/Web (Sources/Keldora/UI/Web/MailWebView.h)"),
            ("Sources/Keldora/UI/MailView.cpp", '#include "UI/Web/MailWebView.h"',
             "Sources/Keldora/UI may not use Sources/Keldora/UI/Web (Sources/Keldora/UI/Web/MailWebView.h)"),
            ("Sources/Keldora/UI/Web/MailWebPage.cpp", '#include "UI/Format.h"',
             "Sources/Keldora/UI/Web may not use Sources/Keldora/UI (Sources/Keldora/UI/Format.h)"),
            # nothing is inherited: the kit's use of the generated layer is not the view kit's
            ("Sources/Keldora/UI/Money.cpp", '#include "KeldoraAPI/Client.h"',
             "Sources/Keldora/UI may not use KeldoraAPI (KeldoraAPI/Client.h)"),
            ("Server/Handlers/Contacts.cpp", '#include "KeldoraKit/Config.h"',
             "Server may not use Sources/KeldoraKit (Sources/KeldoraKit/Config.h)"),
            ("Sources/Keldora/Screens/Contacts/ContactsView.cpp", '#include "Missing.h"',
             "no such file beside it or in Sources/Keldora, Sources, Server"),
            # a path relative to the including file names the same header as its layer's folder does
            ("Sources/Keldora/Screens/Contacts/ContactsView.cpp", '#include "../../Shell/MainView.h"',
             "Sources/Keldora/Screens may not use Sources/Keldora/Shell (Sources/Keldora/Shell/MainView.h)"),
            ("Sources/KeldoraKit/Meta.cpp", '#include "../Keldora/UI/Format.h"',
             "Sources/KeldoraKit may not use Sources/Keldora/UI (Sources/Keldora/UI/Format.h)"),
            ("Sources/KeldoraAPI/Runtime/JsonWriter.cpp", '#include "../../KeldoraKit/Config.h"',
             "Sources/KeldoraAPI/Runtime may not use Sources/KeldoraKit (Sources/KeldoraKit/Config.h)"),
            # angle brackets find what the include folders hold, as the compiler would
            ("Sources/Keldora/Screens/Contacts/ContactsView.cpp", "#include <Shell/MainView.h>",
             "Sources/Keldora/Screens may not use Sources/Keldora/Shell (Sources/Keldora/Shell/MainView.h)"),
            ("Sources/KeldoraKit/Meta.cpp", "#include <Keldora/UI/Format.h>",
             "Sources/KeldoraKit may not use Sources/Keldora/UI (Sources/Keldora/UI/Format.h)"),
            # a Qt module the layer does not list, by its folder or by the class alone
            ("Sources/KeldoraKit/Meta.cpp", "#include <QtWidgets/QWidget>", "Sources/KeldoraKit may not use Qt6::Widgets"),
            ("Sources/KeldoraKit/Meta.cpp", "#include <QWidget>", "Sources/KeldoraKit may not use Qt6::Widgets"),
            ("Sources/Keldora/Screens/Contacts/ContactsView.cpp", "#include <QPainter>",
             "Sources/Keldora/Screens may not use Qt6::Gui"),
        ]
        for name, include, rule in cases:
            with self.subTest(name=name, include=include):
                code, lines = self.check({name: f"// first line\n{include}\n"})
                self.assertEqual(code, 1)
                self.assertEqual(lines[0], f"{name}:2: {include}: {rule}" + ("; see docs/layers.txt" if "may not" in rule else ""))
                self.assertEqual(lines[-1], '1 include(s) break the layers of docs/layers.txt (docs/architecture.md, "## Layers")')

    def test_the_build_refuses_what_a_layer_may_not_use_by_every_name(self):
        # The model's header brings in a header of the view kit that the desktop may not name itself.
        files = {"Sources/Keldora/ApplicationModel/AppModel.h": '#include "UI/Alerts.h"\n',
                 "qt/QtWidgets/qtwidgetsglobal.h": "", "qt/QtCore/qtcoreglobal.h": ""}
        desktop = self.check(files, refusals_of=("Sources/Keldora/Desktop", ["Core"]))
        for name in ("Shell/MainView.h", "Keldora/Shell/MainView.h", "Screens/Contacts/ContactPage.h", "UI/WebViews.h",
                     "KeldoraKit/Config.h", "Handlers/Contacts.h"):
            self.assertIn(name, desktop)
        self.assertEqual(desktop["Shell/MainView.h"], '#error "Sources/Keldora/Desktop may not use Sources/Keldora/Shell '
                                                    '(Sources/Keldora/Shell/MainView.h); see docs/layers.txt"\n')
        for name in ("UI/Format.h", "Keldora/UI/Format.h", "ApplicationModel/AppModel.h", "UI/Alerts.h", "QtCore/qtcoreglobal.h"):
            self.assertNotIn(name, desktop)
        self.assertEqual(desktop["QtWidgets/qtwidgetsglobal.h"],
                         '#error "Sources/Keldora/Desktop may not use Qt6::Widgets; see docs/layers.txt"\n')
        kit = self.check(files, refusals_of=("Sources/KeldoraKit", ["Core"]))
        self.assertIn("Keldora/UI/Format.h", kit)
        self.assertIn("UI/Alerts.h", kit)
        self.assertNotIn("KeldoraKit/Config.h", kit)
        self.assertNotIn("QtWidgets/qtwidgetsglobal.h", self.check(files, refusals_of=("Sources/Keldora/UI", ["Core", "Widgets"])))

    def test_libraries_listed_at_once_get_what_each_would_get_alone(self):
        files = {"Sources/Keldora/ApplicationModel/AppModel.h": '#include "UI/Alerts.h"\n',
                 "qt/QtWidgets/qtwidgetsglobal.h": "", "qt/QtCore/qtcoreglobal.h": ""}
        libraries = [("Sources/Keldora/Desktop", ["Core"]), ("Sources/Keldora/UI", ["Core", "Widgets"]),
                     ("Sources/KeldoraKit", ["Core"]), ("Sources/Keldora/Desktop", ["Core", "Widgets"])]
        together = self.check(files, refusals_of=libraries)
        for library, written in zip(libraries, together):
            with self.subTest(library=library):
                self.assertEqual(written, self.check(files, refusals_of=library))
        self.assertNotEqual(together[0], together[3])

    def test_each_layer_names_what_its_library_may_link_and_use_in_part(self):
        code, lines = self.check({}, arguments=["--uses"])
        self.assertEqual(code, 0)
        uses = dict(line.split("\t") for line in lines)
        self.assertEqual(list(uses), [line.split(":")[0] for line in TABLE.splitlines() if ":" in line])
        cases = [
            # nothing but itself
            ("Sources/KeldoraAPI/Runtime", "Sources/KeldoraAPI/Runtime||"),
            # whole layers, Qt's modules left out
            ("Sources/Keldora/UI", "Sources/Keldora/UI,Sources/KeldoraKit||"),
            # one header of a layer: its library linked, the layer and the header named as used in part
            ("Sources/Keldora/Desktop", "Sources/Keldora/ApplicationModel,Sources/Keldora/Desktop,Sources/Keldora/UI"
                                        "|Sources/Keldora/UI|Sources/Keldora/UI/Format.h"),
            ("Sources/Keldora/UI/Web", "Sources/Keldora/UI,Sources/Keldora/UI/Web|Sources/Keldora/UI|Sources/Keldora/UI/WebViews.h"),
            ("Server", "KeldoraAPI,Server,Sources/KeldoraKit|Sources/KeldoraKit|Sources/KeldoraKit/Readers.h"),
        ]
        for layer, expected in cases:
            with self.subTest(layer=layer):
                self.assertEqual(uses[layer], expected)

    def test_a_breach_in_a_header_stays_refused_to_its_own_layer(self):
        # The screen's header names the shell: what it reaches that way is no use the table allows, so the
        # shell stays refused to every screen, the header's own included.
        files = {"Sources/Keldora/Screens/Contacts/ContactRow.h": '#include "Shell/MainView.h"\n'}
        screens = self.check(files, refusals_of=("Sources/Keldora/Screens", ["Core"]))
        self.assertIn("Shell/MainView.h", screens)
        self.assertNotIn("Screens/Contacts/ContactRow.h", screens)

    def test_a_source_outside_every_layer_fails(self):
        code, lines = self.check({"Sources/Tools/Helper.cpp": ""})
        self.assertEqual(code, 1)
        self.assertEqual(lines[0], "Sources/Tools/Helper.cpp: belongs to no layer of docs/layers.txt")

    def test_a_table_naming_what_does_not_exist_is_refused(self):
        for use in ("Sources/Keldora/Nowhere", "Qt6::Nowhere"):
            with self.subTest(use=use):
                code, _ = self.check({}, TABLE + f"Sources/Keldora/Sheets: {use}\n")
                self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
