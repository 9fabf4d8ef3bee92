#!/usr/bin/env python3
"""Writes the layouts of the bag (UIBag with its offer template "UITop-up") and of the activities
screen (UIActivity with the templates UITypeListGrid, UIRechargeGrid and UIRechargeGoodsItem), and
draws the pictures they use: the offer card and its coins, the discount badge, the level number
disc, the "claimed" seal and the two purchase notices.

The look of the other screens: deep red and gold on paper white, ink-black text. Only the standard
library; the rasteriser is the one of make-ui-art.py. Run from the repository root.
"""
import math
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
ART = runpy.run_path(os.path.join(HERE, "make-ui-art.py"))
LAYOUTS = runpy.run_path(os.path.join(HERE, "make-worship-layouts.py"))
Canvas = ART["Canvas"]
node, rect, fill, image, text, label, form = (LAYOUTS[k] for k in ("node", "rect", "fill", "image", "text", "label",
                                                                    "form"))
write_layout, rgb = LAYOUTS["write_layout"], LAYOUTS["rgb"]
UI, TEX, TEX_KEY = LAYOUTS["UI"], LAYOUTS["TEX"], LAYOUTS["TEX_KEY"]

RED = "#8b1a1a"
DEEP_RED = "#600e0e"
GOLD = "#d4a640"
LIGHT_GOLD = "#f6d68c"
INK = "#1a1410"
PAPER = "#f5efe0"
GREY = "#8a7a66"
SHADE = "#000000b0"


def picture(name, r, key, raycast=False, active=True, children=()):
    """An Image showing one of the drawn pictures at the node's size."""
    return node(name, r, [{"type": "Image", "color": "#ffffff", "raycastTarget": raycast},
                          {"type": "ImageSource", "sprite": TEX_KEY + key}], children, active)


def caption(name, r, value, size, color, align="MiddleCenter"):
    t = text(value, size, color, align)
    t["raycastTarget"] = False
    return node(name, r, [t])


def picture_button(name, value, pos, size, key, anchor=(0.5, 0.5), color=LIGHT_GOLD, font=36, active=True):
    return node(name, rect(pos, size, anchor), [{"type": "Image", "color": "#ffffff"},
                                                {"type": "ImageSource", "sprite": TEX_KEY + key},
                                                {"type": "Button"}],
                [caption("label", fill(), value, font, color)], active)


def close_button(name, pos, anchor=(1, 1), size=88):
    return node(name, rect(pos, (size, size), anchor), [{"type": "Image", "color": "#ffffff"},
                                                        {"type": "ImageSource", "sprite": TEX_KEY + "btn_close.png"},
                                                        {"type": "Button"}])


def title_bar(value, width):
    return node("titleBar", rect((0, -55), (width, 110), (0.5, 1)), [image(RED)], [
        node("line", rect((0, 4), (width, 6), (0.5, 0)), [image(GOLD)]),
        caption("title", fill(), value, 46, LIGHT_GOLD),
    ])


# ---------------------------------------------------------------------------------------------- bag

def notice(name, key, headline, extra=None):
    children = [
        node("border", rect((0, 0), (744, 444)), [image(GOLD + "50")]),
        picture("picture", rect((0, 100), (160, 160)), key),
        caption("txtHeadline", rect((0, -20), (680, 70)), headline, 46, RED),
    ]
    if extra:
        children.append(extra)
    children.append(caption("txtClose", rect((0, -180), (400, 40)), "点击任意处关闭", 26, GREY))
    return node(name, rect((0, 0), (760, 460)), [image(PAPER)], children, active=False)


def bag():
    panel = node("panel", rect((0, -10), (1400, 900)), [image(PAPER)], [
        node("frame", rect((0, 0), (1384, 884)), [image(GOLD + "30")]),
        title_bar("背包 · 充值", 1400),
        close_button("btnClose", (-60, -55)),
        node("account", rect((0, -175), (1300, 110), (0.5, 1)), [image("#ffffff")], [
            picture("coin", rect((90, 0), (120, 90), (0, 0.5)), "topup_coins.png"),
            caption("txtuserInfo", rect((190, 0), (1000, 110), (0, 0.5), (0, 0.5)), "", 36, INK, "MiddleLeft"),
        ]),
        node("GridPar", rect((0, -72), (1290, 544)),
             [{"type": "GridLayoutGroup", "cellSize": [400, 260], "spacing": [45, 24],
               "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter"}]),
        node("rechargeAgreement", rect((0, 45), (620, 56), (0.5, 0)), [image("#00000000"), {"type": "Button"}], [
            caption("label", fill(), "充值即表示同意<color=#8b1a1a>《充值协议》</color>", 30, INK),
        ]),
    ])
    mask = node("MaskWarn", fill(), [image(SHADE), {"type": "Button"}, {"type": "HideOnClick", "target": "MaskWarn"}], [
        notice("warnSuccess", "warn_success.png", "充值成功"),
        notice("warnFail", "warn_fail.png", "充值失败",
               caption("txtFailWarn", rect((0, -100), (680, 90)), "", 32, INK)),
    ], active=False)
    return form("UIBag", {"type": "UIBag"}, [node("shade", fill(), [image(SHADE)]), panel, mask])


def topup_offer():
    return node("UITop-up", rect((0, 0), (400, 260)), [
        {"type": "Image", "color": "#ffffff"},
        {"type": "ImageSource", "sprite": TEX_KEY + "topup_card.png"},
        {"type": "Button"},
        {"type": "UIGridTopup", "txtPrice": "price/txtPrice", "txtType": "TtaDiscount/txtType",
         "txtExchange": "txtExchange", "TtaDiscount": "TtaDiscount"},
    ], [
        picture("coins", rect((0, 58), (160, 116)), "topup_coins.png"),
        caption("txtExchange", rect((0, -30), (360, 48)), "", 38, RED),
        node("price", rect((0, -92), (240, 64)), [{"type": "Image", "color": "#ffffff", "raycastTarget": False},
                                                  {"type": "ImageSource", "sprite": TEX_KEY + "btn_red.png"}], [
            caption("txtPrice", fill(), "", 36, LIGHT_GOLD),
        ]),
        picture("TtaDiscount", rect((-20, -20), (110, 110), (1, 1)), "badge_discount.png", active=False, children=[
            caption("txtType", rect((0, 4), (100, 50)), "", 30, LIGHT_GOLD),
        ]),
    ])


# ------------------------------------------------------------------------------------------ activities

def scroll(name, r, content, content_path, viewport_path, active=True):
    return node(name, r, [{"type": "ScrollRect", "horizontal": False, "vertical": True,
                           "content": content_path, "viewport": viewport_path}], [
        node("Viewport", fill(), [{"type": "RectMask2D"}], [content]),
    ], active)


def activity():
    top = rect((0, 0), (0, 0), (0.5, 1), (0.5, 1))
    description = node("imgContent", top, [{"type": "RawImage", "color": "#ffffff"}], active=False)
    levels = node("content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                              "sizeDelta": [0, 0], "pivot": [0.5, 1]},
                  [{"type": "VerticalLayoutGroup", "spacing": 16, "padding": [20, 20, 20, 20],
                    "childForceExpandHeight": False, "childControlHeight": False, "childAlignment": "UpperCenter"},
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    page = node("page", rect((160, -60), (1140, 760)), [image("#fffaf0")], [
        scroll("Scroll", fill(), description, "mainBg/panel/page/Scroll/Viewport/imgContent",
               "mainBg/panel/page/Scroll/Viewport"),
        picture_button("btnCharge", "立即充值", (0, 70), (380, 110), "btn_gold.png", (0.5, 0), DEEP_RED, 44,
                       active=False),
        node("cumulativeRecharge", fill(), [image("#fffaf0")], [
            scroll("Scroll", fill(), levels, "mainBg/panel/page/cumulativeRecharge/Scroll/Viewport/content",
                   "mainBg/panel/page/cumulativeRecharge/Scroll/Viewport"),
        ], active=False),
    ])
    tabs = node("tabs", rect((-570, -60), (320, 760)), [image(DEEP_RED)], [
        node("typePar", fill(), [{"type": "VerticalLayoutGroup", "spacing": 18, "padding": [20, 0, 24, 24],
                                  "childForceExpandHeight": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childControlWidth": False,
                                  "childAlignment": "UpperLeft"}]),
    ])
    main_bg = node("mainBg", fill(), [image(SHADE)], [
        node("panel", rect((0, -10), (1520, 920)), [image(PAPER)], [
            node("frame", rect((0, 0), (1504, 904)), [image(GOLD + "30")]),
            title_bar("精彩活动", 1520),
            tabs,
            page,
            close_button("btnClose", (-60, -55)),
        ]),
    ])
    home_pop = node("homePop", fill(), [image("#000000c8")], [
        node("frame", rect((0, 50), (1000, 580)), [image(GOLD)], [
            node("ground", rect((0, 0), (960, 540)), [image(RED)], [
                caption("title", rect((0, 40), (900, 140)), "精彩活动", 110, LIGHT_GOLD),
                caption("line", rect((0, -90), (900, 60)), "充值思念币，供奉先人", 44, PAPER),
            ]),
            node("imgHomeContent", rect((0, 0), (960, 540)), [{"type": "RawImage", "color": "#ffffff"}]),
        ]),
        close_button("btnHomeClose", (500, 340), (0.5, 0.5), 96),
        picture_button("btnHomeCharge", "立即充值", (0, -350), (420, 120), "btn_gold.png", (0.5, 0.5), DEEP_RED, 48),
    ], active=False)
    return form("UIActivity", {"type": "UIActivity"}, [main_bg, home_pop])


def type_list_grid():
    return node("UITypeListGrid", rect((0, 0), (280, 100)), [
        image(RED), {"type": "Button"}, {"type": "UITypeListGrid", "tgMask": "tgMask", "txtShow": "txtShow"},
    ], [
        node("tgMask", rect((15, 0), (290, 124)), [image(LIGHT_GOLD)], [
            node("edge", rect((4, 0), (8, 124), (0, 0.5)), [image(GOLD)]),
        ], active=False),
        caption("txtShow", fill(), "", 36, PAPER),
    ])


def recharge_grid():
    return node("UIRechargeGrid", rect((0, 0), (1080, 230)), [
        {"type": "Image", "color": "#ffffff"}, {"type": "UIRechargeGrid"},
        {"type": "LayoutElement", "preferredHeight": 230},
    ], [
        node("edge", rect((5, 0), (10, 230), (0, 0.5)), [image(GOLD)]),
        picture("number", rect((75, 0), (96, 96), (0, 0.5)), "level_badge.png", children=[
            caption("txtId", fill(), "", 44, LIGHT_GOLD),
        ]),
        caption("txtTitle", rect((140, -22), (660, 56), (0, 1), (0, 1)), "", 32, INK, "MiddleLeft"),
        node("content", rect((140, 18), (660, 124), (0, 0), (0, 0)),
             [{"type": "HorizontalLayoutGroup", "spacing": 14, "childForceExpandWidth": False,
               "childControlWidth": False, "childAlignment": "MiddleLeft"}]),
        caption("txtSchedule", rect((-150, 46), (280, 56), (1, 0.5)), "", 32, INK),
        picture_button("btn0", "领 取", (-150, -36), (240, 86), "btn_gold.png", (1, 0.5), DEEP_RED, 36, active=False),
        picture_button("btn1", "去充值", (-150, -36), (240, 86), "btn_red.png", (1, 0.5), LIGHT_GOLD, 36,
                       active=False),
        picture("over", rect((-150, 0), (190, 190), (1, 0.5)), "stamp_over.png", active=False, children=[
            caption("label", fill(), "已领取", 42, RED),
        ]),
    ])


def recharge_goods_item():
    return node("UIRechargeGoodsItem", rect((0, 0), (112, 124)), [image(PAPER), {"type": "UIRechargeGoodsItem"}], [
        node("imgGoods", rect((0, 12), (80, 80)), [{"type": "RawImage", "color": "#ffffff", "raycastTarget": False}]),
        caption("txtCount", rect((-4, 30), (60, 30), (1, 0), (1, 0)), "", 24, RED, "MiddleRight"),
        caption("txtName", rect((0, -46), (112, 30)), "", 22, INK),
    ])


# -------------------------------------------------------------------------------------------- pictures

def card():
    c = Canvas(400, 260)
    c.rounded(0, 0, 399, 259, 26, rgb(GOLD))
    c.rounded(6, 6, 393, 253, 21, rgb(PAPER))
    c.rounded(14, 14, 385, 140, 16, rgb(LIGHT_GOLD), 0.35)
    return c


def coin(c, cx, cy, r):
    c.circle(cx, cy, r, rgb(DEEP_RED))
    c.circle(cx, cy, r - 3, rgb(GOLD))
    c.ring(cx, cy, r - 9, 3, rgb(LIGHT_GOLD))
    h = r * 0.28
    c.polygon([(cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h), (cx - h, cy + h)], rgb(DEEP_RED))


def coins():
    c = Canvas(180, 130)
    # A stack on the left, a standing coin on the right.
    for i in range(5):
        y = 112 - i * 12
        c.rounded(14, y - 12, 104, y + 8, 10, rgb(DEEP_RED))
        c.rounded(16, y - 12, 102, y + 5, 9, rgb(GOLD))
        c.rounded(24, y - 9, 94, y - 5, 2, rgb(LIGHT_GOLD), 0.7)
    coin(c, 124, 62, 48)
    return c


def discount_badge():
    c = Canvas(110, 110)
    points = []
    for i in range(24):
        a = math.pi * 2 * i / 24
        r = 54 if i % 2 == 0 else 46
        points.append((55 + r * math.cos(a), 55 + r * math.sin(a)))
    c.polygon(points, rgb(GOLD))
    c.circle(55, 55, 42, rgb("#c0241c"))
    c.ring(55, 55, 38, 2, rgb(LIGHT_GOLD))
    return c


def level_badge():
    c = Canvas(96, 96)
    c.circle(48, 48, 47, rgb(GOLD))
    c.circle(48, 48, 40, rgb(RED))
    c.ring(48, 48, 36, 2, rgb(LIGHT_GOLD))
    return c


def seal():
    c = Canvas(190, 190)
    c.ring(95, 95, 92, 8, rgb("#c0241c"), 0.85)
    c.ring(95, 95, 78, 3, rgb("#c0241c"), 0.85)
    c.circle(95, 95, 75, rgb("#ffffff"), 0.25)
    return c


def success_mark():
    c = Canvas(160, 160)
    coin(c, 80, 80, 76)
    c.circle(118, 118, 36, rgb("#2e7d32"))
    c.polygon([(98, 118), (106, 110), (116, 120), (134, 100), (142, 108), (116, 134)], rgb("#ffffff"))
    return c


def fail_mark():
    c = Canvas(160, 160)
    c.circle(80, 80, 76, rgb(GREY))
    c.circle(80, 80, 66, rgb(PAPER))
    c.polygon([(48, 58), (58, 48), (112, 102), (102, 112)], rgb(RED))
    c.polygon([(102, 48), (112, 58), (58, 112), (48, 102)], rgb(RED))
    return c


PICTURES = {
    "topup_card.png": card,
    "topup_coins.png": coins,
    "badge_discount.png": discount_badge,
    "level_badge.png": level_badge,
    "stamp_over.png": seal,
    "warn_success.png": success_mark,
    "warn_fail.png": fail_mark,
}


def main():
    write_layout(os.path.join(UI, "UIBag.prefab"), bag())
    write_layout(os.path.join(UI, "UIActivity.prefab"), activity())
    write_layout(os.path.join(UI, "Grid", "UITop-up.prefab"), topup_offer())
    write_layout(os.path.join(UI, "Grid", "UITypeListGrid.prefab"), type_list_grid())
    write_layout(os.path.join(UI, "Grid", "UIRechargeGrid.prefab"), recharge_grid())
    write_layout(os.path.join(UI, "Grid", "UIRechargeGoodsItem.prefab"), recharge_goods_item())
    os.makedirs(TEX, exist_ok=True)
    for name, draw in PICTURES.items():
        draw().png(os.path.join(TEX, name))


if __name__ == "__main__":
    main()
