#!/usr/bin/env python3
"""Writes the layouts of the bag (UIBag with its offer template "UITop-up") and of the activities
screen (UIActivity with the templates UITypeListGrid, UIRechargeGrid and UIRechargeGoodsItem), and
draws the pictures they use: the offer card and its coins, the discount badge, the level number
disc, the "claimed" seal and the two purchase notices.

The look of the other screens: deep red and gold on paper white, ink-black text. Only the standard
library; the style is that of hallstyle.py. Run from the repository root.
"""
import math
import os

from hallstyle import (DEEP_RED, GOLD, GREY, INK, LACQUER, LIGHT_GOLD, PAPER, RED, SHADE, UI, Canvas, button_node,
                       close_node, draw_all, fill, form, fret_corners, gradient, image, node, picture, picture_node, rect,
                       rgb, round_button, text_node, title_node, write_layout)


# ---------------------------------------------------------------------------------------------- bag

def notice(name, key, headline, extra=None):
    children = [
        picture_node("picture", rect((0, 100), (160, 160)), key),
        text_node("txtHeadline", rect((0, -20), (680, 70)), headline, 46, RED),
    ]
    if extra:
        children.append(extra)
    children.append(text_node("txtClose", rect((0, -180), (400, 40)), "点击任意处关闭", 26, GREY))
    return node(name, rect((0, 0), (760, 460)), picture("panel_paper.png"), children, active=False)


def bag():
    panel = node("panel", rect((0, -10), (1400, 900)), picture("panel_paper.png"), [
        title_node("titleBar", rect((0, -60), (560, 90), (0.5, 1)), "背包 · 充值", 46, "title"),
        close_node("btnClose", (-60, -55), size=88),
        node("account", rect((0, -175), (1300, 110), (0.5, 1)), picture("field.png", False), [
            picture_node("coin", rect((90, 0), (120, 90), (0, 0.5)), "topup_coins.png"),
            text_node("txtuserInfo", rect((190, 0), (1000, 110), (0, 0.5), (0, 0.5)), "", 36, INK, "MiddleLeft"),
        ]),
        node("GridPar", rect((0, -72), (1290, 544)),
             [{"type": "GridLayoutGroup", "cellSize": [400, 260], "spacing": [45, 24],
               "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter"}]),
        node("rechargeAgreement", rect((0, 45), (620, 56), (0.5, 0)), [image("#00000000"), {"type": "Button"}], [
            text_node("label", fill(), "充值即表示同意<color=#8b1a1a>《充值协议》</color>", 30, INK),
        ]),
    ])
    mask = node("MaskWarn", fill(), [image(SHADE), {"type": "Button"}, {"type": "HideOnClick", "target": "MaskWarn"}], [
        notice("warnSuccess", "warn_success.png", "充值成功"),
        notice("warnFail", "warn_fail.png", "充值失败",
               text_node("txtFailWarn", rect((0, -100), (680, 90)), "", 32, INK)),
    ], active=False)
    return form("UIBag", {"type": "UIBag"}, [node("shade", fill(), [image(SHADE)]), panel, mask])


def topup_offer():
    return node("UITop-up", rect((0, 0), (400, 260)), [
        *picture("topup_card.png"),
        {"type": "Button"},
        {"type": "UIGridTopup", "txtPrice": "price/txtPrice", "txtType": "TtaDiscount/txtType",
         "txtExchange": "txtExchange", "TtaDiscount": "TtaDiscount"},
    ], [
        picture_node("coins", rect((0, 58), (160, 116)), "topup_coins.png"),
        text_node("txtExchange", rect((0, -30), (360, 48)), "", 38, RED),
        node("price", rect((0, -92), (240, 64)), picture("btn_red.png", False), [
            text_node("txtPrice", fill(), "", 36, LIGHT_GOLD),
        ]),
        picture_node("TtaDiscount", rect((-20, -20), (110, 110), (1, 1)), "badge_discount.png", active=False, children=[
            text_node("txtType", rect((0, 4), (100, 50)), "", 30, LIGHT_GOLD),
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
    # The page and the tab column end inside the panel's frame, side by side.
    page = node("page", rect((155, -50), (1130, 740)), [image("#fffaf0")], [
        scroll("Scroll", fill(), description, "mainBg/panel/page/Scroll/Viewport/imgContent",
               "mainBg/panel/page/Scroll/Viewport"),
        button_node("btnCharge", "立即充值", (0, 70), (380, 110), (0.5, 0), "gold", 44,
                       active=False),
        node("cumulativeRecharge", fill(), [image("#fffaf0")], [
            scroll("Scroll", fill(), levels, "mainBg/panel/page/cumulativeRecharge/Scroll/Viewport/content",
                   "mainBg/panel/page/cumulativeRecharge/Scroll/Viewport"),
        ], active=False),
    ])
    tabs = node("tabs", rect((-568, -50), (310, 740)), picture("panel_lacquer.png"), [
        node("typePar", fill(), [{"type": "VerticalLayoutGroup", "spacing": 18, "padding": [20, 0, 24, 24],
                                  "childForceExpandHeight": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childControlWidth": False,
                                  "childAlignment": "UpperLeft"}]),
    ])
    main_bg = node("mainBg", fill(), [image(SHADE)], [
        node("panel", rect((0, -10), (1520, 920)), picture("panel_paper.png"), [
            title_node("titleBar", rect((0, -60), (560, 90), (0.5, 1)), "精彩活动", 46, "title"),
            tabs,
            page,
            close_node("btnClose", (-60, -55), size=88),
        ]),
    ])
    home_pop = node("homePop", fill(), [image("#000000c8")], [
        node("frame", rect((0, 50), (1000, 580)), picture("panel_lacquer.png"), [
            node("ground", rect((0, 0), (960, 540)), [image(RED)], [
                text_node("title", rect((0, 40), (900, 140)), "精彩活动", 110, LIGHT_GOLD),
                text_node("line", rect((0, -90), (900, 60)), "充值思念币，供奉先人", 44, PAPER),
            ]),
            node("imgHomeContent", rect((0, 0), (960, 540)), [{"type": "RawImage", "color": "#ffffff"}]),
        ]),
        close_node("btnHomeClose", (500, 340), (0.5, 0.5), 96),
        button_node("btnHomeCharge", "立即充值", (0, -350), (420, 120), kind="gold", font=48),
    ], active=False)
    return form("UIActivity", {"type": "UIActivity"}, [main_bg, home_pop])


def type_list_grid():
    return node("UITypeListGrid", rect((0, 0), (280, 100)), [
        *picture("tab_off.png"), {"type": "Button"}, {"type": "UITypeListGrid", "tgMask": "tgMask", "txtShow": "txtShow"},
    ], [
        node("tgMask", rect((10, 0), (300, 112)), picture("tab_on.png", False), active=False),
        text_node("txtShow", fill(), "", 36, PAPER),
    ])


def recharge_grid():
    return node("UIRechargeGrid", rect((0, 0), (1080, 230)), [
        *picture("cell_goods.png"), {"type": "UIRechargeGrid"},
        {"type": "LayoutElement", "preferredHeight": 230},
    ], [
        picture_node("number", rect((75, 0), (96, 96), (0, 0.5)), "level_badge.png", children=[
            text_node("txtId", fill(), "", 44, LIGHT_GOLD),
        ]),
        text_node("txtTitle", rect((140, -22), (660, 56), (0, 1), (0, 1)), "", 32, INK, "MiddleLeft"),
        node("content", rect((140, 18), (660, 124), (0, 0), (0, 0)),
             [{"type": "HorizontalLayoutGroup", "spacing": 14, "childForceExpandWidth": False,
               "childControlWidth": False, "childAlignment": "MiddleLeft"}]),
        text_node("txtSchedule", rect((-150, 46), (280, 56), (1, 0.5)), "", 32, INK),
        button_node("btn0", "领 取", (-150, -36), (240, 86), (1, 0.5), "gold", 36, active=False),
        button_node("btn1", "去充值", (-150, -36), (240, 86), (1, 0.5), "red", 36,
                       active=False),
        picture_node("over", rect((-150, 0), (190, 190), (1, 0.5)), "stamp_over.png", active=False, children=[
            text_node("label", fill(), "已领取", 42, RED),
        ]),
    ])


def recharge_goods_item():
    return node("UIRechargeGoodsItem", rect((0, 0), (112, 124)), [image(PAPER), {"type": "UIRechargeGoodsItem"}], [
        node("imgGoods", rect((0, 12), (80, 80)), [{"type": "RawImage", "color": "#ffffff", "raycastTarget": False}]),
        text_node("txtCount", rect((-4, 30), (60, 30), (1, 0), (1, 0)), "", 24, RED, "MiddleRight"),
        text_node("txtName", rect((0, -46), (112, 30)), "", 22, INK),
    ])


# -------------------------------------------------------------------------------------------- pictures

def card():
    c = Canvas(400, 260)
    c.rounded(0, 0, 399, 259, 26, rgb("#7a5a22"))
    c.rounded(2, 2, 397, 257, 24, gradient(LIGHT_GOLD, GOLD))
    c.rounded(7, 7, 392, 252, 20, gradient("#fdf9ef", "#efe3c6"))
    c.rounded(14, 14, 385, 140, 16, rgb(LIGHT_GOLD), 0.35)
    fret_corners(c, 16, 16, 383, 243, 20, rgb(RED), 0.7)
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
    return round_button(96, (LACQUER, "#6e1010"))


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
    draw_all(PICTURES)


if __name__ == "__main__":
    main()
