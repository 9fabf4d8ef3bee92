"""The house style of the hall's screens, shared by every content script: the palette, the
rasteriser, the layout node helpers and the framed pictures (panels, plates, buttons, tabs, cells).

Red lacquer edged in gold, ivory paper, ink-black text: the look of the hall's carved wood. Framed
pictures are drawn once, small, and named in layouts with their border, so that they draw sliced:
the frame keeps its width at every size of the node. Only the standard library: shapes are
rasterised with 4x4 supersampling and written with zlib. Scripts run from the repository root.
"""
import json
import math
import os
import struct
import zlib

GAME = os.path.join("content", "Assets", "GameMain")
UI = os.path.join(GAME, "Perfabs", "UI")
TEX = os.path.join(GAME, "Textures", "UI")
TEX_KEY = "Assets/GameMain/Textures/UI/"

# The palette, as layout colours.
LACQUER = "#a8231c"
RED = "#8b1a1a"
DEEP_RED = "#600e0e"
GOLD = "#d4a640"
LIGHT_GOLD = "#f6d68c"
INK = "#1a1410"
PAPER = "#f5efe0"
SHADE = "#000000b0"
GREY = "#8a7a66"


def rgb(hex_color):
    return tuple(int(hex_color[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ------------------------------------------------------------------------------------- rasteriser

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
        """Fills where inside(x, y) holds; color is an RGB triple or a function of the pixel's y
        from 0 at the box's top to 1 at its bottom (a vertical gradient)."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        top, span = y0, max(y1 - y0 - 1, 1)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        n = 4
        for y in range(y0, y1):
            col = color(min(max((y - top) / span, 0.0), 1.0)) if callable(color) else color
            for x in range(x0, x1):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n):
                            hits += 1
                if hits:
                    self.blend(x, y, col, hits / (n * n), alpha)

    def rounded(self, x0, y0, x1, y1, r, color, alpha=1.0):
        r = max(r, 0.01)

        def inside(px, py):
            cx = min(max(px, x0 + r), x1 - r)
            cy = min(max(py, y0 + r), y1 - r)
            return x0 <= px <= x1 and y0 <= py <= y1 and (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, color, alpha, (x0, y0, x1 + 1, y1 + 1))

    def rounded_ring(self, x0, y0, x1, y1, r, width, color, alpha=1.0):
        """The band of a rounded rectangle's outline, width wide, inside its edge."""
        def within(px, py, inset):
            rr = max(r - inset, 0.01)
            a, b, c, d = x0 + inset, y0 + inset, x1 - inset, y1 - inset
            cx = min(max(px, a + rr), c - rr)
            cy = min(max(py, b + rr), d - rr)
            return a <= px <= c and b <= py <= d and (px - cx) ** 2 + (py - cy) ** 2 <= rr * rr
        self.shape(lambda px, py: within(px, py, 0) and not within(px, py, width), color, alpha,
                   (x0, y0, x1 + 1, y1 + 1))

    def circle(self, cx, cy, r, color, alpha=1.0):
        self.shape(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r, color, alpha,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1))

    def ring(self, cx, cy, r, width, color, alpha=1.0):
        self.shape(lambda px, py: (r - width) ** 2 <= (px - cx) ** 2 + (py - cy) ** 2 <= r * r, color, alpha,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1))

    def ellipse(self, cx, cy, rx, ry, color, alpha=1.0):
        self.shape(lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1, color, alpha,
                   (cx - rx, cy - ry, cx + rx + 1, cy + ry + 1))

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
        pixels = bytearray()
        for r, g, b, a in self.px:
            pixels += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
        with open(path, "wb") as f:
            f.write(png_bytes(self.w, self.h, pixels))


def png_bytes(width, height, pixels):
    """A PNG file of RGBA pixels (a flat sequence of 0..255 values, rows from the top)."""
    row = width * 4
    raw = b"".join(b"\x00" + bytes(pixels[y * row:(y + 1) * row]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def gradient(top, bottom):
    """A vertical gradient between two layout colours, for Canvas.shape."""
    a, b = rgb(top), rgb(bottom)
    return lambda t: mix(a, b, t)


def draw_all(pictures, only=()):
    """Draws {file name: function returning a Canvas} into the UI textures; only, if given, names
    the files to draw."""
    os.makedirs(TEX, exist_ok=True)
    for name, draw in pictures.items():
        if only and name not in only:
            continue
        draw().png(os.path.join(TEX, name))


# ------------------------------------------------------------------------------------- ornaments

def fret_corners(c, x0, y0, x1, y1, size, color, alpha=1.0):
    """A carved fret in each corner of the box: an L, a smaller L inside it and a square stud."""
    w = max(size * 0.16, 1.5)
    pieces = [(0, 0, size, w), (0, 0, w, size), (2 * w, 2 * w, size * 0.62, 3 * w), (2 * w, 2 * w, 3 * w, size * 0.62),
              (4 * w, 4 * w, 5.2 * w, 5.2 * w)]
    for fx, ox in ((1, x0), (-1, x1)):
        for fy, oy in ((1, y0), (-1, y1)):
            for a, b, cc, d in pieces:
                xs = sorted((ox + fx * a, ox + fx * cc))
                ys = sorted((oy + fy * b, oy + fy * d))
                c.rounded(xs[0], ys[0], xs[1], ys[1], 0.01, color, alpha)


# ------------------------------------------------------------------------------- framed pictures
# Each returns its Canvas; BORDERS names the slicing border a layout gives the same picture.

def lacquer_panel():
    """Red lacquer in a gold double border with fret corners."""
    s = 160
    c = Canvas(s, s)
    c.rounded(0, 0, s - 1, s - 1, 14, rgb(DEEP_RED))
    c.rounded(3, 3, s - 4, s - 4, 12, gradient(GOLD, "#a87a2a"))
    c.rounded(7, 7, s - 8, s - 8, 9, gradient(LACQUER, "#6e1010"))
    c.rounded_ring(13, 13, s - 14, s - 14, 5, 2, rgb(GOLD))
    fret_corners(c, 20, 20, s - 21, s - 21, 22, rgb(GOLD), 0.9)
    return c


def ink_panel():
    """A dark, half-clear panel with a thin gold rule: for lists over the hall."""
    s = 96
    c = Canvas(s, s)
    c.rounded(0, 0, s - 1, s - 1, 12, rgb(INK), 0.78)
    c.rounded_ring(4, 4, s - 5, s - 5, 9, 2, rgb(GOLD), 0.8)
    fret_corners(c, 10, 10, s - 11, s - 11, 14, rgb(GOLD), 0.6)
    return c


def paper_panel():
    """Ivory paper in a red lacquer band edged in gold, with fret corners."""
    s = 300
    c = Canvas(s, s)
    c.rounded(0, 0, s - 1, s - 1, 22, rgb(DEEP_RED))
    c.rounded(3, 3, s - 4, s - 4, 20, gradient(GOLD, "#a87a2a"))
    c.rounded(7, 7, s - 8, s - 8, 17, gradient(LACQUER, RED))
    c.rounded(17, 17, s - 18, s - 18, 9, rgb(LIGHT_GOLD))
    c.rounded(20, 20, s - 21, s - 21, 7, gradient("#fbf6ea", "#efe5cc"))
    c.rounded_ring(28, 28, s - 29, s - 29, 4, 2, rgb(GOLD), 0.8)
    fret_corners(c, 34, 34, s - 35, s - 35, 26, rgb(RED), 0.85)
    return c


def title_plate():
    """A lacquer plaque with a gold rim and pointed ends, for titles and captions."""
    w, h = 240, 72
    c = Canvas(w, h)
    m = h / 2

    def plaque(inset):
        return [(inset * 1.6, m), (22 + inset, inset), (w - 23 - inset, inset), (w - 1 - inset * 1.6, m),
                (w - 23 - inset, h - 1 - inset), (22 + inset, h - 1 - inset)]
    c.polygon(plaque(0), rgb(DEEP_RED))
    c.polygon(plaque(2), gradient(LIGHT_GOLD, "#b4862e"))
    c.polygon(plaque(6), gradient(LACQUER, "#741212"))
    c.rounded(30, 9, w - 31, 11, 1, rgb(LIGHT_GOLD), 0.35)
    for x in (14, w - 15):
        c.circle(x, m, 4, rgb(GOLD))
    return c


def button(fill_top, fill_bottom, rim_top, rim_bottom):
    """A bevelled button: dark outline, a gold rim lit from above, the body, a sheen on top."""
    w, h = 280, 100
    c = Canvas(w, h)
    c.rounded(0, 2, w - 1, h - 1, 30, rgb("#000000"), 0.35)
    c.rounded(0, 0, w - 1, h - 3, 30, rgb(INK))
    c.rounded(2, 2, w - 3, h - 5, 28, gradient(rim_top, rim_bottom))
    c.rounded(7, 7, w - 8, h - 10, 23, gradient(fill_top, fill_bottom))
    c.rounded(16, 10, w - 17, h * 0.42, 16, rgb("#ffffff"), 0.16)
    c.rounded(16, h - 20, w - 17, h - 13, 4, rgb("#000000"), 0.12)
    return c


def tab(on):
    """Selected: a raised bright lacquer plate in gold with a gold underline. Unselected: dim,
    recessed, only a faint rim."""
    w, h = 240, 76
    c = Canvas(w, h)
    if on:
        c.rounded(0, 0, w - 1, h - 1, 16, rgb(INK))
        c.rounded(2, 2, w - 3, h - 3, 14, gradient(LIGHT_GOLD, "#b4862e"))
        c.rounded(6, 6, w - 7, h - 7, 11, gradient("#d23a2c", "#9a1e1a"))
        c.rounded(14, 8, w - 15, 26, 8, rgb("#ffffff"), 0.16)
        c.rounded(22, h - 18, w - 23, h - 12, 3, rgb(LIGHT_GOLD))
    else:
        c.rounded(0, 0, w - 1, h - 1, 16, rgb("#2a0606"))
        c.rounded(2, 2, w - 3, h - 3, 14, rgb(GOLD), 0.35)
        c.rounded(4, 4, w - 5, h - 5, 12, gradient("#2e0808", "#4a0e0e"))
        c.rounded(6, 5, w - 7, 14, 8, rgb("#000000"), 0.3)
    return c


def goods_cell():
    """The card of one offering: ivory paper in a gold frame with red fret corners."""
    w, h = 150, 250
    c = Canvas(w, h)
    c.rounded(0, 0, w - 1, h - 1, 12, rgb("#7a5a22"))
    c.rounded(2, 2, w - 3, h - 3, 10, gradient(LIGHT_GOLD, GOLD))
    c.rounded(6, 6, w - 7, h - 7, 7, gradient("#fdf9ef", "#efe3c6"))
    c.rounded_ring(10, 10, w - 11, h - 11, 4, 1.5, rgb(GOLD), 0.7)
    fret_corners(c, 14, 14, w - 15, h - 15, 14, rgb(RED), 0.7)
    return c


def name_plate():
    """A small red plaque with a gold edge, for names under pictures."""
    w, h = 120, 44
    c = Canvas(w, h)
    c.rounded(0, 0, w - 1, h - 1, 9, rgb(DEEP_RED))
    c.rounded(2, 2, w - 3, h - 3, 7, gradient(LIGHT_GOLD, "#b4862e"))
    c.rounded(4, 4, w - 5, h - 5, 5, gradient(LACQUER, "#7a1414"))
    return c


def field():
    """A text field: white paper set into a gold rim, its upper edge in shadow."""
    w, h = 480, 92
    c = Canvas(w, h)
    c.rounded(0, 0, w - 1, h - 1, 16, gradient("#b4862e", LIGHT_GOLD))
    c.rounded(4, 4, w - 5, h - 5, 13, rgb("#fffdf6"))
    c.rounded(6, 5, w - 7, 14, 9, rgb("#7a5a22"), 0.12)
    return c


def round_button(size, fill):
    """A round lacquer button: gold ring with a row of beads, the disc lit from above."""
    c = Canvas(size, size)
    m, r = size / 2, size / 2 - 1
    c.circle(m, m + 1.5, r, rgb("#000000"), 0.3)
    c.circle(m, m, r, rgb(INK))
    c.shape(lambda px, py: (px - m) ** 2 + (py - m) ** 2 <= (r - 1.5) ** 2, gradient(LIGHT_GOLD, "#a87a2a"), 1.0,
            (0, 0, size, size))
    inner = r - size * 0.07
    c.shape(lambda px, py: (px - m) ** 2 + (py - m) ** 2 <= inner ** 2, gradient(fill[0], fill[1]), 1.0,
            (0, 0, size, size))
    beads = 16
    for i in range(beads):
        a = 2 * math.pi * i / beads
        c.circle(m + (inner - size * 0.04) * math.cos(a), m + (inner - size * 0.04) * math.sin(a), size * 0.012,
                 rgb(LIGHT_GOLD), 0.7)
    c.ellipse(m, m - inner * 0.5, inner * 0.62, inner * 0.3, rgb("#ffffff"), 0.14)
    return c


def close_button():
    c = round_button(80, (LACQUER, "#6e1010"))
    paper = rgb(PAPER)
    c.polygon([(25, 30), (30, 25), (55, 50), (50, 55)], paper)
    c.polygon([(50, 25), (55, 30), (30, 55), (25, 50)], paper)
    return c


RED_BUTTON = ("#b8302a", "#7e1616", LIGHT_GOLD, "#a87a2a")
GOLD_BUTTON = ("#f8dc96", "#d0a040", "#fff0c8", "#8a6420")
INK_BUTTON = ("#3a2e26", "#140e0a", GOLD, "#7a5a22")

FRAMES = {
    "panel_lacquer.png": lacquer_panel,
    "panel_ink.png": ink_panel,
    "panel_paper.png": paper_panel,
    "title_plate.png": title_plate,
    "btn_red.png": lambda: button(*RED_BUTTON),
    "btn_gold.png": lambda: button(*GOLD_BUTTON),
    "btn_ink.png": lambda: button(*INK_BUTTON),
    "tab_on.png": lambda: tab(True),
    "tab_off.png": lambda: tab(False),
    "cell_goods.png": goods_cell,
    "name_plate.png": name_plate,
    "field.png": field,
    "btn_round.png": lambda: round_button(120, (LACQUER, "#6e1010")),
    "btn_close.png": close_button,
}

# The slicing border (left, top, right, bottom) of each framed picture.
BORDERS = {
    "panel_lacquer.png": [48, 48, 48, 48],
    "panel_ink.png": [28, 28, 28, 28],
    "panel_paper.png": [64, 64, 64, 64],
    "title_plate.png": [40, 24, 40, 24],
    "btn_red.png": [36, 36, 36, 40],
    "btn_gold.png": [36, 36, 36, 40],
    "btn_ink.png": [36, 36, 36, 40],
    "tab_on.png": [28, 28, 28, 28],
    "tab_off.png": [28, 28, 28, 28],
    "cell_goods.png": [32, 32, 32, 32],
    "name_plate.png": [12, 12, 12, 12],
    "field.png": [20, 20, 20, 20],
}

# The text colour that reads on each kind of button.
BUTTONS = {"red": ("btn_red.png", LIGHT_GOLD), "gold": ("btn_gold.png", DEEP_RED), "ink": ("btn_ink.png", LIGHT_GOLD)}


# ---------------------------------------------------------------------------------------- layouts

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def fill(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def image(color, raycast=True):
    c = {"type": "Image", "color": color}
    if not raycast:
        c["raycastTarget"] = False
    return c


def picture(key, raycast=True):
    """An Image showing a drawn picture, sliced where the picture is a frame."""
    source = {"type": "ImageSource", "sprite": TEX_KEY + key}
    if key in BORDERS:
        source["border"] = BORDERS[key]
    return [image("#ffffff", raycast), source]


def text(value, size=32, color=PAPER, align="MiddleCenter", raycast=False):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}
    if not raycast:
        c["raycastTarget"] = False
    return c


def label(value, size=32, color=PAPER, name="label", align="MiddleCenter"):
    return node(name, fill(), [text(value, size, color, align)])


def button_node(name, caption, pos, size, anchor=(0.5, 0.5), kind="red", font=32, active=True, color=None):
    """A house button of a kind ("red", "gold" primary, "ink" secondary) with its caption."""
    key, text_color = BUTTONS[kind]
    return node(name, rect(pos, size, anchor), picture(key) + [{"type": "Button"}],
                [label(caption, font, color or text_color)], active)


def close_node(name, pos, anchor=(1, 1), size=80, target=None):
    components = picture("btn_close.png") + [{"type": "Button"}]
    if target:
        components.append({"type": "HideOnClick", "target": target})
    return node(name, rect(pos, (size, size), anchor), components)


def title_node(name, r, caption, size=40, text_name="txtTitle"):
    """A title plate with its caption."""
    return node(name, r, picture("title_plate.png", False), [node(text_name, fill(), [text(caption, size, LIGHT_GOLD)])])


def form(name, component, children, order=0):
    return node(name, fill(), [{"type": "Canvas", "sortingOrder": order}, {"type": "CanvasGroup"}, component], children)


def write_layout(path, tree):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def picture_node(name, r, key, raycast=False, active=True, children=()):
    """A node showing one of the drawn pictures at its size."""
    return node(name, r, picture(key, raycast), children, active)


def text_node(name, r, value, size, color, align="MiddleCenter"):
    return node(name, r, [text(value, size, color, align)])
