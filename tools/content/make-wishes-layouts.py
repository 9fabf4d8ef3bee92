#!/usr/bin/env python3
"""Writes the layouts of the wishes screen (UIWishes, the lantern box, the lantern and the comment
row) and draws its pictures: three lit paper lanterns, the night sky they hang in and the like hearts.

The sky is a deep night red under the hall's gold; the tab frame stays on top at the right edge, so
the screen's canvas sorts below it. Only the standard library; the style is that of hallstyle.py.
Run from the repository root.
"""
import math
import os

from hallstyle import (GOLD, INK, LIGHT_GOLD, RED, SHADE, TEX_KEY, UI, Canvas, button_node, close_node, draw_all, fill,
                       image, mix, node, picture, rect, rgb, text, text_node, write_layout)

GREY = "#6b5a4a"

LANTERN_W, LANTERN_H = 180, 270
# Paper and the glow at the heart of each lantern. The glow stays a warm red, so the ivory wish and
# the gold name written over it read clearly.
LANTERNS = {
    "lantern_red.png": ((178, 24, 20), (210, 72, 42)),
    "lantern_crimson.png": ((140, 12, 40), (196, 62, 76)),
    "lantern_orange.png": ((168, 60, 6), (196, 94, 24)),
}
IVORY = "#fff1d0"


def plain(value, pos, size, font, color, align="MiddleLeft", anchor=(0.5, 0.5), name="text"):
    return text_node(name, rect(pos, size, anchor), value, font, color, align)


# Layouts.

def wishes():
    sky = node("imgLanernPar", rect((0, 0), (1400, 0), (0.5, 1), (0.5, 1)),
               [{"type": "VerticalLayoutGroup", "spacing": 30, "childForceExpandWidth": False,
                 "childForceExpandHeight": False, "childAlignment": "UpperCenter"},
                {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    show = node("WishesShow", fill(), [], [
        node("titlePlate", rect((-80, -70), (460, 96), (0.5, 1)), picture("title_plate.png", False), [
            plain("许愿祈福", (0, 0), (400, 80), 46, LIGHT_GOLD, "MiddleCenter"),
        ]),
        node("WishesScrollview", rect((-80, -10), (1500, 800)),
             [{"type": "ScrollviewListener", "horizontal": False, "vertical": True,
               "content": "WishesShow/WishesScrollview/Viewport/imgLanernPar",
               "viewport": "WishesShow/WishesScrollview/Viewport"}, image("#00000001")], [
            node("Viewport", fill(), [{"type": "RectMask2D"}], [sky]),
        ]),
        node("wishesWarn", rect((-80, 150), (600, 50), (0.5, 0)), [image("#00000080")], [
            plain("松开加载更多寄语", (0, 0), (600, 50), 30, LIGHT_GOLD, "MiddleCenter"),
        ], active=False),
        button_node("btnWishes", "写寄语", (-80, 75), (300, 100), (0.5, 0), kind="gold", font=38),
    ])
    like = node("btnLike", rect((-420, 10), (220, 80)), picture("field.png") + [{"type": "Button"}], [
        node("heart", rect((-60, 0), (64, 58)), picture("like_off.png", False)),
        node("btnLikeMask", rect((-60, 0), (64, 58)), picture("like_on.png", False), active=False),
        plain("0", (40, 0), (120, 60), 34, RED, "MiddleLeft", name="txtCount"),
    ])
    comments = node("Scroll", rect((0, -245), (1080, 300)),
                    [{"type": "ScrollRect", "horizontal": False, "vertical": True,
                      "content": "WishesGridShow/panel/Scroll/Viewport/traCommentPar",
                      "viewport": "WishesGridShow/panel/Scroll/Viewport"}, image("#ede3cc")], [
        node("Viewport", fill(), [{"type": "RectMask2D"}], [
            node("traCommentPar", rect((0, 0), (1080, 0), (0.5, 1), (0.5, 1)),
                 [{"type": "VerticalLayoutGroup", "spacing": 6, "childForceExpandWidth": False,
                   "childForceExpandHeight": False},
                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]),
        ]),
    ])
    panel = node("panel", rect((-80, 0), (1200, 900)), picture("panel_paper.png"), [
        node("iconFrame", rect((-476, 334), (148, 148)), [image(GOLD, False)], [
            node("Icon", rect((0, 0), (136, 136)), [{"type": "RawImage", "color": "#ffffff", "raycastTarget": False}]),
        ]),
        # Name and time beside the portrait, the wish below them: none covers another.
        plain("", (-70, 375), (640, 56), 38, INK, name="txtName"),
        plain("", (-70, 318), (640, 44), 28, GREY, name="txtTime"),
        close_node("btnWishesGridClose", (530, 380), (0.5, 0.5)),
        node("wordBox", rect((0, 150), (1100, 180)), [image("#fbf6ea", False)], [
            node("txtShow", rect((0, 0), (1060, 160)),
                 [text("", 34, INK, "UpperLeft")]),
        ]),
        like,
        button_node("btnDelete", "删 除", (220, 10), (200, 80), font=32, active=False),
        button_node("btnReview", "评 论", (440, 10), (200, 80), kind="gold", font=32),
        plain("评论（左滑删除）", (-330, -60), (420, 44), 28, GREY, name="commentTitle"),
        comments,
    ])
    grid = node("WishesGridShow", fill(), [image(SHADE)], [panel], active=False)
    return node("UIWishes", fill(), [
        # Under the tab frame, which stands over its pages.
        {"type": "Canvas", "sortingOrder": -100},
        {"type": "CanvasGroup"},
        {"type": "UIWishes", "texture2Ds": [TEX_KEY + k for k in LANTERNS]},
    ], [
        node("sky", fill(), picture("wishes_sky.png")),
        show,
        button_node("btnClose", "返回", (90, -60), (150, 80), (0, 1), kind="ink"),
        grid,
    ])


def lantern_box():
    return node("UILanternBox", rect((0, 0), (1400, 720), (0.5, 1), (0, 1)),
                [{"type": "LayoutElement", "preferredWidth": 1400, "preferredHeight": 720}])


def lantern():
    return node("UILantern", rect((0, 0), (LANTERN_W, LANTERN_H), (0, 1), (0, 1)),
                [{"type": "RawImage", "color": "#ffffff"}, {"type": "Button"}, {"type": "UILantern"}], [
        plain("", (0, 60), (150, 34), 22, "#ffe2a0", "MiddleCenter", name="_txtName"),
        node("_txtContent", rect((0, -16), (118, 120)),
             [dict(text("", 22, IVORY, "MiddleCenter"), lineSpacing=1.05)]),
    ])


def comment_row():
    return node("UICommentGrid", rect((0, 0), (1080, 60), (0.5, 1), (0.5, 1)),
                [{"type": "Image", "color": "#ffffff"}, {"type": "UICommentGrid"}], [
        node("txtUsr", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [16, -5],
                        "sizeDelta": [210, 44]},
             [text("", 28, RED, "UpperLeft")]),
        node("txtContent", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [236, -5],
                            "sizeDelta": [-256, -10]},
             [text("", 28, INK, "UpperLeft")]),
    ])


# Pictures.


def ellipse_ring(c, cx, cy, rx, ry, width, color, alpha=1.0):
    def inside(px, py):
        outer = ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2
        inner = ((px - cx) / max(rx - width, 0.5)) ** 2 + ((py - cy) / (ry - width)) ** 2
        return outer <= 1 <= inner
    c.shape(inside, color, alpha, (cx - rx, cy - ry, cx + rx + 1, cy + ry + 1))


def paper_lantern(paper, glow):
    """A lit paper lantern: gold cap and foot, a red body glowing from within, ribs and a tassel."""
    c = Canvas(LANTERN_W, LANTERN_H)
    cx, cy, rx, ry = 90, 142, 84, 100
    gold, light_gold = rgb(GOLD), rgb(LIGHT_GOLD)
    # The cord it hangs from and the cap.
    c.polygon([(88, 0), (92, 0), (92, 30), (88, 30)], gold)
    c.rounded(52, 26, 128, 48, 6, gold)
    c.rounded(56, 30, 124, 36, 3, light_gold, 0.7)
    # The body, lit: the glow grows brighter towards the flame.
    c.ellipse(cx, cy, rx, ry, paper)
    steps = 14
    for i in range(steps):
        t = (i + 1) / steps
        c.ellipse(cx, cy + 6, rx * (1 - 0.78 * t), ry * (1 - 0.7 * t), mix(paper, glow, t), 0.4)
    # Ribs of the frame, darker than the paper.
    rib = mix(paper, (40, 0, 0), 0.45)
    for k in (0.78, 0.5, 0.2):
        ellipse_ring(c, cx, cy, rx * k, ry, 2.2, rib, 0.55)
    ellipse_ring(c, cx, cy, rx, ry, 3, mix(paper, (40, 0, 0), 0.35))
    # The foot and the tassel.
    c.rounded(56, 236, 124, 256, 6, gold)
    c.polygon([(84, 256), (96, 256), (104, 269), (76, 269)], rgb(RED))
    for x in (80, 86, 92, 98):
        c.polygon([(x, 256), (x + 2.5, 256), (x + 2.5, 269), (x, 269)], light_gold, 0.6)
    return c


def night_sky():
    """A dusk-to-night gradient with stars and a low moon; drawn per pixel, then scaled on screen."""
    w, h = 480, 270
    c = Canvas(w, h)
    top, mid, bottom = (18, 8, 30), (58, 14, 28), (110, 30, 22)
    for y in range(h):
        t = y / (h - 1)
        col = mix(top, mid, t / 0.6) if t < 0.6 else mix(mid, bottom, (t - 0.6) / 0.4)
        for x in range(w):
            p = c.px[y * w + x]
            p[0], p[1], p[2], p[3] = col[0] / 255, col[1] / 255, col[2] / 255, 1.0
    seed = 7
    for _ in range(90):
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        x = seed % w
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        y = seed % int(h * 0.7)
        c.circle(x + 0.5, y + 0.5, 0.6 + (seed % 3) * 0.35, (255, 240, 210), 0.45 + (seed % 5) * 0.1)
    c.circle(400, 52, 26, (255, 232, 170), 0.18)
    c.circle(400, 52, 17, (255, 236, 190), 0.9)
    # Far hills along the bottom.
    hills = [(0, h)] + [(x, h - 28 - 14 * math.sin(x / 37.0) - 8 * math.sin(x / 13.0)) for x in range(0, w + 1, 8)]
    c.polygon(hills + [(w, h)], (30, 8, 10), 0.85)
    return c


def heart(filled):
    c = Canvas(64, 58)
    red = rgb(RED)

    def inside_heart(px, py, scale):
        x = (px - 32) / (28 * scale)
        y = (30 - py) / (22 * scale)
        return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
    if filled:
        c.shape(lambda px, py: inside_heart(px, py, 1.0), (214, 40, 40))
    else:
        c.shape(lambda px, py: inside_heart(px, py, 1.0) and not inside_heart(px, py, 0.8), red)
    return c


def main():
    write_layout(os.path.join(UI, "UIWishes.prefab"), wishes())
    write_layout(os.path.join(UI, "Grid", "UILanternBox.prefab"), lantern_box())
    write_layout(os.path.join(UI, "Grid", "UILantern.prefab"), lantern())
    write_layout(os.path.join(UI, "Grid", "UICommentGrid.prefab"), comment_row())
    pictures = {name: (lambda colours=colours: paper_lantern(*colours)) for name, colours in LANTERNS.items()}
    pictures.update({"wishes_sky.png": night_sky, "like_off.png": lambda: heart(False), "like_on.png": lambda: heart(True)})
    draw_all(pictures)


if __name__ == "__main__":
    main()
