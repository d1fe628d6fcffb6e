#!/usr/bin/env python3
"""Writes the seeds of the save reader's fuzzer into tools/fuzz/corpus: a sound save, and small streams that name
one part of themselves over and over, which a reader that copies what it names cannot hold in memory."""
import pathlib
import struct

MSCORLIB = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
ITEM_MAP = "System.Collections.Generic.Dictionary`2[[System.String" + MSCORLIB + "],[System.Object" + MSCORLIB + "]]"
ROOT_MAP = ("System.Collections.Generic.Dictionary`2[[System.String" + MSCORLIB + "],[" + ITEM_MAP + MSCORLIB + "]]")
COMPARER = "System.Collections.Generic.InternalStringComparer"
ROOT_PAIR = ("System.Collections.Generic.KeyValuePair`2[[System.String" + MSCORLIB + "],[" + ITEM_MAP + MSCORLIB
             + "]]")
ITEM_PAIR = "System.Collections.Generic.KeyValuePair`2[[System.String" + MSCORLIB + "],[System.Object" + MSCORLIB + "]]"
INT_LIST = "System.Collections.Generic.List`1[[System.Int32" + MSCORLIB + "]]"
TEXT_LIST = "System.Collections.Generic.List`1[[System.String" + MSCORLIB + "]]"


class Stream:
    def __init__(self):
        self.out = bytearray()

    def b(self, value):
        self.out.append(value & 0xFF)
        return self

    def i(self, value):
        self.out += struct.pack("<i", value)
        return self

    def t(self, text):
        data = text.encode() if isinstance(text, str) else text
        length = len(data)
        while True:
            low = length & 0x7F
            length >>= 7
            self.b(low | (0x80 if length else 0))
            if not length:
                break
        self.out += data
        return self

    def header(self):
        return self.b(0).i(1).i(-1).i(1).i(0)

    def string(self, id, text):
        return self.b(6).i(id).t(text)

    def ref(self, id):
        return self.b(9).i(id)

    def map(self, id, name, pair, count, comparer, pairs):
        self.b(4).i(id).t(name).i(4).t("Version").t("Comparer").t("HashSize").t("KeyValuePairs")
        self.b(0).b(3).b(0).b(3).b(8).t(COMPARER).b(8).t(pair + "[]")
        return self.i(count).ref(comparer).i(count).ref(pairs)

    def comparer(self, id):
        return self.b(4).i(id).t(COMPARER).i(0)

    def pair_array(self, id, pair, count):
        return self.b(7).i(id).b(0).i(1).i(count).b(3).t(pair)

    def root_pair(self, id):
        return self.b(4).i(id).t(ROOT_PAIR).i(2).t("key").t("value").b(1).b(3).t(ITEM_MAP)

    def item_pair(self, id):
        return self.b(4).i(id).t(ITEM_PAIR).i(2).t("key").t("value").b(1).b(2)

    def end(self):
        return bytes(self.b(11).out)


def one_item(key, fields):
    s = Stream().header().map(1, ROOT_MAP, ROOT_PAIR, 1, 2, 3).comparer(2).pair_array(3, ROOT_PAIR, 1)
    s.root_pair(-1).string(4, key).ref(5)
    return s.map(5, ITEM_MAP, ITEM_PAIR, fields, 2, 6).pair_array(6, ITEM_PAIR, fields)


def sound_save():
    """One item with a value of each kind: text, int, bool, float, a list of ints and a list of texts with nulls."""
    s = one_item("playerData", 6)
    s.item_pair(-2).string(7, "_gdeSchema").string(8, "Player")
    s.b(1).i(-3).i(-2).string(9, "gem").b(8).b(8).i(50)
    s.b(1).i(-4).i(-2).string(10, "music").b(8).b(1).b(1)
    s.b(1).i(-5).i(-2).string(11, "speed").b(8).b(11).out += struct.pack("<f", 1.5)
    s.b(1).i(-6).i(-2).string(12, "team").ref(13)
    s.b(1).i(-7).i(-2).string(14, "heroes").ref(15)
    s.b(4).i(13).t(INT_LIST).i(3).t("_items").t("_size").t("_version").b(7).b(0).b(0).b(8).b(8).b(8)
    s.ref(16).i(2).i(2)
    s.b(4).i(15).t(TEXT_LIST).i(3).t("_items").t("_size").t("_version").b(6).b(0).b(0).b(8).b(8)
    s.ref(17).i(2).i(2)
    s.b(15).i(16).i(4).b(8).i(3).i(-1).i(0).i(0)
    s.b(17).i(17).i(4).string(18, "hero1").ref(8).b(13).b(2)
    return s.end()


def shared_values(items, fields, length):
    """`items` root entries name one map whose `fields` fields all name one text of `length` bytes."""
    s = Stream().header().map(1, ROOT_MAP, ROOT_PAIR, items, 2, 3).comparer(2).pair_array(3, ROOT_PAIR, items)
    s.root_pair(-1).string(4, "item0").ref(5)
    for n in range(1, items):
        s.b(1).i(-1 - n).i(-1).string(10 + n, f"i{n}").ref(5)
    s.map(5, ITEM_MAP, ITEM_PAIR, fields, 2, 6).pair_array(6, ITEM_PAIR, fields)
    s.item_pair(-100000).string(100000, "f0").string(7, "x" * length)
    for n in range(1, fields):
        s.b(1).i(-100000 - n).i(-100000).string(100000 + n, f"f{n}").ref(7)
    return s.end()


def shared_key(items, length):
    """`items` root entries name one map whose one field has a key of `length` bytes."""
    s = Stream().header().map(1, ROOT_MAP, ROOT_PAIR, items, 2, 3).comparer(2).pair_array(3, ROOT_PAIR, items)
    s.root_pair(-1).string(4, "item0").ref(5)
    for n in range(1, items):
        s.b(1).i(-1 - n).i(-1).string(10 + n, f"i{n}").ref(5)
    s.map(5, ITEM_MAP, ITEM_PAIR, 1, 2, 6).pair_array(6, ITEM_PAIR, 1)
    s.item_pair(-100000).string(100000, "k" * length).b(8).b(8).i(1)
    return s.end()


def shared_elements(count, length):
    """A list of `count` texts that all name one text of `length` bytes."""
    s = one_item("x", 1)
    s.item_pair(-2).string(7, "list").ref(8)
    s.b(4).i(8).t(TEXT_LIST).i(3).t("_items").t("_size").t("_version").b(6).b(0).b(0).b(8).b(8)
    s.ref(9).i(count).i(0)
    s.b(17).i(9).i(count).string(10, "e" * length)
    for _ in range(1, count):
        s.ref(10)
    return s.end()


def huge_null_run():
    """A list of a billion texts, all null, in one record."""
    s = one_item("x", 1)
    s.item_pair(-2).string(7, "list").ref(8)
    s.b(4).i(8).t(TEXT_LIST).i(3).t("_items").t("_size").t("_version").b(6).b(0).b(0).b(8).b(8)
    s.ref(9).i(1 << 30).i(0)
    return s.b(17).i(9).i(1 << 30).b(14).i(1 << 30).end()


def main():
    folder = pathlib.Path(__file__).resolve().parent / "corpus"
    folder.mkdir(exist_ok=True)
    good = sound_save()
    seeds = {
        "sound-save": good,
        "flipped-pairs": good.replace(b"KeyValuePairs", b"JeyValuePairs", 1),
        "shared-values": shared_values(230, 230, 50_000),
        "shared-key": shared_key(2000, 10_000),
        "shared-elements": shared_elements(2000, 10_000),
        "huge-null-run": huge_null_run(),
    }
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
