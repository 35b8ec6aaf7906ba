#!/usr/bin/env python3
"""Draws the brand sheet: a shop mark for every brand of the tables and the ranking cells.

The sheet is 5 columns by 6 rows of square cells (cell n at column (n-1) mod 5, row (n-1) div 5).
Cells 1-13 hold the first thirteen milk teas of MilkTeaConfig on a round badge (the ranking rows
show them); cell brandIndex + 13 holds each BrandsConfig row's mark: a badge outline and an
emblem read from the brand's own name (a moon for a moonlight shop, a bear for a teddy one),
its colour, and the brand's name in Chinese on a ribbon. Run it after a change of BrandsConfig,
the brand names of LanguageConfig or the milk-tea tables; the packer renders what it writes, and a
packer test checks that every cell names the row it was drawn from.

    tools/art/brand_logo_art.py [CONTENT_DIR]
"""
import colorsys
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from milk_tea_art import drink_svg  # noqa: E402

SHEET = 1024
U = 160  # a cell's own drawing units
FONT = "WenQuanYi Micro Hei"
CREAM = "#FFF7E8"


def shade(hexcolor, f):
    """Darker (f < 0) or lighter (f > 0) by the fraction f."""
    r, g, b = (int(hexcolor[i:i + 2], 16) for i in (1, 3, 5))
    if f < 0:
        r, g, b = (int(c * (1 + f)) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * f) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def poly(points):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"


def circle(cx, cy, r):
    return f"M{cx - r:.1f} {cy:.1f} a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 Z"


def ring_points(n, outer, inner, turn=-90.0, cx=80.0, cy=80.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180.0 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# Badge outlines, each a path (several sub-paths are drawn as their union).
SHAPES = {
    "house": "M80 8 L154 64 L140 64 L140 152 L20 152 L20 64 L6 64 Z",
    "octagon": poly([(80 + 76 * math.cos(math.radians(22.5 + 45 * i)),
                      80 + 76 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]),
    "heart": ("M80 152 C30 120 6 92 8 58 C10 24 56 8 80 40 "
              "C104 8 150 24 152 58 C154 92 130 120 80 152 Z"),
    "circle": circle(80, 80, 74),
    "cloud": (circle(48, 96, 38) + circle(80, 60, 46) + circle(116, 92, 40) + circle(44, 64, 28)
              + "M40 134 H122 V100 H40 Z"),
    "bear": circle(80, 88, 64) + circle(30, 34, 24) + circle(130, 34, 24),
    "pearls": circle(80, 80, 62) + "".join(
        circle(80 + 62 * math.cos(math.radians(i * 30)), 80 + 62 * math.sin(math.radians(i * 30)),
               14) for i in range(12)),
    "rounded": "M34 8 H126 Q152 8 152 34 V126 Q152 152 126 152 H34 Q8 152 8 126 V34 Q8 8 34 8 Z",
    "flower": circle(80, 80, 52) + "".join(
        circle(80 + 42 * math.cos(math.radians(i * 60 - 90)),
               80 + 42 * math.sin(math.radians(i * 60 - 90)), 34) for i in range(6)),
    "seal": poly(ring_points(22, 77, 68)),
    "sun": poly(ring_points(10, 78, 58, -90 + 18)),
    "arch": "M12 152 L12 84 A68 68 0 0 1 148 84 L148 152 Z",
    "cat": circle(80, 90, 62) + "M22 78 L28 10 L74 34 Z M138 78 L132 10 L86 34 Z",
    "shield": ("M80 6 L148 24 L146 84 C142 122 114 144 80 156 "
               "C46 144 18 122 14 84 L12 24 Z"),
    "leaf": "M80 4 C138 26 160 98 80 156 C0 98 22 26 80 4 Z",
    "shop": "M4 46 L22 8 H138 L156 46 V152 H4 Z",
    "lantern": "M46 8 H114 V22 C154 40 158 116 114 138 V152 H46 V138 C2 116 6 40 46 22 Z",
}


def cup(cx, cy, s, color, lid=CREAM):
    """A small lidded milk-tea cup with a straw; s scales it (1 = 40 units tall)."""
    def p(x, y):
        return f"{cx + x * s:.1f} {cy + y * s:.1f}"
    return (f'<path d="M{p(3, -30)} L{p(12, -46)}" stroke="{lid}" stroke-width="{4 * s:.1f}" '
            'stroke-linecap="round"/>'
            f'<path d="M{p(-17, -18)} L{p(17, -18)} L{p(12, 22)} Q{p(0, 25)} {p(-12, 22)} Z" '
            f'fill="{lid}"/>'
            f'<path d="M{p(-14.5, -4)} L{p(14.5, -4)} L{p(12, 20)} Q{p(0, 22.5)} {p(-12, 20)} Z" '
            f'fill="{color}"/>'
            f'<path d="M{p(-20, -18)} Q{p(0, -34)} {p(20, -18)} Z" fill="{lid}"/>'
            f'<rect x="{cx - 21 * s:.1f}" y="{cy - 20 * s:.1f}" width="{42 * s:.1f}" '
            f'height="{5 * s:.1f}" rx="{2 * s:.1f}" fill="{lid}"/>')


def star(cx, cy, r, fill):
    return f'<path d="{poly(ring_points(5, r, r * 0.45, -90, cx, cy))}" fill="{fill}"/>'


def dot(cx, cy, r, fill):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"/>'


def pearls(cx, cy, n, r=5.0):
    out = []
    for i in range(n):
        x = cx + (i % 4 - 1.5) * r * 2.2 + (r if i // 4 % 2 else 0)
        y = cy - (i // 4) * r * 1.9
        out.append(dot(x, y, r, "#2B1A12") + dot(x - r * 0.35, y - r * 0.35, r * 0.3, "#9A7A6A"))
    return "".join(out)


# Emblems, drawn over the badge in the area above the ribbon (about 30..100 high).
def emblem(kind, c):
    dark = shade(c, -0.45)
    if kind == "bubbles":
        return (cup(80, 74, 1.1, "#C89A6A") + pearls(80, 92, 4, 3.5)
                + dot(112, 40, 6, CREAM) + dot(122, 58, 4, CREAM) + dot(50, 46, 5, CREAM))
    if kind == "stop":
        return (cup(80, 70, 1.15, "#F3C9A0")
                + '<path d="M36 40 q8 -8 16 0 M108 40 q8 -8 16 0" stroke="#FFFFFF" '
                'stroke-width="4" fill="none" stroke-linecap="round"/>')
    if kind == "heart":
        return (cup(80, 76, 1.0, "#F7B7C8")
                + '<path d="M80 34 c-4 -8 -16 -6 -14 4 c2 6 10 10 14 14 c4 -4 12 -8 14 -14 '
                'c2 -10 -10 -12 -14 -4 Z" fill="#FFFFFF"/>')
    if kind == "moon":
        return (dot(78, 62, 30, "#FFE27A") + dot(94, 52, 26, c)
                + star(112, 82, 7, "#FFE27A") + star(46, 34, 5, "#FFFFFF")
                + star(120, 40, 4, "#FFFFFF") + dot(60, 90, 2.5, "#FFFFFF"))
    if kind == "cloud":
        return (cup(80, 72, 1.15, "#F1D3B0")
                + '<path d="M102 46 a7 7 0 0 1 12 -6 a8 8 0 0 1 12 8 a6 6 0 0 1 -4 10 H104 '
                'a6 6 0 0 1 -2 -12 Z" fill="#FFFFFF"/>')
    if kind == "bear":
        return (dot(30, 34, 12, shade(c, 0.45)) + dot(130, 34, 12, shade(c, 0.45))
                + dot(56, 72, 7, "#2B1A12") + dot(104, 72, 7, "#2B1A12")
                + dot(58, 70, 2.2, "#FFFFFF") + dot(106, 70, 2.2, "#FFFFFF")
                + '<ellipse cx="80" cy="92" rx="24" ry="18" fill="#F3DDBF"/>'
                + '<ellipse cx="80" cy="84" rx="9" ry="6" fill="#2B1A12"/>'
                + '<path d="M80 90 v6 M72 99 q8 6 16 0" stroke="#2B1A12" stroke-width="3" '
                'fill="none" stroke-linecap="round"/>'
                + dot(44, 90, 6, "#F5A3A3") + dot(116, 90, 6, "#F5A3A3"))
    if kind == "pearls":
        return ('<path d="M90 22 L84 96" stroke="#F06C6C" stroke-width="7" '
                'stroke-linecap="round"/>'
                + '<path d="M46 60 H114 L108 100 H52 Z" fill="#F6E7D2"/>'
                + pearls(80, 94, 12, 5.2))
    if kind == "clock":
        return (dot(80, 64, 32, "#FFFFFF") + dot(80, 64, 27, "#FFF1D6")
                + "".join(dot(80 + 22 * math.cos(math.radians(a)),
                              64 + 22 * math.sin(math.radians(a)), 2.2, dark)
                          for a in range(0, 360, 30))
                + f'<path d="M80 64 V46 M80 64 L94 72" stroke="{dark}" stroke-width="4.5" '
                'stroke-linecap="round"/>' + dot(80, 64, 4, "#E8505B"))
    if kind == "fruit":
        seg = "".join(f'<path d="M80 66 L{80 + 24 * math.cos(math.radians(a)):.1f} '
                      f'{66 + 24 * math.sin(math.radians(a)):.1f}" stroke="#FFFFFF" '
                      'stroke-width="2.5"/>' for a in range(0, 360, 45))
        return (dot(80, 66, 32, "#FFFFFF") + dot(80, 66, 28, "#FF9F1C") + seg
                + '<path d="M84 34 q18 -20 34 -6 q-16 16 -34 6 Z" fill="#2E7D32"/>'
                + '<path d="M80 36 q2 -8 8 -12" stroke="#5D4037" stroke-width="3" fill="none"/>')
    if kind == "star":
        return (star(80, 64, 34, "#FFD54A") + star(80, 64, 16, "#FFF3B0")
                + star(42, 36, 7, "#FFFFFF") + star(122, 42, 6, "#FFFFFF")
                + star(118, 92, 5, "#FFFFFF"))
    if kind == "sun":
        return (dot(80, 70, 46, "#FFF1B8") + cup(80, 76, 1.1, "#E0A15E", "#FFFFFF"))
    if kind == "rainbow":
        arcs = ""
        for i, col in enumerate(("#E8505B", "#F9A03F", "#F6D743", "#6CC551", "#4FA3E0")):
            r = 50 - i * 8
            arcs += (f'<path d="M{80 - r} 96 A{r} {r} 0 0 1 {80 + r} 96" stroke="{col}" '
                     'stroke-width="8" fill="none"/>')
        return arcs + cup(80, 80, 0.75, "#D9A066")
    if kind == "cat":
        return ('<path d="M32 70 L34 28 L62 44 Z M128 70 L126 28 L98 44 Z" fill="#F7B7B0"/>'
                + '<path d="M50 78 q8 -10 16 0 M94 78 q8 -10 16 0" stroke="#2B1A12" '
                'stroke-width="5" fill="none" stroke-linecap="round"/>'
                + '<path d="M74 88 h12 l-6 7 Z" fill="#E8707A"/>'
                + '<path d="M80 95 q-6 8 -12 2 M80 95 q6 8 12 2" stroke="#2B1A12" '
                'stroke-width="3" fill="none" stroke-linecap="round"/>'
                + '<path d="M20 86 L52 90 M20 98 L52 96 M140 86 L108 90 M140 98 L108 96" '
                'stroke="#2B1A12" stroke-width="2.5" stroke-linecap="round"/>')
    if kind == "palm":
        fronds = "".join(f'<path d="M80 40 q{dx * 0.5:.0f} {-18 + dy:.0f} {dx} {dy}" '
                         'stroke="#2E9E4F" stroke-width="9" fill="none" stroke-linecap="round"/>'
                         for dx, dy in ((-38, 6), (-30, 24), (38, 6), (30, 24), (-6, -20),
                                        (10, -18)))
        return ('<path d="M80 40 q-6 30 4 62" stroke="#8D5A2B" stroke-width="10" fill="none" '
                'stroke-linecap="round"/>' + fronds
                + dot(74, 48, 6, "#6D4C2F") + dot(86, 50, 6, "#6D4C2F")
                + '<path d="M36 102 q44 -12 88 0" stroke="#F6E0A8" stroke-width="8" '
                'fill="none"/>')
    if kind == "forest":
        trees = ""
        for x, y, s in ((56, 98, 0.8), (104, 98, 0.8), (80, 100, 1.1)):
            trees += (f'<path d="M{x} {y - 70 * s:.1f} L{x + 24 * s:.1f} {y - 30 * s:.1f} '
                      f'H{x + 12 * s:.1f} L{x + 30 * s:.1f} {y - 4 * s:.1f} H{x - 30 * s:.1f} '
                      f'L{x - 12 * s:.1f} {y - 30 * s:.1f} H{x - 24 * s:.1f} Z" '
                      f'fill="{shade(c, 0.35 if s < 1 else 0.6)}"/>')
        return trees
    if kind == "shop":
        stripes = "".join(f'<path d="M{4 + i * 19:.1f} 46 L{22 + i * 15:.1f} 8 H{37 + i * 15:.1f} '
                          f'L{23 + i * 19:.1f} 46 Z" fill="#FFFFFF"/>' for i in range(0, 8, 2))
        scallop = "".join(f'<path d="M{4 + i * 19.0:.1f} 46 a9.5 9.5 0 0 0 19 0 Z" '
                          f'fill="{"#FFFFFF" if i % 2 == 0 else c}"/>' for i in range(8))
        return (stripes + scallop + '<rect x="26" y="64" width="46" height="36" rx="4" '
                'fill="#FFF1D6"/>' + cup(49, 86, 0.55, "#C89A6A")
                + '<rect x="88" y="62" width="40" height="42" rx="4" fill="#6D3A2A"/>'
                + dot(121, 84, 3, "#FFD54A"))
    if kind == "lantern":
        ribs = "".join(f'<path d="M{80 - w} 30 Q{80 - w * 1.6:.0f} 70 {80 - w} 132" '
                       f'stroke="{shade(c, -0.3)}" stroke-width="3" fill="none"/>'
                       f'<path d="M{80 + w} 30 Q{80 + w * 1.6:.0f} 70 {80 + w} 132" '
                       f'stroke="{shade(c, -0.3)}" stroke-width="3" fill="none"/>'
                       for w in (14, 30))
        return (ribs + '<path d="M80 30 V132" stroke="' + shade(c, -0.3) + '" stroke-width="3"/>'
                + f'<text x="80" y="80" font-family="{FONT}" font-size="40" fill="#FFE27A" '
                'text-anchor="middle">茶</text>')
    return cup(80, 70, 1.2, shade(c, 0.5))


# What a brand's name says, read by its English words: (badge, emblem, colour). Names that match
# nothing take a round badge with a cup and the next colour of a spread of hues.
MOTIFS = [
    ("bubble", ("house", "bubbles", "#4CC3A3")),
    ("stop", ("octagon", "stop", "#D63C3C")),
    ("sweetheart", ("heart", "heart", "#EE6A9A")),
    ("moon", ("circle", "moon", "#2F3C7E")),
    ("cloud", ("cloud", "cloud", "#58B4E0")),
    ("teddy", ("bear", "bear", "#A8703F")),
    ("pearl", ("pearls", "pearls", "#6B3F86")),
    ("hour", ("rounded", "clock", "#F29A3E")),
    ("fruit", ("flower", "fruit", "#72B83C")),
    ("star", ("seal", "star", "#34304A")),
    ("sun", ("sun", "sun", "#F5B921")),
    ("rainbow", ("arch", "rainbow", "#F4A98C")),
    ("kitty", ("cat", "cat", "#8C8C9E")),
    ("palm", ("shield", "palm", "#14A39A")),
    ("matcha", ("leaf", "forest", "#2F6F3A")),
    ("corner", ("shop", "shop", "#B8324F")),
    ("lane", ("lantern", "lantern", "#D9542B")),
]


def motif(english, used):
    words = english.lower()
    for key, m in MOTIFS:
        if key in words and key not in used:
            used.add(key)
            return m
    hue = (len(used) * 0.618) % 1.0
    used.add(english)
    r, g, b = colorsys.hsv_to_rgb(hue, 0.6, 0.85)
    return "circle", "cup", f"#{int(r * 255):02X}{int(g * 255):02X}{int(b * 255):02X}"


def brand_mark(brand, names, used):
    zh, en = names["zh_cn"], names["en"]
    shape, kind, c = motif(en, used)
    d = SHAPES[shape]
    dark = shade(c, -0.45)
    body = (f'<path d="{d}" fill="{dark}" stroke="{dark}" stroke-width="8" '
            'stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{c}"/>')
    # An inner line along the edge, where the outline is one piece (a union would show seams).
    if d.count("M") == 1:
        body += (f'<path d="{d}" fill="none" stroke="{shade(c, 0.35)}" stroke-width="2" '
                 'stroke-opacity="0.7" transform="translate(80 80) scale(0.9) translate(-80 -80)"/>')
    size = 21 if len(zh) <= 4 else max(12, int(84 / len(zh)))
    ribbon = ('<path d="M8 104 H152 L143 118 L152 132 H8 L17 118 Z" '
              f'fill="{dark}" transform="translate(0 2)"/>'
              '<path d="M8 104 H152 L143 118 L152 132 H8 L17 118 Z" fill="' + CREAM + '"/>'
              f'<text x="80" y="{118 + size * 0.36:.1f}" font-family="{FONT}" font-size="{size}" '
              f'font-weight="bold" fill="{dark}" text-anchor="middle">{zh}</text>')
    return body + emblem(kind, c) + ribbon, zh


def ranking_badge(n, tea, forms):
    inner = drink_svg(tea, forms)
    inner = inner.replace('id="inside"', f'id="inside{n}"').replace("url(#inside)",
                                                                    f"url(#inside{n})")
    inner = inner.replace('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" ',
                          '<svg x="18" y="14" width="124" height="124" ', 1)
    return (f'<circle cx="80" cy="80" r="74" fill="#FFF1DC" stroke="#C9A27A" stroke-width="6"/>'
            f'<circle cx="80" cy="80" r="64" fill="none" stroke="#E8CFA9" stroke-width="2"/>'
            + inner)


def cell_box(n):
    col, row = (n - 1) % 5, (n - 1) // 5
    size = 0.15 * SHEET
    # uv rects count from the bottom-left; the picture's rows run from the top.
    return (0.11 + 0.156 * col) * SHEET, (0.05 + 0.156 * row) * SHEET, size


def sheet_svg(brands, names, teas, forms):
    cells = []
    for n, tea in enumerate(teas[:13], start=1):
        x, y, s = cell_box(n)
        cells.append(f'<svg x="{x:.1f}" y="{y:.1f}" width="{s:.1f}" height="{s:.1f}" '
                     f'viewBox="0 0 {U} {U}" data-cell="{n}" data-milk-tea="{tea["id"]}">'
                     f'{ranking_badge(n, tea, forms)}</svg>')
    used = set()
    for brand in brands:
        n = brand["brandIndex"] + 13
        x, y, s = cell_box(n)
        art, zh = brand_mark(brand, names[brand["name"]], used)
        cells.append(f'<svg x="{x:.1f}" y="{y:.1f}" width="{s:.1f}" height="{s:.1f}" '
                     f'viewBox="0 0 {U} {U}" data-cell="{n}" data-brand="{brand["id"]}" '
                     f'data-name="{zh}">{art}</svg>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET}" height="{SHEET}" '
            f'viewBox="0 0 {SHEET} {SHEET}">\n' + "\n".join(cells) + "\n</svg>\n")


def main():
    content = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "content")
    tables = content / "bundles/tables/data/config"

    def rows(name):
        return json.loads((tables / (name + ".json")).read_text())["Datas"]

    names = {r["id"]: r for r in rows("LanguageConfig")}
    forms = {f["id"]: f for f in rows("FormulationConfig")}
    svg = sheet_svg(rows("BrandsConfig"), names, rows("MilkTeaConfig"), forms)
    (content / "bundles/textures/Brand/LogoSheet.svg").write_text(svg)


if __name__ == "__main__":
    main()
