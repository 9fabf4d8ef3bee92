#!/usr/bin/env python3
"""Writes the layouts of the offering shop and the fire offering (UIBuy, UIFirePuja, the two cabinet
templates and the grid templates) and the few pictures they use.

Deep red, gold, ink black and paper white; the controls keep to the edges so the hall stays in view.
Only the standard library; the rasteriser is the one of make-ui-art.py. Run from the repository root.
"""
import json
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
ART = runpy.run_path(os.path.join(HERE, "make-ui-art.py"))
Canvas = ART["Canvas"]

GAME = os.path.join("content", "Assets", "GameMain")
UI = os.path.join(GAME, "Perfabs", "UI")
TEX = os.path.join(GAME, "Textures", "UI")
TEX_KEY = "Assets/GameMain/Textures/UI/"

RED = "#8b1a1a"
DEEP_RED = "#600e0ee0"
GOLD = "#d4a640"
LIGHT_GOLD = "#f6d68c"
INK = "#1a1410"
PAPER = "#f5efe0"
SHADE = "#000000a0"
# The chosen tab or toggle: a brighter red inside a gold frame, so its gold label stays readable.
CHOSEN_RED = "#b8282a"


def chosen_mark(size):
    w, h = size
    return node("mark", fill(), [image(GOLD)], [node("inner", rect((0, 0), (w - 8, h - 8)), [image(CHOSEN_RED)])])


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def fill():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def image(color):
    return {"type": "Image", "color": color}


def text(value, size=32, color=PAPER, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}


def label(value, size=32, color=PAPER, name="label"):
    return node(name, fill(), [text(value, size, color)])


def button(name, caption, pos, size, anchor=(0.5, 0.5), color=RED, text_color=LIGHT_GOLD, size_font=32):
    return node(name, rect(pos, size, anchor), [image(color), {"type": "Button"}], [label(caption, size_font, text_color)])


def form(name, component, children):
    return node(name, fill(), [{"type": "Canvas", "sortingOrder": 0}, {"type": "CanvasGroup"}] + [component], children)


def no_money_panel():
    return node("WarnNomoney", fill(), [image(SHADE)], [
        node("panel", rect((0, 0), (760, 420)), [image(PAPER)], [
            node("txtWarn", rect((0, 60), (680, 160)), [text("思念币不足，请先充值", 40, INK)]),
            button("btnOK", "去充值", (0, -120), (300, 96)),
        ]),
    ], active=False)


def buy_info():
    """The purchase panel, on the right edge."""
    days = []
    for i, (days_value, caption) in enumerate([(1, "1天"), (7, "7天"), (30, "30天"), (365, "1年")]):
        days.append(node("tgDay%d" % days_value, rect((-195 + i * 130, 0), (120, 64)),
                         [image(RED), {"type": "Toggle", "isOn": i == 0, "group": "UIBuyInfo/traTime",
                                       "graphic": "UIBuyInfo/traTime/tgDay%d/mark" % days_value}],
                         [chosen_mark((120, 64)), label(caption, 28, LIGHT_GOLD)]))
    return node("UIBuyInfo", rect((-20, 0), (560, 900), (1, 0.5), (1, 0.5)), [image(PAPER), {"type": "UIBuyInfo"}], [
        node("titleBar", rect((0, -50), (560, 100), (0.5, 1)), [image(RED)], [
            node("txtTitle", fill(), [text("", 40, LIGHT_GOLD)]),
        ]),
        node("icon", rect((0, 210), (220, 220)), [{"type": "Image", "color": "#ffffff", "preserveAspect": True}]),
        node("txtDes", rect((0, 50), (500, 90)), [text("", 28, INK)]),
        node("numRow", rect((0, -40), (500, 80)), [], [
            button("btnMinus", "－", (-170, 0), (80, 72), size_font=40),
            node("txtNum", rect((0, 0), (180, 72)), [image("#ffffff"), text("1", 36, INK)]),
            button("btnAdd", "＋", (170, 0), (80, 72), size_font=40),
        ]),
        node("txt_Time", rect((0, -110), (500, 44)), [text("1天", 28, INK)]),
        node("traTime", rect((0, -170), (540, 70)), [{"type": "ToggleGroup"}], days),
        node("txt_amount", rect((0, -250), (500, 50)), [text("", 34, RED)]),
        node("txt_useramount", rect((0, -300), (500, 40)), [text("", 26, INK)]),
        button("btnBuy", "供 奉", (0, -380), (320, 90), size_font=38),
        button("btnClose", "×", (-40, -50), (80, 80), (1, 1), color=DEEP_RED, size_font=44),
    ], active=False)


def shop_page(i, caption):
    """A tab page: a scroll view whose content holds the grids ("GoodsPar")."""
    children = [node("Scroll", fill(), [{"type": "ScrollRect", "horizontal": False, "vertical": True,
                                         "content": "buyBg/page%d/Scroll/Viewport/Content" % i,
                                         "viewport": "buyBg/page%d/Scroll/Viewport" % i}], [
        node("Viewport", fill(), [{"type": "RectMask2D"}], [
            node("Content", rect((0, 0), (628, 0), (0.5, 1), (0.5, 1)), [], [
                node("GoodsPar", fill(), [{"type": "GridLayoutGroup", "cellSize": [150, 250], "spacing": [6, 11],
                                           "constraint": "FixedColumnCount", "constraintCount": 4}]),
            ]),
        ]),
    ])]
    if i == 3:
        children.append(button("btnFire", "去火供", (0, 60), (300, 90), (0.5, 0)))
    return node("page%d" % i, fill(), [], children, active=(i == 1))


def shop():
    tabs = []
    for i, caption in enumerate(["长明灯", "供品", "香烛鲜花", "火供"]):
        tabs.append(node("btnsTag%d" % i, rect((80 + i * 160, -50), (150, 80), (0, 1)),
                         [image(DEEP_RED), {"type": "Button"},
                          {"type": "UIBtn", "m_Transform": "buyBg/tabs/btnsTag%d/mark" % i, "target": "buyBg/page%d" % i}],
                         [dict(chosen_mark((150, 80)), **({} if i == 1 else {"active": False})),
                          label(caption, 30, LIGHT_GOLD)]))
    buy_bg = node("buyBg", rect((20, -40), (668, 860), (0, 0.5), (0, 0.5)), [image(DEEP_RED)],
                  [node("tabs", rect((0, -50), (668, 100), (0.5, 1)), [], tabs)] +
                  [node("pages", rect((0, -50), (668, 760), (0.5, 0.5)), [], [])] +
                  [shop_page(i, c) for i, c in enumerate(["长明灯", "供品", "香烛鲜花", "火供"])])
    # The pages live beside the tabs, below them.
    for page in buy_bg["children"][2:]:
        page["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -50], "sizeDelta": [-20, -120]}
    del buy_bg["children"][1]
    return form("UIBuy", {"type": "UIBuy", "sprsBuy": [TEX_KEY + "shop_fold_open.png", TEX_KEY + "shop_fold_closed.png"]}, [
        buy_bg,
        node("tgBuy", rect((708, -40), (64, 160), (0, 0.5)), [image(RED), {"type": "Button"}], [
            node("imgBuy", rect((0, 0), (48, 48)), [image("#ffffff")]),
        ]),
        button("btn_back", "返回", (90, -60), (150, 80), (0, 1), color=INK),
        button("btn_Share", "分享", (-90, -60), (150, 80), (1, 1)),
        button("btnXx", "详情", (-260, -60), (150, 80), (1, 1)),
        buy_info(),
        no_money_panel(),
        node("MaskGuideF", fill(), [image(SHADE), {"type": "Button"}], [
            node("guide1", rect((0, 0), (900, 200)), [image(PAPER), text("点选供品，选择数量与天数后供奉", 40, INK)]),
            node("guide2", rect((0, 0), (900, 200)), [image(PAPER), text("赠品点击即可使用", 40, INK)], active=False),
        ], active=False),
    ])


def fire():
    return form("UIFirePuja", {"type": "UIFirePuja", "tex4": TEX_KEY + "cabinet_plate_wide.png"}, [
        # The nested kind: a vertical drag that starts on a cabinet (which scrolls sideways) is
        # handed up to this list, so every cabinet can be scrolled into view.
        node("panel", rect((20, -40), (700, 900), (0, 0.5), (0, 0.5)), [image(DEEP_RED)], [
            node("Scroll", fill(), [{"type": "CustomScrollRect", "horizontal": False, "vertical": True,
                                     "content": "panel/Scroll/Viewport/FireCabinetPar",
                                     "viewport": "panel/Scroll/Viewport"}], [
                node("Viewport", fill(), [{"type": "RectMask2D"}], [
                    node("FireCabinetPar", rect((0, 0), (680, 0), (0.5, 1), (0.5, 1)),
                         [{"type": "VerticalLayoutGroup", "spacing": 12, "childForceExpandHeight": False},
                          {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]),
                ]),
            ]),
        ]),
        button("back", "返回", (90, -60), (150, 80), (0, 1), color=INK),
        buy_info(),
        no_money_panel(),
    ])


def cabinet(name):
    return node(name, rect((0, 0), (680, 330)), [{"type": "LayoutElement", "preferredHeight": 330}], [
        node("plate", rect((30, -30), (150, 56), (0, 1), (0, 0.5)),
             [{"type": "RawImage", "color": "#ffffff"}], [
                 node("CabinetText", fill(), [text("", 30, INK)]),
             ]),
        node("Scroll", rect((0, -30), (660, 260)), [{"type": "CustomScrollRect", "horizontal": True, "vertical": False,
                                                     "content": "Scroll/Viewport/GoodsPar",
                                                     "viewport": "Scroll/Viewport"}], [
            node("Viewport", fill(), [{"type": "RectMask2D"}], [
                node("GoodsPar", rect((0, 0), (0, 250), (0, 0.5), (0, 0.5)),
                     [{"type": "HorizontalLayoutGroup", "spacing": 6, "childForceExpandWidth": False},
                      {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]),
            ]),
        ]),
    ])


def goods_grid(name, gift):
    # The plate grows with the name up to 160 wide; drawn at 0.9 it stays inside the 150-wide card
    # and clear of the next one.
    plate = node("nameBg", rect((0, -80), (120, 44)), [{"type": "RawImage", "color": RED}], [
        node("txtName", fill(), [text("", 26, LIGHT_GOLD)]),
    ])
    plate["transform"] = {"scale": [0.9, 0.9, 1]}
    children = [
        node("imgIcon", rect((0, 20), (120, 120)), [{"type": "Image", "color": "#ffffff"}]),
        plate,
        node("txtCount", rect((-10, -10), (80, 36), (1, 1), (1, 1)), [text("", 26, RED, "MiddleRight")]),
        node("zp", rect((10, -10), (56, 36), (0, 1), (0, 1)), [image(GOLD)], [label("赠", 24, INK)], active=gift),
    ]
    return node(name, rect((0, 0), (150, 250)), [image(PAPER), {"type": "Button"}, {"type": "GoodsGrid"}], children)


def lamp_grid():
    return node("LampGrid", rect((0, 0), (150, 250)), [image(PAPER), {"type": "Button"}, {"type": "LampGrid"}], [
        node("GoodsGrid", rect((0, 20), (120, 120)), [{"type": "Image", "color": "#ffffff"}]),
        node("nameBg", rect((0, -80), (120, 44)), [{"type": "RawImage", "color": RED}], [
            node("txtName", fill(), [text("", 26, LIGHT_GOLD)]),
        ]),
        node("timePar", rect((0, 100), (140, 36)), [image(SHADE)], [
            node("txtTime", fill(), [text("", 22, LIGHT_GOLD)]),
        ], active=False),
        node("zp", rect((10, -10), (56, 36), (0, 1), (0, 1)), [image(GOLD)], [label("赠", 24, INK)], active=False),
    ])


def write_layout(path, tree):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rgb(hex_color):
    return tuple(int(hex_color[i:i + 2], 16) for i in (1, 3, 5))


def arrow(path, pointing_left):
    c = Canvas(48, 48)
    if pointing_left:
        c.polygon([(34, 8), (34, 40), (12, 24)], rgb(LIGHT_GOLD))
    else:
        c.polygon([(14, 8), (14, 40), (36, 24)], rgb(LIGHT_GOLD))
    c.png(path)


def plate(path, width):
    c = Canvas(width, 56)
    c.rounded(0, 0, width - 1, 55, 14, rgb(GOLD))
    c.rounded(4, 4, width - 5, 51, 11, rgb(LIGHT_GOLD))
    c.png(path)


def main():
    write_layout(os.path.join(UI, "UIBuy.prefab"), shop())
    write_layout(os.path.join(UI, "UIFirePuja.prefab"), fire())
    write_layout(os.path.join(UI, "GoodsCabinet.prefab"), cabinet("GoodsCabinet"))
    write_layout(os.path.join(UI, "GoodsZPCabinet.prefab"), cabinet("GoodsZPCabinet"))
    write_layout(os.path.join(UI, "Grid", "GoodsGrid.prefab"), goods_grid("GoodsGrid", False))
    write_layout(os.path.join(UI, "Grid", "GoodsGridZp.prefab"), goods_grid("GoodsGridZp", True))
    write_layout(os.path.join(UI, "Grid", "LampGrid.prefab"), lamp_grid())
    os.makedirs(TEX, exist_ok=True)
    arrow(os.path.join(TEX, "shop_fold_open.png"), True)
    arrow(os.path.join(TEX, "shop_fold_closed.png"), False)
    plate(os.path.join(TEX, "cabinet_plate_wide.png"), 210)


if __name__ == "__main__":
    main()
