#!/usr/bin/env python3
"""Prints the table of characters that go on the character before them, for src/engine/text/graphemes.cpp: the
combining marks (general categories Mn, Mc, Me) and the few others that extend a grapheme cluster (the zero-width
non-joiner, the halfwidth sound marks, the emoji modifiers and the tags), from the Unicode data of this Python.

    tools/grapheme_marks.py > table.txt    then paste it between the markers in graphemes.cpp
"""
import unicodedata

EXTRA = [(0x200C, 0x200C), (0xFF9E, 0xFF9F), (0x1F3FB, 0x1F3FF), (0xE0020, 0xE007F)]


def marks():
    ranges = []
    start = None
    for code in range(0x110000):
        mark = unicodedata.category(chr(code)) in ("Mn", "Mc", "Me") or any(a <= code <= b for a, b in EXTRA)
        if mark and start is None:
            start = code
        elif not mark and start is not None:
            ranges.append((start, code - 1))
            start = None
    return ranges


def main():
    ranges = marks()
    print(f"// Unicode {unicodedata.unidata_version}, {len(ranges)} ranges.")
    line = ""
    for first, last in ranges:
        entry = f"{{0x{first:X}, 0x{last:X}}}, "
        if len(line) + len(entry) > 116:
            print(line.rstrip())
            line = ""
        line += entry
    print(line.rstrip())


if __name__ == "__main__":
    main()
