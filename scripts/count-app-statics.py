#!/usr/bin/env python3
"""Counts the mutable static data declared in the app's headers: `static`
declarations that are neither constants (const, constexpr) nor functions.
Usage: count-app-statics.py [ROOT] [-v]   (-v lists them)."""
import pathlib
import re
import sys

args = [a for a in sys.argv[1:] if not a.startswith("-")]
root = pathlib.Path(args[0]) if args else pathlib.Path(__file__).resolve().parent.parent
found = []
for path in sorted((root / "app").rglob("*.h")):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        s = line.strip()
        if not re.match(r"static\b", s) or s.startswith("static_assert"):
            continue
        if re.match(r"static\s+(inline\s+)?(constexpr|const)\b", s):
            continue
        head = re.split(r"[=;{]", s, maxsplit=1)[0]
        while re.search(r"<[^<>]*>", head):
            head = re.sub(r"<[^<>]*>", "", head)
        if "(" in head:
            continue  # a function
        found.append(f"{path.relative_to(root)}:{number}: {s}")
if "-v" in sys.argv:
    print("\n".join(found))
print(len(found))
