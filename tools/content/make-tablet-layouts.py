#!/usr/bin/env python3
"""Writes the layouts of the tablet panel (TabletUI and its four row templates) and of the tablet
creation screen (UISingleWorshipCreate and its two list entries), and the pictures they use.

The look follows the shop's: deep red, gold, ink and paper. Names on tablets are written top to
bottom in gold on red slabs. Only the standard library; the style is that of hallstyle.py. Run from
the repository root.
"""
import os

from hallstyle import (DEEP_RED, GOLD, INK, LACQUER, LIGHT_GOLD, PAPER, RED, SHADE, UI, Canvas, button_node, close_node,
                       draw_all, fill, gradient, image, label, node, picture, picture_node, rect, rgb, round_button, text,
                       title_node, write_layout)
from hallstyle import form as house_form

PLACEHOLDER = "#bfa88f"
DIM = "#1a1410c0"


def framed_panel(name, size, title, children):
    """A paper panel in its lacquer and gold frame with a title plate."""
    return node(name, rect((0, 0), size), picture("panel_paper.png"), [
        title_node("titleBar", rect((0, -58), (520, 84), (0.5, 1)), title),
    ] + children)


def form(name, children):
    return house_form(name, {"type": name}, [node("shade", fill(), [image(SHADE)])] + children)


def tab(name, value, pos, size, path, target=None, marked=False):
    comp = {"type": "UIBtn", "m_Transform": path + "/mark"}
    if target:
        comp["target"] = target
    return node(name, rect(pos, size), picture("tab_off.png") + [{"type": "Button"}, comp], [
        picture_node("mark", fill(), "tab_on.png", active=marked),
        label(value, 32, LIGHT_GOLD),
    ])


def pull_hint(name, value):
    return node(name, rect((0, 40), (460, 64), (0.5, 0)), picture("title_plate.png"), [label(value, 28, LIGHT_GOLD)],
                active=False)


def scroll(name, path, r, content_name, content_rect, group, hint=None):
    children = [node("Viewport", fill(), [{"type": "RectMask2D"}], [
        node(content_name, content_rect, [group, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]),
    ])]
    if hint:
        children.append(hint)
    return node(name, r, [{"type": "Image", "color": "#00000000"},
                          {"type": "ScrollviewListener", "horizontal": False, "vertical": True,
                           "content": path + "/Viewport/" + content_name, "viewport": path + "/Viewport"}], children)


def tablet_panel():
    list_page = node("pageList", fill(), [], [
        node("searchBox", rect((300, 335), (440, 72)), picture("field.png"), [
            node("inpSearch", fill(), [image("#ffffff00"), {"type": "InputField", "characterLimit": 20}], [
                node("txtSearch", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-32, 0]},
                     [text("输入姓名搜索", 28, PLACEHOLDER, "MiddleLeft")]),
            ]),
        ]),
        button_node("btnSearch", "搜 索", (630, 335), (180, 76)),
        scroll("svTabletList", "panel/pageList/svTabletList", rect((0, 50), (1500, 470)), "tabletPar",
               rect((0, 0), (1470, 0), (0.5, 1), (0.5, 1)),
               {"type": "GridLayoutGroup", "cellSize": [725, 200], "spacing": [20, 16],
                "constraint": "FixedColumnCount", "constraintCount": 2},
               pull_hint("listScrollWarn", "松开加载更多牌位")),
        node("choiceBar", rect((0, -330), (1500, 236)), picture("panel_lacquer.png"), [
            node("choiceTitle", rect((90, 0), (120, 200), (0, 0.5)), [text("已\n选\n牌\n位", 30, LIGHT_GOLD)]),
            node("tabletChoicePar", rect((170, 0), (1000, 216), (0, 0.5), (0, 0.5)),
                 [{"type": "HorizontalLayoutGroup", "spacing": 14, "childForceExpandWidth": False,
                   "childForceExpandHeight": False}]),
            button_node("btnChoiceWorship", "一起祭拜", (-170, 0), (280, 100), (1, 0.5), kind="gold",
                   font=34, active=False),
        ]),
    ])
    history_page = node("pageHistory", fill(), [], [
        tab("uIHistoryBtns0", "我发起的", (300, 335), (220, 72), "panel/pageHistory/uIHistoryBtns0", marked=True),
        tab("uIHistoryBtns1", "亲友发起的", (540, 335), (220, 72), "panel/pageHistory/uIHistoryBtns1"),
        scroll("svTabletHistory", "panel/pageHistory/svTabletHistory", rect((0, -80), (1500, 740)), "historyPar",
               rect((0, 0), (1480, 0), (0.5, 1), (0.5, 1)),
               {"type": "VerticalLayoutGroup", "spacing": 14, "childForceExpandHeight": False},
               pull_hint("hisoryscrollWarn", "松开加载更多组合牌位")),
    ], active=False)
    panel = framed_panel("panel", (1600, 960), "选择牌位", [
        node("tabs", fill(), [], [
            tab("uIListBtns0", "单人牌位", (-620, 335), (240, 76), "panel/tabs/uIListBtns0", "panel/pageList", True),
            tab("uIListBtns1", "组合牌位", (-360, 335), (240, 76), "panel/tabs/uIListBtns1", "panel/pageHistory"),
        ]),
        list_page,
        history_page,
        close_node("btnClose", (-20, -8), size=88),
    ])
    return form("TabletUI", [panel])


def tablet_grid():
    return node("TabletGrid", rect((0, 0), (725, 200)), picture("cell_goods.png") + [{"type": "TabletListGrid"}], [
        picture_node("slab", rect((-290, 0), (110, 182)), "tablet_slab.png"),
        node("txtShow", rect((-290, -6), (50, 140)), [text("", 26, LIGHT_GOLD, "UpperCenter")]),
        button_node("btnAdd", "加入选择", (-60, 0), (190, 72), kind="gold", font=28),
        button_node("btnWorship", "祭 拜", (130, 0), (160, 72), font=30),
        button_node("btnDel", "删 除", (290, 0), (120, 64), kind="ink", font=26, active=False),
    ])


def choice_grid():
    return node("TabletChoiceGrid", rect((0, 0), (120, 216)), [{"type": "LayoutElement", "preferredWidth": 120,
                                                                  "preferredHeight": 216}, {"type": "TabletChoiceGrid"}], [
        picture_node("slab", rect((0, -6), (110, 196)), "tablet_slab.png"),
        node("txtShow", rect((0, -10), (50, 150)), [text("", 24, LIGHT_GOLD, "UpperCenter")]),
        node("btnDel", rect((-4, -4), (48, 48), (1, 1), (1, 1)),
             picture("btn_close.png") + [{"type": "Button"}]),
    ])


def history_grid():
    return node("TableHistoryGrid", rect((0, 0), (1480, 230)),
                picture("cell_goods.png") + [{"type": "LayoutElement", "preferredHeight": 230},
                                             {"type": "TableHistoryGrid"}], [
                    node("ShowGridPar", rect((30, 0), (1000, 210), (0, 0.5), (0, 0.5)),
                         [{"type": "HorizontalLayoutGroup", "spacing": 12, "childForceExpandWidth": False,
                           "childForceExpandHeight": False}]),
                    button_node("btnWorship", "再次祭拜", (-330, 0), (240, 90), (1, 0.5), font=32),
                    button_node("btnDel", "移 除", (-110, 0), (150, 80), (1, 0.5), kind="ink", font=28,
                           active=False),
                ])


def history_show():
    return node("TabletHistoryShow", rect((0, 0), (110, 200)), [{"type": "LayoutElement", "preferredWidth": 110,
                                                                   "preferredHeight": 200}, {"type": "TabletHistoryShow"}], [
        picture_node("slab", rect((0, 0), (106, 190)), "tablet_slab.png"),
        node("xtShow", rect((0, -6), (46, 140)), [text("", 24, LIGHT_GOLD, "UpperCenter")]),
    ])


def field(name, value, pos, size, color=PLACEHOLDER, rich=False):
    t = text(value, 34, color, "MiddleLeft")
    if rich:
        t["richText"] = True
    return node(name, rect(pos, size), picture("field.png") + [{"type": "Button"}], [
        node("txtShow", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-48, 0]}, [t]),
    ])


def arrow(name, pos):
    return node(name, rect(pos, (84, 84)), picture("drop_arrow.png") + [{"type": "Button"}, {"type": "Animator", "controller": "DropArrow"},
                                            {"type": "DropArrow"}], [
        picture_node("up", fill(), "drop_arrow_up.png", active=False),
    ])


def row_label(value, pos):
    return node("label", rect(pos, (160, 80)), [text(value, 36, INK, "MiddleRight")])


def drop_list(name, pos, size, content, columns=1):
    path = name
    width = size[0] - 24
    group = ({"type": "VerticalLayoutGroup", "spacing": 4, "childForceExpandHeight": False,
              "childAlignment": "UpperCenter", "padding": [0, 0, 8, 8]} if columns == 1 else
             {"type": "GridLayoutGroup", "cellSize": [(width - 8 * (columns - 1)) // columns, 64], "spacing": [8, 8],
              "constraint": "FixedColumnCount", "constraintCount": columns})
    return node(name, rect(pos, size, (0.5, 0.5), (0.5, 1)), picture("cell_goods.png"), [
        node("Scroll", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
             [image(PAPER), {"type": "ScrollRect", "horizontal": False, "vertical": True,
                             "content": path + "/Scroll/Viewport/" + content, "viewport": path + "/Scroll/Viewport"}], [
                 node("Viewport", fill(), [{"type": "RectMask2D"}], [
                     node(content, rect((0, 0), (0, 0), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                          [group, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]),
                 ]),
             ]),
    ], active=False)


def guide(name, tip, tip_pos, hand_pos):
    return node(name, fill(), [image(DIM)], [
        picture_node("hand", rect(hand_pos, (120, 150)), "guide_hand.png"),
        node("tip", rect(tip_pos, (600, 100)), picture("title_plate.png"), [label(tip, 34, LIGHT_GOLD)]),
    ], active=False)


def creation_screen():
    # The rows fill the screen so that a field raised into a guide mask keeps its place.
    relation_row = node("relationRow", fill(), [], [
        field("inp_relation", "请选择关系", (90, 190), (560, 92), rich=True),
        row_label("关 系", (-300, 190)),
    ])
    name_row = node("nameRow", fill(), [], [
        row_label("姓 名", (-300, 50)),
        field("btn_name", "请输入姓名", (50, 50), (480, 92)),
        arrow("btnNameShowList", (330, 50)),
    ])
    father_row = node("fatherRow", fill(), [], [
        row_label("父 亲", (-300, -90)),
        field("btn_father", "请输入姓名", (50, -90), (480, 92)),
        arrow("btnFatherShowList", (330, -90)),
    ], active=False)
    panel = node("panel", fill(), [], [
        framed_panel("frame", (1120, 860), "创建牌位", [
            node("note", rect((0, -200), (900, 60)), [text("选择与逝者的关系，再选择或输入逝者姓名", 28, "#7a5a3a")]),
        ]),
        relation_row,
        name_row,
        father_row,
        button_node("btn_ok", "确 定", (0, -300), (340, 104), kind="gold", font=38),
        button_node("btn_quit", "返回", (90, -60), (150, 80), (0, 1), kind="ink"),
        guide("MaskGuide", "先选择您与逝者的关系", (90, 330), (420, 110)),
        guide("MaskGuide02", "从列表中选择或点击输入姓名", (50, 190), (450, -20)),
        drop_list("svRelation", (90, 144), (600, 440), "BtnsRelation", columns=3),
        drop_list("svName", (50, 4), (480, 330), "BtnsName"),
        # Short enough to end inside the panel's frame below the father field.
        drop_list("svFather", (50, -136), (480, 250), "BtnsFather"),
    ])
    # The drop-downs live under the form's root, not under panel: their paths start there.
    lists = panel["children"][-3:]
    del panel["children"][-3:]
    guides = panel["children"][-2:]
    del panel["children"][-2:]
    return form("UISingleWorshipCreate", [panel] + guides + lists)


def list_entry(name, component):
    # As wide as the name and father lists (480) less their frame and margins.
    return node(name, rect((0, 0), (448, 76)), [image("#f3e6c8"), {"type": "Button"}, {"type": "LayoutElement", "preferredHeight": 76},
                                            {"type": component}], [
        node("txtShow", fill(), [text("", 32, INK)]),
    ])


def slab():
    c = Canvas(200, 330)
    gold = gradient(LIGHT_GOLD, "#a87a2a")
    c.polygon([(10, 44), (100, 4), (190, 44)], gold)
    c.rounded(20, 38, 180, 300, 10, gold)
    c.rounded(28, 46, 172, 292, 8, gradient(LACQUER, RED))
    c.rounded(40, 58, 160, 280, 6, rgb(DEEP_RED))
    c.rounded_ring(44, 62, 156, 276, 4, 2, rgb(GOLD), 0.6)
    c.rounded(4, 292, 196, 326, 8, gold)
    return c


def drop_arrow(up):
    c = round_button(84, (LACQUER, "#6e1010"))
    c.polygon([(26, 50), (58, 50), (42, 30)] if up else [(26, 34), (58, 34), (42, 54)], rgb(LIGHT_GOLD))
    return c


PICTURES = {
    "tablet_slab.png": slab,
    "drop_arrow.png": lambda: drop_arrow(False),
    "drop_arrow_up.png": lambda: drop_arrow(True),
}


def main():
    write_layout(os.path.join(UI, "TabletUI.prefab"), tablet_panel())
    write_layout(os.path.join(UI, "Grid", "TabletGrid.prefab"), tablet_grid())
    write_layout(os.path.join(UI, "Grid", "TabletChoiceGrid.prefab"), choice_grid())
    write_layout(os.path.join(UI, "Grid", "TableHistoryGrid.prefab"), history_grid())
    write_layout(os.path.join(UI, "Grid", "TabletHistoryShow.prefab"), history_show())
    write_layout(os.path.join(UI, "UISingleWorshipCreate.prefab"), creation_screen())
    write_layout(os.path.join(UI, "btnRelation.prefab"), list_entry("btnRelation", "UIBtnRelation"))
    write_layout(os.path.join(UI, "btnName.prefab"), list_entry("btnName", "UIBtnName"))
    draw_all(PICTURES)


if __name__ == "__main__":
    main()
