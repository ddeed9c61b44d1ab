"""Writes the API description as JSON, for the wire check that reads it without the generated code."""
import json
import sys

import yaml

with open(sys.argv[1], encoding="utf-8") as source:
    description = yaml.safe_load(source)
with open(sys.argv[2], "w", encoding="utf-8") as target:
    json.dump(description, target, ensure_ascii=False, sort_keys=True)
