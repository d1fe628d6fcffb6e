#!/usr/bin/env python3
"""Writes the seeds of the save reader's fuzzer into tools/fuzz/corpus: a sound save, small streams that name one
part of themselves over and over, which a reader that copies what it names cannot hold in memory, and one whose ids
all fall in one bucket of a table that hashes an id as itself.

With --large FOLDER it writes instead the hostile files that are too large for seeds, to be started on by hand: a save
of 20,000 knights, a save of one item of 20,001 fields, preferences of 200 MB that hold a save's copy and a long array,
and 10 MB of ids in one bucket."""
import json
import pathlib
import struct
import sys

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


def one_bucket_ids(filler, colliding, references):
    """A list of texts whose object ids, past the first `filler`, are all multiples of one bucket count of a table
    that hashes an id as itself, followed by `references` elements that name the first of them: a reader that keeps
    its ids in such a table walks one chain for each of them."""
    bucket_count = 85229  # what a table of 42,044 to 85,229 ids grows to
    ids = [k * sign * bucket_count for k in range(1, colliding) for sign in (1, -1)][:colliding]
    total = filler + len(ids) + references
    s = one_item("x", 1)
    s.item_pair(-2).string(7, "list").ref(8)
    s.b(4).i(8).t(TEXT_LIST).i(3).t("_items").t("_size").t("_version").b(6).b(0).b(0).b(8).b(8)
    s.ref(9).i(total).i(0)
    s.b(17).i(9).i(total)
    for n in range(filler):
        s.string(100 + n, "f")
    for id in ids:
        s.string(id, "c")
    for _ in range(references):
        s.ref(ids[0])
    return s.end()


class LayerWriter(Stream):
    """A whole layer, {item: {field: value}}, written as the game writes it: breadth first, each class in full once
    and by the id of its first object after that, texts written once and referred to after."""

    def __init__(self):
        super().__init__()
        self.next_id = 1
        self.inline_id = -1
        self.pending = []
        self.layouts = {}
        self.texts = {}

    def refer(self, kind, what):
        id = self.next_id
        self.next_id += 1
        self.pending.append((id, kind, what))
        return id

    def opens(self, layout, id):
        """A class record: True when the layout is new and its members follow."""
        if layout in self.layouts:
            self.b(1).i(id).i(self.layouts[layout])
            return False
        self.layouts[layout] = id
        self.b(4).i(id)
        return True

    def text(self, value):
        if value in self.texts:
            return self.ref(self.texts[value])
        id = self.next_id
        self.next_id += 1
        self.texts[value] = id
        return self.string(id, value)

    def write_map(self, id, entries, root):
        layout = ("root" if root else "item", bool(entries))
        if self.opens(layout, id):
            self.t(ROOT_MAP if root else ITEM_MAP)
            names = ["Version", "Comparer", "HashSize"] + (["KeyValuePairs"] if entries else [])
            self.i(len(names))
            for name in names:
                self.t(name)
            self.b(0).b(3).b(0)
            if entries:
                self.b(3)
            self.b(8).t(COMPARER).b(8)
            if entries:
                self.t((ROOT_PAIR if root else ITEM_PAIR) + "[]")
        if not hasattr(self, "comparer_id"):
            self.comparer_id = self.refer("comparer", None)
        self.i(len(entries)).ref(self.comparer_id).i(len(entries))
        if entries:
            self.ref(self.refer("root pairs" if root else "item pairs", entries))

    def write_pairs(self, id, entries, root):
        pair = ROOT_PAIR if root else ITEM_PAIR
        self.pair_array(id, pair, len(entries))
        for key, value in entries.items():
            if self.opens(pair, self.inline_id):
                self.t(pair).i(2).t("key").t("value")
                if root:
                    self.b(1).b(3).t(ITEM_MAP)
                else:
                    self.b(1).b(2)
            self.inline_id -= 1
            self.text(key)
            if root:
                self.ref(self.refer("item", value))
            elif isinstance(value, bool):
                self.b(8).b(1).b(1 if value else 0)
            elif isinstance(value, int):
                self.b(8).b(8).i(value)
            elif isinstance(value, float):
                self.b(8).b(11).out += struct.pack("<f", value)
            elif isinstance(value, str):
                self.text(value)
            else:
                self.ref(self.refer("list", value))

    def write_list(self, id, entries):
        texts = bool(entries) and isinstance(entries[0], str)
        if self.opens(TEXT_LIST if texts else INT_LIST, id):
            self.t(TEXT_LIST if texts else INT_LIST).i(3).t("_items").t("_size").t("_version")
            self.b(6 if texts else 7).b(0).b(0)
            if not texts:
                self.b(8)
            self.b(8).b(8)
        self.ref(self.refer("elements", entries)).i(len(entries)).i(len(entries))

    def write_elements(self, id, entries):
        if entries and isinstance(entries[0], str):
            self.b(17).i(id).i(len(entries))
            for entry in entries:
                self.text(entry)
        else:
            self.b(15).i(id).i(len(entries)).b(8)
            for entry in entries:
                self.i(entry)

    def layer(self, layer):
        self.header()
        self.next_id = 2
        self.write_map(1, layer, True)
        done = 0
        while done < len(self.pending):
            id, kind, what = self.pending[done]
            done += 1
            if kind == "comparer":
                self.comparer(id)
            elif kind in ("root pairs", "item pairs"):
                self.write_pairs(id, what, kind == "root pairs")
            elif kind == "item":
                self.write_map(id, what, False)
            elif kind == "list":
                self.write_list(id, what)
            else:
                self.write_elements(id, what)
        return self.end()


def knights_save(knights):
    """A save that the game could have written, but for its `knights` knights, each with its five slots."""
    heroes = [f"hero{n}" for n in range(knights)]
    kinds = ["Armor", "MasterHandheld", "SlaveHandheld", "Stone1", "Stone2"]
    slots = [f"heroEquiped{kind}{n}" for n in range(knights) for kind in kinds]
    layer = {"playerData": {"_gdeSchema": "Player", "gem": 50, "n_coin": "1000", "heroesOwned": heroes,
                            "equipments": slots, "heroesTeam": [1000 + n for n in range(6)]}}
    for n in range(knights):
        layer[f"hero{n}"] = {"_gdeSchema": "Hero", "id": 100001 + n % 5, "lv": 1 + n % 5, "state": 1 if n < 6 else 0,
                             "hashCode": 1000 + n, "index": n, "n_exp": "1", "name": f"Knight {n}",
                             **{f"equiped{kind}": f"heroEquiped{kind}{n}" for kind in kinds}}
        for kind in kinds:
            layer[f"heroEquiped{kind}{n}"] = {"_gdeSchema": "Equipment", "equipId": 0, "equipLv": 0, "equipUpLv": 0}
    return LayerWriter().layer(layer)


def amplified_save(fields):
    """One item of `fields` fields that name one text: bounded by the reader, and no kingdom."""
    return LayerWriter().layer({"item0": {f"f{n}": "x" * 64 for n in range(fields)}})


def large_preferences(size):
    """Preferences that hold a save's copy and then a long array, `size` bytes in all."""
    copy = "-".join(f"{byte:02X}" for byte in knights_save(3))
    head = json.dumps({"PlayerPrefsSaveData": copy})[:-1] + ', "pad": ['
    count = (size - len(head)) // 3
    return (head + "[]," * count + "[]]}").encode()


def write_large(folder):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "knights-20000.bytes").write_bytes(knights_save(20_000))
    (folder / "one-item-20001-fields.bytes").write_bytes(amplified_save(20_001))
    (folder / "preferences-200MB.json").write_bytes(large_preferences(200 << 20))
    (folder / "one-bucket-ids-10MB.bytes").write_bytes(one_bucket_ids(42_100, 43_000, 1_880_000))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--large":
        return write_large(pathlib.Path(sys.argv[2]))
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
        "one-bucket-ids": one_bucket_ids(42_100, 43_000, 20_000),
    }
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
