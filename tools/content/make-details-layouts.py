#!/usr/bin/env python3
"""Writes the layouts of the tablet details (UIDes with its role card and photo tile templates) and
of the photo source popup (UIGetPhoto), and draws the pictures they use: card backgrounds, the
selection frame, the tile's state buttons, its delete button, the add tile and the placeholder of
the large view.

The panel leaves the right edge free for the tab frame's tabs. Everything the screen shows on a
condition (the large view, the order panel, the short-balance warning, delete and state buttons)
starts hidden. Only the standard library; the style is that of hallstyle.py. Run from the repository
root.
"""
import os

from hallstyle import (DEEP_RED, GOLD, INK, LACQUER, LIGHT_GOLD, PAPER, RED, SHADE, TEX_KEY, UI, Canvas, button_node,
                       close_node, draw_all, fill, form, gradient, image, node, picture, rect, rgb, round_button, text,
                       title_node, write_layout)

HINT = "#c7a67a"

CARD = (180, 240)
TILE = (226, 255)


def vertical_scroll(name, path, content, active):
    """A vertical scroll view filling its parent; its content grows with what it holds."""
    return node(name, fill(), [{"type": "ScrollRect", "horizontal": False, "vertical": True,
                                "content": path + "/Viewport/Content", "viewport": path + "/Viewport"}], [
        node("Viewport", fill(), [{"type": "RectMask2D"}], [
            node("Content", rect((0, 0), (0, 0), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                 [{"type": "VerticalLayoutGroup", "spacing": 20, "padding": [30, 30, 20, 30],
                   "childForceExpandHeight": False},
                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], content),
        ]),
    ], active=active)


def heading(name, caption):
    return node(name, rect((0, 0), (1580, 56)), [], [
        node("bar", rect((0, 0), (10, 44), (0, 0.5), (0, 0.5)), [image(RED, False)]),
        node("caption", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [24, 0], "sizeDelta": [-24, 0]},
             [text(caption, 36, RED, "MiddleLeft")]),
    ])


def details_page():
    path = "panel/pages/svDes"
    return vertical_scroll("svDes", path, [
        heading("giftTitle", "已收供品"),
        node("gifts", rect((0, 0), (1580, 90)), [image("#fffaf0")], [
            node("txtGift", fill(18), [text("", 32, INK, "MiddleLeft")]),
        ]),
        heading("bioTitle", "生平事迹"),
        node("biography", rect((0, 0), (1580, 180)),
             [image("#fffaf0"), {"type": "Button"}], [
                 node("btnTextDes", fill(24), [text("请点击输入内容", 32, HINT, "UpperLeft")]),
                 node("pen", rect((-30, 24), (200, 40), (1, 0), (1, 0)), [text("点击编辑", 26, HINT, "MiddleRight")]),
             ]),
    ], active=True)


def photo_page():
    path = "panel/pages/svPhoto"
    add = node("bttnPhotoAdd", rect((0, 0), TILE), picture("photo_add.png") + [{"type": "Button"}], [
        node("label", rect((0, 40), (226, 44), (0.5, 0)), [text("添加照片", 28, RED)]),
    ], active=False)
    # Pivot at the top: the grid grows downwards as photos come, clear of the hint above it.
    grid = node("photoPar", rect((0, 0), (1580, 0), pivot=(0.5, 1)),
                [{"type": "GridLayoutGroup", "cellSize": list(TILE), "spacing": [36, 30],
                  "constraint": "FixedColumnCount", "constraintCount": 6},
                 {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [add])
    hint = node("photoHint", rect((0, 0), (1580, 44)), [], [
        node("text", fill(), [text("点击照片查看大图；带“生成动态”的照片可以生成动态照片，最多20张", 26, "#7a6248", "MiddleLeft")]),
    ])
    return vertical_scroll("svPhoto", path, [hint, grid], active=False)


def big_view():
    return node("imgBigBg", fill(), [image("#000000e0"), {"type": "Button"}], [
        node("imgBigShow", rect((0, 20), (1536, 864)), [{"type": "RawImage", "color": "#ffffff"}, {"type": "VideoPlayer"}]),
        node("hint", rect((0, 50), (800, 44), (0.5, 0)), [text("点击任意处关闭", 28, LIGHT_GOLD)]),
    ], active=False)


def create_panel():
    return node("CreateImg", fill(), [image(SHADE), {"type": "Button"}], [
        node("panel", rect((0, 0), (820, 600)), picture("panel_paper.png") + [{"type": "Button"}], [
            node("title", rect((0, -60), (700, 60), (0.5, 1)), [text("生成动态照片", 42, RED)]),
            node("first", rect((0, 170), (600, 40)), [text("原价：100 思念币", 28, "#8a7a66")], active=False),
            node("price", rect((0, 100), (600, 80)), [], [
                node("caption", rect((-150, 0), (160, 80)), [text("价格", 32, INK, "MiddleRight")]),
                node("txtAcount", rect((20, 0), (160, 80)), [text("0", 56, RED)]),
                node("unit", rect((190, 0), (160, 80)), [text("思念币", 30, INK, "MiddleLeft")]),
            ]),
            node("txtBalance", rect((0, 30), (600, 44)), [text("剩余思念币：0", 28, INK)]),
            node("txtWarn", rect((0, -60), (700, 110)), [text("", 26, "#7a6248")]),
            button_node("btnCreate", "立即生成", (0, -200), (320, 100), kind="gold", font=36),
            close_node("btnCloseCreate", (-20, -20), target="CreateImg"),
        ]),
    ], active=False)


def no_money_panel():
    return node("WarnNomoney", fill(), [image(SHADE)], [
        node("panel", rect((0, 0), (760, 440)), picture("panel_paper.png"), [
            node("title", rect((0, -60), (600, 60), (0.5, 1)), [text("提 示", 40, RED)]),
            node("txtWarn", rect((0, 30), (640, 120)), [text("思念币不足，请先充值", 38, INK)]),
            button_node("btnOK", "去充值", (0, -130), (300, 96), kind="gold", font=34),
            close_node("btnCloseWarn", (-20, -20), target="WarnNomoney"),
        ]),
    ], active=False)


def details():
    panel = node("panel", rect((-80, -60), (1700, 940)), picture("panel_paper.png"), [
        title_node("titleBar", rect((0, -56), (600, 84), (0.5, 1)), "牌 位 详 情", 44, "title"),
        node("roles", rect((0, -230), (1620, 270), (0.5, 1)), [image("#efe3c8")], [
            node("rolePar", rect((20, 0), (1580, 250), (0, 0.5), (0, 0.5)),
                 [{"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleLeft",
                   "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        ]),
        # Below the cards and inside the frame; the details page fits without scrolling.
        node("pages", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -180],
                       "sizeDelta": [-80, -440]}, [], [details_page(), photo_page()]),
        close_node("btnClose", (-30, -45), (1, 1)),
    ])
    keys = {"type": "UIDes", "sprs": [TEX_KEY + "card_bg.png", TEX_KEY + "card_bg_selected.png"],
            "tex2DStatus": [TEX_KEY + "big_placeholder.png"]}
    return form("UIDes", keys, [panel, big_view(), create_panel(), no_money_panel()])


def role_card():
    w, h = CARD
    return node("DesRole", rect((0, 0), CARD), [{"type": "Button"}, {"type": "DesRole"}], [
        node("imgBg", rect((0, 0), CARD), [{"type": "RawImage", "color": "#ffffff"}, {"type": "RectMask2D"}], [
            node("imgIcon", rect((0, 0), CARD), [{"type": "RawImage", "color": "#ffffff", "raycastTarget": False}],
                 active=False),
        ]),
        node("band", rect((0, 0), (w - 16, 74), (0.5, 0), (0.5, 0)) | {"anchoredPosition": [0, 8]}, [image("#600e0ed0", False)], [
            node("txtName", rect((0, 14), (w - 16, 40)), [text("", 30, LIGHT_GOLD)]),
            node("txtTime", rect((0, -20), (w - 16, 28)), [text("", 22, PAPER)]),
        ]),
        node("outLine", rect((0, 0), (w + 12, h + 12)), picture("card_outline.png", False), active=False),
    ])


def photo_tile():
    w, h = TILE
    return node("UIPhotoShowItem", rect((0, 0), TILE), [{"type": "UIPhotoShowItem"}], [
        node("btnPhoto", fill(), [image("#e8dcc0"), {"type": "Button"}, {"type": "RectMask2D"}], [
            node("imgIcon", rect((0, 0), TILE), [{"type": "RawImage", "color": "#ffffff", "raycastTarget": False}]),
        ]),
        node("frame", fill(), picture("tile_frame.png", False)),
        node("btnState0", rect((0, 10), (200, 60), (0.5, 0), (0.5, 0)), picture("state_buy.png") + [{"type": "Button"}], [
            node("label", rect((18, 0), (150, 60)), [text("生成动态", 26, INK)]),
        ], active=False),
        node("btnState1", rect((0, 0), (96, 96)), picture("state_play.png", False) + [{"type": "Button"}], active=False),
        node("btnState2", rect((0, 10), (200, 60), (0.5, 0), (0.5, 0)), picture("state_generating.png", False) + [{"type": "Button"}], [
            node("label", rect((18, 0), (150, 60)), [text("生成中…", 26, LIGHT_GOLD)]),
        ], active=False),
        node("btnDel", rect((-6, -6), (60, 60), (1, 1), (1, 1)), picture("tile_delete.png") + [{"type": "Button"}],
             active=False),
    ])


def get_photo():
    sheet = node("sheet", rect((0, 0), (1920, 420), (0.5, 0), (0.5, 0)), picture("panel_paper.png"), [
        node("edge", rect((0, 0), (1920, 8), (0.5, 1), (0.5, 1)), [image(GOLD, False)]),
        node("title", rect((0, -60), (800, 60), (0.5, 1)), [text("添加照片", 40, RED)]),
        button_node("btnCamera", "拍  照", (-330, 30), (560, 120), font=40),
        button_node("btnAlubm", "从相册选择", (330, 30), (560, 120), font=40),
        button_node("btncancel", "取  消", (0, -140), (560, 100), kind="gold", font=36),
    ])
    return form("UIGetPhoto", {"type": "UIGetPhoto"}, [node("shade", fill(), [image(SHADE)]), sheet])


def card_background(selected):
    w, h = CARD
    c = Canvas(w, h)
    c.rounded(0, 0, w - 1, h - 1, 16, gradient(LIGHT_GOLD, "#a87a2a") if selected else rgb(DEEP_RED))
    c.rounded(6, 6, w - 7, h - 7, 12, gradient(LACQUER, RED) if selected else gradient("#5a0e0e", "#3a0808"))
    # A faint tablet where a person has no picture yet.
    c.polygon([(50, 40), (90, 22), (130, 40)], rgb(LIGHT_GOLD), 0.35)
    c.rounded(58, 38, 122, 150, 6, rgb(LIGHT_GOLD), 0.25)
    c.rounded(44, 148, 136, 164, 4, rgb(LIGHT_GOLD), 0.3)
    return c


def card_outline():
    w, h = CARD[0] + 12, CARD[1] + 12
    c = Canvas(w, h)
    c.shape(lambda x, y: not (8 <= x <= w - 8 and 8 <= y <= h - 8), rgb(LIGHT_GOLD))
    c.shape(lambda x, y: 3 <= x <= w - 3 and 3 <= y <= h - 3 and not (5 <= x <= w - 5 and 5 <= y <= h - 5),
            rgb(GOLD))
    return c


def tile_frame():
    w, h = TILE
    c = Canvas(w, h)
    c.shape(lambda x, y: not (5 <= x <= w - 5 and 5 <= y <= h - 5), rgb(GOLD))
    return c


def photo_add():
    w, h = TILE
    c = Canvas(w, h)
    c.rounded(0, 0, w - 1, h - 1, 12, rgb(GOLD))
    c.rounded(4, 4, w - 5, h - 5, 9, rgb("#fffaf0"))
    for x in range(14, w - 14, 24):
        c.rounded(x, 12, x + 12, 15, 1, rgb(GOLD))
        c.rounded(x, h - 16, x + 12, h - 13, 1, rgb(GOLD))
    c.rounded(w / 2 - 7, 60, w / 2 + 7, 160, 4, rgb(RED))
    c.rounded(w / 2 - 50, 103, w / 2 + 50, 117, 4, rgb(RED))
    return c


def state_badge(fill, border, mark):
    c = Canvas(200, 60)
    c.rounded(0, 0, 199, 59, 28, rgb(border))
    c.rounded(4, 4, 195, 55, 24, rgb(fill))
    mark(c)
    return c


def sparkle(c):
    c.polygon([(34, 12), (40, 26), (54, 30), (40, 34), (34, 48), (28, 34), (14, 30), (28, 26)], rgb(RED))


def hourglass(c):
    c.polygon([(22, 14), (46, 14), (34, 30)], rgb(LIGHT_GOLD))
    c.polygon([(34, 30), (46, 46), (22, 46)], rgb(LIGHT_GOLD), 0.6)
    c.rounded(20, 11, 48, 15, 2, rgb(GOLD))
    c.rounded(20, 45, 48, 49, 2, rgb(GOLD))


def play_mark():
    c = Canvas(96, 96)
    c.circle(48, 48, 47, rgb(INK), 0.6)
    c.ring(48, 48, 47, 4, rgb(LIGHT_GOLD))
    c.polygon([(38, 28), (38, 68), (70, 48)], rgb(PAPER))
    return c


def delete_mark():
    c = round_button(60, (LACQUER, "#6e1010"))
    c.polygon([(18, 22), (22, 18), (42, 38), (38, 42)], rgb(PAPER))
    c.polygon([(38, 18), (42, 22), (22, 42), (18, 38)], rgb(PAPER))
    return c


def big_placeholder():
    c = Canvas(360, 240)
    c.rounded(0, 0, 359, 239, 20, rgb(DEEP_RED))
    c.rounded(6, 6, 353, 233, 16, rgb(INK))
    # A picture frame with a mountain and a sun, and three dots: something is on its way.
    c.rounded(110, 50, 250, 150, 8, rgb(GOLD))
    c.rounded(116, 56, 244, 144, 5, rgb("#3a2a20"))
    c.polygon([(120, 140), (165, 90), (195, 120), (215, 100), (240, 140)], rgb(LIGHT_GOLD), 0.8)
    c.circle(215, 78, 10, rgb(LIGHT_GOLD))
    for i, alpha in enumerate((1.0, 0.7, 0.4)):
        c.circle(150 + i * 30, 190, 8, rgb(LIGHT_GOLD), alpha)
    return c


PICTURES = {
    "card_bg.png": lambda: card_background(False),
    "card_bg_selected.png": lambda: card_background(True),
    "card_outline.png": card_outline,
    "tile_frame.png": tile_frame,
    "photo_add.png": photo_add,
    "state_buy.png": lambda: state_badge(LIGHT_GOLD, GOLD, sparkle),
    "state_play.png": play_mark,
    "state_generating.png": lambda: state_badge("#3a2a20", GOLD, hourglass),
    "tile_delete.png": delete_mark,
    "big_placeholder.png": big_placeholder,
}


def main():
    write_layout(os.path.join(UI, "UIDes.prefab"), details())
    write_layout(os.path.join(UI, "UIGetPhoto.prefab"), get_photo())
    write_layout(os.path.join(UI, "Grid", "DesRole.prefab"), role_card())
    write_layout(os.path.join(UI, "Grid", "UIPhotoShowItem.prefab"), photo_tile())
    draw_all(PICTURES)


if __name__ == "__main__":
    main()
