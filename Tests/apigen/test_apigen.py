"""Golden and naming tests of the API generator. `python3 test_apigen.py --update` rewrites the
golden files after an intended change of the generated code."""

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
        _, operations, tags = apigen.load(SAMPLE)
        with tempfile.TemporaryDirectory() as out:
            for name, text in apigen.generate(SAMPLE).items():
                apigen.write_if_changed(Path(out) / name, text)
            written = sorted(str(p.relative_to(out)) for p in Path(out).rglob("*") if p.is_file())
        self.assertEqual(written, sorted(apigen.output_files(operations, tags)))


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

    def test_envelope_must_be_result_and_redirect(self):
        self.refuses(SAMPLE.read_text().replace("                  redirect: {type: string}\n", "", 1))


if __name__ == "__main__":
    if "--update" in sys.argv:
        for name, text in apigen.generate(SAMPLE).items():
            apigen.write_if_changed(GOLDEN / name, text)
        sys.exit(0)
    unittest.main()
