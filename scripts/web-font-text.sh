#!/usr/bin/env bash
# Writes every character the game may draw, for cutting its fonts down (the web build): printable ASCII,
# and every other character of the localization table and of the program's own texts.
#   scripts/web-font-text.sh CHECKOUT OUT
set -euo pipefail
checkout="$1"
out="$2"
/usr/bin/python3 - "$checkout" "$out" <<'PY'
import pathlib, sys
root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
chars = {chr(c) for c in range(0x20, 0x7F)}
files = [root / "assets" / "language.csv"]
files += [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h")]
for f in files:
    chars.update(c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7F and c.isprintable())
# Dashes, quotation marks and the ellipsis a text may gain later (the general punctuation block).
chars.update(chr(c) for c in range(0x2010, 0x2027))
out.write_text("".join(sorted(chars)), encoding="utf-8")
PY
