"""Golden and naming tests of the API generator. `python3 test_apigen.py --update` rewrites the
golden files after an intended change of the generated code."""

import contextlib
import io
import re
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools" / "apigen"))

import apigen  # noqa: E402

SAMPLE = HERE / "sample.yaml"
GOLDEN = HERE / "golden"


class Names(unittest.TestCase):
    def test_member_names(self):
        cases = {"type": "_type", "client_reply": "clientReply", "in_arbeit": "inArbeit", "03": "_03",
                 "DE": "de", "createdAt": "createdAt", "default": "default_", "google_cal": "googleCal",
                 "Gesendet": "Gesendet", "before_event": "beforeEvent"}
        for text, name in cases.items():
            self.assertEqual(apigen.member_name(text), name, text)

    def test_type_names(self):
        self.assertEqual(apigen.type_name("type") + "Payload", "_TypePayload")
        self.assertEqual(apigen.schema_type_name(apigen.type_name("error") + "Payload"), "_ErrorPayload")
        self.assertEqual(apigen.schema_type_name("Error"), "_Error")

    def test_operation_names(self):
        self.assertEqual(apigen.method_name("templateVars.list"), "templateVarsList")
        self.assertEqual(apigen.method_name("ai.targetLabel"), "aiTargetLabel")
        self.assertEqual(apigen.upper_first(apigen.method_name("web.handoffUrl")), "WebHandoffUrl")
        self.assertEqual(apigen.method_name("messages.sendWhatsApp"), "messagesSendWhatsApp")


class Golden(unittest.TestCase):
    def test_generated_code_matches(self):
        files = apigen.generate(SAMPLE)
        for name, text in files.items():
            golden = GOLDEN / name
            self.assertTrue(golden.exists(), f"no golden file {name}")
            self.assertEqual(text, golden.read_text(encoding="utf-8"), f"{name} differs from its golden file")

    def test_list_names_the_written_files(self):
        with tempfile.TemporaryDirectory() as out:
            listed = io.StringIO()
            with contextlib.redirect_stdout(listed):
                self.assertEqual(apigen.main(["apigen.py", str(SAMPLE), "--list"]), 0)
            self.assertEqual(apigen.main(["apigen.py", str(SAMPLE), out]), 0)
            written = sorted(str(p.relative_to(out)) for p in Path(out).rglob("*") if p.is_file())
        self.assertEqual(sorted(listed.getvalue().strip().split(";")), written)


class Split(unittest.TestCase):
    """Headers declare, sources define: the coding of every generated type is defined once, in a source."""

    def check(self, description):
        files = apigen.generate(description)
        headers = {name: text for name, text in files.items() if name.endswith(".h")}
        sources = {name: text for name, text in files.items() if name.endswith(".cpp")}
        for name, text in headers.items():
            self.assertNotIn("Runtime/Codable.h", text, name)
            self.assertNotIn("UniversalClientSend.h", text, name)
        for declared, defined in [("friend void readJSON(", "\nvoid readJSON("),
                                  ("friend bool operator==(", "\nbool operator==("),
                                  ("friend void addToHash(", "\nvoid addToHash(")]:
            declarations = sum(text.count(declared) for text in headers.values())
            definitions = sum(text.count(defined) for text in sources.values())
            self.assertGreater(declarations, 0)
            self.assertEqual(declarations, definitions, declared)
        # Shared records copy and destroy out of line, so that naming one instantiates nothing it holds.
        destructors = sorted(re.findall(r"^    ~(\w+)\(\);$", "".join(headers.values()), re.M))
        defined = sorted(re.findall(r"^(\w+)::~\1\(\) = default;$", "".join(sources.values()), re.M))
        self.assertGreater(len(destructors), 0)
        self.assertEqual(destructors, defined)

    def test_sample(self):
        self.check(SAMPLE)

    def test_the_api_description(self):
        self.check(HERE.parents[1] / "api" / "openapi.yaml")

    def test_the_interface_needs_no_operation_header(self):
        protocol = apigen.generate(SAMPLE)["APIProtocol.h"]
        self.assertNotIn("#include \"KeldoraAPI/Operations/", protocol)
        self.assertIn("KeldoraAPI/OperationDeclarations.h", protocol)

    def test_group_sources_never_share_a_name(self):
        # The fourth source of tag "tag1" and the first of tag "tag14".
        self.assertNotEqual(apigen.numbered("Tag1", 3), apigen.numbered("Tag14", 0))
        files = apigen.GeneratedFiles()
        files["Tag14.cpp"] = ""
        with self.assertRaises(apigen.GeneratorError):
            files.update({"Tag14.cpp": "// another group"})

    def test_codec_sources_are_grouped_by_weight(self):
        limit = apigen.CODEC_WEIGHT
        cases = [([], []),
                 ([1, 2, 3], [[1, 2, 3]]),
                 ([limit, 1], [[limit], [1]]),
                 ([limit + 5, 1, 1], [[limit + 5], [1, 1]]),
                 ([limit - 1, 1, 1], [[limit - 1, 1], [1]])]
        for weights, groups in cases:
            self.assertEqual(apigen.chunked(weights, lambda w: w), groups, weights)


class Refusals(unittest.TestCase):
    def refuses(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".yaml", delete=False) as f:
            f.write(text)
        with self.assertRaises(apigen.GeneratorError):
            apigen.generate(f.name)

    def test_wrong_operation_id(self):
        self.refuses(SAMPLE.read_text().replace("operationId: sampleThings_label", "operationId: label"))

    def test_unknown_reference(self):
        self.refuses(SAMPLE.read_text().replace("#/components/schemas/Info", "#/components/schemas/Nope"))

    def test_lenient_reading_is_for_arrays_only(self):
        self.refuses(SAMPLE.read_text().replace("things: {type: array, x-keldora-lenient: true,",
                                                "things: {type: object, x-keldora-lenient: true,"))

    def test_envelope_must_be_result_and_redirect(self):
        self.refuses(SAMPLE.read_text().replace("                  redirect: {type: string}\n", "", 1))


if __name__ == "__main__":
    if "--update" in sys.argv:
        shutil.rmtree(GOLDEN, ignore_errors=True)
        for name, text in apigen.generate(SAMPLE).items():
            apigen.write_if_changed(GOLDEN / name, text)
        sys.exit(0)
    unittest.main()
