#!/usr/bin/env python3
"""Collects the characters the game's own texts can show, for the web page's cut of the Chinese font.

    collect-glyphs.py OUT.txt DIR...     # every character outside ASCII in DIR's .cpp and .h files,
                                         # with printable ASCII and a few the font check needs

The texts are string literals in the sources (game/, app/), so every character outside ASCII found
there is kept; a stray one from a comment costs a glyph, one left out would show as a box.
"""
import os
import sys

ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "你\u00a0\u2026\u00b7\u00d7\u3000\uff01\uff0c\uff1a\uff1f"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, dirs = sys.argv[1], sys.argv[2:]
    chars = set(ALWAYS)
    for top in dirs:
        for root, _, files in os.walk(top):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
    text = "".join(sorted(chars))
    old = open(out, encoding="utf-8").read() if os.path.exists(out) else None
    if old != text:  # the same text keeps the file's time, so the font is not cut again
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"collect-glyphs: {len(text)} characters")


if __name__ == "__main__":
    main()
