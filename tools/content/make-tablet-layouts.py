#!/usr/bin/env python3
"""Writes the layouts of the tablet panel (TabletUI and its four row templates) and of the tablet
creation screen (UISingleWorshipCreate and its two list entries), and the pictures they use.

The look follows the shop's: deep red, gold, ink and paper. Names on tablets are written top to
bottom in gold on red slabs. Only the standard library; the layout helpers and the rasteriser are
those of make-worship-layouts.py and make-ui-art.py. Run from the repository root.
"""
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
W = runpy.run_path(os.path.join(HERE, "make-worship-layouts.py"))
ART = runpy.run_path(os.path.join(HERE, "make-ui-art.py"))
Canvas = ART["Canvas"]

node, rect, fill, image, text, label, write_layout = (W[k] for k in
                                                      ("node", "rect", "fill", "image", "text", "label", "write_layout"))
RED, DEEP_RED, GOLD, LIGHT_GOLD, INK, PAPER, SHADE = (W[k] for k in
                                                      ("RED", "DEEP_RED", "GOLD", "LIGHT_GOLD", "INK", "PAPER", "SHADE"))
UI, TEX, TEX_KEY = W["UI"], W["TEX"], W["TEX_KEY"]
rgb = W["rgb"]

PLACEHOLDER = "#bfa88f"
DIM = "#1a1410c0"


def picture(name, key, r, active=True, raycast=False):
    comps = [{"type": "Image", "color": "#ffffff", "raycastTarget": raycast}, {"type": "ImageSource", "sprite": TEX_KEY + key}]
    return node(name, r, comps, active=active)


def caption(value, size=30, color=LIGHT_GOLD, name="label", align="MiddleCenter"):
    t = text(value, size, color, align)
    t["raycastTarget"] = False
    return node(name, fill(), [t])


def button(name, value, pos, size, anchor=(0.5, 0.5), art="btn_red.png", color=LIGHT_GOLD, font=30, active=True):
    return node(name, rect(pos, size, anchor),
                [{"type": "Image", "color": "#ffffff"}, {"type": "ImageSource", "sprite": TEX_KEY + art}, {"type": "Button"}],
                [caption(value, font, color)], active=active)


def close_button(name, pos, anchor=(1, 1)):
    return node(name, rect(pos, (88, 88), anchor),
                [{"type": "Image", "color": "#ffffff"}, {"type": "ImageSource", "sprite": TEX_KEY + "btn_close.png"}, {"type": "Button"}])


def framed_panel(name, size, title, children):
    """A paper panel in a gold frame with a red title bar."""
    return node(name, rect((0, 0), size), [image(GOLD)], [
        node("inner", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, -16]}, [image(PAPER)]),
        node("titleBar", rect((0, -52), (size[0] - 16, 88), (0.5, 1)), [image(RED)], [
            caption(title, 40, LIGHT_GOLD, "txtTitle"),
        ]),
    ] + children)


def form(name, children):
    return W["form"](name, {"type": name}, [node("shade", fill(), [image(SHADE)])] + children)


def tab(name, value, pos, size, path, target=None, marked=False):
    comp = {"type": "UIBtn", "m_Transform": path + "/mark"}
    if target:
        comp["target"] = target
    return node(name, rect(pos, size), [{"type": "Image", "color": "#ffffff"}, {"type": "ImageSource", "sprite": TEX_KEY + "tab_off.png"},
                                        {"type": "Button"}, comp], [
        picture("mark", "tab_on.png", fill(), active=marked),
        caption(value, 32, LIGHT_GOLD),
    ])


def pull_hint(name, value):
    return node(name, rect((0, 40), (420, 64), (0.5, 0)), [image(DEEP_RED)], [caption(value, 28, LIGHT_GOLD)], active=False)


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
        node("searchBox", rect((300, 335), (440, 72)), [image("#ffffff")], [
            node("inpSearch", fill(), [{"type": "Image", "color": "#ffffff"}, {"type": "InputField", "characterLimit": 20}], [
                node("txtSearch", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-32, 0]},
                     [dict(text("输入姓名搜索", 28, PLACEHOLDER, "MiddleLeft"), raycastTarget=False)]),
            ]),
        ]),
        button("btnSearch", "搜 索", (630, 335), (180, 76)),
        scroll("svTabletList", "panel/pageList/svTabletList", rect((0, 50), (1500, 470)), "tabletPar",
               rect((0, 0), (1470, 0), (0.5, 1), (0.5, 1)),
               {"type": "GridLayoutGroup", "cellSize": [725, 200], "spacing": [20, 16],
                "constraint": "FixedColumnCount", "constraintCount": 2},
               pull_hint("listScrollWarn", "松开加载更多牌位")),
        node("choiceBar", rect((0, -330), (1500, 236)), [image(DEEP_RED)], [
            node("choiceTitle", rect((90, 0), (120, 200), (0, 0.5)), [text("已\n选\n牌\n位", 30, LIGHT_GOLD)]),
            node("tabletChoicePar", rect((170, 0), (1000, 216), (0, 0.5), (0, 0.5)),
                 [{"type": "HorizontalLayoutGroup", "spacing": 14, "childForceExpandWidth": False,
                   "childForceExpandHeight": False}]),
            button("btnChoiceWorship", "一起祭拜", (-170, 0), (280, 100), (1, 0.5), art="btn_gold.png", color=DEEP_RED,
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
        close_button("btnClose", (-20, -8)),
    ])
    return form("TabletUI", [panel])


def tablet_grid():
    return node("TabletGrid", rect((0, 0), (725, 200)), [image(GOLD), {"type": "TabletListGrid"}], [
        node("inner", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]}, [image("#efe2c4")]),
        picture("slab", "tablet_slab.png", rect((-290, 0), (110, 182))),
        node("txtShow", rect((-290, -6), (50, 140)), [dict(text("", 26, LIGHT_GOLD, "UpperCenter"), raycastTarget=False)]),
        button("btnAdd", "加入选择", (-60, 0), (190, 72), art="btn_gold.png", color=DEEP_RED, font=28),
        button("btnWorship", "祭 拜", (130, 0), (160, 72), font=30),
        button("btnDel", "删 除", (290, 0), (120, 64), art="btn_ink.png", color=PAPER, font=26, active=False),
    ])


def choice_grid():
    return node("TabletChoiceGrid", rect((0, 0), (120, 216)), [{"type": "LayoutElement", "preferredWidth": 120,
                                                                  "preferredHeight": 216}, {"type": "TabletChoiceGrid"}], [
        picture("slab", "tablet_slab.png", rect((0, -6), (110, 196))),
        node("txtShow", rect((0, -10), (50, 150)), [dict(text("", 24, LIGHT_GOLD, "UpperCenter"), raycastTarget=False)]),
        node("btnDel", rect((-4, -4), (48, 48), (1, 1), (1, 1)),
             [{"type": "Image", "color": "#ffffff"}, {"type": "ImageSource", "sprite": TEX_KEY + "btn_close.png"},
              {"type": "Button"}]),
    ])


def history_grid():
    return node("TableHistoryGrid", rect((0, 0), (1480, 230)),
                [image("#efe2c4"), {"type": "LayoutElement", "preferredHeight": 230}, {"type": "TableHistoryGrid"}], [
                    node("ShowGridPar", rect((30, 0), (1000, 210), (0, 0.5), (0, 0.5)),
                         [{"type": "HorizontalLayoutGroup", "spacing": 12, "childForceExpandWidth": False,
                           "childForceExpandHeight": False}]),
                    button("btnWorship", "再次祭拜", (-330, 0), (240, 90), (1, 0.5), font=32),
                    button("btnDel", "移 除", (-110, 0), (150, 80), (1, 0.5), art="btn_ink.png", color=PAPER, font=28,
                           active=False),
                ])


def history_show():
    return node("TabletHistoryShow", rect((0, 0), (110, 200)), [{"type": "LayoutElement", "preferredWidth": 110,
                                                                   "preferredHeight": 200}, {"type": "TabletHistoryShow"}], [
        picture("slab", "tablet_slab.png", rect((0, 0), (106, 190))),
        node("xtShow", rect((0, -6), (46, 140)), [dict(text("", 24, LIGHT_GOLD, "UpperCenter"), raycastTarget=False)]),
    ])


def field(name, value, pos, size, color=PLACEHOLDER, rich=False):
    t = dict(text(value, 34, color, "MiddleLeft"), raycastTarget=False)
    if rich:
        t["richText"] = True
    return node(name, rect(pos, size), [{"type": "Image", "color": "#ffffff"}, {"type": "ImageSource", "sprite": TEX_KEY + "field.png"},
                                       {"type": "Button"}], [
        node("txtShow", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-48, 0]}, [t]),
    ])


def arrow(name, pos):
    return node(name, rect(pos, (84, 84)), [{"type": "Image", "color": "#ffffff"}, {"type": "ImageSource", "sprite": TEX_KEY + "drop_arrow.png"},
                                            {"type": "Button"}, {"type": "Animator", "controller": "DropArrow"},
                                            {"type": "DropArrow"}], [
        picture("up", "drop_arrow_up.png", fill(), active=False),
    ])


def row_label(value, pos):
    return node("label", rect(pos, (160, 80)), [dict(text(value, 36, INK, "MiddleRight"), raycastTarget=False)])


def drop_list(name, pos, size, content, columns=1):
    path = name
    width = size[0] - 24
    group = ({"type": "VerticalLayoutGroup", "spacing": 4, "childForceExpandHeight": False,
              "childAlignment": "UpperCenter", "padding": [0, 0, 8, 8]} if columns == 1 else
             {"type": "GridLayoutGroup", "cellSize": [(width - 8 * (columns - 1)) // columns, 64], "spacing": [8, 8],
              "constraint": "FixedColumnCount", "constraintCount": columns})
    return node(name, rect(pos, size, (0.5, 0.5), (0.5, 1)), [image(GOLD)], [
        node("Scroll", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]},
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
        picture("hand", "guide_hand.png", rect(hand_pos, (120, 150))),
        node("tip", rect(tip_pos, (560, 100)), [image(RED)], [caption(tip, 34, LIGHT_GOLD)]),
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
            node("note", rect((0, -200), (900, 60)), [dict(text("选择与逝者的关系，再选择或输入逝者姓名", 28, "#7a5a3a"), raycastTarget=False)]),
        ]),
        relation_row,
        name_row,
        father_row,
        button("btn_ok", "确 定", (0, -300), (340, 104), art="btn_gold.png", color=DEEP_RED, font=38),
        button("btn_quit", "返回", (90, -60), (150, 80), (0, 1), art="btn_ink.png", color=PAPER),
        guide("MaskGuide", "先选择您与逝者的关系", (90, 330), (420, 110)),
        guide("MaskGuide02", "从列表中选择或点击输入姓名", (50, 190), (450, -20)),
        drop_list("svRelation", (90, 144), (600, 440), "BtnsRelation", columns=3),
        drop_list("svName", (50, 4), (480, 330), "BtnsName"),
        drop_list("svFather", (50, -136), (480, 300), "BtnsFather"),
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
        node("txtShow", fill(), [dict(text("", 32, INK), raycastTarget=False)]),
    ])


def draw_slab(path):
    c = Canvas(200, 330)
    c.polygon([(10, 44), (100, 4), (190, 44)], rgb(GOLD))
    c.rounded(20, 38, 180, 300, 10, rgb(GOLD))
    c.rounded(28, 46, 172, 292, 8, rgb(RED))
    c.rounded(40, 58, 160, 280, 6, rgb(DEEP_RED))
    c.rounded(4, 292, 196, 326, 8, rgb(GOLD))
    c.png(path)


def draw_tab(path, on):
    c = Canvas(240, 76)
    c.rounded(0, 0, 239, 75, 18, rgb(GOLD) if on else rgb(DEEP_RED))
    c.rounded(4, 4, 235, 71, 15, rgb(RED) if on else rgb(DEEP_RED))
    if on:
        c.rounded(24, 60, 215, 68, 4, rgb(LIGHT_GOLD))
    c.png(path)


def draw_arrow(path, up):
    c = Canvas(84, 84)
    c.circle(42, 42, 41, rgb(GOLD))
    c.circle(42, 42, 35, rgb(RED))
    c.polygon([(24, 50), (60, 50), (42, 28)] if up else [(24, 34), (60, 34), (42, 56)], rgb(LIGHT_GOLD))
    c.png(path)


def draw_field(path):
    c = Canvas(480, 92)
    c.rounded(0, 0, 479, 91, 16, rgb(GOLD))
    c.rounded(4, 4, 475, 87, 13, (255, 253, 246))
    c.png(path)


def draw_ink_button(path):
    ART["framed_button"](280, 100, rgb(INK), rgb(GOLD)).png(path)


def main():
    write_layout(os.path.join(UI, "TabletUI.prefab"), tablet_panel())
    write_layout(os.path.join(UI, "Grid", "TabletGrid.prefab"), tablet_grid())
    write_layout(os.path.join(UI, "Grid", "TabletChoiceGrid.prefab"), choice_grid())
    write_layout(os.path.join(UI, "Grid", "TableHistoryGrid.prefab"), history_grid())
    write_layout(os.path.join(UI, "Grid", "TabletHistoryShow.prefab"), history_show())
    write_layout(os.path.join(UI, "UISingleWorshipCreate.prefab"), creation_screen())
    write_layout(os.path.join(UI, "btnRelation.prefab"), list_entry("btnRelation", "UIBtnRelation"))
    write_layout(os.path.join(UI, "btnName.prefab"), list_entry("btnName", "UIBtnName"))
    os.makedirs(TEX, exist_ok=True)
    draw_slab(os.path.join(TEX, "tablet_slab.png"))
    draw_tab(os.path.join(TEX, "tab_on.png"), True)
    draw_tab(os.path.join(TEX, "tab_off.png"), False)
    draw_arrow(os.path.join(TEX, "drop_arrow.png"), False)
    draw_arrow(os.path.join(TEX, "drop_arrow_up.png"), True)
    draw_field(os.path.join(TEX, "field.png"))
    draw_ink_button(os.path.join(TEX, "btn_ink.png"))


if __name__ == "__main__":
    main()
