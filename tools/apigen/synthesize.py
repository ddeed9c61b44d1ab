#!/usr/bin/env python3
"""Grows an API description with made-up operations and shared schemas, so that the build cost of
the generated layer can be measured at the size the full API will have.

    synthesize.py BASE OUT [--operations N] [--records M]

The added schemas are records of every kind the generator knows (strict, ignoring and open ones, maps,
nested objects, lists, enumerations, dates and one sum of alternatives), and each refers to a few schemas of
lower layers (nesting four deep); the added operations take and return them, with inline records of their own.
"""

import argparse
import random
from pathlib import Path

import yaml

ERRORS = {status: {"$ref": "#/components/responses/Error"} for status in ("400", "401", "403", "404")}
LAYERS = 4
SCALARS = [{"type": "string"}, {"type": "integer"}, {"type": "number"}, {"type": "boolean"},
           {"type": "string", "format": "date-time"}, {"type": "array", "items": {"type": "string"}}]


def ref(name):
    return {"$ref": f"#/components/schemas/{name}"}


def make_schema(index, earlier, rng):
    """One shared record; every fifth is open, every seventh a map, the rest strict or ignoring. It refers to
    schemas of lower layers only, as a real description's records nest a few levels deep rather than each
    reaching most of the others."""
    layer = index % LAYERS
    earlier = [name for position, name in enumerate(earlier) if position % LAYERS < layer]
    properties = {}
    for f in range(rng.randint(4, 12)):
        properties[f"field{f}"] = rng.choice(SCALARS)
    properties["state"] = {"type": "string", "enum": ["draft", "open", "done", "archived"]}
    properties["detail"] = {"type": "object", "additionalProperties": False, "required": ["label"],
                            "properties": {"label": {"type": "string"}, "amount": {"type": "number"},
                                           "items": {"type": "array", "items": {
                                               "type": "object", "properties": {"key": {"type": "string"},
                                                                                "value": {"type": "integer"}}}}}}
    for r, other in enumerate(rng.sample(earlier, min(3, len(earlier)))):
        properties[f"link{r}"] = ref(other) if r % 2 else {"type": "array", "items": ref(other)}
    schema = {"type": "object", "properties": properties, "required": ["field0", "state"]}
    if index % 7 == 0:
        return {"type": "object", "additionalProperties": {"type": "array", "items": {"type": "integer"}}}
    if index % 5 == 0:
        schema["additionalProperties"] = True
    elif index % 2 == 0:
        schema["additionalProperties"] = False
    if index % 11 == 0 and earlier:
        properties["either"] = {"oneOf": [{"type": "object", "required": ["a"], "properties": {"a": {"type": "string"}}},
                                          {"type": "object", "required": ["b"], "properties": {"b": ref(earlier[-1])}}]}
    return schema


def make_operation(tag, index, schemas, rng):
    used = rng.sample(schemas, 3)
    request = {"type": "object", "required": ["id"],
               "properties": {"id": {"type": "integer"}, "filter": {"type": "string"}, "input": ref(used[0]),
                              "options": {"type": "object", "properties": {"limit": {"type": "integer"},
                                                                           "tags": {"type": "array",
                                                                                    "items": {"type": "string"}}}}}}
    result = {"type": "object", "additionalProperties": False, "required": ["items"],
              "properties": {"items": {"type": "array", "items": ref(used[1])}, "primary": ref(used[2]),
                             "page": {"type": "object", "additionalProperties": False, "required": ["total"],
                                      "properties": {"total": {"type": "integer"}, "next": {"type": "string"}}}}}
    envelope = {"type": "object", "required": ["result"],
                "properties": {"result": result, "redirect": {"type": "string"}}}
    return {"post": {"operationId": f"{tag}_op{index}", "tags": [tag], "summary": f"Synthetic operation {index}.",
                     "requestBody": {"required": True, "content": {"application/json": {"schema": request}}},
                     "responses": {"200": {"description": "The result.",
                                           "content": {"application/json": {"schema": envelope}}}, **ERRORS}}}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("base", type=Path)
    parser.add_argument("out", type=Path)
    parser.add_argument("--operations", type=int, default=250)
    parser.add_argument("--records", type=int, default=500)
    args = parser.parse_args()

    rng = random.Random(210)
    api = yaml.safe_load(args.base.read_text(encoding="utf-8"))
    schemas = api.setdefault("components", {}).setdefault("schemas", {})
    added = []
    for index in range(max(0, args.records - len(schemas))):
        name = f"Synthetic{index}"
        schemas[name] = make_schema(index, added, rng)
        added.append(name)
    records = [name for name in added if "properties" in schemas[name]]
    paths = api["paths"]
    for index in range(max(0, args.operations - len(paths))):
        tag = f"synthetic{index // 12}"
        paths[f"/rpc/{tag}.op{index}"] = make_operation(tag, index, records, rng)
    args.out.write_text(yaml.safe_dump(api, sort_keys=False, allow_unicode=True), encoding="utf-8")


if __name__ == "__main__":
    main()
