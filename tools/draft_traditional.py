#!/usr/bin/env python3
"""Fills each empty Traditional Chinese cell under assets/text from its Simplified one, as a first draft."""

import csv
import pathlib
import subprocess

TEXT_ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "text"
SIMPLIFIED, TRADITIONAL = 2, 3
# The converter prefers computing terms where the game means the everyday word.
OVERRIDES = {"型別": "類型", "專案": "項目", "回覆": "回復", "物件": "對象", "啟用": "啟動", "許可權": "權限", "引數": "參數"}


def convert(lines):
    text = subprocess.run(["opencc", "-c", "s2twp"], input="\n".join(lines), text=True, check=True,
                          capture_output=True).stdout
    for wrong, right in OVERRIDES.items():
        text = text.replace(wrong, right)
    return text.split("\n")


def complete(path):
    with path.open(newline="", encoding="utf-8") as file:
        rows = [row + [""] * (TRADITIONAL + 1 - len(row)) for row in csv.reader(file) if row]
    missing = [row for row in rows if row[SIMPLIFIED] and not row[TRADITIONAL]]
    if not missing:
        return
    for row, draft in zip(missing, convert(row[SIMPLIFIED].replace("\n", "\\n") for row in missing)):
        row[TRADITIONAL] = draft
    with path.open("w", newline="", encoding="utf-8") as file:
        csv.writer(file, lineterminator="\n").writerows(rows)


if __name__ == "__main__":
    for source in sorted(TEXT_ROOT.rglob("*.csv")):
        complete(source)
