"""Backgrounds of the six gold jobs' rows: a view of the work, strongest on the right, calm on the left for the texts."""

from lib.draw import clip, document, fill, gradient, group, outline, stroke
from lib.landscape import band, bush, cloud, peak, pine, scatter, shards, tree, tuft
from lib.masonry import barrel, boulder, crate, emblem, fence, gable, lantern, roof, smoke, window
from lib.palette import GOLD, INK, OAK, RED, TEAL, WALNUT, WHITE

WIDTH, HEIGHT = 600, 150
GROUND = 112


def row(sky, hill, ground, *scene, seed=1):
    frame = f"M18 2H582Q598 2 598 18V132Q598 148 582 148H18Q2 148 2 132V18Q2 2 18 2Z"
    land = (band(WIDTH, 0, GROUND, *sky) + fill(f"M0 {GROUND}Q150 76 300 92Q450 64 600 84V{GROUND}Z", hill, 0.7)
            + band(WIDTH, GROUND - 6, HEIGHT, *ground)
            + scatter(seed, 14, (20, GROUND + 6, 580, HEIGHT - 6), tuft))
    calm = fill(frame, gradient((WHITE, 0.55), (WHITE, 0.25), (WHITE, 0), kind="across"))
    return document(WIDTH, HEIGHT, clip(frame, land, *scene, calm), outline(frame, 4), density=1)


def forest():
    trees = "".join(pine(x, GROUND + 4, s) for x, s in ((340, 0.75), (470, 0.9), (560, 0.8)))
    leaves = scatter(3, 10, (360, GROUND + 8, 590, 140), lambda x, y: fill(f"M{x} {y}q6 -8 12 0q-6 6 -12 0Z",
                                                                           "#e0902e"))
    broom = stroke("M410 140L440 78", WALNUT, 5) + fill("M400 150L404 128L420 132L418 150Z", GOLD)
    return row(("#bfe6ff", "#e4f5ff"), "#7fc46a", ("#8fd16e", "#6cb55a"), cloud(260, 34, 0.35),
               trees, bush(520, GROUND + 10, 0.7), leaves, broom, seed=1)


def wood():
    logs = "".join(group(fill("M-26 -10H26V10H-26Z", OAK), stroke("M-26 -10H26V10H-26Z", INK, 2.5),
                         fill("M22 0A6 10 0 1 0 22 0.1Z", "#f0c890"), x=x, y=y)
                   for x, y in ((430, 130), (488, 130), (459, 110)))
    stump = (fill("M520 140V116H556V140Z", "#9a5d33") + stroke("M520 140V116H556V140Z", INK, 2.5)
             + fill("M538 116m-18 0a18 6 0 1 0 36 0a18 6 0 1 0 -36 0", "#f0c890"))
    return row(("#c8ecff", "#eef8ff"), "#5fae5a", ("#a6d77c", "#83bf5f"), cloud(300, 30, 0.3),
               tree(360, GROUND + 2, 0.9, "#4fa843"), tree(560, GROUND - 2, 0.8), logs, stump,
               emblem("wood", 400, 92, 0.6), seed=2)


def stones():
    rocks = "".join(boulder(x, y, s, c) for x, y, s, c in ((380, 136, 1.4, "#c9c2b8"), (450, 142, 1.9, "#b8ada2"),
                                                               (540, 136, 1.5, "#d6cdc2"), (500, 112, 1.0, "#a9a29f")))
    return row(("#ffe6c2", "#fff5e4"), "#c4a27a", ("#d9bf91", "#c4a477"), peak(470, GROUND, 0.45, "#b9a48e"),
               rocks, emblem("pick", 412, 98, 0.8), seed=3)


def metals():
    mine = (fill("M430 112Q430 64 470 64Q510 64 510 112Z", "#2b2035") + stroke("M426 114V66H514V114M420 66H520", OAK, 7)
            + stroke("M426 114V66H514V114M420 66H520", INK, 1.5, 0.6))
    ore = shards(372, 140, 0.55, "#8fd8ff") + shards(560, 142, 0.6, "#ffc83d")
    cart = (stroke("M380 142H590", "#6b6484", 3) + fill("M520 134L514 112H566L560 134Z", "#8f9ac0")
            + stroke("M520 134L514 112H566L560 134Z", INK, 2.5) + fill("M522 112Q540 96 558 112Z", GOLD)
            + "".join(fill(f"M{x} 140m-6 0a6 6 0 1 0 12 0a6 6 0 1 0 -12 0", INK) for x in (526, 554)))
    return row(("#d9d6f2", "#f2f0ff"), "#8d86a8", ("#a49cba", "#8b82a3"), peak(470, GROUND + 4, 0.62, "#8f88ad"),
               mine, lantern(470, 60, 0.7), ore, cart, seed=4)


def host():
    inn = group(gable(0, 0, 96, 44, 24, RED), window(-24, -14), window(24, -14), x=480, y=GROUND + 12)
    sign = stroke("M528 84H556V92", WALNUT, 4) + emblem("chest", 556, 104, 0.34)
    return row(("#ffd9a8", "#ffeedd"), "#b6a06e", ("#d9c08e", "#c9ab74"), smoke(498, 52), inn, sign,
               barrel(376, 140, 1.0), barrel(402, 140, 1.0), crate(570, 144, 1.0), lantern(430, 78, 0.6), seed=5)


def business():
    stall = (fill("M380 140V100H470V140Z", "#fbeccb") + stroke("M380 140V100H470V140Z", INK, 2.5)
             + "".join(fill(f"M{380 + 18 * i} 100V86H{398 + 18 * i}V100Q{389 + 18 * i} 108 {380 + 18 * i} 100Z",
                            RED if i % 2 == 0 else WHITE) for i in range(5))
             + stroke("M380 86H470", INK, 2.5))
    houses = (group(gable(0, 0, 56, 40, 20, TEAL), window(0, -14), x=510, y=GROUND + 8)
              + group(gable(0, 0, 48, 34, 18, "#6b6484"), window(0, -12), x=560, y=GROUND + 12))
    coins = "".join(emblem("coin", x, y, 0.35) for x, y in ((400, 124), (424, 126), (412, 114)))
    return row(("#cfe9ff", "#f1f8ff"), "#93b8d6", ("#e6dccb", "#d4c7b2"), cloud(320, 30, 0.3), houses, stall,
               coins, emblem("purse", 452, 122, 0.4), fence(340, 142, 2), seed=6)


def generate(out):
    for index, draw in enumerate((forest, wood, stones, metals, host, business), 1):
        out.sprite(f"Jobs/job{index}", draw())
