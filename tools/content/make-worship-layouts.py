#!/usr/bin/env python3
"""Writes the layouts of the offering shop and the fire offering (UIBuy, UIFirePuja, the two cabinet
templates and the grid templates) and the few pictures they use.

Deep red, gold, ink black and paper white; the controls keep to the edges so the hall stays in view.
Only the standard library; the style is that of hallstyle.py. Run from the repository root.
"""
import os

from hallstyle import (DEEP_RED, GOLD, INK, LIGHT_GOLD, RED, SHADE, TEX_KEY, UI, Canvas, button_node, draw_all, fill,
                       form, gradient, image, label, node, picture, rect, rgb, text, title_node, write_layout)


def chosen_mark():
    """The chosen tab or toggle: the raised plate, shown over the recessed one."""
    return node("mark", fill(), picture("tab_on.png", False))


def tab_node(name, pos, size, caption, components, chosen, anchor=(0.5, 0.5), font=30):
    return node(name, rect(pos, size, anchor), picture("tab_off.png") + components,
                [dict(chosen_mark(), **({} if chosen else {"active": False})), label(caption, font, LIGHT_GOLD)])


def no_money_panel():
    return node("WarnNomoney", fill(), [image(SHADE)], [
        node("panel", rect((0, 0), (760, 420)), picture("panel_paper.png"), [
            node("txtWarn", rect((0, 60), (680, 160)), [text("思念币不足，请先充值", 40, INK)]),
            button_node("btnOK", "去充值", (0, -120), (300, 96), kind="gold"),
        ]),
    ], active=False)


def buy_info():
    """The purchase panel, on the right edge."""
    days = []
    for i, (days_value, caption) in enumerate([(1, "1天"), (7, "7天"), (30, "30天"), (365, "1年")]):
        days.append(tab_node("tgDay%d" % days_value, (-195 + i * 130, 0), (120, 64), caption,
                             [{"type": "Toggle", "isOn": i == 0, "group": "UIBuyInfo/traTime",
                               "graphic": "UIBuyInfo/traTime/tgDay%d/mark" % days_value}], i == 0, font=28))
    return node("UIBuyInfo", rect((-20, 0), (560, 900), (1, 0.5), (1, 0.5)), picture("panel_paper.png") +
                [{"type": "UIBuyInfo"}], [
        title_node("titleBar", rect((0, -62), (380, 80), (0.5, 1)), ""),
        node("icon", rect((0, 210), (220, 220)), [{"type": "Image", "color": "#ffffff", "preserveAspect": True}]),
        node("txtDes", rect((0, 50), (500, 90)), [text("", 28, INK)]),
        node("numRow", rect((0, -40), (500, 80)), [], [
            button_node("btnMinus", "－", (-170, 0), (80, 72), font=40),
            node("txtNum", rect((0, 0), (180, 72)), picture("field.png") + [text("1", 36, INK)]),
            button_node("btnAdd", "＋", (170, 0), (80, 72), font=40),
        ]),
        node("txt_Time", rect((0, -110), (500, 44)), [text("1天", 28, INK)]),
        node("traTime", rect((0, -170), (540, 70)), [{"type": "ToggleGroup"}], days),
        node("txt_amount", rect((0, -250), (500, 50)), [text("", 34, RED)]),
        node("txt_useramount", rect((0, -300), (500, 40)), [text("", 26, INK)]),
        button_node("btnBuy", "供 奉", (0, -380), (320, 90), kind="gold", font=38),
        node("btnClose", rect((-50, -60), (72, 72), (1, 1)), picture("btn_round.png") + [{"type": "Button"}],
             [label("×", 44, LIGHT_GOLD)]),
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
        children.append(button_node("btnFire", "去火供", (0, 60), (300, 90), (0.5, 0), kind="gold"))
    return node("page%d" % i, fill(), [], children, active=(i == 1))


def shop():
    tabs = []
    for i, caption in enumerate(["长明灯", "供品", "香烛鲜花", "火供"]):
        tabs.append(tab_node("btnsTag%d" % i, (90 + i * 162, -58), (154, 76), caption,
                             [{"type": "Button"}, {"type": "UIBtn", "m_Transform": "buyBg/tabs/btnsTag%d/mark" % i,
                                                   "target": "buyBg/page%d" % i}], i == 1, (0, 1)))
    buy_bg = node("buyBg", rect((20, -40), (668, 860), (0, 0.5), (0, 0.5)), picture("panel_lacquer.png"),
                  [node("tabs", rect((0, -50), (668, 100), (0.5, 1)), [], tabs)] +
                  [node("pages", rect((0, -50), (668, 760), (0.5, 0.5)), [], [])] +
                  [shop_page(i, c) for i, c in enumerate(["长明灯", "供品", "香烛鲜花", "火供"])])
    # The pages live beside the tabs, below them.
    for page in buy_bg["children"][2:]:
        page["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -50], "sizeDelta": [-20, -120]}
    del buy_bg["children"][1]
    return form("UIBuy", {"type": "UIBuy", "sprsBuy": [TEX_KEY + "shop_fold_open.png", TEX_KEY + "shop_fold_closed.png"]}, [
        buy_bg,
        node("tgBuy", rect((708, -40), (64, 160), (0, 0.5)), picture("btn_red.png") + [{"type": "Button"}], [
            node("imgBuy", rect((0, 0), (48, 48)), [image("#ffffff")]),
        ]),
        button_node("btn_back", "返回", (90, -60), (150, 80), (0, 1), kind="ink"),
        button_node("btn_Share", "分享", (-90, -60), (150, 80), (1, 1)),
        button_node("btnXx", "详情", (-260, -60), (150, 80), (1, 1)),
        buy_info(),
        no_money_panel(),
        node("MaskGuideF", fill(), [image(SHADE), {"type": "Button"}], [
            node("guide1", rect((0, 0), (900, 200)), picture("panel_paper.png") + [text("点选供品，选择数量与天数后供奉", 40, INK)]),
            node("guide2", rect((0, 0), (900, 200)), picture("panel_paper.png") + [text("赠品点击即可使用", 40, INK)],
                 active=False),
        ], active=False),
    ])


def fire():
    return form("UIFirePuja", {"type": "UIFirePuja", "tex4": TEX_KEY + "cabinet_plate_wide.png"}, [
        # The nested kind: a vertical drag that starts on a cabinet (which scrolls sideways) is
        # handed up to this list, so every cabinet can be scrolled into view.
        node("panel", rect((20, -40), (700, 900), (0, 0.5), (0, 0.5)), picture("panel_lacquer.png"), [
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
        button_node("back", "返回", (90, -60), (150, 80), (0, 1), kind="ink"),
        buy_info(),
        no_money_panel(),
    ])


def cabinet(name):
    return node(name, rect((0, 0), (680, 330)), [{"type": "LayoutElement", "preferredHeight": 330}], [
        # The plate takes the wide picture's size for long captions; the title plate is drawn over it at
        # either size.
        node("plate", rect((30, -30), (150, 56), (0, 1), (0, 0.5)),
             [{"type": "RawImage", "color": "#ffffff00"}], [
                 node("plateArt", fill(), picture("title_plate.png", False)),
                 node("CabinetText", fill(), [text("", 30, LIGHT_GOLD)]),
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


def name_plate():
    # The code sizes the plate (a RawImage) to the name; the drawn plate fills it.
    return node("nameBg", rect((0, -80), (120, 44)), [{"type": "RawImage", "color": "#ffffff00"}], [
        node("plateArt", fill(), picture("name_plate.png", False)),
        node("txtName", fill(), [text("", 26, LIGHT_GOLD)]),
    ])


def gift_badge(active):
    return node("zp", rect((12, -12), (56, 36), (0, 1), (0, 1)), picture("badge_gift.png"), [label("赠", 24, DEEP_RED)],
                active=active)


def goods_grid(name, gift):
    # The plate grows with the name up to 160 wide; drawn at 0.9 it stays inside the 150-wide card
    # and clear of the next one.
    plate = name_plate()
    plate["transform"] = {"scale": [0.9, 0.9, 1]}
    children = [
        node("imgIcon", rect((0, 20), (120, 120)), [{"type": "Image", "color": "#ffffff"}]),
        plate,
        node("txtCount", rect((-30, -12), (80, 36), (1, 1), (1, 1)), [text("", 26, RED, "MiddleRight")]),
        gift_badge(gift),
    ]
    return node(name, rect((0, 0), (150, 250)), picture("cell_goods.png") + [{"type": "Button"}, {"type": "GoodsGrid"}],
                children)


def lamp_grid():
    return node("LampGrid", rect((0, 0), (150, 250)), picture("cell_goods.png") + [{"type": "Button"}, {"type": "LampGrid"}], [
        node("GoodsGrid", rect((0, 20), (120, 120)), [{"type": "Image", "color": "#ffffff"}]),
        name_plate(),
        node("timePar", rect((0, 100), (140, 36)), [image(SHADE)], [
            node("txtTime", fill(), [text("", 22, LIGHT_GOLD)]),
        ], active=False),
        gift_badge(False),
    ])


def arrow(pointing_left):
    c = Canvas(48, 48)
    if pointing_left:
        c.polygon([(34, 8), (34, 40), (12, 24)], rgb(LIGHT_GOLD))
    else:
        c.polygon([(14, 8), (14, 40), (36, 24)], rgb(LIGHT_GOLD))
    return c


def wide_plate():
    # Only its size counts: the title plate is drawn over it.
    c = Canvas(210, 56)
    c.rounded(0, 0, 209, 55, 14, gradient(LIGHT_GOLD, GOLD))
    return c


def gift_badge_picture():
    """A gold seal with a red rim: the gift mark of a cell."""
    c = Canvas(56, 36)
    c.rounded(0, 0, 55, 35, 8, rgb(DEEP_RED))
    c.rounded(2, 2, 53, 33, 6, gradient(LIGHT_GOLD, GOLD))
    return c


PICTURES = {
    "shop_fold_open.png": lambda: arrow(True),
    "shop_fold_closed.png": lambda: arrow(False),
    "cabinet_plate_wide.png": wide_plate,
    "badge_gift.png": gift_badge_picture,
}


def main():
    write_layout(os.path.join(UI, "UIBuy.prefab"), shop())
    write_layout(os.path.join(UI, "UIFirePuja.prefab"), fire())
    write_layout(os.path.join(UI, "GoodsCabinet.prefab"), cabinet("GoodsCabinet"))
    write_layout(os.path.join(UI, "GoodsZPCabinet.prefab"), cabinet("GoodsZPCabinet"))
    write_layout(os.path.join(UI, "Grid", "GoodsGrid.prefab"), goods_grid("GoodsGrid", False))
    write_layout(os.path.join(UI, "Grid", "GoodsGridZp.prefab"), goods_grid("GoodsGridZp", True))
    write_layout(os.path.join(UI, "Grid", "LampGrid.prefab"), lamp_grid())
    draw_all(PICTURES)


if __name__ == "__main__":
    main()
