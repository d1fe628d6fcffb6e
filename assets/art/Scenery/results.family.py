"""The run's outcome banners, one per language: the word is part of the picture, as on the title's logo."""

from lib.draw import document, flat, form, glow, gradient, mirrored, rays, stroke
from lib.lettering import lettering
from lib.palette import GOLD, INK, ORANGE, RED, STEEL, SUNLIGHT, WHITE, darken
from lib.shapes import twinkle

WORDS = {"victory": {"en": "Victory", "cn": "胜利", "cnt": "勝利"}, "defeat": {"en": "Defeat", "cn": "失败", "cnt": "失敗"}}
def ribbon(colour):
    tails = mirrored(form("M-160 34L-236 44L-214 70L-232 98L-150 88Z", darken(colour, 0.25)))
    band = form("M-186 24Q0 -4 186 24V84Q0 58 -186 84Z", colour, 4.5, lit=0.97)
    return tails + band + stroke("M-182 32Q0 5 182 32M-182 76Q0 50 182 76", GOLD, 2.5)


def banner(kind, text):
    won = kind == "victory"
    colour = RED if won else "#6b6f9a"
    paint = gradient(SUNLIGHT, "#fff0a0", GOLD, ORANGE) if won else gradient(WHITE, STEEL, "#9aa8c4")
    size = 92 if text.isascii() else 96
    weight = 0.05 if text.isascii() else 0  # Any bolder, and the strokes of a Chinese character run together.
    behind = (rays(0, 0, 146, "#fff3a0", 0.6, 16) + glow(0, 0, 140, SUNLIGHT, 0.8) if won
              else glow(0, 0, 140, "#c9d6e6", 0.45))
    sparkles = "".join(flat(twinkle(x, y, r), WHITE, 2) for x, y, r in ((-206, -74, 15), (214, -58, 12), (150, -96, 8)))
    word = (lettering(text, size, WHITE, 14, 42, ink=WHITE) + lettering(text, size, INK, 9, 42)
            + lettering(text, size, paint, 3, 42, ink="#a8501f" if won else "#4a4f78", weight=weight))
    return document(520, 260, behind, ribbon(colour), word, sparkles if won else "", origin=(260, 150))



def generate(out):
    for kind, words in WORDS.items():
        for language, text in words.items():
            out.sprite(f"Result/{kind}-{language}", banner(kind, text))
