#!/usr/bin/env python3
"""Writes the turtles' drawings: assets/sprites/turtles/**.svg and rig.json.

Every kind is drawn from one table (KINDS) on one body: the parts of a view
are drawn in the rig's own coordinates (a box 240 wide, x 0..240, y -40..200,
y down, the ground at y 182) and each part file crops its own rectangle with
its viewBox, so a part placed at its rectangle lines up with the others.
rig.json says where every part sits (centre offset from the rig's centre,
y up, as the UI's anchored positions), its size, pivot and draw order, and
gives the animation clips as tracks of the engine's animator.

Run from the repository root: python3 tools/turtles/make_turtles.py
"""

import json
import math
import os
import shutil

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites", "turtles")

RIG_W, RIG_TOP, RIG_BOTTOM = 240, -40, 200
RIG_H = RIG_BOTTOM - RIG_TOP
RIG_CX, RIG_CY = RIG_W / 2, (RIG_TOP + RIG_BOTTOM) / 2

# The mascot's palette: skin, outline, belly.
SKIN, SKIN_DARK, SKIN_LINE = "#93d46e", "#7dbd5a", "#33692a"
BELLY, BELLY_LINE = "#f4e3a8", "#c9a95a"
INK = "#2b2233"
SW = 6  # outline width in rig units

# id, key, role, shell, outline, plate, emblem, hat, extra parts
KINDS = [
    dict(id=0, key="idiom", name="Idiom", role="active: the day's idiom",
         shell="#8e6cd1", line="#4e3a86", plate="#a98be0", emblem="quote", hat="beret", extras=["glasses"],
         marks="violet shell, quotation-mark badge, purple beret and round gold glasses"),
    dict(id=1, key="spelling", name="Spelling", role="active: spells the day's word",
         shell="#4aa3e8", line="#1f5f96", plate="#7cc0f2", emblem="letter", hat="pencil", extras=[],
         marks="sky-blue shell, letter-block badge, a yellow pencil over the head"),
    dict(id=2, key="part", name="Part of speech", role="active: sorts words by part of speech",
         shell="#f29a3a", line="#9a5410", plate="#f7b96b", emblem="puzzle", hat="hardhat", extras=[],
         marks="orange shell, puzzle-piece badge, yellow hard hat"),
    dict(id=3, key="rps", name="Rock-paper-scissors", role="active: plays rock-paper-scissors",
         shell="#e5534b", line="#8a2622", plate="#ef8079", emblem="star", hat="headband", extras=[],
         marks="red shell, white star badge, sports headband with flying tails"),
    dict(id=4, key="slang", name="Slang", role="active: the day's slang expression",
         shell="#26b5a5", line="#136b61", plate="#5fd0c2", emblem="bolt", hat="cap", extras=[],
         marks="teal shell, yellow lightning badge, coral cap worn backwards"),
    dict(id=5, key="land", name="Farmer", role="worker: harvests a whole area",
         shell="#a0703f", line="#5c3b1a", plate="#c08a55", emblem="sprout", hat="straw", extras=[],
         marks="earth-brown shell, sprout badge, wide straw hat with a red band"),
    dict(id=6, key="fertilizer", name="Fertilizer", role="worker: 12 fruit per harvest",
         shell="#b8cf3a", line="#5f6e12", plate="#d2e36b", emblem="sack", hat="flower", extras=[],
         marks="lime shell, fertilizer-sack badge, a big flower on the head"),
    dict(id=7, key="mom", name="Mom", role="worker: keeps every turtle working",
         shell="#f07aa8", line="#9c3566", plate="#f6a3c4", emblem="heart", hat="bow", extras=[],
         marks="pink shell, red heart badge, red polka-dot bow"),
    dict(id=8, key="time", name="Time", role="worker: shorter fruit cycle",
         shell="#34508f", line="#1b2c57", plate="#5474b5", emblem="clock", hat="hourglass", extras=[],
         marks="navy shell, clock-face badge, a golden hourglass on the head"),
    dict(id=9, key="god", name="God", role="worker: harvests for the learner",
         shell="#f7f1dc", line="#b8962e", plate="#ffe9a3", emblem="sun", hat="halo", extras=["wings"],
         marks="ivory shell with gold, sun badge, golden halo and small white wings"),
    dict(id=10, key="graduate", name="Graduate", role="worker: celebrates graduation",
         shell="#2e2e38", line="#111118", plate="#4a4a5c", emblem="diploma", hat="mortarboard", extras=[],
         marks="black shell, diploma badge, mortarboard with a gold tassel"),
    dict(id=11, key="sentence", name="Sentence", role="active: completes a sentence",
         shell="#f2c230", line="#8f6d0c", plate="#f7d66a", emblem="bubble", hat="quill", extras=[],
         marks="golden-yellow shell, speech-bubble badge, a blue quill feather"),
]

KIND_PARTS = ("Shell", "Wings")
EYE_SETS = ["smile", "spiral", "dot", "x", "sad"]
VIEWS = ["side", "front", "back"]

written = []  # (relative path, width, height, use)


def svg(w, h, body, vb=None):
    vb = vb or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g">%s</svg>\n'
            % (w, h, vb[0], vb[1], vb[2], vb[3], body))


def write(rel, w, h, body, use, vb=None):
    path = os.path.join(OUT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg(w, h, body, vb))
    written.append((rel, w, h, use))


def f(x):
    return ("%.2f" % x).rstrip("0").rstrip(".")


# ---------------------------------------------------------------- shapes

def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=SW, extra=""):
    s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (f(cx), f(cy), f(rx), f(ry), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return s + extra + "/>"


def circle(cx, cy, r, fill, stroke=None, sw=SW, extra=""):
    return ellipse(cx, cy, r, r, fill, stroke, sw, extra)


def path(d, fill="none", stroke=None, sw=SW, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    return s + extra + "/>"


def rect(x, y, w, h, rx, fill, stroke=None, sw=SW, extra=""):
    s = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"' % (f(x), f(y), f(w), f(h), f(rx), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return s + extra + "/>"


def g(transform, *items):
    return '<g transform="%s">%s</g>' % (transform, "".join(items))


def shine(cx, cy, rx, ry, rot=-20):
    return ellipse(cx, cy, rx, ry, "#ffffff", extra=' opacity="0.35" transform="rotate(%g %s %s)"' % (rot, f(cx), f(cy)))


# ---------------------------------------------------------------- emblems (drawn around 0,0, about 44 across)

def emblem(kind):
    e, line = kind["emblem"], kind["line"]
    if e == "quote":
        q = lambda x: (circle(x, -4, 8, "#ffffff", line, 3) + path("M%s 0 Q%s 14 %s 16" % (f(x + 7), f(x + 6), f(x - 6)),
                                                                     "#ffffff", line, 3))
        return q(-9) + q(11)
    if e == "letter":
        return (rect(-20, -20, 40, 40, 8, "#ffffff", line, 3) +
                path("M-10 12 L0 -12 L10 12 M-6 4 H6", stroke=line, sw=5))
    if e == "puzzle":
        return path("M-16 -16 H-5 A6 6 0 1 1 5 -16 H16 V-5 A6 6 0 1 1 16 5 V16 H5 A6 6 0 1 0 -5 16 H-16 V5 A6 6 0 1 0 -16 -5 Z",
                    "#ffffff", line, 3)
    if e == "star":
        return path(star_d(0, 0, 21, 9), "#ffffff", line, 3)
    if e == "bolt":
        return path("M4 -22 L-12 4 H-1 L-6 22 L12 -4 H1 Z", "#ffd23f", line, 3)
    if e == "sprout":
        return (path("M0 16 V-2", stroke="#3f7d33", sw=5) +
                path("M0 0 Q-4 -16 -18 -14 Q-16 0 0 0 Z", "#7fd35b", "#3f7d33", 3) +
                path("M0 -4 Q4 -20 18 -18 Q16 -4 0 -4 Z", "#9be36f", "#3f7d33", 3) +
                ellipse(0, 17, 12, 4, "#7a4d22"))
    if e == "sack":
        return (path("M-14 -10 Q-20 18 -8 20 H8 Q20 18 14 -10 Z", "#d9b27a", "#7a5a2a", 3) +
                path("M-10 -10 L-12 -18 H12 L10 -10", "#d9b27a", "#7a5a2a", 3) +
                path("M0 12 Q-8 4 0 -4 Q8 4 0 12 Z", "#5cae3c"))
    if e == "heart":
        return path("M0 18 C-26 2 -18 -20 0 -8 C18 -20 26 2 0 18 Z", "#e5534b", "#8a2622", 3) + \
            ellipse(-8, -6, 4, 3, "#ffffff", extra=' opacity="0.6"')
    if e == "clock":
        return (circle(0, 0, 19, "#ffffff", "#e0a92e", 4) + path("M0 0 V-12 M0 0 L9 5", stroke=INK, sw=3.5) +
                circle(0, 0, 2.5, INK) +
                "".join(circle(15 * math.sin(a * math.pi / 2), -15 * math.cos(a * math.pi / 2), 1.8, INK) for a in range(4)))
    if e == "sun":
        rays = "".join(path("M%s %s L%s %s" % (f(13 * math.cos(a)), f(13 * math.sin(a)), f(21 * math.cos(a)), f(21 * math.sin(a))),
                            stroke="#e0a92e", sw=4) for a in [i * math.pi / 4 for i in range(8)])
        return rays + circle(0, 0, 10, "#ffd23f", "#e0a92e", 3)
    if e == "diploma":
        return (rect(-20, -9, 40, 18, 9, "#fff8e6", "#c9a95a", 3) + ellipse(-20, 0, 4, 9, "#f0dfb0", "#c9a95a", 2) +
                path("M-4 -9 V9 M4 -9 V9", stroke="#e5534b", sw=3) + path("M0 9 L-5 20 M0 9 L5 20", stroke="#e5534b", sw=3))
    if e == "bubble":
        return (path("M-20 -14 H20 Q24 -14 24 -10 V6 Q24 10 20 10 H-2 L-12 19 L-10 10 H-20 Q-24 10 -24 6 V-10 Q-24 -14 -20 -14 Z",
                     "#ffffff", line, 3) + path("M-15 -6 H15 M-15 2 H8", stroke="#3d7dd8", sw=3))
    raise ValueError(e)


def star_d(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = -math.pi / 2 + i * math.pi / n
        pts.append("%s %s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return "M" + " L".join(pts) + " Z"


# ---------------------------------------------------------------- hats (drawn in a 120 x 90 box, resting on y 78)

HAT_W, HAT_H = 120, 90


def hat(kind):
    h = kind["hat"]
    if h == "beret":
        return (ellipse(60, 66, 46, 16, "#5d3f9e", "#33205f") + ellipse(66, 58, 40, 18, "#6e4fb4", "#33205f") +
                path("M66 40 Q68 30 74 28", stroke="#33205f", sw=5) + shine(52, 52, 12, 4, -10))
    if h == "pencil":
        return g("rotate(-18 60 60)",
                 rect(14, 50, 80, 20, 4, "#ffd23f", "#8a6a12", 4), path("M22 50 V70 M38 50 V70", stroke="#e0a92e", sw=2),
                 rect(4, 50, 16, 20, 4, "#f28fb0", "#9c3566", 4), rect(16, 50, 6, 20, 0, "#c0c0c8", "#6b6b78", 3),
                 path("M94 50 L112 60 L94 70 Z", "#f2d1a0", "#8a6a12", 4), path("M106 57 L112 60 L106 63 Z", INK))
    if h == "hardhat":
        return (path("M22 72 Q22 30 60 30 Q98 30 98 72 Z", "#ffd23f", "#b07f00") + rect(10, 68, 100, 12, 6, "#ffd23f", "#b07f00") +
                path("M60 30 V70", stroke="#e0a92e", sw=6) + shine(42, 46, 10, 6))
    if h == "headband":
        return (path("M18 70 Q8 82 0 70 Q10 66 18 62 Z", "#ffffff", "#8a2622", 4) +
                path("M18 66 Q6 56 2 48 Q14 54 20 60 Z", "#ffffff", "#8a2622", 4) +
                path("M16 60 Q60 44 104 60 L102 78 Q60 64 18 78 Z", "#ffffff", "#8a2622") +
                path("M18 70 Q60 56 103 70", stroke="#e5534b", sw=5) + path(star_d(60, 64, 10, 4.5), "#e5534b"))
    if h == "cap":
        return (path("M20 74 Q18 34 60 32 Q100 34 98 74 Z", "#ff7a59", "#9e3a22") +
                path("M20 70 Q2 70 -2 78 Q10 82 26 78 Z", "#2d3a4a", "#111822", 4) +
                rect(56, 58, 10, 12, 3, "#ffffff", "#9e3a22", 2) + circle(60, 32, 5, "#2d3a4a") + shine(76, 46, 10, 5, 20))
    if h == "straw":
        return (ellipse(60, 72, 58, 13, "#f2d27a", "#a07a28") + path("M30 72 Q30 34 60 34 Q90 34 90 72 Z", "#f2d27a", "#a07a28") +
                path("M31 62 Q60 70 89 62 L89 70 Q60 78 31 70 Z", "#e5534b") +
                path("M40 50 Q60 46 80 50 M36 60 Q60 56 84 60", stroke="#d7b354", sw=2.5))
    if h == "flower":
        petals = "".join(ellipse(60 + 18 * math.cos(a), 50 + 18 * math.sin(a), 13, 9, "#ff9bc0", "#b8486f", 4,
                                 ' transform="rotate(%g %s %s)"' % (math.degrees(a), f(60 + 18 * math.cos(a)), f(50 + 18 * math.sin(a))))
                         for a in [i * 2 * math.pi / 6 for i in range(6)])
        return (path("M60 80 V60", stroke="#3f7d33", sw=6) + path("M60 76 Q40 78 34 66 Q50 62 60 74 Z", "#7fd35b", "#3f7d33", 4) +
                petals + circle(60, 50, 12, "#ffd23f", "#b07f00", 4))
    if h == "bow":
        dots = "".join(circle(x, y, 3, "#ffffff") for x, y in [(34, 52), (44, 66), (80, 52), (90, 64), (28, 62), (96, 54)])
        return (path("M60 60 L22 40 Q12 60 22 80 Z", "#e5534b", "#8a2622") + path("M60 60 L98 40 Q108 60 98 80 Z", "#e5534b", "#8a2622") +
                dots + circle(60, 60, 11, "#ef6a62", "#8a2622"))
    if h == "hourglass":
        return (rect(36, 24, 48, 8, 4, "#e0a92e", "#8a6a12", 4) + rect(36, 70, 48, 8, 4, "#e0a92e", "#8a6a12", 4) +
                path("M42 32 Q42 48 58 51 Q42 54 42 70 H78 Q78 54 62 51 Q78 48 78 32 Z", "#e8f4fb", "#5a7a90", 4) +
                path("M48 38 H72 Q70 46 60 49 Q50 46 48 38 Z", "#f2c230") + path("M46 68 Q60 58 74 68 Z", "#f2c230") +
                path("M60 51 V62", stroke="#f2c230", sw=2))
    if h == "halo":
        return (ellipse(60, 44, 40, 12, "none", "#b8962e", 12) + ellipse(60, 44, 40, 12, "none", "#ffd23f", 7) +
                ellipse(46, 38, 8, 2.5, "#ffffff", extra=' opacity="0.8"'))
    if h == "mortarboard":
        return (path("M36 56 H84 V74 Q60 82 36 74 Z", "#2e2e38", "#111118") + path("M8 48 L60 30 L112 48 L60 66 Z", "#3a3a46", "#111118") +
                circle(60, 48, 4, "#ffd23f") + path("M60 48 Q92 50 96 60 V76", stroke="#ffd23f", sw=4) +
                path("M91 74 H101 L99 88 H93 Z", "#ffd23f", "#b07f00", 2))
    if h == "quill":
        return (path("M48 80 Q40 40 70 8 Q92 30 58 80 Z", "#dff1ff", "#3d7dd8", 4) +
                path("M53 80 Q58 50 70 14", stroke="#3d7dd8", sw=3) +
                path("M48 60 L40 56 M50 48 L43 42 M62 58 L70 52 M64 44 L72 38", stroke="#3d7dd8", sw=2.5) +
                ellipse(54, 80, 12, 4, "#2b3a6a"))
    raise ValueError(h)


# ---------------------------------------------------------------- body geometry per view (rig coordinates)

def leg(x, top, w=30, h=50, fill=SKIN):
    return (path("M%s %s V%s Q%s %s %s %s Q%s %s %s %s V%s Z" % (
        f(x), f(top), f(top + h - 12), f(x), f(top + h), f(x + w / 2), f(top + h),
        f(x + w), f(top + h), f(x + w), f(top + h - 12), f(top)), fill, SKIN_LINE) +
        path("M%s %s Q%s %s %s %s" % (f(x + 8), f(top + h - 7), f(x + w / 2), f(top + h - 3), f(x + w - 8), f(top + h - 7)),
             stroke=SKIN_LINE, sw=2.5, extra=' opacity="0.5"'))


def plates_side(kind, cx, top, rim, half):
    """The scute plates of a dome centred at cx from `top` to `rim`, `half` wide."""
    p, line = kind["plate"], kind["line"]
    mid = (top + rim) / 2 + 4
    out = path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        f(cx - 30), f(mid - 20), f(cx), f(mid - 36), f(cx + 30), f(mid - 20),
        f(cx + 30), f(mid + 18), f(cx), f(mid + 32), f(cx - 30), f(mid + 18)), p, line, 4)
    for s in (-1, 1):
        x0 = cx + s * 38
        x1 = cx + s * (half - 22)
        out += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x0), f(mid - 16), f(x1), f(mid - 22), f(x1), f(rim - 22),
            f((x0 + x1) / 2), f(rim - 14), f(x0), f(mid + 22)), p, line, 4)
    return out


def shell_dome(kind, x0, x1, top, rim, band_h=24, emblem_at=None, plates=True):
    cx, half = (x0 + x1) / 2, (x1 - x0) / 2
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(x0), f(rim), f(x0), f(top + (rim - top) * 0.3), f(cx - half * 0.55), f(top), f(cx), f(top),
        f(cx + half * 0.55), f(top), f(x1), f(top + (rim - top) * 0.3), f(x1), f(rim))
    out = path(d, kind["shell"], kind["line"])
    if plates:
        out += plates_side(kind, cx, top, rim, half)
    out += shine(cx - half * 0.45, top + (rim - top) * 0.28, half * 0.2, 7, -28)
    if emblem_at:
        out += g("translate(%s %s)" % (f(emblem_at[0]), f(emblem_at[1])), emblem(kind))
    out += rect(x0 - 8, rim - 10, x1 - x0 + 16, band_h, 12, BELLY, BELLY_LINE, 5)
    out += path("M%s %s H%s" % (f(x0 + 6), f(rim + band_h / 2 - 10 + 4), f(x1 - 6)), stroke=BELLY_LINE, sw=2.5,
                extra=' opacity="0.6"')
    return out


def wing(cx, cy, flip=1):
    s = flip
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy + 14), f(cx - s * 18), f(cy - 26), f(cx - s * 52), f(cy - 30),
        f(cx - s * 44), f(cy - 14), f(cx - s * 50), f(cy - 6), f(cx - s * 38), f(cy + 2), f(cx - s * 40), f(cy + 10),
        f(cx - s * 20), f(cy + 20), f(cx), f(cy + 14))
    return path(d, "#ffffff", "#b8962e", 4) + path("M%s %s Q%s %s %s %s" % (
        f(cx - s * 8), f(cy + 6), f(cx - s * 24), f(cy - 10), f(cx - s * 40), f(cy - 16)), stroke="#e8d7a0", sw=3)


def glasses(view):
    gold = "#e0a92e"
    lens = "#ffffff"
    if view == "side":
        return (circle(207, 86, 15, lens, gold, 4.5, ' fill-opacity="0.18"') + path("M192 84 L178 81", stroke=gold, sw=4))
    return (circle(97, 104, 17, lens, gold, 4.5, ' fill-opacity="0.18"') + circle(143, 104, 17, lens, gold, 4.5, ' fill-opacity="0.18"') +
            path("M114 102 Q120 96 126 102", stroke=gold, sw=4) + path("M80 100 L68 96 M160 100 L172 96", stroke=gold, sw=4))


# Part rectangles in rig coordinates: x, y, w, h. Order = draw order.
def view_parts(view, kind):
    """[(part name, rect, svg body, pivot in rig coordinates or None)]"""
    k = kind
    parts = []
    extras = k["extras"]
    if view == "side":
        parts.append(("Shadow", (24, 170, 192, 24), ellipse(120, 182, 92, 10, "#000000", extra=' opacity="0.26"'), None))
        if "wings" in extras:
            parts.append(("Wings", (40, 0, 80, 80), wing(100, 44, 1), (100, 56)))
        parts.append(("Leg_FarBack", (40, 118, 44, 66), leg(46, 122, fill=SKIN_DARK), (61, 126)))
        parts.append(("Leg_FarFront", (136, 118, 44, 66), leg(142, 122, fill=SKIN_DARK), (157, 126)))
        parts.append(("Tail", (0, 124, 50, 36), path("M40 134 Q18 136 6 150 Q26 154 44 150 Z", SKIN, SKIN_LINE), (40, 142)))
        parts.append(("Shell", (10, 24, 204, 142), shell_dome(k, 26, 198, 32, 138, emblem_at=(112, 92)), (112, 150)))
        parts.append(("Leg_NearBack", (50, 126, 44, 66), leg(56, 130), (71, 134)))
        parts.append(("Leg_NearFront", (146, 126, 44, 66), leg(152, 130), (167, 134)))
        head = (ellipse(166, 118, 26, 17, SKIN, SKIN_LINE) + circle(192, 90, 44, SKIN, SKIN_LINE) +
                ellipse(166, 118, 20, 12, SKIN) + shine(180, 66, 14, 7) +
                circle(226, 96, 2.5, SKIN_LINE, extra=' opacity="0.5"'))
        parts.append(("Head", (136, 40, 104, 100), head, (152, 118)))
    elif view == "front":
        parts.append(("Shadow", (24, 170, 192, 24), ellipse(120, 182, 92, 10, "#000000", extra=' opacity="0.26"'), None))
        if "wings" in extras:
            parts.append(("Wings", (0, 10, 240, 90), wing(66, 60, 1) + wing(174, 60, -1), (120, 70)))
        parts.append(("Leg_BackL", (14, 118, 44, 60), leg(20, 120, 28, 44, SKIN_DARK), (34, 124)))
        parts.append(("Leg_BackR", (182, 118, 44, 60), leg(192, 120, 28, 44, SKIN_DARK), (206, 124)))
        parts.append(("Shell", (8, 34, 224, 132), shell_dome(k, 24, 216, 42, 140), (120, 150)))
        parts.append(("Leg_FrontL", (52, 132, 46, 62), leg(58, 136, 32, 50), (74, 140)))
        parts.append(("Leg_FrontR", (142, 132, 46, 62), leg(150, 136, 32, 50), (166, 140)))
        head = (circle(120, 104, 50, SKIN, SKIN_LINE) + shine(98, 76, 16, 8) +
                circle(112, 140, 2.5, SKIN_LINE, extra=' opacity="0.5"') + circle(128, 140, 2.5, SKIN_LINE, extra=' opacity="0.5"'))
        parts.append(("Head", (62, 46, 116, 116), head, (120, 150)))
    else:  # back
        parts.append(("Shadow", (24, 170, 192, 24), ellipse(120, 182, 92, 10, "#000000", extra=' opacity="0.26"'), None))
        parts.append(("Head", (64, 32, 112, 80), circle(120, 86, 46, SKIN, SKIN_LINE) + shine(104, 56, 14, 6), (120, 110)))
        parts.append(("Leg_BackL", (44, 130, 46, 62), leg(50, 134, 32, 50), (66, 138)))
        parts.append(("Leg_BackR", (150, 130, 46, 62), leg(158, 134, 32, 50), (174, 138)))
        parts.append(("Shell", (6, 58, 228, 112), shell_dome(k, 22, 218, 66, 142, emblem_at=(120, 104)), (120, 150)))
        parts.append(("Tail", (100, 146, 40, 40), path("M108 154 Q112 176 120 182 Q128 176 132 154 Z", SKIN, SKIN_LINE), (120, 154)))
        if "wings" in extras:
            parts.append(("Wings", (0, 40, 240, 90), wing(70, 96, 1) + wing(170, 96, -1), (120, 100)))
    return parts


# The hat's resting point (bottom centre of its box) per view, in rig coordinates.
HAT_AT = {"side": (190, 58), "front": (120, 62), "back": (120, 52)}
HAT_ORDER = {"side": "top", "front": "top", "back": "behind_head"}
# Where the face overlays sit per view (rects in rig coordinates).
FACE_RECT = {"side": (174, 58, 64, 68), "front": (66, 72, 108, 76)}


def eye_set(name, view):
    """The eyes and mouth of an eye set, in rig coordinates."""
    def one_eye(cx, cy, look=1):
        if name == "smile":
            return (ellipse(cx, cy, 12, 15, "#ffffff", INK, 3.5) + ellipse(cx + 2.5 * look, cy + 2, 8, 11, INK) +
                    circle(cx + 0.5 * look - 2, cy - 3, 3.5, "#ffffff") + circle(cx + 5 * look, cy + 6, 1.6, "#ffffff"))
        if name == "spiral":
            return path("M%s %s m0 -2 a2 2 0 1 1 -2 2 a5 5 0 1 1 5 5 a8 8 0 1 1 -8 -8 a11 11 0 1 1 11 11" % (f(cx), f(cy)),
                        stroke=INK, sw=3.2)
        if name == "dot":
            return circle(cx, cy + 1, 5.5, INK) + circle(cx - 1.5, cy - 1, 1.6, "#ffffff")
        if name == "x":
            return path("M%s %s L%s %s M%s %s L%s %s" % (f(cx - 9), f(cy - 9), f(cx + 9), f(cy + 9), f(cx + 9), f(cy - 9),
                                                         f(cx - 9), f(cy + 9)), stroke=INK, sw=4.5)
        if name == "sad":
            return (path("M%s %s Q%s %s %s %s" % (f(cx - 10), f(cy - 2), f(cx), f(cy + 9), f(cx + 10), f(cy - 2)), stroke=INK, sw=4) +
                    path("M%s %s L%s %s" % (f(cx - 9 * look), f(cy - 16), f(cx + 9 * look), f(cy - 11)), stroke=INK, sw=3.5) +
                    ellipse(cx + 4 * look, cy + 12, 3.5, 5.5, "#7cc8f2", "#2f7fb0", 1.5))
        raise ValueError(name)

    def mouth(cx, cy, w):
        if name in ("smile",):
            return path("M%s %s Q%s %s %s %s" % (f(cx - w), f(cy - 2), f(cx), f(cy + w * 0.8), f(cx + w), f(cy - 2)), stroke=INK, sw=3.5)
        if name == "dot":
            return path("M%s %s Q%s %s %s %s" % (f(cx - w * 0.6), f(cy), f(cx), f(cy + w * 0.5), f(cx + w * 0.6), f(cy)), stroke=INK, sw=3.2)
        if name == "spiral":
            return path("M%s %s q%s %s %s 0 t%s 0 t%s 0" % (f(cx - w), f(cy), f(w / 3), f(-5), f(w * 2 / 3), f(w * 2 / 3), f(w * 2 / 3)),
                        stroke=INK, sw=3)
        if name == "x":
            return ellipse(cx, cy + 2, w * 0.45, w * 0.55, "#8a2d3b", INK, 3)
        if name == "sad":
            return path("M%s %s Q%s %s %s %s" % (f(cx - w), f(cy + 4), f(cx), f(cy - w * 0.7), f(cx + w), f(cy + 4)), stroke=INK, sw=3.5)

    blush = ""
    if view == "side":
        if name in ("smile", "x"):
            blush = ellipse(214, 106, 9, 5, "#ff8fa3", extra=' opacity="0.7"')
        return one_eye(207, 84) + blush + mouth(222, 110, 8)
    if name in ("smile", "x"):
        blush = ellipse(86, 126, 11, 6, "#ff8fa3", extra=' opacity="0.7"') + ellipse(154, 126, 11, 6, "#ff8fa3", extra=' opacity="0.7"')
    return one_eye(98, 102, -1) + one_eye(142, 102, 1) + blush + mouth(120, 130, 11)


def mouth_eat(view):
    if view == "side":
        return ellipse(221, 112, 8, 7, "#8a2d3b", INK, 3) + ellipse(221, 115, 5, 3, "#f07a8a")
    return ellipse(120, 132, 11, 9, "#8a2d3b", INK, 3) + ellipse(120, 136, 7, 3.5, "#f07a8a")


# ---------------------------------------------------------------- writing the kinds

def to_ui(rect_, pivot):
    """Rig rect (x, y, w, h, y down) and pivot point -> anchored position of the pivot, size and pivot fraction (y up)."""
    x, y, w, h = rect_
    px, py = pivot if pivot else (x + w / 2, y + h / 2)
    frac = (round((px - x) / w, 4), round(1 - (py - y) / h, 4))
    at = (round(px - RIG_CX, 2), round(RIG_CY - py, 2))
    return at, (w, h), frac


def part_entry(name, sprite, rect_, pivot, order_note=None):
    at, size, frac = to_ui(rect_, pivot)
    e = {"name": name, "sprite": sprite, "at": list(at), "size": list(size), "pivot": list(frac)}
    if order_note:
        e["note"] = order_note
    return e


HEAD_CHILDREN = ("Eyes", "Mouth_Eat", "Glasses", "Hat")


def on_head(entries):
    """The face, the glasses and the hat become children of the head, so they move and turn with it.
    A child's "at" is then its pivot's offset from the head's centre."""
    head = next(e for e in entries if e["name"] == "Head")
    hc = (head["at"][0] + (0.5 - head["pivot"][0]) * head["size"][0], head["at"][1] + (0.5 - head["pivot"][1]) * head["size"][1])
    kids = [e for e in entries if e["name"] in HEAD_CHILDREN]
    for k in kids:
        k["at"] = [round(k["at"][0] - hc[0], 2), round(k["at"][1] - hc[1], 2)]
    head["children"] = kids
    return [e for e in entries if e["name"] not in HEAD_CHILDREN]


def crop(rect_):
    return (rect_[0], rect_[1], rect_[2], rect_[3])


def write_kinds(rig):
    # Shared overlays: eye sets and the eating mouth per view.
    shared = {}
    for view in ("side", "front"):
        fr = FACE_RECT[view]
        for name in EYE_SETS:
            write("eyes/%s_%s" % (view, name), fr[2], fr[3], eye_set(name, view),
                  "eye set \"%s\" (%s view), all kinds" % (name, view), vb=crop(fr))
        write("eyes/%s_eat" % view, fr[2], fr[3], mouth_eat(view), "chewing mouth of \"Eat\" (%s view), all kinds" % view,
              vb=crop(fr))
        shared[view] = fr
    for kind in KINDS:
        key = kind["key"]
        views = {}
        for view in VIEWS:
            entries = []
            hat_entry = None
            hx, hy = HAT_AT[view]
            hat_rect = (hx - HAT_W / 2, hy - HAT_H + 12, HAT_W, HAT_H)  # the box's rest line (y 78 of 90) on the head
            for name, r, body, pivot in view_parts(view, kind):
                if name in KIND_PARTS:
                    sprite = "turtles/%s/%s_%s" % (key, view, name.lower())
                    write(sprite[len("turtles/"):], r[2], r[3], body, "%s: %s, %s view" % (kind["name"], name.lower(), view), vb=crop(r))
                elif name == "Shadow":  # one shadow under every view of every kind
                    sprite = "turtles/body/shadow"
                    if kind is KINDS[0] and view == "side":
                        write("body/shadow", r[2], r[3], body, "every kind and view: the shadow on the ground", vb=crop(r))
                else:  # skin: the same for every kind, drawn once
                    sprite = "turtles/body/%s_%s" % (view, name.lower())
                    if kind is KINDS[0]:
                        write(sprite[len("turtles/"):], r[2], r[3], body, "every kind: %s, %s view" % (name.lower().replace("_", " "), view), vb=crop(r))
                entries.append(part_entry(name, sprite, r, pivot))
                if view == "back" and name == "Head":
                    hat_entry = part_entry("Hat", "turtles/%s/hat" % key, hat_rect, (hx, hy))
                    entries.append(hat_entry)
            if view != "back":
                fr = FACE_RECT[view]
                eyes = {"name": "Eyes", "at": list(to_ui(fr, None)[0]), "size": [fr[2], fr[3]], "pivot": [0.5, 0.5],
                        "children": [dict(part_entry(n, "turtles/eyes/%s_%s" % (view, n), fr, None), at=[0, 0])
                                     for n in EYE_SETS]}
                entries.append(eyes)
                entries.append(dict(part_entry("Mouth_Eat", "turtles/eyes/%s_eat" % view, fr, None), hidden=True))
                if "glasses" in kind["extras"]:
                    r = FACE_RECT[view]
                    write("%s/%s_glasses" % (key, view), r[2], r[3], glasses(view), "%s: glasses, %s view" % (kind["name"], view),
                          vb=crop(r))
                    entries.append(part_entry("Glasses", "turtles/%s/%s_glasses" % (key, view), r, None))
                entries.append(part_entry("Hat", "turtles/%s/hat" % key, hat_rect, (hx, hy)))
            views[view] = on_head(entries)
        write("%s/hat" % key, HAT_W, HAT_H, hat(kind), "%s: the hat, every view (rests on the head)" % kind["name"])
        rig["kinds"].append({"id": kind["id"], "key": key, "name": kind["name"], "role": kind["role"],
                             "shell": kind["shell"], "outline": kind["line"], "plate": kind["plate"],
                             "marks": kind["marks"], "views": views,
                             "portrait": "turtles/portraits/%s" % key, "icon": "turtles/icons/%s" % key})
        write_portrait(kind)


def compose(kind, view, eyes="smile", with_shadow=True):
    """One drawing of a whole view, for pictures that do not move (shop, sheet)."""
    out = ""
    hx, hy = HAT_AT[view]
    hat_svg = g("translate(%s %s)" % (f(hx - HAT_W / 2), f(hy - HAT_H + 12)), hat(kind))
    for name, r, body, pivot in view_parts(view, kind):
        if name == "Shadow" and not with_shadow:
            continue
        out += body
        if view == "back" and name == "Head":
            out += hat_svg
    if view != "back":
        out += eye_set(eyes, view)
        if "glasses" in kind["extras"]:
            out += glasses(view)
        out += hat_svg
    return out


def write_portrait(kind):
    # The sheet's and the shop's picture: the front view, framed on the rig box.
    # Its own size is the size the sheet and the shop row show it at ("native size").
    write("portraits/%s" % kind["key"], RIG_W / 2, RIG_H / 2, compose(kind, "front"),
          "%s: portrait (pet sheet, shop row; one per pet id)" % kind["name"], vb=(0, RIG_TOP, RIG_W, RIG_H))
    # A side view for small places (lists, the shop's title, the egg's reveal).
    write("icons/%s" % kind["key"], RIG_W * 0.4, RIG_H * 0.4, compose(kind, "side"),
          "%s: side-view icon" % kind["name"], vb=(0, RIG_TOP, RIG_W, RIG_H))


# ---------------------------------------------------------------- clips

def clips(rig):
    """Animator clips by trigger, as the engine's tracks: path below the rig's "Body", property, [[time, value]].
    Values are absolute (the part's rest value plus the motion)."""
    def rest(view, part, prop):
        for e in rig["kinds"][0]["views"][view]:
            if e["name"] == part:
                return {"PositionX": e["at"][0], "PositionY": e["at"][1]}.get(prop, 1.0 if prop.startswith("Scale") else 0.0)
        return 0.0

    def legs(view):
        return {"side": ["Leg_FarBack", "Leg_FarFront", "Leg_NearBack", "Leg_NearFront"],
                "front": ["Leg_BackL", "Leg_BackR", "Leg_FrontL", "Leg_FrontR"],
                "back": ["Leg_BackL", "Leg_BackR"]}[view]

    def head_parts(view):
        return ["Head"]

    def lift(view, keys):
        """The whole view moves by `keys`; its shadow is held on the ground."""
        return [track(view, "", "PositionY", keys, offset=False),
                track(view, "Shadow", "PositionY", [(t, -v) for t, v in keys])]

    def track(view, part, prop, keys, offset=True):
        base = rest(view, part, prop) if offset else 0.0
        if prop.startswith("Scale"):
            base = 0.0 if not offset else 0.0
        vals = [[round(t, 3), round(base + v, 2)] for t, v in keys]
        return {"path": "%s/%s" % (view.capitalize(), part) if part else view.capitalize(), "property": prop, "keys": vals}

    out = {}

    def clip(name, loop, next_, build, what):
        tracks = []
        for view in VIEWS:
            tracks += build(view)
        out[name] = {"loop": loop, "next": next_, "what": what, "tracks": tracks}

    def idle(view):
        t = [track(view, p, "PositionY", [(0, 0), (1, 2.5), (2, 0)]) for p in head_parts(view)]
        t.append({"path": view.capitalize() + "/Shell", "property": "ScaleY", "keys": [[0, 1], [1, 1.02], [2, 1]]})
        return t
    clip("Idle1", True, "", idle, "stands and breathes; the head bobs")

    def rest1(view):
        t = [track(view, p, "PositionY", [(0, 8), (0.3, 16)]) for p in legs(view)]  # legs tucked in under the shell
        t += [track(view, p, "PositionY", [(0, -2), (0.3, -10), (1.6, -12), (2.9, -10)]) for p in head_parts(view)]
        t += lift(view, [(0, 0), (0.3, -8)])
        return t
    clip("Rest1", True, "", rest1, "settles down: legs tucked, head low, a slow breath")

    def rest2(view):
        t = rest1(view)
        t.append({"path": view.capitalize() + "/Fx/Zzz", "property": "Active", "keys": [[0, 1]]})
        t.append({"path": view.capitalize() + "/Fx/Zzz", "property": "PositionY", "keys": [[0, 70], [1.5, 95], [3, 70]]})
        return t
    clip("Rest2", True, "", rest2, "as Rest1, asleep: a \"Zzz\" floats up")

    def walk(view):
        ls = legs(view)
        t = []
        for i, p in enumerate(ls):
            a = 16 if i % 2 == 0 else -16
            if view != "side":
                t.append(track(view, p, "PositionY", [(0, 0), (0.125, 5 if i % 2 == 0 else 0), (0.25, 0),
                                                      (0.375, 0 if i % 2 == 0 else 5), (0.5, 0)]))
            else:
                t.append({"path": "Side/" + p, "property": "RotationZ",
                          "keys": [[0, a], [0.25, -a], [0.5, a]]})
        t += lift(view, [(0, 0), (0.125, 3), (0.25, 0), (0.375, 3), (0.5, 0)])
        t += [{"path": "%s/%s" % (view.capitalize(), p), "property": "RotationZ", "keys": [[0, -2], [0.25, 2], [0.5, -2]]}
              for p in ("Head",)]
        return t
    clip("Walk", True, "", walk, "steps along: legs swing in pairs, the body bobs")

    def stand(view):
        t = lift(view, [(0, 0), (0.12, 14), (0.3, 6), (0.6, 6)])
        t += [track(view, p, "PositionY", [(0, 0), (0.12, 10), (0.3, 6)]) for p in head_parts(view)]
        t.append({"path": view.capitalize() + "/Fx/Exclaim", "property": "Active", "keys": [[0, 1], [0.6, 0]]})
        return t
    clip("Stand", False, "Idle1", stand, "perks up at a tap: a little hop, head raised, a \"!\"")

    def drag(view):
        t = []
        for i, p in enumerate(legs(view)):
            a = 28 if i % 2 == 0 else -28
            t.append({"path": "%s/%s" % (view.capitalize(), p), "property": "RotationZ",
                      "keys": [[0, a], [0.15, -a], [0.3, a]]})
            t.append(track(view, p, "PositionY", [(0, -6)]))
        t.append({"path": view.capitalize(), "property": "RotationZ", "keys": [[0, -5], [0.3, 5], [0.6, -5]]})
        t.append({"path": view.capitalize() + "/Shadow", "property": "Active", "keys": [[0, 0]]})
        t.append({"path": view.capitalize() + "/Fx/Sweat", "property": "Active", "keys": [[0, 1]]})
        return t
    clip("Drag", True, "", drag, "held in the air: legs flail, it sways, a bead of sweat")

    def jump(view):
        t = lift(view, [(0, 0), (0.1, -6), (0.3, 44), (0.5, 0), (0.62, 18), (0.75, 0)])
        t.append({"path": view.capitalize() + "/Shadow", "property": "ScaleX", "keys": [[0, 1], [0.3, 0.7], [0.5, 1], [0.62, 0.85], [0.75, 1]]})
        for i, p in enumerate(legs(view)):
            t.append({"path": "%s/%s" % (view.capitalize(), p), "property": "RotationZ",
                      "keys": [[0, 0], [0.3, 22 if i % 2 else -22], [0.5, 0]]})
        t.append({"path": view.capitalize() + "/Fx/Sparkle_L", "property": "Active", "keys": [[0, 0], [0.25, 1], [1.0, 0]]})
        t.append({"path": view.capitalize() + "/Fx/Sparkle_R", "property": "Active", "keys": [[0, 0], [0.35, 1], [1.0, 0]]})
        return t
    clip("Jump", False, "Idle1", jump, "two hops for joy with sparkles (birth, a win, a celebration)")

    def eat(view):
        if view == "back":
            return [track(view, "Head", "PositionY", [(0, 0), (0.2, -4), (0.4, 0), (0.6, -4), (0.8, 0)])]
        t = [{"path": "%s/Head" % view.capitalize(), "property": "RotationZ",
              "keys": [[0, 0], [0.2, -8], [0.4, 0], [0.6, -8], [0.8, 0], [1.0, -8], [1.2, 0]]}]
        t.append(track(view, "Head", "PositionY", [(0, 0), (0.2, -5), (0.4, 0), (0.6, -5), (0.8, 0), (1.0, -5), (1.2, 0)]))
        t.append({"path": view.capitalize() + "/Head/Mouth_Eat", "property": "Active",
                  "keys": [[0, 1], [0.2, 0], [0.4, 1], [0.6, 0], [0.8, 1], [1.0, 0], [1.2, 0]]})
        t.append({"path": view.capitalize() + "/Fx/Crumbs", "property": "Active", "keys": [[0, 1], [1.2, 0]]})
        return t
    clip("Eat", False, "Idle1", eat, "munches: the head nods, the mouth opens and shuts, crumbs fly")

    def rotate(view):
        t = []
        for i, p in enumerate(legs(view)):
            t.append({"path": "%s/%s" % (view.capitalize(), p), "property": "RotationZ",
                      "keys": [[0, 0], [0.2, 35 if i % 2 else -35]]})
        t += [track(view, p, "PositionY", [(0, 0), (0.2, 6)]) for p in head_parts(view)]
        return t
    clip("rotate", False, "", rotate, "spin game: legs out, head up, held while the window turns it")
    rig["clips"] = out
    rig["default_clip"] = "Idle1"  # the animator's first state: entered at start


# ---------------------------------------------------------------- effects, marker

FX_PARTS = {
    # name: (sprite, size, centre offset from rig centre, y up), per view the same spot over the shell
    "Sparkle_L": ("turtle/sparkle", (34, 34), (-80, 70)),
    "Sparkle_R": ("turtle/sparkle", (26, 26), (84, 92)),
    "Exclaim": ("turtle/exclaim", (18, 38), (116, 36)),
    "Sweat": ("turtle/sweat", (16, 22), (40, 84)),
    "Zzz": ("turtles/fx/zzz", (44, 44), (70, 70)),
    "Crumbs": ("turtles/fx/crumbs", (60, 40), (90, -10)),
}


def write_fx(rig):
    write("fx/zzz", 88, 88, path("M10 50 H34 L10 78 H34", stroke="#3d7dd8", sw=7) + path("M46 22 H66 L46 46 H66", stroke="#3d7dd8", sw=6) +
          path("M72 4 H84 L72 18 H84", stroke="#3d7dd8", sw=4.5), "\"Zzz\" of \"Rest2\"")
    write("fx/crumbs", 120, 80, "".join(circle(x, y, r, c, "#a0703f", 2) for x, y, r, c in
                                        [(20, 50, 6, "#f2c230"), (44, 30, 5, "#f25f5c"), (70, 56, 7, "#f2c230"),
                                         (96, 36, 5, "#93d46e"), (58, 14, 4, "#f25f5c")]), "crumbs of \"Eat\"")
    # Particle 0: the eating sparkle.
    write("fx/eat_sparkle", 96, 96, path(star_d(48, 48, 40, 12, 4), "#fff3b0", "#e0a92e", 4) + circle(48, 48, 8, "#ffffff"),
          "particle 0, eating sparkle: one piece (spray several, tinted, scaled 0.3..1)")
    write("fx/eat_heart", 96, 96, path("M48 84 C-4 52 12 6 48 30 C84 6 100 52 48 84 Z", "#ff7a9a", "#b8486f", 5) +
          ellipse(32, 36, 8, 5, "#ffffff", extra=' opacity="0.6"'), "particle 0, eating sparkle: a heart piece")
    # Particle 1: the "full" glow under and around a full turtle.
    write("fx/full_glow", 256, 128,
          '<defs><radialGradient id="g" cx="128" cy="128" r="126" gradientUnits="userSpaceOnUse">'
          '<stop offset="0" stop-color="#fff3b0" stop-opacity="0.85"/>'
          '<stop offset="0.6" stop-color="#ffd23f" stop-opacity="0.35"/><stop offset="1" stop-color="#ffd23f" stop-opacity="0"/>'
          '</radialGradient></defs>' + g("scale(1 0.5)", circle(128, 128, 126, "url(#g)")),
          "particle 1, \"full\": the glow on the ground under the turtle (loops while full)")
    write("fx/full_star", 64, 64, path(star_d(32, 32, 28, 12), "#ffd23f", "#d99a00", 3),
          "particle 1, \"full\": a star rising from the glow")
    # Particle 2 (landing smoke) is the existing turtle/drop_smoke_0..4.
    write("fx/marker", 256, 96, ellipse(128, 48, 112, 34, "#ffffff", "#ffd23f", 10, ' fill-opacity="0.25"') +
          path("M128 6 L140 22 H116 Z", "#ffd23f", "#b07f00", 3), "Mark_Turtle: the selection ring under the turtle whose sheet is open")
    rig["fx"] = {n: {"sprite": s, "size": list(sz), "at": list(at)} for n, (s, sz, at) in FX_PARTS.items()}
    rig["particles"] = {
        "0": {"what": "eating sparkle", "sprites": ["turtles/fx/eat_sparkle", "turtles/fx/eat_heart"], "at": [70, 20]},
        "1": {"what": "full glow", "sprites": ["turtles/fx/full_glow", "turtles/fx/full_star"], "at": [0, -100]},
        "2": {"what": "landing smoke (the frames turtleDropSmokeEffect plays)", "sprites": ["turtle/drop_smoke_%d" % i for i in range(5)], "at": [0, -96]},
    }


# ---------------------------------------------------------------- egg scene

EGG_W, EGG_H = 200, 240


def egg_shape(cx=100, cy=128):
    return "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy - 112), f(cx + 52), f(cy - 112), f(cx + 84), f(cy - 30), f(cx + 84), f(cy + 22),
        f(cx + 84), f(cy + 78), f(cx + 46), f(cy + 102), f(cx), f(cy + 102),
        f(cx - 46), f(cy + 102), f(cx - 84), f(cy + 78), f(cx - 84), f(cy + 22),
        f(cx - 84), f(cy - 30), f(cx - 52), f(cy - 112), f(cx), f(cy - 112))


CRACKS = [
    [],
    ["M58 92 L72 106 L66 120 L80 128"],
    ["M58 92 L72 106 L66 120 L80 128", "M140 150 L128 160 L134 174 L120 182"],
    ["M40 120 L58 112 L72 126 L88 114 L104 128 L120 116 L136 130 L152 118 L166 126",
     "M140 150 L128 160 L134 174 L120 182", "M100 34 L108 48 L98 58"],
    ["M32 124 L50 108 L66 126 L84 108 L100 128 L116 108 L134 128 L150 108 L168 124",
     "M140 150 L128 160 L134 174 L120 182", "M100 34 L108 48 L98 58 L110 70", "M56 170 L70 180 L64 194"],
]


def write_egg(rig):
    stages = []
    for i, cracks in enumerate(CRACKS):
        body = path(egg_shape(), "#fdfbf4", "#6b5a40", 7)
        body += "".join(ellipse(x, y, rx, ry, "#d9d0bd", extra=' opacity="0.8"') for x, y, rx, ry in
                        [(70, 70, 12, 9), (132, 92, 9, 7), (64, 160, 10, 8), (142, 180, 13, 9), (104, 136, 7, 6)])
        body += shine(66, 62, 16, 26, 20)
        for d in cracks:
            body += path(d, stroke="#6b5a40", sw=5)
        if i == len(CRACKS) - 1:
            # Fully cracked: light shows through the seam and a chip has come away.
            body += path("M36 121 L50 109 L66 127 L84 109 L100 129 L116 109 L134 129 L150 109 L164 122", stroke="#ffe27a", sw=3)
            body += path("M112 58 L124 50 L130 62 L120 70 Z", "#ffe9a3", "#6b5a40", 4)
            body += path("M150 40 L162 34 L164 46 Z", "#fdfbf4", "#6b5a40", 3) + path("M40 60 L30 52 L28 64 Z", "#fdfbf4", "#6b5a40", 3)
        write("egg/egg_%d" % i, EGG_W, EGG_H, body, "egg, crack stage %d of %d (sprite index %d%s)" % (
            i, len(CRACKS) - 1, i, ", whole" if i == 0 else (", fully cracked" if i == len(CRACKS) - 1 else "")))
        stages.append("turtles/egg/egg_%d" % i)
    write("egg/shadow", 200, 48, ellipse(100, 24, 90, 18, "#000000", extra=' opacity="0.22"'), "egg shadow (ShadowGO)")
    rays = "".join(path("M128 128 L%s %s L%s %s Z" % (
        f(128 + 128 * math.cos(a - 0.09)), f(128 + 128 * math.sin(a - 0.09)), f(128 + 128 * math.cos(a + 0.09)), f(128 + 128 * math.sin(a + 0.09))),
        "#fff3b0", extra=' opacity="0.55"') for a in [i * 2 * math.pi / 12 for i in range(12)])
    write("egg/glow", 256, 256,
          '<defs><radialGradient id="g" cx="128" cy="128" r="126" gradientUnits="userSpaceOnUse">'
          '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
          '<stop offset="0.35" stop-color="#fff3b0" stop-opacity="0.9"/><stop offset="1" stop-color="#ffd23f" stop-opacity="0"/>'
          '</radialGradient></defs>' + rays + circle(128, 128, 126, "url(#g)"), "the burst of light when the egg hatches (GlowImage)")
    write("egg/hand", 96, 120,
          path("M38 10 Q50 6 52 18 V56 Q60 48 70 54 Q80 50 86 60 Q96 60 94 74 V92 Q92 112 70 114 H52 Q34 112 26 96 L10 72 Q6 62 16 60 "
               "Q24 58 30 68 V18 Q30 10 38 10 Z", "#ffe0c2", "#8a5a3a", 5) +
          path("M52 56 V74 M70 54 V74 M86 60 V76", stroke="#c9906a", sw=3) + rect(34, 100, 46, 18, 6, "#3d7dd8", "#1f3f70", 4),
          "the tap hint's hand (CG_Hand)")
    rig["egg"] = {"stages": stages, "size": [EGG_W, EGG_H], "tints": {"color1": "#ffd9b0", "color2": "#c8eeb8"},
                  "shadow": "turtles/egg/shadow", "glow": "turtles/egg/glow", "hand": "turtles/egg/hand"}


def write_doors(rig):
    def door(mirror):
        body = rect(6, 6, 198, 428, 14, "#b5652a", "#5a2e0e", 10)
        for x in (18,):
            pass
        body += rect(26, 28, 158, 170, 10, "#c9783a", "#6e3a12", 6) + rect(26, 230, 158, 180, 10, "#c9783a", "#6e3a12", 6)
        body += path("M40 60 H170 M40 100 H170 M40 140 H170 M40 270 H170 M40 320 H170 M40 370 H170", stroke="#a95a22", sw=4,
                     extra=' opacity="0.7"')
        # Half a shell on each door: the two meet as one when the doors close.
        hx = 204 if not mirror else 6
        half = "M%s 150 A70 70 0 0 %d %s 290 Z" % (hx, 0 if not mirror else 1, hx)
        body += path(half, "#3f8f4f", "#2a5f33", 6)
        body += path("M%s 180 L%s 200 L%s 240 L%s 260" % (hx, hx - 28 if not mirror else hx + 28, hx - 28 if not mirror else hx + 28, hx),
                     "#5cae5c", "#2a5f33", 4)
        kx = 176 if not mirror else 34
        body += circle(kx, 220, 11, "#ffd23f", "#8a6a12", 4)
        body += rect(8, 420, 194, 12, 4, "#6e3a12")
        return body
    write("doors/door_left", 210, 440, door(False), "the egg scene's left door (Door_Left); closed at local x -0.525, open at -1.25")
    write("doors/door_right", 210, 440, door(True), "the egg scene's right door (Door_Right); closed at 0.525, open at 1.25")
    rig["doors"] = {"left": "turtles/doors/door_left", "right": "turtles/doors/door_right", "size": [210, 440],
                    "world_width": 1.05}


def write_treasure(rig):
    base = (rect(16, 70, 128, 78, 10, "#b5652a", "#6e3a12", 6) + rect(16, 96, 128, 12, 0, "#ffd23f", "#8a6a12", 3) +
            path("M40 70 V148 M120 70 V148", stroke="#6e3a12", sw=4, extra=' opacity="0.5"'))
    lid = (path("M14 76 Q14 30 80 30 Q146 30 146 76 Z", "#d2823a", "#6e3a12", 6) + path("M40 36 V76 M120 36 V76", stroke="#6e3a12", sw=4,
                                                                                         extra=' opacity="0.5"') +
           shine(50, 46, 16, 6, -8))
    lock = rect(68, 66, 24, 30, 5, "#ffd84a", "#8a6a12", 4) + circle(80, 78, 4, "#6e3a12")
    write("treasure/box_closed", 160, 160, base + lid + lock, "activity treasure: a closed box (Buttons, ButtonImages)")
    inside = (ellipse(80, 72, 60, 12, "#ffe27a", "#8a6a12", 4) + "".join(circle(x, y, r, "#f25f5c", "#7a2a28", 3) for x, y, r in
                                                                         [(56, 64, 11), (80, 58, 12), (104, 65, 10)]) +
              path("M80 46 Q84 38 90 36", stroke="#3f7d33", sw=3))
    write("treasure/box_open", 160, 160, inside + base + rect(68, 66, 24, 16, 5, "#ffd84a", "#8a6a12", 4),
          "activity treasure: the picked box without its lid, fruit showing")
    write("treasure/lid", 160, 90, g("translate(0 -26)", lid) + rect(68, 40, 24, 14, 5, "#ffd84a", "#8a6a12", 4),
          "activity treasure: the lid that pops over the picked box (OpenBoxTrans)")
    write("treasure/badge", 120, 48, rect(4, 4, 112, 40, 20, "#ffffff", "#e4e4e4", 3),
          "activity treasure: the amount badge (NumImages), white, tinted by the two template colours")
    write("treasure/shine", 200, 200, "".join(path("M100 100 L%s %s L%s %s Z" % (
        f(100 + 100 * math.cos(a - 0.12)), f(100 + 100 * math.sin(a - 0.12)), f(100 + 100 * math.cos(a + 0.12)), f(100 + 100 * math.sin(a + 0.12))),
        "#fff3b0", extra=' opacity="0.6"') for a in [i * 2 * math.pi / 10 for i in range(10)]),
        "activity treasure: rays behind the picked box")
    rig["treasure"] = {"closed": "turtles/treasure/box_closed", "open": "turtles/treasure/box_open", "lid": "turtles/treasure/lid",
                       "badge": "turtles/treasure/badge", "shine": "turtles/treasure/shine",
                       "badge_colours": {"picked": "#ffd23f", "others": "#d9d3c4"}}


def write_rps(rig):
    skin, line = "#ffd9b8", "#9a5a3a"
    fist = (rect(34, 46, 92, 74, 30, skin, line, 6) + path("M52 54 V74 M72 52 V74 M92 52 V74 M110 56 V74", stroke=line, sw=4) +
            path("M34 86 Q20 78 24 62 Q30 50 46 58 L58 80", skin, line, 6) + rect(50, 112, 60, 36, 8, "#3d7dd8", "#1f3f70", 5))
    rock = fist
    paper = (rect(38, 62, 84, 62, 26, skin, line, 6) +
             "".join(rect(x, y, 18, h, 9, skin, line, 5) for x, y, h in [(42, 22, 58), (62, 10, 66), (82, 12, 64), (102, 24, 56)]) +
             path("M40 92 Q18 76 16 58 Q20 48 32 56 L46 76", skin, line, 6) + rect(50, 116, 60, 32, 8, "#3d7dd8", "#1f3f70", 5))
    scissors = (rect(38, 64, 84, 60, 26, skin, line, 6) +
                g("rotate(-14 60 70)", rect(50, 8, 18, 70, 9, skin, line, 5)) + g("rotate(14 92 70)", rect(84, 8, 18, 70, 9, skin, line, 5)) +
                path("M76 74 V92 M96 76 V92", stroke=line, sw=4) +
                path("M40 96 Q20 86 24 70 Q30 60 46 68 L58 86", skin, line, 6) + rect(50, 116, 60, 32, 8, "#3d7dd8", "#1f3f70", 5))
    write("gestures/scissors", 160, 160, scissors, "rock-paper-scissors: the learner's scissors (Button1)")
    write("gestures/rock", 160, 160, rock, "rock-paper-scissors: the learner's rock (Button2)")
    write("gestures/paper", 160, 160, paper, "rock-paper-scissors: the learner's paper (Button3)")
    # The turtle's own gestures: the same two hands in the turtles' green, a shell-green cuff.
    def green(d):
        return (d.replace(skin, SKIN).replace(line, SKIN_LINE).replace("#3d7dd8", "#3f8f4f").replace("#1f3f70", "#2a5f33"))
    t_rock, t_paper = green(rock), green(paper)
    write("gestures/turtle_rock", 160, 160, t_rock, "rock-paper-scissors: the turtle's rock (turtleRock)")
    write("gestures/turtle_paper", 160, 160, t_paper, "rock-paper-scissors: the turtle's paper (turtlePaper)")
    rig["gestures"] = {"scissors": "turtles/gestures/scissors", "rock": "turtles/gestures/rock", "paper": "turtles/gestures/paper",
                  "turtle_rock": "turtles/gestures/turtle_rock", "turtle_paper": "turtles/gestures/turtle_paper"}


def write_shop(rig):
    write("shop/card", 380, 150, rect(5, 5, 370, 140, 26, "#fffaf0", "#e0cfa8", 5) + rect(14, 14, 124, 122, 20, "#eaf6df", "#c4e0b0", 3),
          "turtle shop row (TurtleShopItemScript): the card, with the picture well on its left")
    write("shop/card_worker", 380, 150, rect(5, 5, 370, 140, 26, "#f3f7ff", "#bccbe6", 5) + rect(14, 14, 124, 122, 20, "#e2ebfb", "#b7c8ea", 3),
          "turtle shop row of a worker turtle (ids 5-10)")
    write("shop/buy", 180, 64, rect(4, 4, 172, 56, 28, "#ffb23f", "#b96a00", 5) + rect(16, 12, 148, 14, 7, "#ffffff", extra=' opacity="0.3"'),
          "shop row: buy button (BuyButtonGO), price drawn over it")
    write("shop/buy_grey", 180, 64, rect(4, 4, 172, 56, 28, "#d5d2cc", "#9a968e", 5),
          "shop row: buy button when the fruit does not cover the price (BuyButtonGreyGO)")
    write("shop/owned", 150, 64, rect(4, 4, 142, 56, 28, "#e6f5dc", "#6aae4a", 5) + circle(34, 32, 16, "#6aae4a") +
          path("M26 32 L32 38 L43 25", stroke="#ffffff", sw=5), "shop row: the owned mark (HaveButtonGO), its text beside the tick")
    write("shop/tag_active", 64, 64, circle(32, 32, 28, "#ff9f43", "#b96a00", 4) + path("M22 20 L46 32 L22 44 Z", "#ffffff"),
          "shop row: badge of a turtle with a word game")
    write("shop/tag_worker", 64, 64, circle(32, 32, 28, "#5b8def", "#2a55a8", 4) +
          path("M20 44 L36 28 M30 22 Q38 14 46 22 Q50 30 42 34 L38 30", stroke="#ffffff", sw=5),
          "shop row: badge of a worker turtle")
    rig["shop"] = {"card": "turtles/shop/card", "card_worker": "turtles/shop/card_worker", "buy": "turtles/shop/buy",
                   "buy_grey": "turtles/shop/buy_grey", "owned": "turtles/shop/owned",
                   "tag_active": "turtles/shop/tag_active", "tag_worker": "turtles/shop/tag_worker"}


def write_sheet(rig):
    write("sheet/energy_icon", 64, 64, path("M36 4 L12 36 H30 L26 60 L52 26 H34 Z", "#ffd23f", "#b07f00", 4),
          "pet sheet: the energy mark before the energy text")
    write("sheet/play", 96, 96, circle(48, 48, 44, "#ff9f43", "#b96a00", 5) + rect(22, 36, 52, 30, 14, "#ffffff") +
          path("M34 44 V58 M27 51 H41", stroke="#ff9f43", sw=4) + circle(58, 47, 4, "#ff9f43") + circle(66, 55, 4, "#ff9f43"),
          "pet sheet: the activity button's icon (ActivityButton)")
    write("sheet/done", 56, 56, circle(28, 28, 24, "#6aae4a", "#ffffff", 5) + path("M17 28 L25 36 L40 20", stroke="#ffffff", sw=5),
          "pet sheet: played-today mark (ActivityButtonDoneMark)")
    write("sheet/celebrate", 96, 96, circle(48, 48, 44, "#8e6cd1", "#4e3a86", 5) + path("M28 72 L44 30 L68 54 Z", "#ffd23f", "#b07f00", 4) +
          "".join(circle(x, y, 4, c) for x, y, c in [(56, 26, "#f25f5c"), (70, 36, "#7cc8f2"), (74, 22, "#ffffff")]),
          "pet sheet: the graduate's celebrate button icon")
    write("sheet/arrow", 64, 64, circle(32, 32, 28, "#ffffff", "#c9c2b4", 4) + path("M26 18 L40 32 L26 46", stroke="#6b5a40", sw=6),
          "pet sheet: next turtle (mirror it for previous)")
    rig["sheet"] = {"energy_icon": "turtles/sheet/energy_icon", "play": "turtles/sheet/play", "done": "turtles/sheet/done",
                    "celebrate": "turtles/sheet/celebrate", "arrow": "turtles/sheet/arrow"}


def write_minigames(rig):
    lane = rect(4, 24, 632, 72, 20, "#e9d6a4", "#b99a5a", 5) + path("M20 60 H600", stroke="#ffffff", sw=4, extra=' stroke-dasharray="16 14"')
    flag = "".join(rect(604 + (i % 2) * 12, 24 + j * 12, 12, 12, 0, "#2b2233" if (i + j) % 2 else "#ffffff") for i in range(2) for j in range(6))
    write("minigames/race_track", 640, 120, lane + flag + rect(604, 24, 24, 72, 0, "none", "#2b2233", 3),
          "race: the track, 600 units from start to the chequered finish")
    write("minigames/bar_frame", 520, 64, rect(4, 4, 512, 56, 28, "#fffaf0", "#c9a95a", 6),
          "fill-the-bar: the bar's background (fillImage's frame)")
    write("minigames/bar_fill", 500, 44, rect(0, 0, 500, 44, 22, "#7fd35b") + rect(12, 6, 476, 10, 5, "#ffffff", extra=' opacity="0.35"'),
          "fill-the-bar: the filling, cut by value")
    rig["minigames"] = {"race_track": "turtles/minigames/race_track", "bar_frame": "turtles/minigames/bar_frame",
                        "bar_fill": "turtles/minigames/bar_fill"}


def main():
    if os.path.isdir(OUT):
        for entry in os.listdir(OUT):
            p = os.path.join(OUT, entry)
            if os.path.isdir(p):
                shutil.rmtree(p)
    rig = {"box": {"width": RIG_W, "height": RIG_H, "ground_y": round(RIG_CY - 182, 2)},
           "views": {"side": "facing +x (mirror with scale x -1 for -x)", "front": "facing the camera", "back": "facing away"},
           "eye_sets": EYE_SETS, "kinds": []}
    write_kinds(rig)
    clips(rig)
    write_fx(rig)
    write_egg(rig)
    write_doors(rig)
    write_treasure(rig)
    write_rps(rig)
    write_shop(rig)
    write_sheet(rig)
    write_minigames(rig)
    # The list of every file and its intended size, for the loader test and the README.
    rig["files"] = [{"sprite": "turtles/" + rel, "size": [w, h], "use": use} for rel, w, h, use in sorted(written)]
    with open(os.path.join(OUT, "rig.json"), "w") as fh:
        json.dump(rig, fh, indent=1, ensure_ascii=False)
        fh.write("\n")
    write_readme(rig)
    print("%d drawings written under %s" % (len(written), OUT))


README_HEAD = """# Turtle drawings

Written by `tools/turtles/make_turtles.py` (run it from the repository root after a change; it rewrites
every file here, this README and `rig.json`). The style is the course window's mascot (`turtle/`):
the same skin green, outlines, cream belly band and white highlights. `docs/turtles.png` is the
contact sheet, drawn by the engine (`QUILLAMO_SHOTS_DIR=docs test_app_pets --gtest_filter=TurtleArtShot.*`).

## How a turtle is put together

`rig.json` describes it; every number there is in rig units (the box is 240 x 240, y up, its centre the
origin; the ground is at y %(ground)s). A turtle in the orchard is drawn at about 0.6 of the rig on a 150-unit cell.

- Three views, one shown at a time: `side` (facing +x; for -x mirror the view node with scale x -1, all
  drawings are mirror-safe), `front` (facing the camera) and `back` (facing away). The walker's turning
  (`walk_rotate`) becomes a change of view: directions 1 and 3 show `side`, the direction toward the
  camera `front`, the other `back`.
- Each view lists its parts in draw order: `at` is the pivot's position from the rig's centre, `size`
  the drawn size, `pivot` the fraction of the part (y up) it turns about (legs at the hip, the head at the neck).
  The head's `children` ride on it (positions from the head's centre): `Eyes`, `Mouth_Eat`, `Glasses`, `Hat`.
- Eye sets: the group `Eyes` holds one drawing per name (%(eyes)s); show exactly one (the walker's
  `ShowEyes`). Each is eyes and mouth together, shared by all kinds. The back view has no face.
- Effect slots: each view's `Fx` group (rig.json `fx`: `Sparkle_L`, `Sparkle_R`, `Exclaim`, `Sweat`, `Zzz`,
  `Crumbs`, hidden until a clip shows them) and the three particles of the walker (`particles`):
  0 eating sparkle, 1 "full" glow, 2 landing smoke (the existing `turtle/drop_smoke_0..4`).
- Clips (`clips`), one per animator trigger, as the engine animator's tracks (path below the figure's
  animator node, property, keys of time and absolute value; add `default_clip` first, it is the state
  entered at start): %(clips)s. Paths start with the view's node name (`Side`, `Front`, `Back`), so one
  animator serves all three views.
- Pictures that do not move are whole drawings: `portraits/<kind>` (front view: the pet sheet's and the
  shop's `turtle_sprite`, one per pet id) and `icons/<kind>` (side view).
- The egg is drawn white and tinted by the image colour: `egg.tints` gives `color1` (turtles with a word
  game) and `color2` (workers). Its five stages make four taps; the treasure's badge is white, tinted with
  `treasure.badge_colours`.

## The twelve kinds

| id | folder | name | role | shell | marks |
|---|---|---|---|---|---|
"""


def write_readme(rig):
    out = README_HEAD % {"ground": rig["box"]["ground_y"], "eyes": ", ".join('"%s"' % e for e in EYE_SETS),
                         "clips": ", ".join('"%s"' % c for c in rig["clips"])}
    for k in sorted(rig["kinds"], key=lambda k: k["id"]):
        out += "| %d | `%s/` | %s | %s | `%s` | %s |\n" % (k["id"], k["key"], k["name"], k["role"], k["shell"], k["marks"])
    out += "\n## Files\n\nEvery kind's folder holds the same files: its shell per view, its hat, and the extra parts it wears.\n\n"
    out += "| file | size | use |\n|---|---|---|\n"
    kinds = {k["key"] for k in KINDS}
    per_kind, rest = {}, []
    for rel, w, h, use in sorted(written):
        folder, name = rel.split("/", 1)
        if folder in kinds:
            per_kind.setdefault(name, [w, h, use.split(": ", 1)[-1], []])[3].append(folder)
        elif folder in ("portraits", "icons"):
            per_kind.setdefault(folder + "/", [w, h, use.split(": ", 1)[-1], []])[3].append(name)
        else:
            rest.append((rel, w, h, use))
    for name, (w, h, use, who) in sorted(per_kind.items(), key=lambda kv: (len(kv[1][3]) < len(KINDS), kv[0])):
        shown = ("`%s<kind>.svg`" % name) if name.endswith("/") else "`<kind>/%s.svg`" % name
        out += "| %s | %g x %g | %s (%s) |\n" % (shown, w, h, use, "every kind" if len(who) == len(KINDS) else ", ".join(who))
    for rel, w, h, use in rest:
        out += "| `%s.svg` | %g x %g | %s |\n" % (rel, w, h, use)
    out += "| `rig.json` | | the parts, positions, clips, effect slots and every file with its size |\n"
    with open(os.path.join(OUT, "README.md"), "w") as fh:
        fh.write(out)


if __name__ == "__main__":
    main()
