#!/usr/bin/env python3
"""Draws the game's sprites as SVG files (standard library only).

Cats are built from parameters: fur colour, coat pattern, ear shape, eye colour and an
accessory that grows fancier with the level, so all 52 levels differ. Panels and buttons
carry `data-slice` insets (in SVG units) that the renderer uses to stretch them without
distorting their rounded corners.

Usage: make_sprites.py --out DIR
"""
import argparse
import math
import os

# Thirteen tiers of four levels. Each tier has its own colour family and its own accessory,
# a shape that shows in the cat's outline even at arm's length; the four levels of a tier
# differ by coat pattern (solid, tabby, patches, dark points; the black tier's last is a
# tuxedo) and a deepening shade.
# A family: (name, four furs from light to deep as (main, darker shade, light belly)).
TIERS = [
    ("ginger", [("#f8b26a", "#d0783a", "#fde3c4"), ("#f4a259", "#c2662a", "#fde3c4"),
                ("#fff3e2", "#f0913f", "#ffffff"), ("#e8893f", "#a9521e", "#fde3c4")]),
    ("brown", [("#d2a27a", "#8a5a36", "#f3dcc4"), ("#c08a5e", "#7a4a28", "#f1d6b8"),
               ("#a8744a", "#6a3e1f", "#ecd2b4"), ("#8e5e3a", "#54301a", "#e6c8a6")]),
    ("grey", [("#c9c4bd", "#8a847c", "#f1eee9"), ("#b2aca4", "#6f6961", "#eeeae4"),
              ("#9a948c", "#5c5750", "#e8e4de"), ("#838079", "#4a4742", "#e2ded8")]),
    ("white", [("#ffffff", "#e3d6c4", "#ffffff"), ("#fffaf0", "#d9c6aa", "#ffffff"),
               ("#fff6e6", "#e6c99e", "#ffffff"), ("#fdf0dc", "#b09064", "#ffffff")]),
    ("black", [("#4a4444", "#221e1e", "#7a7070"), ("#3f3a3a", "#1a1717", "#6e6464"),
               ("#363131", "#151212", "#686060"), ("#2e2a2a", "#111010", "#f4f0ea")]),
    ("blue", [("#a9cdf2", "#5f95c9", "#e4f0fb"), ("#8cbbea", "#4a84bd", "#dcecf9"),
              ("#6fa6e0", "#3a70aa", "#d6e7f8"), ("#5590d2", "#2c5d96", "#d0e2f6")]),
    ("pink", [("#f9c6d3", "#e08aa2", "#fdeef2"), ("#f4b0c2", "#d77690", "#fde7ee"),
              ("#ee9ab1", "#c9607e", "#fcdfe8"), ("#e6849f", "#b84d6c", "#fbd8e2")]),
    ("green", [("#b9e6c2", "#6fb07e", "#eaf8ed"), ("#9fdbac", "#58a06a", "#e4f6e8"),
               ("#86cf98", "#468e58", "#def3e3"), ("#6ec283", "#377d48", "#d8f0de")]),
    ("purple", [("#d2c0ef", "#9478c8", "#f1eafb"), ("#bea6e6", "#7f60b8", "#ece2fa"),
                ("#aa8cdc", "#6c4ca8", "#e6dbf8"), ("#9672d2", "#5a3a98", "#e0d4f6")]),
    ("yellow", [("#f7e59a", "#cdb24a", "#fdf7dc"), ("#f2d873", "#c29f2f", "#fcf3cf"),
                ("#eccb52", "#b08c1c", "#fbefc2"), ("#e4bd36", "#9c7a10", "#faebb6")]),
    # Deeper than the ginger, so that the two stay apart for eyes without blue cones too.
    ("red", [("#ee8078", "#c2463c", "#fde0d8"), ("#e86a62", "#b2382e", "#fddbd3"),
             ("#de5a50", "#a02c22", "#fcd4ca"), ("#d04a40", "#8c2218", "#fbcdc2")]),
    ("teal", [("#9fe0df", "#4ea8a6", "#e2f7f6"), ("#7fd3d2", "#3a9695", "#dcf4f3"),
              ("#62c4c3", "#2c8483", "#d6f1f0"), ("#48b3b2", "#1f7271", "#d0eeed")]),
    ("cosmic", [("#5a5f9e", "#34386e", "#c9cdf2"), ("#4e5290", "#2a2d60", "#c2c6ee"),
                ("#434684", "#222554", "#bcc0ea"), ("#383a78", "#1a1c48", "#b6baE6")]),
]
PATTERNS = ["solid", "tabby", "patches", "points"]
EYES = ["#3f8f4f", "#d49a1c", "#3a78c2", "#8a5a2b", "#6a44b0", "#1d9a9a"]
EARS = ["pointy", "round", "tufted", "folded"]
# One accessory per tier, fancier as levels rise.
ACCESSORIES = ["none", "bow", "bell", "bandana", "flower", "scarf", "glasses", "beanie",
               "star", "bowtie", "crown", "halo", "wings"]
# A calico's patches are ginger and black whatever its tier.
CALICO = ("#f0913f", "#2e2a2a")

OUTLINE = "#5a3b2e"


def svg(width, height, body, extra=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"{extra}>\n{body}\n</svg>\n')


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=0, opacity=None, extra=""):
    s = f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + extra + "/>"


def path(d, fill="none", stroke=None, sw=0, opacity=None, cap="round"):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="{cap}" stroke-linejoin="round"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


# ---------------------------------------------------------------- cats

def ears(kind, fur, inner):
    out = []
    for side in (-1, 1):
        bx = 128 + side * 50
        if kind == "round":
            out.append(ellipse(bx + side * 6, 56, 26, 28, fur, OUTLINE, 4))
            out.append(ellipse(bx + side * 6, 60, 14, 16, inner))
        elif kind == "folded":
            d = f"M{bx - side * 26},70 Q{bx + side * 6},26 {bx + side * 34},58 Q{bx + side * 20},70 {bx + side * 8},80 Z"
            out.append(path(d, fur, OUTLINE, 4))
            out.append(path(f"M{bx - side * 8},66 Q{bx + side * 8},44 {bx + side * 22},58", "none", inner, 6))
        else:
            tip_y = 8 if kind == "tufted" else 16
            d = f"M{bx - side * 30},74 L{bx + side * 14},{tip_y} L{bx + side * 36},82 Z"
            out.append(path(d, fur, OUTLINE, 4))
            out.append(path(f"M{bx - side * 14},70 L{bx + side * 12},{tip_y + 22} L{bx + side * 24},76 Z", inner))
            if kind == "tufted":
                out.append(path(f"M{bx + side * 14},{tip_y} l{side * -4},-10 M{bx + side * 14},{tip_y} l{side * 6},-9",
                                "none", OUTLINE, 3))
    return out


def pattern_marks(kind, dark, light, patch=None):
    out = []
    if kind == "tabby":
        # Bold stripes on the forehead, the cheeks and the flanks.
        for dx in (-22, 0, 22):
            out.append(path(f"M{128 + dx},46 q{dx * 0.2:.1f},16 0,30", "none", dark, 9))
        for side in (-1, 1):
            for k in range(3):
                y = 160 + k * 17
                out.append(path(f"M{128 + side * 66},{y} q{side * -14},4 {side * -26},2", "none", dark, 8))
            out.append(path(f"M{128 + side * 76},96 q{side * -12},-2 {side * -20},6", "none", dark, 6))
    elif kind == "tuxedo":
        out.append(ellipse(128, 186, 40, 46, light))
        out.append(ellipse(128, 138, 38, 24, light))
    elif kind == "patches":
        first, second = patch or (dark, dark)
        out.append(ellipse(90, 82, 30, 24, first))
        out.append(ellipse(168, 196, 30, 22, first))
        out.append(ellipse(172, 86, 18, 16, second))
        out.append(ellipse(88, 190, 20, 17, second))
    elif kind == "points":
        # A dark mask round the muzzle and eyes.
        out.append(ellipse(128, 118, 50, 34, dark, opacity=0.85))
    return out


# The small accessories are drawn larger about their middle, so each tier's one shows in the
# cat's outline on a full board.
GROWN = {"bow": (186, 54, 1.45), "bell": (128, 172, 1.6), "flower": (70, 58, 1.5), "star": (184, 48, 1.4),
         "bowtie": (128, 162, 1.5)}


def accessory(kind, level_tier):
    parts = accessory_shapes(kind, level_tier)
    if kind in GROWN and parts:
        cx, cy, k = GROWN[kind]
        return [f'<g transform="translate({cx} {cy}) scale({k}) translate({-cx} {-cy})">'] + parts + ["</g>"]
    return parts


def accessory_shapes(kind, level_tier):
    gold, gold_dark = "#ffd34d", "#c9931a"
    if kind == "bow":
        return [path("M186,54 l26,-14 l0,30 Z M186,54 l-24,-16 l2,30 Z", "#ff6b8b", OUTLINE, 3),
                ellipse(186, 54, 8, 8, "#ff94ad", OUTLINE, 3)]
    if kind == "bell":
        return [path("M78,156 Q128,176 178,156", "none", "#e0465a", 10),
                ellipse(128, 172, 11, 11, gold, gold_dark, 3), ellipse(128, 176, 3, 2, gold_dark)]
    if kind == "bandana":
        return [path("M76,150 Q128,172 180,150 L128,196 Z", "#3d8fd8", OUTLINE, 3),
                ellipse(116, 162, 3, 3, "#ffffff"), ellipse(136, 170, 3, 3, "#ffffff"), ellipse(126, 180, 3, 3, "#ffffff")]
    if kind == "flower":
        petals = [ellipse(70 + 11 * math.cos(a), 58 + 11 * math.sin(a), 8, 8, "#ffffff", "#f59ab6", 2)
                  for a in [k * math.pi * 2 / 5 for k in range(5)]]
        return petals + [ellipse(70, 58, 6, 6, "#ffcf3f")]
    if kind == "scarf":
        return [path("M74,150 Q128,178 182,150 L184,166 Q128,194 72,166 Z", "#e25c4b", OUTLINE, 3),
                path("M160,170 l10,38 l16,-4 l-8,-36 Z", "#e25c4b", OUTLINE, 3),
                path("M90,160 l0,14 M110,166 l0,14 M130,168 l0,14 M150,166 l0,14", "none", "#ffd7c9", 4)]
    if kind == "glasses":
        return [ellipse(100, 112, 20, 17, "#ffffff", "#2c2c54", 5, opacity=0.9),
                ellipse(156, 112, 20, 17, "#ffffff", "#2c2c54", 5, opacity=0.9),
                path("M120,110 Q128,104 136,110", "none", "#2c2c54", 5)]
    if kind == "beanie":
        return [path("M66,66 Q128,-6 190,66 Z", "#58b368", OUTLINE, 4),
                path("M62,66 L194,66", "none", "#3d8a4c", 12), ellipse(128, 20, 12, 12, "#ffffff", OUTLINE, 3)]
    if kind == "star":
        return [f'<polygon points="{star_points(184, 48, 24, 10)}" fill="{gold}" stroke="{gold_dark}" stroke-width="3" stroke-linejoin="round"/>']
    if kind == "bowtie":
        return [path("M128,162 l-28,-14 l0,28 Z M128,162 l28,-14 l0,28 Z", "#7b3fe4", OUTLINE, 3),
                ellipse(128, 162, 7, 7, "#a77bf3", OUTLINE, 3)]
    if kind == "crown":
        jewel = ["#e0465a", "#3d8fd8", "#58b368", "#b05ce0"][level_tier % 4]
        return [path("M84,52 L92,16 L110,38 L128,8 L146,38 L164,16 L172,52 Z", gold, gold_dark, 4),
                ellipse(128, 40, 7, 7, jewel), ellipse(100, 44, 5, 5, jewel), ellipse(156, 44, 5, 5, jewel)]
    if kind == "halo":
        return [ellipse(128, 28, 56, 14, "none", gold_dark, 14), ellipse(128, 28, 56, 14, "none", gold, 9),
                ellipse(128, 28, 56, 14, "none", "#fff4b8", 3)]
    if kind == "wings":
        wing = "M{x},150 q{a},-70 {b},-40 q{c},10 {d},50 Z"
        return [path(wing.format(x=72, a=-60, b=-50, c=-10, d=44), "#ffffff", "#9fc3e6", 4),
                path(wing.format(x=184, a=60, b=50, c=10, d=-44), "#ffffff", "#9fc3e6", 4),
                ellipse(128, 20, 40, 10, "none", gold, 6)]
    return []


def cat_look(level):
    """The tier, colours, pattern, ears, eyes and accessory of a level."""
    i = level - 1
    tier, step = divmod(i, 4)
    family, furs = TIERS[tier]
    fur, dark, light = furs[step]
    pattern = "tuxedo" if family == "black" and step == 3 else PATTERNS[step]
    patch = None
    if pattern == "patches":
        # Patches on a pale coat: the tier's deep shade, and ginger and black for the calico.
        fur, light = furs[0][2], "#ffffff"
        patch = CALICO if tier == 0 else (furs[3][0], furs[3][1])
    return {"tier": tier, "family": family, "fur": fur, "dark": dark, "light": light, "pattern": pattern,
            "patch": patch, "ear": EARS[tier % len(EARS)], "eye": EYES[(tier + step) % len(EYES)],
            "accessory": ACCESSORIES[tier]}


def cat(level, eyes_closed=False):
    look = cat_look(level)
    i = level - 1
    fur, dark, light, pattern = look["fur"], look["dark"], look["light"], look["pattern"]
    ear, eye, acc = look["ear"], look["eye"], look["accessory"]
    inner = "#f6a6b8"
    behind = []
    if acc == "wings":
        behind += accessory(acc, i)[:2]
    # The highest tiers glow with a rising aura. Gradient geometry is given in percentages: the
    # rasteriser reads bare fractions as user units, which collapses the gradient to its last stop.
    if look["tier"] >= 11:
        aura = ["#ffe27a", "#ff9ad5", "#9ad8ff", "#b6ff9a"][level % 4]
        behind.append(f'<radialGradient id="aura" cx="50%" cy="55%" r="50%"><stop offset="0" stop-color="{aura}" stop-opacity="0.9"/>'
                      f'<stop offset="1" stop-color="{aura}" stop-opacity="0"/></radialGradient>')
        behind.append(ellipse(128, 136, 124, 120, "url(#aura)"))
    parts = behind
    # Tail curls out from behind the body.
    side = 1 if i % 2 == 0 else -1
    tail = f"M{128 + side * 50},214 q{side * 58},-6 {side * 52},-64 q{side * -4},-26 {side * -22},-20"
    parts.append(path(tail, "none", OUTLINE, 26))
    tail_fill = {"patches": (look["patch"] or (fur,))[0], "points": dark}.get(pattern, fur)
    parts.append(path(tail, "none", tail_fill, 18))
    parts += ears(ear, dark if pattern == "points" else fur, inner)
    parts.append(ellipse(128, 184, 70, 54, fur, OUTLINE, 5))
    parts.append(ellipse(128, 198, 40, 30, light))
    parts.append(ellipse(128, 104, 80, 64, fur, OUTLINE, 5))
    parts += pattern_marks(pattern, dark, light, look["patch"])
    # Paws: white socks on the tuxedo.
    paw_fill = {"tuxedo": light, "points": dark}.get(pattern, fur)
    for x in (100, 156):
        parts.append(ellipse(x, 226, 20, 13, paw_fill, OUTLINE, 4))
        parts.append(path(f"M{x - 6},222 l0,8 M{x + 6},222 l0,8", "none", OUTLINE, 2.5))
    # Face: open eyes, or for a blink two closed lids curving down.
    for x in (100, 156):
        if eyes_closed:
            parts.append(path(f"M{x - 14},110 q14,12 28,0", "none", OUTLINE, 5))
            continue
        parts.append(ellipse(x, 110, 14, 17, eye, OUTLINE, 4))
        parts.append(ellipse(x, 112, 7, 11, "#1d1616"))
        parts.append(ellipse(x - 4, 104, 4.5, 5, "#ffffff"))
        parts.append(ellipse(x + 4, 118, 2, 2, "#ffffff", opacity=0.8))
    parts.append(ellipse(78, 130, 12, 7, "#ff8fa8", opacity=0.45))
    parts.append(ellipse(178, 130, 12, 7, "#ff8fa8", opacity=0.45))
    parts.append(path("M121,126 L135,126 L128,134 Z", "#f07a93", OUTLINE, 2.5))
    parts.append(path("M128,134 q-6,10 -14,4 M128,134 q6,10 14,4", "none", OUTLINE, 3.5))
    whisker = "#ffffff" if look["family"] in ("black", "cosmic") else OUTLINE
    for dy in (-4, 6):
        parts.append(path(f"M72,{128 + dy} l-30,{dy * 0.8:.1f} M184,{128 + dy} l30,{dy * 0.8:.1f}", "none", whisker, 2, 0.7))
    acc_parts = accessory(acc, i)
    parts += acc_parts[2:] if acc == "wings" else acc_parts
    # The cat fills its box: drawn a little larger than the 256 units round its middle.
    body = f'<g transform="translate(128 130) scale(1.1) translate(-128 -128)">\n' + "\n".join(parts) + "\n</g>"
    return svg(256, 256, body)


def cat_unknown():
    """A level not yet open in the shop: a cat's shadow with a question mark."""
    shade, mark = "#8a7f78", "#fff4e6"
    parts = [ellipse(128, 238, 74, 12, "#000000", opacity=0.15)]
    parts += [path("M60,86 L66,22 L112,58 Z", shade, OUTLINE, 5), path("M196,86 L190,22 L144,58 Z", shade, OUTLINE, 5)]
    parts.append(ellipse(128, 184, 70, 54, shade, OUTLINE, 5))
    parts.append(ellipse(128, 104, 80, 64, shade, OUTLINE, 5))
    # A question mark drawn as strokes (sprites carry no text).
    question = "M106,84 q0,-26 22,-26 q22,0 22,22 q0,16 -22,24 v14"
    parts.append(path(question, "none", OUTLINE, 22))
    parts.append(path(question, "none", mark, 12))
    parts.append(ellipse(128, 140, 9, 9, mark, OUTLINE, 3))
    return svg(256, 256, "\n".join(parts))


# ---------------------------------------------------------------- board

def bed(locked=False):
    rim, cushion, shade = ("#b98a66", "#f7c59f", "#e2a57c") if not locked else ("#9c948c", "#cfc8c0", "#b5ada5")
    parts = [
        ellipse(110, 84, 104, 14, "#000000", opacity=0.15),
        f'<rect x="6" y="30" width="208" height="58" rx="29" fill="{rim}" stroke="{OUTLINE}" stroke-width="4"/>',
        f'<rect x="22" y="20" width="176" height="48" rx="24" fill="{cushion}" stroke="{OUTLINE}" stroke-width="3"/>',
        ellipse(110, 46, 70, 14, shade, opacity=0.6),
        path("M40,76 q70,14 140,0", "none", "#ffffff", 3, 0.35),
    ]
    if locked:
        parts += lock_shape(110, 50, 0.55)
    return svg(220, 100, "\n".join(parts))


def lock_shape(cx, cy, k):
    return [path(f"M{cx - 18 * k},{cy - 6 * k} v{-14 * k} a{18 * k},{18 * k} 0 0 1 {36 * k},0 v{14 * k}", "none", "#6b5a4e", 8 * k),
            f'<rect x="{cx - 28 * k}" y="{cy - 8 * k}" width="{56 * k}" height="{44 * k}" rx="{8 * k}" fill="#ffcf4d" stroke="{OUTLINE}" stroke-width="{4 * k}"/>',
            ellipse(cx, cy + 10 * k, 6 * k, 7 * k, OUTLINE)]


def background():
    parts = [
        '<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#ffd9b0"/>'
        '<stop offset="0.55" stop-color="#ffe9cf"/><stop offset="1" stop-color="#f6d2a8"/></linearGradient>',
        '<rect width="540" height="960" fill="url(#sky)"/>',
    ]
    # Wallpaper of soft paw prints.
    for row in range(12):
        for col in range(6):
            x = 45 + col * 90 + (45 if row % 2 else 0)
            y = 40 + row * 80
            parts += paw(x, y, 0.5, "#e9a877", 0.18)
    # A rug under the beds and a floor strip at the bottom.
    # The frame holds every bed of every layout, and the power-ups row sits above it.
    parts.append('<rect x="12" y="266" width="516" height="574" rx="40" fill="#fff3e3" opacity="0.75" stroke="#e7b98d" stroke-width="6"/>')
    parts.append('<rect x="26" y="280" width="488" height="546" rx="30" fill="none" stroke="#f3cfa8" stroke-width="4" stroke-dasharray="14 10"/>')
    parts.append('<rect x="0" y="850" width="540" height="110" fill="#d99a68"/>')
    for x in range(0, 540, 90):
        parts.append(f'<rect x="{x}" y="850" width="4" height="110" fill="#c4854f"/>')
    parts.append('<rect x="0" y="846" width="540" height="8" fill="#b8733f"/>')
    parts.append('<rect x="0" y="0" width="540" height="130" fill="#ffb877" opacity="0.55"/>')
    return svg(540, 960, "\n".join(parts))


def paw(x, y, k, color, opacity):
    out = [ellipse(x, y + 8 * k, 16 * k, 13 * k, color, opacity=opacity)]
    for dx, dy in ((-16, -10), (-6, -20), (6, -20), (16, -10)):
        out.append(ellipse(x + dx * k, y + dy * k, 6 * k, 7 * k, color, opacity=opacity))
    return out


# ---------------------------------------------------------------- panels and buttons

def rounded(w, h, r, fill, stroke, sw, top=None, slice_=None, shine=True):
    parts = [f'<rect x="{sw / 2 + 2}" y="{sw / 2 + 6}" width="{w - sw - 4}" height="{h - sw - 6}" rx="{r}" fill="#000000" opacity="0.18"/>',
             f'<rect x="{sw / 2}" y="{sw / 2}" width="{w - sw}" height="{h - sw - 4}" rx="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>']
    if top:
        # The gloss stays inside the top slice, so stretching the middle leaves no seam.
        gloss = (h - sw) * 0.42 if not slice_ else min((h - sw) * 0.42, float(slice_) - sw - 6)
        parts.append(f'<rect x="{sw + 4}" y="{sw + 3}" width="{w - 2 * sw - 8}" height="{gloss:.1f}" rx="{min(r * 0.8, gloss / 2):.1f}" fill="{top}" opacity="0.55"/>')
    extra = f' data-slice="{slice_}"' if slice_ else ""
    return svg(w, h, "\n".join(parts), extra)


def panel():
    parts = [
        '<rect x="4" y="10" width="192" height="186" rx="36" fill="#000000" opacity="0.2"/>',
        '<rect x="3" y="3" width="194" height="188" rx="36" fill="#fff7ec" stroke="#c98a5a" stroke-width="6"/>',
        '<rect x="14" y="14" width="172" height="166" rx="28" fill="none" stroke="#f2d3b1" stroke-width="3"/>',
    ]
    return svg(200, 200, "\n".join(parts), ' data-slice="44"')


def button(fill, stroke, top):
    return rounded(120, 80, 30, fill, stroke, 5, top, "34")


def slider(fill, stroke):
    return rounded(120, 40, 18, fill, stroke, 4, None, "19")


# ---------------------------------------------------------------- icons

def coin(cx, cy, r):
    return [ellipse(cx, cy + r * 0.08, r, r, "#c9931a"),
            ellipse(cx, cy, r, r, "#ffd34d", "#c9931a", r * 0.1),
            ellipse(cx, cy, r * 0.72, r * 0.72, "none", "#f0b52a", r * 0.07)] + paw(cx, cy + r * 0.05, r / 40, "#c9931a", 1)


def icon(name):
    p = []
    if name == "icon_currency":
        p = coin(64, 64, 54)
    elif name == "icon_cash":
        p = [f'<rect x="10" y="30" width="108" height="68" rx="10" fill="#5cb85c" stroke="#2e7d32" stroke-width="6"/>',
             ellipse(64, 64, 18, 18, "#a5e0a5", "#2e7d32", 4),
             '<text x="64" y="73" font-size="26" text-anchor="middle" fill="#2e7d32">$</text>',
             path("M64,52 v24 M58,58 q6,-6 12,0 q-12,6 0,12 q6,-6 12,0", "none", "#2e7d32", 4)]
    elif name == "icon_video":
        p = [f'<rect x="8" y="22" width="112" height="84" rx="20" fill="#ff6b6b" stroke="{OUTLINE}" stroke-width="6"/>',
             path("M52,44 L86,64 L52,84 Z", "#ffffff", "#ffffff", 4)]
    elif name == "icon_lock":
        p = lock_shape(64, 60, 1.4)
    elif name == "icon_settings":
        teeth = []
        for k in range(8):
            a = k * math.pi / 4
            teeth.append(f'<rect x="54" y="6" width="20" height="30" rx="5" fill="#8d99ae" stroke="{OUTLINE}" stroke-width="5" transform="rotate({math.degrees(a):.0f} 64 64)"/>')
        p = teeth + [ellipse(64, 64, 40, 40, "#8d99ae", OUTLINE, 6), ellipse(64, 64, 16, 16, "#fff7ec", OUTLINE, 5)]
    elif name == "icon_shop":
        p = [f'<rect x="18" y="50" width="92" height="66" rx="10" fill="#ffb36b" stroke="{OUTLINE}" stroke-width="6"/>',
             path("M12,50 L26,16 L102,16 L116,50 Z", "#ff6b8b", OUTLINE, 6),
             path("M39,16 L34,50 M64,16 L64,50 M89,16 L94,50", "none", "#ffffff", 5),
             f'<rect x="50" y="76" width="28" height="40" rx="6" fill="#fff7ec" stroke="{OUTLINE}" stroke-width="5"/>']
    elif name == "icon_sell":
        p = [path("M18,60 L60,18 L110,18 L110,68 L68,110 Z", "#ffd34d", OUTLINE, 6),
             ellipse(90, 38, 9, 9, "#fff7ec", OUTLINE, 4),
             '<text x="62" y="82" font-size="34" text-anchor="middle" fill="#5a3b2e">$</text>',
             path("M60,52 v40 M52,60 q8,-8 16,0 q-16,10 0,18 q8,-6 16,2", "none", OUTLINE, 5)]
    elif name == "icon_close":
        p = [ellipse(64, 66, 54, 54, "#a8323e"), ellipse(64, 62, 54, 54, "#ef5b5b", "#ffffff", 6),
             path("M44,42 L84,82 M84,42 L44,82", "none", "#ffffff", 14)]
    elif name == "icon_new_bed":
        p = [f'<rect x="10" y="58" width="108" height="48" rx="24" fill="#f7c59f" stroke="{OUTLINE}" stroke-width="6"/>',
             ellipse(64, 70, 40, 9, "#e2a57c", opacity=0.7),
             ellipse(96, 36, 26, 26, "#58b368", "#ffffff", 5), path("M96,22 v28 M82,36 h28", "none", "#ffffff", 8)]
    elif name == "icon_auto_merge":
        p = [ellipse(64, 64, 56, 56, "#7b61ff", "#ffffff", 6),
             path("M34,56 a30,30 0 0 1 54,-14 M94,72 a30,30 0 0 1 -54,14", "none", "#ffffff", 9),
             path("M86,28 l6,18 l-18,2 Z M42,100 l-6,-18 l18,-2 Z", "#ffffff", "#ffffff", 4)]
    elif name == "icon_gift" or name == "gift_box":
        p = [f'<rect x="16" y="52" width="96" height="66" rx="8" fill="#ff6b8b" stroke="{OUTLINE}" stroke-width="6"/>',
             f'<rect x="10" y="36" width="108" height="26" rx="8" fill="#ff94ad" stroke="{OUTLINE}" stroke-width="6"/>',
             f'<rect x="56" y="36" width="16" height="82" fill="#ffd34d"/>',
             path("M64,36 q-34,-34 -40,-6 q8,12 40,6 q32,6 40,-6 q-6,-28 -40,6", "#ffd34d", OUTLINE, 5)]
    elif name == "icon_trophy":
        p = [path("M30,20 h68 v30 a34,34 0 0 1 -68,0 Z", "#ffd34d", OUTLINE, 6),
             path("M30,30 h-16 a14,20 0 0 0 22,26 M98,30 h16 a14,20 0 0 1 -22,26", "none", OUTLINE, 6),
             f'<rect x="56" y="82" width="16" height="16" fill="#f0b52a" stroke="{OUTLINE}" stroke-width="5"/>',
             f'<rect x="36" y="98" width="56" height="18" rx="6" fill="#c9931a" stroke="{OUTLINE}" stroke-width="6"/>',
             f'<polygon points="{star_points(64, 44, 14, 6)}" fill="#ffffff"/>']
    elif name == "icon_tasks":
        p = [f'<rect x="20" y="14" width="88" height="104" rx="12" fill="#fff7ec" stroke="{OUTLINE}" stroke-width="6"/>',
             f'<rect x="44" y="6" width="40" height="20" rx="8" fill="#7fb7e6" stroke="{OUTLINE}" stroke-width="5"/>']
        for k, y in enumerate((46, 70, 94)):
            p.append(path(f"M34,{y} l7,7 l12,-14", "none", "#58b368" if k < 2 else "#d9c2aa", 6))
            p.append(path(f"M62,{y} h32", "none", "#c9a27f", 6))
    elif name == "icon_double":
        p = coin(54, 70, 40) + [ellipse(94, 36, 28, 28, "#ef5b5b", "#ffffff", 5),
                                '<text x="94" y="47" font-size="32" font-weight="bold" text-anchor="middle" '
                                'fill="#ffffff">x2</text>']
    elif name == "icon_phone":
        p = [f'<rect x="34" y="8" width="60" height="112" rx="14" fill="#3b4252" stroke="{OUTLINE}" stroke-width="6"/>',
             f'<rect x="42" y="22" width="44" height="80" rx="6" fill="#8fd3ff"/>',
             ellipse(64, 110, 5, 5, "#d8dee9")]
    elif name == "icon_earbuds":
        p = []
        for cx in (42, 86):
            p += [ellipse(cx, 44, 20, 22, "#ffffff", OUTLINE, 6),
                  f'<rect x="{cx - 6}" y="58" width="12" height="52" rx="6" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>',
                  ellipse(cx, 42, 8, 8, "#d8dee9")]
    elif name == "balloon":
        p = ['<radialGradient id="b" cx="35%" cy="30%" r="70%"><stop offset="0" stop-color="#ffb3c4"/><stop offset="1" stop-color="#e8385b"/></radialGradient>',
             path("M64,100 q-8,20 6,26 q-14,10 0,26", "none", "#8a6a5a", 3),
             ellipse(64, 52, 42, 50, "url(#b)", OUTLINE, 5), path("M58,100 L70,100 L64,108 Z", "#e8385b", OUTLINE, 3),
             ellipse(48, 34, 8, 13, "#ffffff", opacity=0.6)]
        return svg(128, 160, "\n".join(p))
    return svg(128, 128, "\n".join(p))


def spin_icon():
    """The main screen's button of the spin wheel: a wheel of eight coloured wedges under a pointer."""
    colors = ["#ff6b8b", "#ffd34d", "#7fb7e6", "#58b368"] * 2
    p = [ellipse(64, 68, 56, 56, "#000000", opacity=0.18)]
    for k, color in enumerate(colors):
        a0, a1 = math.radians(k * 45 - 90), math.radians(k * 45 - 45)
        x0, y0 = 64 + 52 * math.cos(a0), 64 + 52 * math.sin(a0)
        x1, y1 = 64 + 52 * math.cos(a1), 64 + 52 * math.sin(a1)
        p.append(path(f"M64,64 L{x0:.1f},{y0:.1f} A52,52 0 0 1 {x1:.1f},{y1:.1f} Z", color, "#ffffff", 3))
    p += [ellipse(64, 64, 54, 54, "none", OUTLINE, 6), ellipse(64, 64, 12, 12, "#fff7ec", OUTLINE, 5),
          path("M52,4 L76,4 L64,26 Z", "#ef5b5b", OUTLINE, 4)]
    return svg(128, 128, "\n".join(p))


def spin_segment():
    """A segment of the spin wheel: white, so the wheel's tint (white or yellow) is its colour."""
    return svg(200, 200, "\n".join([
        '<rect x="6" y="12" width="188" height="184" rx="30" fill="#000000" opacity="0.18"/>',
        '<rect x="4" y="4" width="192" height="186" rx="30" fill="#ffffff" stroke="#c98a5a" stroke-width="7"/>',
        '<rect x="18" y="18" width="164" height="158" rx="22" fill="none" stroke="#f0e0cc" stroke-width="4"/>']),
        ' data-slice="40"')
def rating_star(lit):
    """A rating star: an empty outline to tap, and the gold star drawn over it when lit."""
    points = star_points(64, 68, 58, 25)
    if not lit:
        return svg(128, 128, "\n".join([
            f'<polygon points="{points}" fill="#f3e3d0" stroke="#c9a27f" stroke-width="6" stroke-linejoin="round"/>']))
    return svg(128, 128, "\n".join([
        f'<polygon points="{star_points(64, 72, 58, 25)}" fill="#c9931a" opacity="0.5"/>',
        f'<polygon points="{points}" fill="#ffd34d" stroke="#c9931a" stroke-width="6" stroke-linejoin="round"/>',
        f'<polygon points="{star_points(52, 52, 14, 6, 4, 0)}" fill="#ffffff" opacity="0.8"/>']))


def level_badge():
    return svg(64, 64, "\n".join([
        ellipse(32, 34, 28, 28, "#7a3f12", opacity=0.35),
        f'<polygon points="{star_points(32, 32, 31, 24, 10)}" fill="#ff8a3d" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>',
        ellipse(32, 32, 20, 20, "#e0661c")]))


def effects():
    out = {}
    rays = []
    for k in range(12):
        a = k * 30
        length = 118 if k % 2 == 0 else 80
        rays.append(f'<polygon points="128,{128 - length} 136,120 128,128 120,120" fill="#fff3a6" transform="rotate({a} 128 128)"/>')
    out["fx_sparkle"] = svg(256, 256, "\n".join(
        ['<radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fffbe0" stop-opacity="1"/>'
         '<stop offset="0.5" stop-color="#ffd34d" stop-opacity="0.6"/><stop offset="1" stop-color="#ffd34d" stop-opacity="0"/></radialGradient>',
         ellipse(128, 128, 110, 110, "url(#g)")] + rays +
        [f'<polygon points="{star_points(x, y, r, r * 0.4, 4, 0)}" fill="#ffffff"/>'
         for (x, y, r) in ((60, 70, 16), (196, 80, 20), (70, 190, 14), (190, 196, 12), (128, 36, 12))]))
    out["fx_poof"] = svg(256, 256, "\n".join(
        [ellipse(128 + 70 * math.cos(a), 128 + 60 * math.sin(a), 44, 40, "#ffffff", "#e6d8cc", 4, opacity=0.95)
         for a in [k * math.pi / 3 for k in range(6)]] + [ellipse(128, 128, 62, 56, "#ffffff")]))
    # Behind a cat that could merge with the held one: a warm gold halo with a bright rim,
    # strong enough to read on the pale board.
    out["fx_glow"] = svg(256, 256, "\n".join(
        [ellipse(128, 128, 124, 124, "#ffc107", opacity=0.35), ellipse(128, 128, 110, 110, "#ffd54f", opacity=0.6),
         ellipse(128, 128, 104, 104, "none", "#ffb300", 10, opacity=0.9),
         ellipse(128, 128, 104, 104, "none", "#ffffff", 4)]))
    out["fx_select"] = svg(256, 256, "\n".join(
        [ellipse(128, 128, 116, 116, "none", "#ffffff", 14, opacity=0.9),
         ellipse(128, 128, 116, 116, "none", "#4fc3f7", 8)]))
    out["fx_income"] = svg(128, 128, "\n".join(coin(64, 64, 50)))
    out["fx_shadow"] = svg(128, 40, "\n".join(
        [ellipse(64, 20, 62, 19, "#3a2418", opacity=0.25), ellipse(64, 20, 48, 14, "#3a2418", opacity=0.35)]))
    return out


def focus_ring():
    """The keyboard's focus around a button: a white ring edged in dark brown, so it shows on
    any colour; nine-sliced with the buttons' corner, so it fits a button of any size."""
    ring = '<rect x="5" y="5" width="110" height="70" rx="31" fill="none" stroke="{}" stroke-width="{}"/>'
    return svg(120, 80, ring.format(OUTLINE, 9) + "\n" + ring.format("#ffffff", 4.5), ' data-slice="36"')


def app_icon():
    """The application's icon for desktops: the first cat sitting on its bed, on the game's warm
    wallpaper with a paw print, in a rounded square."""
    def inner(sprite):
        return sprite.split("\n", 1)[1].rsplit("</svg>", 1)[0].strip()
    parts = ['<linearGradient id="icon_sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#ffd9b0"/>'
             '<stop offset="1" stop-color="#f6c28f"/></linearGradient>',
             '<rect x="6" y="6" width="244" height="244" rx="56" fill="url(#icon_sky)" stroke="#c98a5a" stroke-width="8"/>']
    parts += paw(52, 60, 1.1, "#e9a877", 0.35) + paw(206, 92, 0.8, "#e9a877", 0.3)
    parts.append(f'<g transform="translate(34 150) scale(0.85)">\n{inner(bed())}\n</g>')
    parts.append(f'<g transform="translate(24 12) scale(0.8)">\n{inner(cat(1))}\n</g>')
    return svg(256, 256, "\n".join(parts))


def sprites():
    out = {f"cat_{level:02d}": cat(level) for level in range(1, 53)}
    out["cat_unknown"] = cat_unknown()
    out["cat_01_blink"] = cat(1, eyes_closed=True)
    out.update(effects())
    out["bed"] = bed()
    out["bed_locked"] = bed(locked=True)
    out["background"] = background()
    for name in ("icon_currency", "icon_cash", "icon_video", "icon_lock", "icon_settings", "icon_shop", "icon_sell",
                 "icon_close", "icon_new_bed", "gift_box", "balloon", "icon_trophy", "icon_tasks", "icon_double",
                 "icon_phone", "icon_earbuds"):
        out[name] = icon(name)
    out["level_badge"] = level_badge()
    out["popup_panel"] = panel()
    out["message_panel"] = rounded(160, 80, 30, "#5a3b2e", "#ffffff", 5, "#7a5444", "34")
    out["shop_row"] = rounded(160, 80, 24, "#ffe8cc", "#d9a273", 4, "#fff6ea", "28")
    out["button_buy"] = button("#58b368", "#2e7d32", "#9be0a6")
    out["button_sound"] = button("#ffb347", "#c46f12", "#ffd9a0")
    out["button_video"] = button("#ff6b8b", "#b8324f", "#ffb3c4")
    out["quickbuy_button"] = rounded(120, 90, 26, "#7fb7e6", "#3f78ad", 5, "#c6e2f8", "30")
    out["quickbuy_back"] = svg(120, 90, '<rect x="0" y="0" width="120" height="90" fill="none"/>')
    out["slider_back"] = slider("#e9cdb0", "#a9764d")
    out["slider_fill"] = slider("#ffb347", "#c46f12")
    out["input_back"] = rounded(120, 60, 16, "#ffffff", "#c9a27f", 4, None, "20")
    out["countdown_back"] = rounded(120, 50, 22, "#5a3b2e", "#ffffff", 4, "#7a5444", "24")
    out["count_badge"] = svg(64, 64, ellipse(32, 32, 28, 28, "#ef5b5b", "#ffffff", 5))
    out["icon_tick"] = svg(64, 64, ellipse(32, 32, 28, 28, "#58b368", "#ffffff", 5)
                           + path("M19,33 L28,42 L46,23", "none", "#ffffff", 8))
    out["button_claimed"] = rounded(160, 80, 30, "#eef7e9", "#8cc79a", 4, None, "30")
    out["effect_merge"] = out["fx_sparkle"]
    out["icon_auto_merge"] = icon("icon_auto_merge")
    out["icon_spin"] = spin_icon()
    out["spin_segment"] = spin_segment()
    out["star_off"] = rating_star(False)
    out["star_on"] = rating_star(True)
    out["app_icon"] = app_icon()
    out["focus_ring"] = focus_ring()
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, text in sorted(sprites().items()):
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
