#!/usr/bin/env python3
"""Draws the pictures of the main hall screen and the worship feed, and the house's framed pictures
(panels, plates, buttons, tabs, cells) that every screen names, as PNG files.

Only the standard library; the style and the rasteriser are those of hallstyle.py. Run from the
repository root; the files land under content/.../Textures/UI/. Names as arguments draw only those.
"""
import sys

from hallstyle import (DEEP_RED, FRAMES, GOLD, INK, LACQUER, LIGHT_GOLD, PAPER, RED, Canvas, draw_all, gradient,
                       rgb, round_button)

PINK = (255, 157, 127)


def music_icon(on):
    c = round_button(96, (LACQUER, "#6e1010") if on else ("#3a2e26", INK))
    col = rgb(LIGHT_GOLD)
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
    skin, gold = rgb(PAPER), rgb(GOLD)
    # Pointing finger upwards, palm below, a gold glow around the tip.
    c.ring(62, 30, 28, 5, gold, 0.8)
    c.rounded(50, 20, 74, 110, 12, skin)
    c.rounded(40, 90, 130, 170, 28, skin)
    for x in (78, 96, 114):
        c.rounded(x, 84, x + 18, 120, 9, skin)
    c.rounded(20, 100, 52, 140, 14, skin)
    c.rounded(52, 150, 118, 196, 10, gradient(LACQUER, DEEP_RED))
    c.rounded(52, 150, 118, 156, 3, gold)
    return c


def tablet_picture():
    c = Canvas(220, 260)
    gold = gradient(LIGHT_GOLD, "#a87a2a")
    c.polygon([(30, 40), (110, 4), (190, 40)], gold)
    c.rounded(46, 36, 174, 220, 8, gradient(LACQUER, RED))
    c.rounded(60, 52, 160, 206, 6, rgb(DEEP_RED))
    c.rounded(90, 66, 130, 192, 4, rgb(GOLD), 0.9)
    c.rounded(24, 218, 196, 254, 8, gold)
    return c


def lock_picture():
    c = Canvas(220, 260)
    c.ring(110, 100, 58, 16, rgb(GOLD))
    c.rounded(36, 100, 184, 250, 20, gradient(LACQUER, DEEP_RED))
    c.rounded_ring(36, 100, 184, 250, 20, 4, rgb(GOLD))
    c.circle(110, 160, 18, rgb(LIGHT_GOLD))
    c.polygon([(102, 170), (118, 170), (122, 214), (98, 214)], rgb(LIGHT_GOLD))
    return c


def empty_altar_picture():
    c = Canvas(260, 220)
    c.rounded(10, 120, 250, 150, 8, gradient(LACQUER, RED))
    c.rounded(10, 120, 250, 125, 2, rgb(GOLD))
    c.rounded(30, 150, 50, 214, 4, rgb(DEEP_RED))
    c.rounded(210, 150, 230, 214, 4, rgb(DEEP_RED))
    for x in (60, 110, 160):
        c.rounded(x, 40, x + 40, 118, 6, rgb(GOLD), 0.35)
    c.circle(130, 24, 14, rgb(LIGHT_GOLD), 0.6)
    return c


def feed_line(fill, alpha):
    """One line of the feed over the hall: a dark strip in a thin gold outline, clear of the text."""
    c = Canvas(720, 60)
    c.rounded(0, 0, 719, 59, 28, rgb(fill), alpha)
    c.rounded_ring(0, 0, 719, 59, 28, 2, rgb(GOLD), 0.7)
    return c


def role_frame():
    c = round_button(200, (RED, DEEP_RED))
    c.circle(100, 78, 34, rgb(PAPER), 0.8)
    c.polygon([(46, 170), (62, 124), (138, 124), (154, 170)], rgb(PAPER), 0.8)
    return c


PICTURES = dict(FRAMES, **{
    "music_on.png": lambda: music_icon(True),
    "music_off.png": lambda: music_icon(False),
    "guide_hand.png": guide_hand,
    "hint_tablet.png": tablet_picture,
    "hint_lock.png": lock_picture,
    "hint_empty_altar.png": empty_altar_picture,
    "feed_line_other.png": lambda: feed_line(INK, 0.6),
    "feed_line_own.png": lambda: feed_line(DEEP_RED, 0.75),
    "role_frame.png": role_frame,
})


if __name__ == "__main__":
    draw_all(PICTURES, set(sys.argv[1:]))
