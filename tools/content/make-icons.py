#!/usr/bin/env python3
"""Draws the offering icons: one small picture per item of the item table (a lamp, a candle, incense
sticks, a flower, a fruit, a pig...), packed into two atlases, and writes the sprite sets
"IconAssets" (small, for grids) and "IconBigAssets" (large, for the purchase panel).

Only the standard library; the rasteriser is the one of hallstyle.py. Run from the repository root.
"""
import json
import math
import os
import sys

from hallstyle import GAME, Canvas

TABLE = os.path.join(GAME, "DataTables", "Item.txt")
TEXTURES = os.path.join(GAME, "Textures", "Icons")
COLUMNS = 8

RED = (178, 34, 34)
DEEP_RED = (120, 18, 18)
GOLD = (218, 170, 60)
LIGHT_GOLD = (250, 220, 140)
INK = (34, 26, 20)
PAPER = (246, 240, 226)
WHITE = (255, 255, 255)
GREEN = (70, 130, 60)
DARK_GREEN = (40, 90, 40)
BROWN = (130, 80, 40)
FLAME = (255, 170, 40)
SILVER = (200, 205, 215)
PINK = (240, 150, 170)
YELLOW = (240, 205, 60)
ORANGE = (240, 140, 30)
PURPLE = (110, 60, 140)


class Pen:
    """Draws on a cell of the atlas in a 100 x 100 space."""

    def __init__(self, canvas, x0, y0, size):
        self.c, self.x0, self.y0, self.k = canvas, x0, y0, size / 100.0

    def p(self, x, y):
        return (self.x0 + x * self.k, self.y0 + y * self.k)

    def circle(self, x, y, r, col, alpha=1.0):
        cx, cy = self.p(x, y)
        self.c.circle(cx, cy, r * self.k, col, alpha)

    def ring(self, x, y, r, w, col):
        cx, cy = self.p(x, y)
        self.c.ring(cx, cy, r * self.k, w * self.k, col)

    def ellipse(self, x, y, rx, ry, col, alpha=1.0):
        cx, cy = self.p(x, y)
        self.c.ellipse(cx, cy, rx * self.k, ry * self.k, col, alpha)

    def rect(self, x0, y0, x1, y1, col, r=0.0):
        a, b = self.p(x0, y0)
        c, d = self.p(x1, y1)
        self.c.rounded(a, b, c, d, max(r * self.k, 0.01), col)

    def poly(self, pts, col, alpha=1.0):
        self.c.polygon([self.p(x, y) for x, y in pts], col, alpha)


# Pieces shared by several pictures.
def flame(p, x, y, s=1.0):
    p.poly([(x, y - 14 * s), (x + 6 * s, y - 2 * s), (x, y + 4 * s), (x - 6 * s, y - 2 * s)], FLAME)
    p.ellipse(x, y - 1 * s, 2.5 * s, 4 * s, LIGHT_GOLD)


def plate(p, col=WHITE):
    p.ellipse(50, 74, 40, 12, (190, 180, 170))
    p.ellipse(50, 72, 38, 10, col)


def lamp(body, glow):
    def draw(p):
        p.circle(50, 48, 34, glow, 0.35)
        p.poly([(30, 58), (70, 58), (62, 80), (38, 80)], body)
        p.rect(34, 80, 66, 88, GOLD, 3)
        p.ellipse(50, 58, 22, 6, GOLD)
        p.rect(48, 40, 52, 56, PAPER, 1)
        flame(p, 50, 38, 1.3)
    return draw


def animal(body, face, horns=False):
    def draw(p):
        plate(p, PAPER)
        p.ellipse(50, 56, 30, 17, body)
        p.circle(76, 48, 12, body)
        p.ellipse(84, 52, 6, 4, face)
        p.circle(75, 44, 2, INK)
        for x in (32, 44, 56, 66):
            p.rect(x, 64, x + 5, 74, face, 2)
        if horns:
            p.poly([(70, 38), (66, 28), (74, 36)], LIGHT_GOLD)
            p.poly([(80, 38), (84, 28), (78, 36)], LIGHT_GOLD)
        else:
            p.poly([(70, 38), (72, 30), (76, 38)], face)
    return draw


def dish(food):
    def draw(p):
        plate(p)
        food(p)
    return draw


def fish(p):
    p.ellipse(46, 62, 26, 10, (200, 90, 40))
    p.poly([(70, 62), (86, 52), (86, 72)], (200, 90, 40))
    p.circle(28, 59, 2, INK)
    p.rect(30, 56, 60, 58, DEEP_RED, 1)


def chicken(p):
    p.ellipse(50, 60, 26, 13, (246, 220, 170))
    p.ellipse(32, 52, 9, 7, (246, 220, 170))
    p.rect(58, 50, 76, 56, (236, 200, 150), 3)


def pork(p):
    for i, x in enumerate((30, 46, 62)):
        p.rect(x - 7, 52 + (i % 2) * 3, x + 7, 68, (160, 50, 30), 3)
        p.rect(x - 7, 52 + (i % 2) * 3, x + 7, 57 + (i % 2) * 3, (240, 200, 170), 2)


def peaches(p):
    for x in (36, 64, 50):
        y = 56 if x != 50 else 46
        p.circle(x, y, 13, (250, 170, 170))
        p.circle(x + 3, y - 3, 6, (255, 120, 130), 0.7)
        p.ellipse(x - 8, y - 10, 6, 3, GREEN)


def mooncakes(p):
    for x, y in ((36, 58), (64, 58), (50, 46)):
        p.circle(x, y, 14, (200, 130, 50))
        p.ring(x, y, 10, 2, (240, 190, 100))
        p.circle(x, y, 3, (240, 190, 100))


def zongzi(p):
    for x in (36, 64):
        p.poly([(x, 36), (x + 15, 68), (x - 15, 68)], GREEN)
        p.rect(x - 10, 54, x + 10, 57, LIGHT_GOLD, 1)


def bottle(col, label):
    def draw(p):
        p.rect(40, 12, 60, 32, INK, 4)
        p.rect(30, 26, 70, 88, INK, 11)
        p.rect(42, 14, 58, 30, col, 3)
        p.rect(32, 28, 68, 86, col, 10)
        p.rect(36, 46, 64, 70, label, 3)
        p.rect(44, 10, 56, 16, RED, 2)
    return draw


def tea(p):
    p.ellipse(50, 80, 32, 7, (190, 180, 170))
    p.poly([(23, 42), (77, 42), (68, 80), (32, 80)], INK)
    p.poly([(26, 44), (74, 44), (66, 78), (34, 78)], WHITE)
    p.ellipse(50, 44, 24, 6, (170, 150, 60))
    p.ring(78, 58, 9, 3, WHITE)
    for x in (40, 50, 60):
        p.rect(x - 1, 20, x + 1, 36, WHITE, 1)


def cigarettes(p):
    p.rect(26, 30, 74, 84, RED, 4)
    p.rect(26, 30, 74, 44, WHITE, 4)
    for x in (34, 46, 58):
        p.rect(x, 16, x + 8, 34, PAPER, 2)
        p.rect(x, 16, x + 8, 22, ORANGE, 2)
    p.circle(50, 62, 9, GOLD)


def fruit(col, leaf=GREEN):
    def draw(p):
        p.circle(50, 56, 28, col)
        p.circle(40, 46, 8, WHITE, 0.35)
        p.rect(48, 20, 52, 32, BROWN, 1)
        p.ellipse(60, 26, 10, 5, leaf)
    return draw


def banana(p):
    for dy in (0, 8, 16):
        p.poly([(20, 40 + dy), (40, 58 + dy), (66, 58 + dy), (84, 36 + dy), (70, 52 + dy), (42, 52 + dy)],
               YELLOW)
    p.rect(14, 36, 22, 46, BROWN, 2)


def grape(p):
    for row, n in enumerate((4, 3, 2, 1)):
        for i in range(n):
            p.circle(50 - (n - 1) * 8 + i * 16, 34 + row * 13, 8, PURPLE)
    p.rect(48, 14, 52, 28, BROWN, 1)
    p.ellipse(62, 22, 10, 5, GREEN)


def fruit_plate(p):
    plate(p)
    p.circle(34, 58, 12, RED)
    p.circle(64, 58, 12, ORANGE)
    for i in range(3):
        p.circle(44 + i * 7, 46, 6, PURPLE)
    p.poly([(40, 66), (52, 72), (70, 70), (78, 62), (68, 68), (50, 68)], YELLOW)


def ingot(col, shine):
    def draw(p):
        p.poly([(14, 50), (30, 44), (70, 44), (86, 50), (74, 74), (26, 74)], col)
        p.ellipse(50, 46, 16, 12, shine)
        p.ellipse(50, 44, 10, 6, col)
        p.rect(26, 70, 74, 76, shine, 3)
    return draw


def treasure_bowl(p):
    p.circle(38, 40, 10, GOLD)
    p.circle(60, 38, 10, GOLD)
    p.circle(50, 30, 9, LIGHT_GOLD)
    p.poly([(16, 46), (84, 46), (72, 80), (28, 80)], RED)
    p.rect(14, 44, 86, 52, GOLD, 3)
    p.rect(34, 80, 66, 86, GOLD, 2)


def paper_stack(col, mark):
    def draw(p):
        for i in range(3):
            p.rect(22 + i * 4, 24 + i * 6, 78 + i * 4, 70 + i * 6, col, 2)
        p.ring(54, 49, 12, 3, mark)
        p.rect(52, 40, 56, 58, mark, 1)
    return draw


def paper_house(p):
    p.poly([(14, 44), (50, 16), (86, 44)], DEEP_RED)
    p.rect(22, 44, 78, 84, PAPER, 2)
    p.rect(42, 58, 58, 84, RED, 2)
    p.rect(28, 52, 38, 62, GOLD, 1)
    p.rect(62, 52, 72, 62, GOLD, 1)


def paper_car(p):
    p.rect(12, 48, 88, 70, RED, 8)
    p.poly([(28, 48), (38, 30), (66, 30), (76, 48)], RED)
    p.poly([(34, 46), (41, 34), (50, 34), (50, 46)], PAPER)
    p.poly([(54, 46), (54, 34), (63, 34), (70, 46)], PAPER)
    for x in (30, 70):
        p.circle(x, 72, 10, INK)
        p.circle(x, 72, 4, SILVER)


def winter_clothes(p):
    p.poly([(34, 20), (66, 20), (90, 40), (80, 52), (70, 44), (70, 86), (30, 86), (30, 44), (20, 52),
            (10, 40)], (70, 90, 150))
    p.poly([(42, 20), (50, 32), (58, 20)], PAPER)
    p.rect(48, 32, 52, 86, GOLD, 1)


def incense(n, col, tall):
    def draw(p):
        p.poly([(24, 70), (76, 70), (70, 88), (30, 88)], GOLD)
        p.rect(20, 66, 80, 72, LIGHT_GOLD, 2)
        top = 14 if tall else 26
        for i in range(n):
            x = 50 + (i - (n - 1) / 2) * 12
            p.rect(x - 1.5, top, x + 1.5, 68, col, 1)
            p.circle(x, top, 2.5, FLAME)
            p.ellipse(x + 4, top - 8, 3, 5, (200, 200, 200), 0.6)
    return draw


def candle(body, lotus):
    def draw(p):
        if lotus:
            for a in range(5):
                ang = math.pi * (0.1 + 0.2 * a)
                p.ellipse(50 - 22 * math.cos(ang), 78 - 8 * math.sin(ang), 12, 7, PINK)
        else:
            p.ellipse(50, 84, 24, 6, GOLD)
        p.rect(40, 34, 60, 80, body, 3)
        p.ellipse(50, 34, 10, 3, (255, 220, 200))
        p.rect(49, 26, 51, 34, INK, 0.5)
        flame(p, 50, 22, 1.1)
    return draw


def flower(petal, centre, petals=8):
    def draw(p):
        p.rect(48, 56, 52, 92, GREEN, 1)
        p.ellipse(38, 76, 10, 4, GREEN)
        for a in range(petals):
            ang = 2 * math.pi * a / petals
            p.ellipse(50 + 16 * math.cos(ang), 38 + 16 * math.sin(ang), 13, 13, (150, 150, 140))
        for a in range(petals):
            ang = 2 * math.pi * a / petals
            p.ellipse(50 + 16 * math.cos(ang), 38 + 16 * math.sin(ang), 11, 11, petal)
        p.circle(50, 38, 9, centre)
    return draw


def lily(p):
    p.rect(48, 50, 52, 92, GREEN, 1)
    for a in (-1, 0, 1):
        p.poly([(50, 53), (50 + a * 26 - 11, 17), (50 + a * 26 + 11, 19)], (150, 150, 140))
    for a in (-1, 0, 1):
        p.poly([(50, 50), (50 + a * 26 - 8, 20), (50 + a * 26 + 8, 22)], WHITE)
    p.circle(50, 48, 5, YELLOW)


def basket(col):
    def draw(p):
        for x, y in ((34, 36), (50, 28), (66, 36), (42, 46), (58, 46)):
            p.circle(x, y, 9, col)
            p.circle(x, y, 3, YELLOW)
        p.ring(50, 58, 28, 4, BROWN)
        p.poly([(22, 54), (78, 54), (68, 86), (32, 86)], BROWN)
        p.rect(26, 62, 74, 66, LIGHT_GOLD, 1)
    return draw


def wreath(col):
    def draw(p):
        p.rect(20, 84, 24, 96, BROWN, 1)
        p.rect(76, 84, 80, 96, BROWN, 1)
        for a in range(16):
            ang = 2 * math.pi * a / 16
            p.circle(50 + 30 * math.cos(ang), 48 + 30 * math.sin(ang), 9, WHITE if a % 2 else col)
        p.circle(50, 48, 16, PAPER)
        p.rect(44, 34, 56, 62, INK, 1)
        p.poly([(44, 76), (56, 76), (62, 94), (50, 86), (38, 94)], INK)
    return draw


def set_box(col):
    def draw(p):
        p.rect(16, 36, 84, 86, col, 4)
        p.rect(46, 36, 54, 86, GOLD, 0)
        p.rect(16, 56, 84, 62, GOLD, 0)
        p.ellipse(40, 30, 12, 7, GOLD)
        p.ellipse(60, 30, 12, 7, GOLD)
        p.circle(50, 32, 5, LIGHT_GOLD)
    return draw


PICTURES = {
    "Lamp01": lamp(RED, FLAME), "Lamp02": lamp(DEEP_RED, LIGHT_GOLD),
    "Lamp03": lamp((60, 110, 170), FLAME), "Lamp04": lamp(GOLD, RED),
    "QuanZhu": animal((240, 170, 160), (220, 130, 130)), "QuanYang": animal(PAPER, (200, 190, 170), True),
    "HongShaoYu": dish(fish), "BaiQieJi": dish(chicken), "HongShaoRou": dish(pork),
    "ShouTao": dish(peaches), "YueBing": dish(mooncakes), "ZongZi": dish(zongzi),
    "BaiJiu": bottle((236, 240, 246), RED), "HuangJiu": bottle(BROWN, LIGHT_GOLD), "QingCha": tea,
    "XiangYan": cigarettes,
    "Apple": fruit(RED), "Banana": banana, "Orange": fruit(ORANGE, DARK_GREEN), "Grape": grape,
    "FruitPlate": fruit_plate,
    "JinYuanBao": ingot(GOLD, LIGHT_GOLD), "YinYuanBao": ingot(SILVER, WHITE), "JuBaoPen": treasure_bowl,
    "HuangZhi": paper_stack(YELLOW, RED), "MingBi": paper_stack((220, 120, 90), GOLD),
    "ZhiFangZi": paper_house, "ZhiQiChe": paper_car, "HanYi": winter_clothes,
    "QingXiang": incense(3, (150, 60, 40), False), "TanXiang": incense(3, BROWN, False),
    "GaoXiang": incense(3, RED, True),
    "HongZhu": candle(RED, False), "LianHuaZhu": candle((250, 230, 235), True),
    "BaiJu": flower(WHITE, YELLOW, 12), "HuangJu": flower(YELLOW, ORANGE, 12), "BaiHe": lily,
    "KangNaiXin": flower(PINK, RED, 9),
    "HuaLan01": basket(WHITE), "HuaLan02": basket(YELLOW), "HuaLan03": basket(PINK),
    "HuaQuan01": wreath(YELLOW), "HuaQuan02": wreath(PINK),
    "TaoCan01": set_box(RED), "TaoCan02": set_box(DEEP_RED),
}


def asset_names():
    names = []
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name = line.rstrip("\n").split("\t")[4]
            if name not in names:
                names.append(name)
    return names


def atlas(names, cell, texture_name):
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    canvas = Canvas(COLUMNS * cell, rows * cell)
    sprites = []
    key = "Assets/GameMain/Textures/Icons/" + texture_name
    for i, name in enumerate(names):
        x, y = (i % COLUMNS) * cell, (i // COLUMNS) * cell
        PICTURES[name](Pen(canvas, x, y, cell))
        sprites.append({"name": name, "texture": key, "rect": [x, y, cell, cell]})
    canvas.png(os.path.join(TEXTURES, texture_name))
    return sprites


def main():
    names = asset_names()
    missing = [n for n in names if n not in PICTURES]
    if missing:
        sys.exit("no picture for " + ", ".join(missing))
    os.makedirs(TEXTURES, exist_ok=True)
    for set_name, cell, texture in (("IconAssets", 96, "IconAtlas.png"), ("IconBigAssets", 200, "IconBigAtlas.png")):
        sprites = atlas(names, cell, texture)
        with open(os.path.join(GAME, "DataTables", set_name + ".asset"), "w", encoding="utf-8") as f:
            json.dump({"type": "SpriteSet", "sprites": sprites}, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
