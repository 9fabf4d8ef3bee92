#!/usr/bin/env python3
"""Makes the hall's 3D content from primitives: the hall scene "LightMain", the tablet "PWX", one
model per offering AssetName of the item table, the fire flame pictures and the "HouseGridTra"
placement grid. The outputs are committed; run again after changing a model or a place.

Conventions of the scene data: +y up, a camera without rotation looks along +z; cylinders are
1 wide and 2 high, spheres 1 wide, boxes 1 on each side, cones 1 wide at y -0.5 with the apex at
0.5. Every model stands on its origin (y = 0 is the surface it stands on) and faces -z (the hall's
front). Sizes are metres-ish: table places are 1.1 apart.
"""

import json
import math
import os
import sys

from hallstyle import png_bytes

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Assets", "GameMain")
MODEL = "Perfabs/Model"
FIRE_FRAMES = 8
MATERIALS = "Assets/GameMain/Textures/Materials/"


def r2(v):
    # Two decimals, ties to even, as the hall compares places exactly.
    return [round(float(x) + 0.0, 2) for x in v]


def color(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]


def node(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), comps=None, children=None, active=True, static=False):
    n = {"name": name}
    if not active:
        n["active"] = False
    if static:
        # Stands still with everything below it: the renderer merges its meshes at load.
        n["static"] = True
    t = {}
    if any(pos):
        t["position"] = r2(pos)
    if any(rot):
        t["rotation"] = r2(rot)
    if tuple(scale) != (1, 1, 1):
        t["scale"] = r2(scale)
    if t:
        n["transform"] = t
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def mesh(name, prim, pos, scale, col, rot=(0, 0, 0), transparent=False, unlit=False, texture=None):
    c = {"type": "MeshRenderer", "primitive": prim, "color": col}
    if texture:
        c["texture"] = MATERIALS + texture + ".png"
    if transparent:
        c["transparent"] = True
    if unlit:
        c["unlit"] = True
    return node(name, pos, rot, scale, [c])


def box(name, pos, size, col, **kw):
    return mesh(name, "Box", pos, size, col, **kw)


def cyl(name, pos, diameter, height, col, **kw):
    # A cylinder standing with its base at pos.
    x, y, z = pos
    d = diameter if isinstance(diameter, (list, tuple)) else (diameter, diameter)
    return mesh(name, "Cylinder", (x, y + height / 2, z), (d[0], height / 2, d[1]), col, **kw)


def sphere(name, pos, size, col, **kw):
    s = size if isinstance(size, (list, tuple)) else (size, size, size)
    return mesh(name, "Sphere", pos, s, col, **kw)


def cone(name, pos, diameter, height, col, **kw):
    x, y, z = pos
    return mesh(name, "Cone", (x, y + height / 2, z), (diameter, height, diameter), col, **kw)


# A frame is lit by eight lights, the point lights by intensity x range / distance from the eye, a
# chosen one kept until another does twice as much. From the centre view the fire, the candles, the
# lamps and the glows of the fire offerings and incense rank apart in that order even as they
# flicker, so a lower quality step drops whole pairs, never one of two.
def light(name, pos, col, intensity, rng, flicker=None):
    comps = [{"type": "Light", "kind": "Point", "color": col[:3], "intensity": intensity, "range": rng}]
    if flicker is not None:
        comps.append({"type": "LightFlicker", "flickerIntensity": flicker})
    return node(name, pos, comps=comps)


def footprint_shadow(parts):
    # A soft dark patch under the model where it meets the surface, as ambient light would leave it.
    xs, zs = [], []
    for part in parts:
        comps = part.get("components", [])
        if not any(c["type"] == "MeshRenderer" for c in comps):
            continue
        t = part.get("transform", {})
        (x, y, z), (sx, sy, sz) = t.get("position", [0, 0, 0]), t.get("scale", [1, 1, 1])
        if y - abs(sy) > 0.5:
            continue  # high up (a wreath's ring, a basket's handle): no contact with the floor
        xs += [x - abs(sx) / 2, x + abs(sx) / 2]
        zs += [z - abs(sz) / 2, z + abs(sz) / 2]
    if not xs:
        return []
    w, d = (max(xs) - min(xs)) * 1.3, (max(zs) - min(zs)) * 1.3
    # A quad lying face up: a box would show its sides as dark lines.
    return [mesh("shadow", "Quad", ((max(xs) + min(xs)) / 2, 0.01, (max(zs) + min(zs)) / 2), (w, d, 1), [0, 0, 0, 0.55], rot=(90, 0, 0),
                 transparent=True, unlit=True, texture="shadow")]


def particles(name, pos, **fields):
    return node(name, pos, comps=[dict({"type": "ParticleEmitter"}, **fields)])


def flame_fx(pos, scale=1.0, glow=True):
    # A candle-sized flame: a bright core, and a soft glow around it.
    fx = [particles("flameFx", pos, rate=40, lifetime=0.45, velocity=[0, 0.22 * scale, 0], velocitySpread=[0.02 * scale, 0.05 * scale, 0.02 * scale],
                    startSize=0.07 * scale, endSize=0.02 * scale, startColor=[1, 0.85, 0.45, 0.95], endColor=[1, 0.3, 0.05, 0], maxParticles=24)]
    if glow:
        fx.append(particles("glowFx", pos, rate=6, lifetime=0.8, velocity=[0, 0, 0], velocitySpread=[0, 0, 0], startSize=0.4 * scale,
                            endSize=0.46 * scale, startColor=[1, 0.7, 0.3, 0.22], endColor=[1, 0.6, 0.2, 0], maxParticles=8, glow=True))
    return fx


def smoke_fx(pos):
    return particles("smokeFx", pos, rate=5, lifetime=3.5, velocity=[0, 0.16, 0], velocitySpread=[0.03, 0.03, 0.03], acceleration=[0.03, 0.01, 0.01],
                     startSize=0.03, endSize=0.3, startColor=[0.86, 0.84, 0.8, 0.4], endColor=[0.7, 0.7, 0.72, 0], additive=False, maxParticles=24)


def sparkle_fx(height):
    # Burst by the hall where an offering comes to rest.
    return particles("sparkle", (0, height, 0), rate=0, lifetime=0.9, velocity=[0, 0.9, 0], velocitySpread=[0.9, 0.5, 0.9], acceleration=[0, -1.2, 0],
                     area=[0.4, 0.1, 0.4], startSize=0.08, endSize=0.01, startColor=[1, 0.92, 0.55, 1], endColor=[1, 0.7, 0.2, 0], maxParticles=24)


def text(name, pos, content, col, size):
    return node(name, pos, comps=[{"type": "TextMesh", "text": content, "color": col, "characterSize": size}])


RED = color("#8e1b1b")
DARK_RED = color("#4a0d0d")
LACQUER = color("#2a0606")
GOLD = color("#d4a93c")
BRONZE = color("#8c6a2f")
WOOD = color("#5a3a22")
WHITE = color("#f4f1ea")
PORCELAIN = color("#e9eef2")
BLUE = color("#2f5d9c")
GREEN = color("#3f7a35")
FLAME = color("#ffcf4a")
EMBER = color("#ff5a1f")


# ---------------------------------------------------------------------------------------------
# Offerings


def plate(children, diameter=0.7, col=PORCELAIN):
    # White porcelain with a thin blue ring inside the rim.
    # Steps of at least a centimetre: thinner layers flicker against each other in the depth buffer.
    return [cyl("foot", (0, 0, 0), diameter * 0.6, 0.02, col), cyl("plate", (0, 0.02, 0), diameter, 0.02, col),
            cyl("rim", (0, 0.02, 0), diameter * 0.92, 0.03, BLUE), cyl("well", (0, 0.03, 0), diameter * 0.82, 0.032, col)] + children


def dish(kind):
    if kind == "HongShaoYu":
        skin, fin = color("#b5501e"), color("#8f3a14")
        food = [cyl("sauce", (0, 0.062, 0), (0.56, 0.26), 0.014, color("#6a2410")),
                sphere("fish", (0, 0.12, 0), (0.44, 0.13, 0.19), skin), sphere("head", (-0.2, 0.12, 0), (0.16, 0.12, 0.16), color("#a8481a")),
                sphere("eye0", (-0.25, 0.15, -0.07), 0.03, WHITE), sphere("eye1", (-0.25, 0.15, 0.07), 0.03, WHITE),
                mesh("dorsal", "Cone", (0.02, 0.2, 0), (0.2, 0.08, 0.03), fin, rot=(0, 0, -20)),
                mesh("tail0", "Cone", (0.28, 0.12, -0.05), (0.14, 0.16, 0.03), fin, rot=(30, 0, -90)),
                mesh("tail1", "Cone", (0.28, 0.12, 0.05), (0.14, 0.16, 0.03), fin, rot=(-30, 0, -90))]
        food += [box("cut%d" % i, (x, 0.19, 0), (0.015, 0.01, 0.14), color("#7a2a0e")) for i, x in enumerate([-0.06, 0.02, 0.1])]
        food += [box("scallion%d" % i, (x, 0.205, z), (0.08, 0.012, 0.02), GREEN, rot=(0, a, 0)) for i, (x, z, a) in
                 enumerate([(-0.05, 0.02, 30), (0.04, -0.03, -20), (0.1, 0.03, 60)])]
        food += [box("chili%d" % i, (x, 0.21, z), (0.04, 0.012, 0.015), color("#d0202a"), rot=(0, a, 0)) for i, (x, z, a) in
                 enumerate([(0, 0.04, 10), (0.07, -0.02, 80)])]
    elif kind == "BaiQieJi":
        meat, skin = color("#f3dfae"), color("#f0d08a")
        food = [sphere("chicken", (0.04, 0.14, 0), (0.36, 0.2, 0.28), meat), sphere("breast", (-0.08, 0.16, 0), (0.2, 0.18, 0.24), meat),
                sphere("leg0", (0.16, 0.13, -0.15), (0.2, 0.1, 0.1), skin, rot=(0, 30, 0)), sphere("leg1", (0.16, 0.13, 0.15), (0.2, 0.1, 0.1), skin, rot=(0, -30, 0)),
                mesh("bone0", "Cylinder", (0.27, 0.12, -0.21), (0.025, 0.04, 0.025), WHITE, rot=(0, 30, 90)),
                mesh("bone1", "Cylinder", (0.27, 0.12, 0.21), (0.025, 0.04, 0.025), WHITE, rot=(0, -30, 90)),
                sphere("wing0", (-0.02, 0.16, -0.15), (0.18, 0.06, 0.08), skin), sphere("wing1", (-0.02, 0.16, 0.15), (0.18, 0.06, 0.08), skin),
                mesh("neck", "Cylinder", (-0.2, 0.17, 0), (0.05, 0.06, 0.05), meat, rot=(0, 0, 60)),
                sphere("head", (-0.27, 0.22, 0), (0.09, 0.08, 0.08), meat), mesh("beak", "Cone", (-0.32, 0.22, 0), (0.03, 0.05, 0.03), color("#e0a030"), rot=(0, 0, 90)),
                mesh("comb", "Cone", (-0.27, 0.27, 0), (0.06, 0.05, 0.02), color("#d0202a")),
                sphere("ginger", (0.25, 0.08, 0.08), (0.06, 0.03, 0.06), color("#e2d36a")), sphere("scallion", (0.25, 0.08, -0.02), (0.06, 0.02, 0.03), GREEN)]
    elif kind == "HongShaoRou":
        food = [cyl("sauce", (0, 0.062, 0), 0.44, 0.014, color("#5e1c0c"))]
        for i, (dx, y, dz) in enumerate([(-0.1, 0.1, -0.1), (0.1, 0.1, -0.1), (-0.1, 0.1, 0.1), (0.1, 0.1, 0.1), (0, 0.2, 0)]):
            # Braised belly in layers: lean, fat, lean, and the glazed skin on top.
            food += [box("pork%d" % i, (dx, y, dz), (0.14, 0.1, 0.14), color("#7c2a14"), rot=(0, 12 * i, 0)),
                     box("fat%d" % i, (dx, y + 0.005, dz), (0.145, 0.02, 0.145), color("#e0a878"), rot=(0, 12 * i, 0)),
                     box("skin%d" % i, (dx, y + 0.05, dz), (0.142, 0.015, 0.142), color("#4a1408"), rot=(0, 12 * i, 0))]
        food.append(sphere("scallion", (0.02, 0.27, -0.02), (0.08, 0.015, 0.03), GREEN))
    elif kind == "ShouTao":
        food = []
        for i, (dx, dz) in enumerate([(-0.13, 0), (0.13, 0), (0, 0.12)]):
            food.append(sphere("peach%d" % i, (dx, 0.15, dz), 0.2, color("#f7a7b0")))
            food.append(cone("tip%d" % i, (dx, 0.22, dz), 0.1, 0.1, color("#e8606f")))
            food.append(sphere("leaf%d" % i, (dx + 0.06, 0.08, dz - 0.06), (0.1, 0.02, 0.05), GREEN))
    elif kind == "YueBing":
        food = [cyl("cake%d" % i, (dx, 0.05, dz), 0.2, 0.08, color("#c98b3c"))
                for i, (dx, dz) in enumerate([(-0.12, -0.08), (0.12, -0.08), (0, 0.12)])]
        food.append(cyl("cakeTop", (0, 0.13, 0), 0.2, 0.08, color("#d79a47")))
        # The pressed pattern: a raised ring and the seal in the middle.
        tops = [(-0.12, 0.13, -0.08), (0.12, 0.13, -0.08), (0, 0.13, 0.12), (0, 0.21, 0)]
        food += [cyl("pattern%d" % i, (dx, y, dz), 0.16, 0.01, color("#a86a22")) for i, (dx, y, dz) in enumerate(tops)]
        food += [cyl("seal%d" % i, (dx, y, dz), 0.08, 0.02, color("#e0ad5e")) for i, (dx, y, dz) in enumerate(tops)]
    else:  # ZongZi
        food = []
        for i, (dx, dz) in enumerate([(-0.13, 0), (0.13, 0), (0, 0.12), (0, -0.1)]):
            food += [cone("zongzi%d" % i, (dx, 0.06, dz), 0.2, 0.2, color("#5f8d3a")),
                     cyl("string%d" % i, (dx, 0.12, dz), 0.125, 0.015, color("#e8dfc0"))]
    return plate(food)


def drink(kind):
    if kind == "BaiJiu":
        return [cyl("bottle", (0, 0, 0), 0.18, 0.4, WHITE, texture="porcelain"), cyl("neck", (0, 0.4, 0), 0.07, 0.12, PORCELAIN),
                cyl("cap", (0, 0.52, 0), 0.08, 0.04, RED), box("label", (0, 0.2, -0.09), (0.12, 0.16, 0.01), RED),
                cyl("cup", (0.2, 0, -0.05), 0.08, 0.06, PORCELAIN)]
    if kind == "HuangJiu":
        return [sphere("jar", (0, 0.2, 0), (0.32, 0.36, 0.32), color("#6b3e1d")), cyl("mouth", (0, 0.36, 0), 0.14, 0.06, color("#6b3e1d")),
                sphere("seal", (0, 0.44, 0), (0.18, 0.08, 0.18), RED), box("label", (0, 0.2, -0.16), (0.12, 0.14, 0.01), RED)]
    if kind == "QingCha":
        return [sphere("teapot", (0, 0.12, 0), (0.26, 0.2, 0.26), color("#5b7f6e")), cone("spout", (-0.16, 0.14, 0), 0.05, 0.12, color("#5b7f6e"), rot=(0, 0, 50)),
                sphere("lid", (0, 0.23, 0), (0.1, 0.05, 0.1), color("#4a6b5b")), sphere("knob", (0, 0.26, 0), 0.04, color("#4a6b5b")),
                mesh("handle", "Cylinder", (0.15, 0.13, 0), (0.14, 0.02, 0.03), color("#4a6b5b"), rot=(90, 0, 0)),
                cyl("tea1", (0.2, 0.06, -0.1), 0.07, 0.002, color("#b8a048")), cyl("tea2", (0.2, 0.06, 0.1), 0.07, 0.002, color("#b8a048")),
                cyl("cup1", (0.2, 0, -0.1), 0.08, 0.06, PORCELAIN), cyl("cup2", (0.2, 0, 0.1), 0.08, 0.06, PORCELAIN)]
    sticks = [cyl("cigarette%d" % i, (-0.05 + 0.035 * i, 0.2, 0), 0.025, 0.1 - 0.02 * (i % 2), WHITE) for i in range(4)]
    sticks += [cyl("filter%d" % i, (-0.05 + 0.035 * i, 0.3 - 0.02 * (i % 2), 0), 0.026, 0.03, color("#d9923a")) for i in range(4)]
    return sticks + [box("pack", (0, 0.12, 0), (0.18, 0.24, 0.08), color("#b8232a")), box("band", (0, 0.18, -0.041), (0.18, 0.05, 0.005), GOLD),
            cyl("emblem", (0, 0.1, -0.041), 0.07, 0.004, GOLD, rot=(90, 0, 0)),
            box("pack2", (0.16, 0.12, 0.04), (0.18, 0.24, 0.08), color("#b8232a"), rot=(0, 20, 0))]


def fruit(kind):
    if kind == "Apple":
        f = [sphere("apple%d" % i, p, 0.16, color("#c8202c")) for i, p in enumerate([(-0.1, 0.12, 0), (0.1, 0.12, 0), (0, 0.12, 0.12), (0, 0.24, 0.04)])]
    elif kind == "Banana":
        f = [sphere("banana%d" % i, (0, 0.1 + 0.04 * i, -0.05 + 0.05 * i), (0.4, 0.07, 0.09), color("#f2d23c"), rot=(0, 0, 10 - 10 * i)) for i in range(3)]
    elif kind == "Orange":
        f = [sphere("orange%d" % i, p, 0.16, color("#f28a1c")) for i, p in enumerate([(-0.1, 0.12, 0), (0.1, 0.12, 0), (0, 0.12, 0.12), (0, 0.24, 0.04)])]
    elif kind == "Grape":
        f = []
        i = 0
        for layer, n in enumerate([6, 4, 2, 1]):
            for k in range(n):
                a = 2 * math.pi * k / n
                rr = 0.03 * (3 - layer)
                f.append(sphere("grape%d" % i, (rr * math.cos(a), 0.07 + 0.06 * layer, rr * math.sin(a)), 0.07, color("#5b2a6e")))
                i += 1
    else:  # FruitPlate
        f = [sphere("apple", (-0.12, 0.12, 0), 0.16, color("#c8202c")), sphere("orange", (0.12, 0.12, 0), 0.16, color("#f28a1c")),
             sphere("pear", (0, 0.13, 0.12), (0.14, 0.18, 0.14), color("#d7c94a")), sphere("banana", (0, 0.1, -0.12), (0.3, 0.06, 0.08), color("#f2d23c"))]
    return plate(f, 0.65, PORCELAIN)


def whole_animal(kind):
    # Lying on a red platter with gold trim, head to the left, seen side-on from the hall.
    tray = [box("tray", (0, 0.04, 0), (1.7, 0.08, 0.95), color("#f0d0d0"), texture="lacquer"), box("trim", (0, 0.085, -0.47), (1.7, 0.02, 0.02), GOLD),
            box("trimBack", (0, 0.085, 0.47), (1.7, 0.02, 0.02), GOLD), cyl("lettuce", (0, 0.08, 0), (1.45, 0.75), 0.02, GREEN)]
    eyes = [sphere("eye%d" % i, (-0.86 if kind == "QuanZhu" else -0.92, 0.52 if kind == "QuanZhu" else 0.76, z), 0.05, color("#111111"))
            for i, z in enumerate([-0.13, 0.13])]
    if kind == "QuanZhu":
        skin, dark = color("#e39a7c"), color("#c9735a")
        body = [sphere("body", (0.05, 0.4, 0), (1.25, 0.56, 0.66), skin), sphere("haunch", (0.45, 0.42, 0), (0.55, 0.5, 0.62), skin),
                sphere("head", (-0.66, 0.44, 0), (0.46, 0.42, 0.44), skin),
                cyl("snout", (-0.97, 0.38, 0), (0.1, 0.2), 0.2, dark, rot=(0, 0, 90)),
                sphere("nostrils", (-0.99, 0.38, 0), (0.02, 0.1, 0.12), color("#7a3a2a")),
                mesh("ear1", "Cone", (-0.66, 0.68, -0.15), (0.2, 0.22, 0.08), dark, rot=(-20, 0, 25)), mesh("ear2", "Cone", (-0.66, 0.68, 0.15), (0.2, 0.22, 0.08), dark, rot=(20, 0, 25)),
                sphere("tail", (0.74, 0.5, 0), (0.08, 0.12, 0.08), dark), sphere("tailCurl", (0.79, 0.58, 0), 0.07, dark),
                sphere("flower", (0, 0.7, 0), (0.24, 0.12, 0.24), color("#d0202a")), sphere("flowerHeart", (0, 0.76, 0), 0.08, GOLD)]
        legs = [mesh("leg%d" % i, "Cylinder", (x, 0.16, z), (0.13, 0.2, 0.13), skin, rot=(0, 0, r)) for i, (x, z, r) in
                enumerate([(-0.42, -0.24, -60), (-0.42, 0.24, -60), (0.5, -0.24, 60), (0.5, 0.24, 60)])]
        legs += [sphere("hoof%d" % i, (x, 0.12, z), (0.1, 0.1, 0.12), color("#5a3426")) for i, (x, z) in
                 enumerate([(-0.62, -0.24), (-0.62, 0.24), (0.7, -0.24), (0.7, 0.24)])]
    else:
        wool, face, horn = color("#f1ece0"), color("#d9c7a5"), color("#8a7355")
        body = [sphere("body", (0.05, 0.46, 0), (1.15, 0.56, 0.6), wool)]
        body += [sphere("curl%d" % i, (0.1 + 0.35 * math.cos(i * 1.3), 0.62 + 0.08 * math.sin(i * 2.1), 0.2 * math.sin(i * 1.3)), 0.26, wool)
                 for i in range(7)]
        body += [sphere("neck", (-0.55, 0.62, 0), (0.34, 0.36, 0.34), wool), sphere("head", (-0.8, 0.74, 0), (0.34, 0.3, 0.28), face),
                 sphere("muzzle", (-0.98, 0.68, 0), (0.18, 0.15, 0.17), face),
                 sphere("ear1", (-0.74, 0.76, -0.2), (0.16, 0.05, 0.1), face, rot=(0, 20, -20)), sphere("ear2", (-0.74, 0.76, 0.2), (0.16, 0.05, 0.1), face, rot=(0, -20, -20))]
        for side, z in (("L", -0.13), ("R", 0.13)):
            body += [sphere("horn%s%d" % (side, i), (-0.72 + 0.09 * math.sin(a), 0.86 + 0.09 * math.cos(a), z * (1 + 0.2 * i)), 0.08, horn)
                     for i, a in enumerate([0.0, 1.4, 2.8, 4.0])]
        body += [sphere("flower", (0.05, 0.8, 0), (0.22, 0.12, 0.22), color("#d0202a")), sphere("flowerHeart", (0.05, 0.86, 0), 0.08, GOLD)]
        legs = [mesh("leg%d" % i, "Cylinder", (x, 0.16, z), (0.09, 0.22, 0.09), face, rot=(0, 0, r)) for i, (x, z, r) in
                enumerate([(-0.4, -0.2, -60), (-0.4, 0.2, -60), (0.48, -0.2, 60), (0.48, 0.2, 60)])]
        legs += [sphere("hoof%d" % i, (x, 0.12, z), (0.08, 0.08, 0.1), color("#3a2d22")) for i, (x, z) in
                 enumerate([(-0.6, -0.2), (-0.6, 0.2), (0.68, -0.2), (0.68, 0.2)])]
    return tray + legs + body + eyes


def incense(kind):
    burner = [sphere("belly", (0, 0.17, 0), (0.44, 0.26, 0.44), BRONZE, texture="brass"), cyl("bowl", (0, 0.06, 0), 0.34, 0.22, BRONZE, texture="brass"),
              cyl("lip", (0, 0.28, 0), 0.46, 0.03, GOLD), cyl("ash", (0, 0.3, 0), 0.4, 0.012, color("#6e6861")),
              cyl("band", (0, 0.16, 0), 0.45, 0.03, GOLD)]
    burner += [mesh("handle%d" % i, "Cylinder", (x, 0.34, 0), (0.09, 0.01, 0.09), GOLD, rot=(0, 0, 90)) for i, x in enumerate([-0.22, 0.22])]
    burner += [cyl("foot%d" % i, (0.15 * math.cos(a), 0, 0.15 * math.sin(a)), 0.05, 0.08, BRONZE)
               for i, a in enumerate([math.pi / 2, math.pi * 7 / 6, math.pi * 11 / 6])]
    height = {"QingXiang": 0.35, "TanXiang": 0.4, "GaoXiang": 0.6}.get(kind, 0.35)
    stick = color("#c23b22") if kind != "TanXiang" else color("#7b4a2a")
    sticks = []
    for i, dx in enumerate([-0.07, 0, 0.07]):
        sticks.append(cyl("stick%d" % i, (dx, 0.28, 0), 0.015, height, stick))
        sticks.append(sphere("ember%d" % i, (dx, 0.28 + height, 0), 0.03, EMBER, unlit=True))
        sticks.append(smoke_fx((dx, 0.3 + height, 0)))
    return burner + sticks + [light("glow", (0, 0.28 + height, -0.05), EMBER, 0.4, 1.5, 0.15)]


def candle(kind):
    parts = []
    if kind == "LianHuaZhu":
        for i in range(8):
            a = 2 * math.pi * i / 8
            parts.append(sphere("petal%d" % i, (0.1 * math.cos(a), 0.06, 0.1 * math.sin(a)), (0.12, 0.06, 0.08), color("#f29bb5"), rot=(0, -math.degrees(a), 20)))
        parts.append(cyl("candle", (0, 0.05, 0), 0.08, 0.22, color("#f7e6c4")))
        top = 0.27
    else:
        parts += [cyl("holder", (0, 0, 0), 0.16, 0.05, BRONZE, texture="brass"), cyl("stem", (0, 0.05, 0), 0.05, 0.12, BRONZE, texture="brass"), cyl("cup", (0, 0.17, 0), 0.13, 0.03, BRONZE),
                  cyl("candle", (0, 0.2, 0), 0.09, 0.4, color("#c4161c"))]
        top = 0.6
    parts += [cone("flame", (0, top, 0), 0.05, 0.1, FLAME, unlit=True), light("glow", (0, top + 0.05, -0.05), FLAME, 0.8, 2.5, 0.2)]
    parts += flame_fx((0, top + 0.06, 0))
    return parts


def bloom(name, pos, col, size=0.12):
    return sphere(name, pos, (size, size * 0.8, size), col)


def flowers(kind):
    cols = {"BaiJu": WHITE, "HuangJu": color("#f2c230"), "BaiHe": color("#fbf6ee"), "KangNaiXin": color("#e8708a")}
    c = cols.get(kind, WHITE)
    parts = [cyl("vase", (0, 0, 0), 0.2, 0.32, WHITE, texture="porcelain")]
    for i in range(5):
        a = 2 * math.pi * i / 5
        x, z = 0.08 * math.cos(a), 0.08 * math.sin(a)
        parts.append(cyl("stem%d" % i, (x * 0.5, 0.3, z * 0.5), 0.015, 0.3, GREEN))
        parts.append(bloom("bloom%d" % i, (x, 0.62 + 0.03 * (i % 2), z), c, 0.13 if kind != "BaiHe" else 0.15))
    parts.append(bloom("bloomTop", (0, 0.68, 0), c, 0.13))
    return parts


def basket(kind):
    cols = {"HuaLan01": [color("#f2c230"), WHITE, color("#e8708a")], "HuaLan02": [WHITE, color("#fbf6ee"), color("#9fc5e8")],
            "HuaLan03": [WHITE, color("#f2c230"), WHITE]}[kind]
    parts = [cyl("stand", (0, 0, 0), 0.3, 0.5, WOOD), cyl("basket", (0, 0.5, 0), (0.7, 0.7), 0.3, color("#a77b44")),
             box("handleL", (-0.3, 1.05, 0), (0.04, 0.6, 0.04), color("#a77b44")), box("handleR", (0.3, 1.05, 0), (0.04, 0.6, 0.04), color("#a77b44")),
             box("handleTop", (0, 1.35, 0), (0.64, 0.04, 0.04), color("#a77b44")),
             box("ribbon", (0, 0.6, -0.36), (0.12, 0.5, 0.01), RED)]
    i = 0
    for ring, n in enumerate([9, 6, 1]):
        for k in range(n):
            a = 2 * math.pi * k / n
            rr = [0.28, 0.16, 0][ring]
            parts.append(bloom("bloom%d" % i, (rr * math.cos(a), 0.85 + 0.07 * ring, rr * math.sin(a)), cols[i % 3], 0.16))
            i += 1
    return parts


def wreath(kind):
    outer = WHITE if kind == "HuaQuan01" else color("#f2c230")
    inner = color("#f2c230") if kind == "HuaQuan01" else WHITE
    parts = [box("leg1", (-0.35, 0.6, 0.1), (0.05, 1.3, 0.05), WOOD, rot=(0, 0, -12)), box("leg2", (0.35, 0.6, 0.1), (0.05, 1.3, 0.05), WOOD, rot=(0, 0, 12)),
             box("leg3", (0, 0.6, 0.35), (0.05, 1.3, 0.05), WOOD, rot=(-15, 0, 0)), cyl("disc", (0, 1.55, 0.05), 1.0, 0.02, GREEN, rot=(90, 0, 0))]
    parts += [sphere("leaf%d" % i, (0.62 * math.cos(i * math.pi / 8 + 0.2), 1.55 + 0.62 * math.sin(i * math.pi / 8 + 0.2), 0.04), (0.2, 0.1, 0.04), GREEN,
                     rot=(0, 0, math.degrees(i * math.pi / 8 + 0.2) + 90)) for i in range(16)]
    for i in range(16):
        a = 2 * math.pi * i / 16
        parts.append(bloom("outer%d" % i, (0.52 * math.cos(a), 1.55 + 0.52 * math.sin(a), 0), outer, 0.2))
    for i in range(10):
        a = 2 * math.pi * i / 10
        parts.append(bloom("inner%d" % i, (0.32 * math.cos(a), 1.55 + 0.32 * math.sin(a), -0.02), inner, 0.14))
    parts.append(cyl("heart", (0, 1.55, -0.03), 0.42, 0.02, WHITE, rot=(90, 0, 0)))
    parts.append(text("dian", (0, 1.55, -0.06), "奠", color("#111111"), 0.28))
    parts.append(box("ribbonL", (-0.25, 0.95, -0.05), (0.1, 0.7, 0.01), WHITE))
    parts.append(box("ribbonR", (0.25, 0.95, -0.05), (0.1, 0.7, 0.01), WHITE))
    return parts


def set_meal(kind):
    parts = [box("tray", (0, 0.03, 0), (0.9, 0.06, 0.6), RED), box("trim", (0, 0.065, -0.3), (0.9, 0.015, 0.015), GOLD)]
    parts += [cyl("bowl%d" % i, (x, 0.06, -0.1), 0.2, 0.08, PORCELAIN) for i, x in enumerate([-0.28, 0, 0.28])]
    parts += [sphere("fruit%d" % i, (x, 0.2, -0.1), 0.12, c) for i, (x, c) in enumerate([(-0.28, color("#c8202c")), (0, color("#f28a1c")), (0.28, color("#f7a7b0"))])]
    parts += [cyl("cup%d" % i, (x, 0.06, 0.16), 0.08, 0.06, PORCELAIN) for i, x in enumerate([-0.2, 0.2])]
    parts += [cone("flame%d" % i, (x, 0.15, 0.16), 0.03, 0.06, FLAME, unlit=True) for i, x in enumerate([-0.2, 0.2])]
    if kind == "TaoCan02":
        parts.append(cyl("incense", (0, 0.06, 0.18), 0.015, 0.3, color("#c23b22")))
    return parts


def lamp(kind):
    glass = {"Lamp01": color("#ffd37a", 0.45), "Lamp02": color("#ffb0a0", 0.45), "Lamp03": color("#c9f0c0", 0.45), "Lamp04": color("#ffe58a", 0.45)}[kind]
    parts = [cyl("base", (0, 0, 0), 0.34, 0.06, GOLD, texture="brass"), cyl("stem", (0, 0.06, 0), 0.1, 0.2, GOLD, texture="brass")]
    for i in range(8):
        a = 2 * math.pi * i / 8
        parts.append(sphere("petal%d" % i, (0.14 * math.cos(a), 0.3, 0.14 * math.sin(a)), (0.16, 0.08, 0.1), color("#f29bb5"), rot=(0, -math.degrees(a), 25)))
    parts += [cyl("oil", (0, 0.26, 0), 0.16, 0.08, GOLD), cyl("glass", (0, 0.3, 0), 0.22, 0.3, glass, transparent=True),
              cone("flame", (0, 0.34, 0), 0.06, 0.14, FLAME, unlit=True), cyl("cap", (0, 0.6, 0), 0.24, 0.03, GOLD),
              light("glow", (0, 0.45, -0.05), FLAME, 0.9, 2.5, 0.3)] + flame_fx((0, 0.46, 0), 1.3)
    return parts


def flame_node():
    return node("flames", (0, 0.35, 0), comps=[
        {"type": "SpriteRenderer", "size": [0.9, 1.35]},
        {"type": "FrameAnimator", "frames": ["Assets/GameMain/Textures/Fire/fire_%d.png" % i for i in range(FIRE_FRAMES)], "framerate": 12},
    ])


def fire(kind):
    # The paper offering stands on the coals of a dark bronze brazier, large enough to read through the flames.
    iron = color("#4a3520")
    parts = [cyl("brazier", (0, 0, 0), 0.9, 0.3, iron, texture="brass"), cyl("rim", (0, 0.3, 0), 0.96, 0.03, BRONZE), cyl("coals", (0, 0.28, 0), 0.8, 0.04, color("#2a1208"))]
    parts += [cyl("foot%d" % i, (0.32 * math.cos(a), -0.0, 0.32 * math.sin(a)), 0.08, 0.05, iron) for i, a in enumerate([0.5, 2.6, 4.7])]
    parts += [sphere("coal%d" % i, (0.25 * math.cos(a), 0.32, 0.25 * math.sin(a)), (0.12, 0.06, 0.1), color("#ff6a20"), unlit=True)
              for i, a in enumerate([0.3, 1.5, 2.7, 3.9, 5.1])]
    if kind in ("JinYuanBao", "YinYuanBao"):
        c = GOLD if kind == "JinYuanBao" else color("#d5d9de")
        for i, (x, z) in enumerate([(-0.2, -0.05), (0.2, -0.05), (0, 0.16)]):
            # An ingot: a boat-shaped base with raised ends and a round lump in the middle.
            parts += [sphere("ingot%d" % i, (x, 0.4, z), (0.34, 0.12, 0.2), c),
                      sphere("ingotEndL%d" % i, (x - 0.13, 0.45, z), (0.1, 0.1, 0.16), c, rot=(0, 0, 30)),
                      sphere("ingotEndR%d" % i, (x + 0.13, 0.45, z), (0.1, 0.1, 0.16), c, rot=(0, 0, -30)),
                      sphere("ingotTop%d" % i, (x, 0.48, z), (0.13, 0.11, 0.11), c)]
    elif kind == "JuBaoPen":
        parts += [cyl("pen", (0, 0.32, 0), (0.56, 0.56), 0.16, GOLD), cyl("penRim", (0, 0.48, 0), 0.62, 0.03, GOLD),
                  sphere("treasure", (0, 0.52, 0), (0.42, 0.16, 0.42), color("#e8c24a"))]
        parts += [sphere("coin%d" % i, (0.14 * math.cos(a), 0.6, 0.14 * math.sin(a)), (0.1, 0.03, 0.1), GOLD) for i, a in enumerate([0, 2.1, 4.2])]
        parts += [sphere("pearl%d" % i, (0.08 * math.cos(a), 0.64, 0.08 * math.sin(a)), 0.07, color("#d0202a" if i % 2 else "#3f7a35")) for i, a in enumerate([1, 3, 5])]
    elif kind in ("HuangZhi", "MingBi"):
        c = color("#e4c45a") if kind == "HuangZhi" else color("#d9a441")
        ink = color("#c0262c") if kind == "HuangZhi" else color("#2f5d3c")
        for i in range(6):
            y = 0.34 + 0.025 * i
            parts += [box("paper%d" % i, (0.04 * (i - 2), y, 0.03 * (i % 2)), (0.4, 0.02, 0.22), c, rot=(0, 22 * i - 50, 0), texture="paper"),
                      box("print%d" % i, (0.04 * (i - 2), y + 0.012, 0.03 * (i % 2)), (0.14, 0.006, 0.12), ink, rot=(0, 22 * i - 50, 0))]
    elif kind == "ZhiFangZi":
        parts += [box("house", (0, 0.55, 0), (0.56, 0.4, 0.4), color("#f2e6c8")), box("roof", (0, 0.8, 0), (0.66, 0.06, 0.48), color("#9a2a22")),
                  mesh("ridge", "Cone", (0, 0.92, 0), (0.5, 0.2, 0.44), color("#9a2a22")),
                  box("door", (0, 0.48, -0.202), (0.12, 0.24, 0.01), RED),
                  box("windowL", (-0.18, 0.6, -0.202), (0.1, 0.1, 0.01), color("#3a5e8c")), box("windowR", (0.18, 0.6, -0.202), (0.1, 0.1, 0.01), color("#3a5e8c")),
                  box("plinth", (0, 0.36, 0), (0.62, 0.04, 0.46), color("#c8b890"))]
    elif kind == "ZhiQiChe":
        body = color("#2f5d9c")
        parts += [box("car", (0, 0.46, 0), (0.62, 0.16, 0.3), body), box("cabin", (0.03, 0.6, 0), (0.34, 0.14, 0.28), body),
                  box("windshield", (-0.15, 0.6, 0), (0.02, 0.11, 0.24), color("#bfe0f5")),
                  box("windowL", (0.05, 0.6, -0.142), (0.26, 0.09, 0.01), color("#bfe0f5")),
                  box("headlightL", (-0.312, 0.47, -0.09), (0.01, 0.04, 0.05), color("#fff3b0")), box("headlightR", (-0.312, 0.47, 0.09), (0.01, 0.04, 0.05), color("#fff3b0"))]
        parts += [cyl("wheel%d" % i, (x, 0.4, z), 0.14, 0.02, color("#1e1e1e"), rot=(90, 0, 0)) for i, (x, z) in
                  enumerate([(-0.2, -0.16), (0.2, -0.16), (-0.2, 0.18), (0.2, 0.18)])]
    else:  # HanYi
        robe = color("#6a3d8a")
        parts += [box("robe", (0, 0.36, 0.02), (0.36, 0.05, 0.46), robe), box("sleeves", (0, 0.37, -0.12), (0.7, 0.05, 0.12), robe),
                  box("collarL", (-0.05, 0.395, -0.12), (0.06, 0.01, 0.16), GOLD, rot=(0, 30, 0)), box("collarR", (0.05, 0.395, -0.12), (0.06, 0.01, 0.16), GOLD, rot=(0, -30, 0)),
                  box("hem", (0, 0.39, 0.24), (0.36, 0.01, 0.03), GOLD), box("cuffL", (-0.34, 0.395, -0.12), (0.03, 0.01, 0.12), GOLD),
                  box("cuffR", (0.34, 0.395, -0.12), (0.03, 0.01, 0.12), GOLD)]
    parts += [flame_node(), light("glow", (0, 1.2, -0.4), EMBER, 0.4, 1.5, 0.15),
              particles("flameFx", (0, 0.4, 0), rate=90, lifetime=0.9, velocity=[0, 1.1, 0], velocitySpread=[0.15, 0.3, 0.15], area=[0.75, 0.05, 0.75],
                        startSize=0.36, endSize=0.12, startColor=[1, 0.78, 0.32, 0.8], endColor=[0.95, 0.2, 0.02, 0], maxParticles=96),
              particles("emberFx", (0, 0.45, 0), rate=10, lifetime=1.8, velocity=[0, 1.3, 0], velocitySpread=[0.4, 0.4, 0.4], acceleration=[0, -0.2, 0],
                        area=[0.5, 0.05, 0.5], startSize=0.05, endSize=0.02, startColor=[1, 0.65, 0.25, 1], endColor=[1, 0.2, 0, 0], maxParticles=24),
              particles("glowFx", (0, 0.7, 0), rate=5, lifetime=1.0, velocity=[0, 0, 0], velocitySpread=[0, 0, 0], startSize=1.5, endSize=1.7,
                        startColor=[1, 0.55, 0.2, 0.18], endColor=[1, 0.45, 0.1, 0], maxParticles=8, glow=True)]
    return parts


def category(row):
    kind, asset = row["Type"], row["AssetName"]
    if kind == 1:
        return "changmingdeng", lamp(asset)
    if kind == 5:
        return "huogong", fire(asset)
    if asset in ("QuanZhu", "QuanYang"):
        return "gongping", whole_animal(asset)
    if kind == 2:
        return "gongping", dish(asset)
    if kind == 3:
        return "gongping", drink(asset)
    if kind == 4:
        return "gongping", fruit(asset)
    if kind == 6:
        return "xingli", incense(asset)
    if kind == 7:
        return "xingli", candle(asset)
    if kind == 8:
        if row["DesignType"] == "花篮":
            return "xingli", basket(asset)
        if row["DesignType"] == "花圈":
            return "xingli", wreath(asset)
        return "xingli", flowers(asset)
    return "xingli", set_meal(asset)


def read_items(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if not cols or cols[0].startswith("#") or len(cols) < 6:
                continue
            rows.append({"Id": int(cols[1]), "DesignName": cols[2], "DesignType": cols[3], "AssetName": cols[4], "Type": int(cols[5])})
    return rows


# ---------------------------------------------------------------------------------------------
# The tablet


def tablet():
    board_h, board_w = 0.56, 0.34
    kids = [
        box("base", (0, 0.04, 0), (0.42, 0.08, 0.16), color("#c0a0a0"), texture="lacquer"), box("baseTrim", (0, 0.082, -0.081), (0.42, 0.012, 0.005), GOLD),
        box("board", (0, 0.08 + board_h / 2, 0), (board_w, board_h, 0.04), LACQUER),
        box("frameL", (-board_w / 2, 0.08 + board_h / 2, -0.022), (0.02, board_h, 0.01), GOLD),
        box("frameR", (board_w / 2, 0.08 + board_h / 2, -0.022), (0.02, board_h, 0.01), GOLD),
        box("frameB", (0, 0.09, -0.022), (board_w, 0.02, 0.01), GOLD),
        box("cap", (0, 0.66, 0), (0.4, 0.05, 0.08), DARK_RED), box("capTrim", (0, 0.69, 0), (0.44, 0.015, 0.09), GOLD),
        sphere("pearl", (0, 0.72, 0), 0.05, GOLD),
        text("txtName", (0, 0.4, -0.03), "之\n位", GOLD, 0.045),
        node("xiangkuang", (0, 0.92, 0), active=False, children=[
            box("photoFrame", (0, 0, 0.01), (0.22, 0.28, 0.02), GOLD),
            node("txFrame", (0, 0, -0.005), comps=[{"type": "SpriteRenderer", "size": [0.18, 0.24], "color": color("#222222")}],
                 children=[node("txShow", (0, 0, -0.002), comps=[{"type": "SpriteRenderer"}])]),
            box("photoStand", (0, -0.17, 0.03), (0.04, 0.08, 0.04), GOLD)]),
    ]
    return node("PWX", comps=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.35, 0], "size": [0.42, 0.7, 0.16]},
                              {"type": "Rigidbody", "isKinematic": True, "useGravity": False}], children=kids)


# ---------------------------------------------------------------------------------------------
# Places and the hall

TABLE_Y = 1.9


def grid():
    table_rows = [41.8, 42.6, 43.4]
    tpos = [(x, TABLE_Y, z) for z in table_rows for x in (-2.2, 2.2, -3.3, 3.3)]
    return {
        "type": "HouseGridTra",
        "PwOffset": [0, 0],
        "Xiang": r2((0, TABLE_Y, 41.0)),
        "LaZhu": [r2(p) for p in [(-0.8, TABLE_Y, 41.0), (0.8, TABLE_Y, 41.0)]],
        "ChangMingDeng": [r2(p) for p in [(-12.5, 2.0, 46.8), (12.5, 2.0, 46.8)]],
        # The middle of the table is kept for the whole animals; dishes close up when they are absent.
        "QZY": [r2(p) for p in [(1.1, TABLE_Y, 42.6), (-1.1, TABLE_Y, 42.6)]],
        "TPos": [r2(p) for p in tpos],
        "HPos": [r2(p) for p in [(-3.3, TABLE_Y, 41.0), (3.3, TABLE_Y, 41.0)]],
        "HuaQuan": [r2(p) for p in [(9.5, 0, 42.0), (9.5, 0, 45.0)]],
        "HuaLan": [r2(p) for p in [(-7.0, 0, 41.0), (7.0, 0, 41.0), (-7.0, 0, 43.6), (7.0, 0, 43.6)]],
        "FPos": [r2(p) for p in [(0, 0, 37.5), (-3.0, 0, 37.5), (3.0, 0, 37.5)]],
    }


ANCHOR_NAMES = [("LaZhu", "LaZhuPos"), ("ChangMingDeng", "ChangMingDeng"), ("QZY", "QZYPos"), ("TPos", "TPos"), ("HPos", "HPos"),
                ("HuaQuan", "HQPos"), ("HuaLan", "HLPos"), ("FPos", "FPos")]


def anchors(g):
    kids = [node("XiangPos", g["Xiang"])]
    for key, name in ANCHOR_NAMES:
        kids += [node(name, p) for p in g[key]]
    return node("GridAnchors", children=kids)


def lantern(name, pos):
    x, y, z = pos
    return node(name, pos, children=[
        cyl("cord", (0, 0.6, 0), 0.02, 1.5, color("#3a2a1a")), cyl("capTop", (0, 0.5, 0), 0.35, 0.1, GOLD),
        sphere("body", (0, 0, 0), (0.9, 1.0, 0.9), color("#d0202a")), cyl("capBottom", (0, -0.58, 0), 0.35, 0.1, GOLD),
        cyl("tassel", (0, -1.0, 0), 0.08, 0.4, color("#f2c230")), text("fu", (0, 0, -0.46), "福", GOLD, 0.3)])


def pillar(name, pos, height=11):
    x, _, z = pos
    return node(name, (x, 0, z), children=[cyl("base", (0, 0, 0), 1.2, 0.3, color("#3b3b3b")), cyl("shaft", (0, 0.3, 0), 0.8, height - 0.6, RED),
                                           cyl("capital", (0, height - 0.3, 0), 1.0, 0.3, GOLD),
                                           box("couplet", (0, height / 2, -0.42), (0.36, height * 0.55, 0.02), color("#b01e1e"))])


def hall_room():
    kids = [
        box("floor", (0, -0.05, 40), (34, 0.1, 30), color("#4b3b31"), texture="wood"),
        box("carpet", (0, 0.01, 37), (4.5, 0.02, 12), color("#7d1419")),
        box("carpetEdgeL", (-2.3, 0.015, 37), (0.12, 0.02, 12), GOLD), box("carpetEdgeR", (2.3, 0.015, 37), (0.12, 0.02, 12), GOLD),
        box("backWall", (0, 6.5, 51.8), (34, 13, 0.4), color("#6e1a14")),
        box("leftWall", (-17, 6.5, 40), (0.4, 13, 30), color("#5e1812")), box("rightWall", (17, 6.5, 40), (0.4, 13, 30), color("#5e1812")),
        box("ceiling", (0, 13.1, 40), (34, 0.2, 30), color("#3a1410")),
        box("beam", (0, 11.5, 49.4), (32, 0.8, 0.8), RED), box("beamTrim", (0, 11.05, 49.0), (32, 0.1, 0.05), GOLD),
        box("beamFront", (0, 11.5, 36), (32, 0.8, 0.8), RED),
        box("plaque", (0, 10.2, 51.3), (6, 1.6, 0.15), color("#7a4a40"), texture="lacquer"), box("plaqueFrame", (0, 10.2, 51.36), (6.4, 2.0, 0.05), GOLD),
        text("plaqueText", (0, 10.2, 51.2), "祖德流芳", GOLD, 0.9),
        # The altar cabinet in tiers: back panel, upper shelf (altar row), lower shelf (selection and worship rows).
        box("altarBack", (0, 6.2, 50.4), (30, 8.4, 0.8), color("#5a0f0f")),
        box("altarBackFrame", (0, 6.2, 49.98), (30.4, 8.8, 0.05), GOLD),
        box("altarUpper", (0, 2.3, 48.55), (30, 4.6, 2.2), color("#7a1616")),
        box("altarUpperTrim", (0, 4.58, 47.44), (30, 0.06, 0.04), GOLD), box("altarUpperBand", (0, 3.6, 47.44), (30, 0.3, 0.02), GOLD),
        box("altarLower", (0, 1.0, 46.8), (30, 2.0, 1.3), color("#8e1b1b")),
        box("altarLowerTrim", (0, 1.98, 46.14), (30, 0.06, 0.04), GOLD), box("altarLowerBand", (0, 1.2, 46.14), (30, 0.25, 0.02), GOLD),
        box("canopy", (0, 9.7, 48.6), (30.6, 0.3, 2.8), GOLD), box("canopyFringe", (0, 9.45, 47.25), (30.6, 0.25, 0.06), RED),
        cyl("burnerLeft", (-14, 2.0, 46.8), 0.7, 0.6, BRONZE, texture="brass"), cyl("burnerRight", (14, 2.0, 46.8), 0.7, 0.6, BRONZE, texture="brass"),
        # The long offering table.
        box("tableTop", (0, TABLE_Y - 0.05, 42.1), (12.4, 0.1, 3.4), color("#7a1a12"), texture="wood"),
        box("tableEdge", (0, TABLE_Y - 0.06, 40.39), (12.4, 0.06, 0.03), GOLD),
        box("tableApron", (0, TABLE_Y - 0.3, 40.45), (12.2, 0.4, 0.05), color("#8e1b1b")),
        box("tableCloth", (0, TABLE_Y - 0.55, 40.42), (4, 0.9, 0.02), color("#c9a13a")),
    ]
    kids += [cyl("tableLeg%d" % i, (x, 0, z), 0.22, TABLE_Y - 0.1, color("#6a2a1a"), texture="wood") for i, (x, z) in
             enumerate([(-6, 40.6), (6, 40.6), (-6, 43.6), (6, 43.6)])]
    kids += [pillar("pillar%d" % i, p) for i, p in enumerate([(-9, 0, 45.2), (9, 0, 45.2), (-13, 0, 37), (13, 0, 37)])]
    kids += [lantern("lantern%d" % i, p) for i, p in enumerate([(-5, 8.6, 45.5), (5, 8.6, 45.5), (-10.5, 8.6, 40), (10.5, 8.6, 40)])]
    # The building and its furniture never move; what code places or animates lives elsewhere.
    return node("Hall", children=kids, static=True)


def views():
    # In the fixed order: centre, tablet, fire, offering, fire offering. The offering view looks
    # down at 45 degrees onto the table (z 42 at y 2) as the follow flights do.
    return [
        {"Pos": [0, 6.5, 27], "Tra": [12, 0, 0], "isOrthographic": False, "viewSize": 60},
        {"Pos": [0, 6.2, 36], "Tra": [6, 0, 0], "isOrthographic": False, "viewSize": 55},
        {"Pos": [0, 5, 31], "Tra": [30, 0, 0], "isOrthographic": False, "viewSize": 50},
        # Wide and high enough that the worship row, photos included, shows whole above the table.
        {"Pos": [0, 8.2, 36.2], "Tra": [45, 0, 0], "isOrthographic": True, "viewSize": 5.6},
        # Off to the left: the fire places show between the cabinet on the left and the purchase panel.
        {"Pos": [-2, 6, 33], "Tra": [50, 0, 0], "isOrthographic": True, "viewSize": 4.5},
    ]


def scene(g):
    camera = node("Main Camera", (0, 6.5, 27), (12, 0, 0), comps=[
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 200, "backgroundColor": color("#1a0c08")},
        {"type": "CameraRotate", "camInfos": views()}])
    sun = node("Sun", (0, 20, 20), (50, -20, 0), comps=[{"type": "Light", "kind": "Directional", "color": [1.0, 0.9, 0.78], "intensity": 0.7}])
    fill = node("Fill", (0, 10, 30), (20, 160, 0), comps=[{"type": "Light", "kind": "Directional", "color": [0.6, 0.5, 0.45], "intensity": 0.3}])
    # The hall's own lights are few: a frame is lit by eight, and the flames on the table and the
    # fires need the rest.
    lights = node("Lights", children=[sun, fill, light("altarGlow", (0, 7, 45), color("#ffc070"), 1.4, 13, 0.3)])
    fire_node = node("Fire", (0, 0, 37.5), active=False, children=[light("fireLight", (0, 1.2, -0.3), EMBER, 1.2, 7, 0.4)])
    house = node("House", comps=[{"type": "House"}], children=[fire_node, anchors(g)])
    # The containers of the rows: altar row (y 4.6, z 47.7), selection (y 2, z 47), worship (y 2, z 46.6).
    entity = node("Entity", children=[node("Entity Group - " + n) for n in ("PWBase", "PW", "Prop", "TEMP", "CMD", "HuoGong")])
    return node("LightMain", children=[hall_room(), lights, camera, house, entity])


# ---------------------------------------------------------------------------------------------
# Flame pictures


def flame_frame(i, w=48, h=72):
    px = []
    phase = 2 * math.pi * i / FIRE_FRAMES
    for y in range(h):
        v = 1 - y / (h - 1)  # 0 at the bottom row, 1 at the top
        for x in range(w):
            u = (x / (w - 1)) * 2 - 1
            sway = 0.18 * v * math.sin(phase + v * 5)
            width = (1 - v) ** 0.6 * (0.55 + 0.1 * math.sin(phase * 2 + v * 9))
            d = abs(u - sway) / max(width, 1e-3)
            if d >= 1 or v > 0.95:
                px += [0, 0, 0, 0]
                continue
            heat = (1 - d) * (1 - v * 0.8)
            r = 255
            g = int(80 + 175 * min(1, heat * 1.4))
            b = int(40 * heat)
            a = int(255 * min(1, (1 - d) * 1.6) * (1 - v ** 3))
            px += [r, g, b, a]
    return png_bytes(w, h, px)


def noise(x, y, seed):
    # A smooth, repeatable value in [0, 1) from a few sines: enough for grain and streaks.
    return (math.sin(x * 12.9898 + y * 78.233 + seed) * 43758.5453) % 1.0


def material(kind, size=128):
    px = []
    for y in range(size):
        v = y / size
        for x in range(size):
            u = x / size
            if kind == "wood":
                # Grain running along u, bending slowly, with darker late wood.
                ring = math.sin((v * 18 + 1.5 * math.sin(u * 6.3 + v * 2) + 0.4 * math.sin(u * 23)) * math.pi)
                k = 0.78 + 0.14 * ring + 0.08 * noise(x, y, 1)
                px += [int(255 * k), int(210 * k), int(170 * k), 255]
            elif kind == "lacquer":
                # Deep red with a gold frame and a thin gold line inside it; for pieces up to a metre or
                # two across, as each face of a box shows the whole picture.
                edge = min(u, v, 1 - u, 1 - v)
                if edge < 0.035 or 0.07 < edge < 0.085:
                    k = 0.85 + 0.15 * noise(x, y, 2)
                    px += [int(230 * k), int(180 * k), int(70 * k), 255]
                else:
                    k = 0.9 + 0.1 * math.sin(u * 9 + v * 3) * 0.5 + 0.05 * noise(x, y, 3)
                    px += [int(150 * k), int(26 * k), int(22 * k), 255]
            elif kind == "brass":
                k = 0.82 + 0.12 * math.sin(v * 90 + noise(0, y, 4) * 3) * 0.5 + 0.1 * noise(x, y, 5)
                px += [int(255 * k), int(215 * k), int(120 * k), 255]
            elif kind == "porcelain":
                band = 0.3 < v < 0.42 or 0.62 < v < 0.66
                wave = abs(v - (0.52 + 0.05 * math.sin(u * math.pi * 8))) < 0.015
                if band or wave:
                    px += [48, 86, 160, 255]
                else:
                    k = 0.96 + 0.04 * noise(x, y, 6)
                    px += [int(250 * k), int(250 * k), int(252 * k), 255]
            elif kind == "shadow":
                r = min(1.0, math.hypot(u - 0.5, v - 0.5) * 2)
                px += [255, 255, 255, int(255 * min(1.0, (1 - r) / 0.45) ** 1.3)]
            else:  # paper: fibres, and a red seal in the middle
                k = 0.88 + 0.1 * noise(x // 2, y, 7)
                if 0.35 < u < 0.65 and 0.35 < v < 0.65 and not (0.4 < u < 0.6 and 0.4 < v < 0.6 and (x + y) % 9 > 3):
                    px += [int(200 * k), int(40 * k), int(36 * k), 255]
                else:
                    px += [int(250 * k), int(225 * k), int(150 * k), 255]
    return png_bytes(size, size, px)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def main():
    rows = read_items(os.path.join(ROOT, "DataTables", "Item.txt"))
    made = set()
    for row in rows:
        folder, parts = category(row)
        key = "%s/%s/%s.prefab" % (MODEL, folder, row["AssetName"])
        if key in made:
            continue
        made.add(key)
        write(key, dump(node(row["AssetName"], children=footprint_shadow(parts) + parts + [sparkle_fx(0.3)])))
    write(MODEL + "/PWX.prefab", dump(tablet()))
    g = grid()
    write("DataTables/HouseGridTra.asset", dump(g))
    write("Scenes/LightMain.scene", dump(scene(g)))
    for i in range(FIRE_FRAMES):
        write("Textures/Fire/fire_%d.png" % i, flame_frame(i))
    for kind in ("wood", "lacquer", "brass", "porcelain", "paper", "shadow"):
        write("Textures/Materials/%s.png" % kind, material(kind))
    print("wrote %d models, the tablet, the hall scene, the grid and %d flame frames" % (len(made), FIRE_FRAMES), file=sys.stderr)


if __name__ == "__main__":
    main()
