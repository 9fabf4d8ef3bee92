#!/usr/bin/env python3
"""Draws the pictures of the main hall screen and the worship feed as PNG files.

Only the standard library: shapes are rasterised with 4x4 supersampling and written with zlib.
Run from the repository root; the files land under content/.../Textures/UI/.
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join("content", "Assets", "GameMain", "Textures", "UI")

RED = (139, 26, 26)
DEEP_RED = (96, 14, 14)
GOLD = (212, 166, 64)
LIGHT_GOLD = (246, 214, 140)
INK = (26, 20, 16)
PAPER = (245, 239, 224)
PINK = (255, 157, 127)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, color, coverage, alpha=1.0):
        a = coverage * alpha
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        for i in range(3):
            src = color[i] / 255.0
            p[i] = (src * a + p[i] * p[3] * (1 - a)) / out_a if out_a > 0 else 0
        p[3] = out_a

    def shape(self, inside, color, alpha=1.0, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        n = 4
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n):
                            hits += 1
                if hits:
                    self.blend(x, y, color, hits / (n * n), alpha)

    def rounded(self, x0, y0, x1, y1, r, color, alpha=1.0):
        def inside(px, py):
            cx = min(max(px, x0 + r), x1 - r)
            cy = min(max(py, y0 + r), y1 - r)
            return x0 <= px <= x1 and y0 <= py <= y1 and (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, color, alpha, (x0, y0, x1 + 1, y1 + 1))

    def circle(self, cx, cy, r, color, alpha=1.0):
        self.shape(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r, color, alpha,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1))

    def ring(self, cx, cy, r, width, color, alpha=1.0):
        self.shape(lambda px, py: (r - width) ** 2 <= (px - cx) ** 2 + (py - cy) ** 2 <= r * r, color, alpha,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1))

    def polygon(self, points, color, alpha=1.0):
        def inside(px, py):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, color, alpha, (min(xs), min(ys), max(xs) + 1, max(ys) + 1))

    def png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def framed_button(w, h, fill, border):
    c = Canvas(w, h)
    c.rounded(0, 0, w - 1, h - 1, h * 0.3, border)
    c.rounded(5, 5, w - 6, h - 6, h * 0.3 - 5, fill)
    c.rounded(10, 10, w - 11, h * 0.45, h * 0.2, (255, 255, 255), 0.12)
    return c


def round_icon(size, fill, border):
    c = Canvas(size, size)
    c.circle(size / 2, size / 2, size / 2 - 1, border)
    c.circle(size / 2, size / 2, size / 2 - 6, fill)
    return c


def music_icon(on):
    c = round_icon(96, RED if on else INK, GOLD)
    col = LIGHT_GOLD
    c.polygon([(38, 28), (70, 20), (70, 30), (42, 38)], col)
    c.polygon([(38, 28), (42, 28), (42, 66), (38, 66)], col)
    c.polygon([(66, 22), (70, 22), (70, 60), (66, 60)], col)
    c.circle(33, 67, 8, col)
    c.circle(61, 61, 8, col)
    if not on:
        c.polygon([(22, 26), (28, 20), (76, 70), (70, 76)], PINK)
    return c


def guide_hand():
    c = Canvas(160, 200)
    skin = PAPER
    # Pointing finger upwards, palm below, a gold glow around the tip.
    c.ring(62, 30, 28, 5, GOLD, 0.8)
    c.rounded(50, 20, 74, 110, 12, skin)
    c.rounded(40, 90, 130, 170, 28, skin)
    for x in (78, 96, 114):
        c.rounded(x, 84, x + 18, 120, 9, skin)
    c.rounded(20, 100, 52, 140, 14, skin)
    c.rounded(52, 150, 118, 196, 10, RED)
    return c


def tablet_picture():
    c = Canvas(220, 260)
    c.polygon([(30, 40), (110, 4), (190, 40)], GOLD)
    c.rounded(46, 36, 174, 220, 8, RED)
    c.rounded(60, 52, 160, 206, 6, DEEP_RED)
    c.rounded(90, 66, 130, 192, 4, GOLD, 0.9)
    c.rounded(24, 218, 196, 254, 8, GOLD)
    return c


def lock_picture():
    c = Canvas(220, 260)
    c.ring(110, 100, 58, 16, GOLD)
    c.rounded(36, 100, 184, 250, 20, RED)
    c.circle(110, 160, 18, LIGHT_GOLD)
    c.polygon([(102, 170), (118, 170), (122, 214), (98, 214)], LIGHT_GOLD)
    return c


def empty_altar_picture():
    c = Canvas(260, 220)
    c.rounded(10, 120, 250, 150, 8, RED)
    c.rounded(30, 150, 50, 214, 4, DEEP_RED)
    c.rounded(210, 150, 230, 214, 4, DEEP_RED)
    for x in (60, 110, 160):
        c.rounded(x, 40, x + 40, 118, 6, GOLD, 0.35)
    c.circle(130, 24, 14, LIGHT_GOLD, 0.6)
    return c


def feed_line(fill, alpha):
    c = Canvas(720, 60)
    c.rounded(0, 0, 719, 59, 28, fill, alpha)
    c.rounded(0, 0, 60, 59, 28, GOLD, alpha * 0.8)
    return c


def paper_panel():
    c = Canvas(300, 300)
    c.rounded(0, 0, 299, 299, 24, RED)
    c.rounded(8, 8, 291, 291, 18, GOLD)
    c.rounded(14, 14, 285, 285, 14, PAPER)
    return c


def close_icon():
    c = round_icon(80, RED, GOLD)
    c.polygon([(24, 30), (30, 24), (56, 50), (50, 56)], PAPER)
    c.polygon([(50, 24), (56, 30), (30, 56), (24, 50)], PAPER)
    return c


def role_frame():
    c = Canvas(200, 200)
    c.circle(100, 100, 99, GOLD)
    c.circle(100, 100, 92, DEEP_RED)
    c.circle(100, 78, 34, PAPER, 0.8)
    c.polygon([(46, 170), (62, 124), (138, 124), (154, 170)], PAPER, 0.8)
    return c


PICTURES = {
    "btn_red.png": lambda: framed_button(280, 100, RED, GOLD),
    "btn_gold.png": lambda: framed_button(280, 100, GOLD, DEEP_RED),
    "btn_round.png": lambda: round_icon(120, RED, GOLD),
    "music_on.png": lambda: music_icon(True),
    "music_off.png": lambda: music_icon(False),
    "guide_hand.png": guide_hand,
    "hint_tablet.png": tablet_picture,
    "hint_lock.png": lock_picture,
    "hint_empty_altar.png": empty_altar_picture,
    "feed_line_other.png": lambda: feed_line(INK, 0.6),
    "feed_line_own.png": lambda: feed_line(DEEP_RED, 0.75),
    "panel_paper.png": paper_panel,
    "btn_close.png": close_icon,
    "role_frame.png": role_frame,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for name, draw in PICTURES.items():
        if only and name not in only:
            continue
        draw().png(os.path.join(OUT, name))
        print(os.path.join(OUT, name))


if __name__ == "__main__":
    main()
