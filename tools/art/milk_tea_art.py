#!/usr/bin/env python3
"""Draws every milk tea of the tables as vector art for the milk-tea sheet.

Each drink is its vessel (a lidded cup, a jar with a handle, or a tall glass, by its show type)
holding what its formulations make: the tea's colour mixed from its liquid ingredients, milk
lightening it, and its toppings where a drinker sees them (pearls and beans at the bottom,
cheese foam on top, fruit on the rim). Run it after a change of MilkTeaConfig or
FormulationConfig; the packer renders what it writes, and a packer test checks that each
picture names the formulations its row lists. The brand sheet shows the first milk teas too:
run brand_logo_art.py after this.

    tools/art/milk_tea_art.py [CONTENT_DIR]
"""
import json
import random
import sys
from pathlib import Path

SIZE = 160

# What each formulation is in the cup, by its picture name (FormulationConfig.imgName).
LIQUID = {"peiliao_hongcha", "peiliao_lvcha", "peiliao_mocha", "peiliao_caomei",
          "peiliao_mangguo", "peiliao_mitao", "peiliao_ningmeng", "peiliao_heitang"}
MILK = "peiliao_niunai"


def hexc(rgb, lift=0.0):
    r, g, b = (int(c + (255 - c) * lift) for c in rgb)
    return f"#{r:02X}{g:02X}{b:02X}"


def mix(colors):
    n = len(colors)
    return [sum(c[i] for c in colors) / n for i in range(3)]


# Interior outline (clip) and the vessel drawing, by show type.
def vessel(show_type):
    if show_type == 1:  # a jar with a handle
        inner = "M40 44 L120 44 L118 140 Q80 148 42 140 Z"
        body = ('<path d="M120 62 q26 0 26 30 q0 30 -26 30" fill="none" stroke="#BFD8E6" '
                'stroke-width="9"/>'
                '<path d="M36 40 L124 40 L122 142 Q80 152 38 142 Z" fill="#E8F4FA" '
                'fill-opacity="0.18" stroke="#8FB5C8" stroke-width="4"/>'
                '<rect x="34" y="30" width="92" height="12" rx="5" fill="#C9A66B" '
                'stroke="#8A6A3A" stroke-width="3"/>')
        top, bottom = 44, 140
    elif show_type == 2:  # a tall glass on a short foot
        inner = "M50 30 L110 30 L104 128 Q80 134 56 128 Z"
        body = ('<path d="M46 26 L114 26 L106 130 Q80 138 54 130 Z" fill="#F4FAFF" '
                'fill-opacity="0.18" stroke="#9DB7C9" stroke-width="4"/>'
                '<rect x="74" y="132" width="12" height="14" fill="#C7D9E4"/>'
                '<ellipse cx="80" cy="148" rx="26" ry="6" fill="#C7D9E4" stroke="#9DB7C9" '
                'stroke-width="3"/>')
        top, bottom = 30, 128
    else:  # the lidded cup with its straw
        inner = "M42 46 L118 46 L108 146 Q80 152 52 146 Z"
        body = ('<path d="M38 42 L122 42 L111 148 Q80 156 49 148 Z" fill="#FFFFFF" '
                'fill-opacity="0.35" stroke="#9C8F85" stroke-width="4"/>'
                '<path d="M34 42 Q80 10 126 42 Z" fill="#FFFFFF" fill-opacity="0.7" '
                'stroke="#9C8F85" stroke-width="3"/>'
                '<rect x="30" y="38" width="100" height="8" rx="4" fill="#F2ECE6" '
                'stroke="#9C8F85" stroke-width="3"/>')
        top, bottom = 46, 146
    return inner, body, top, bottom


def drink_svg(tea, forms):
    rnd = random.Random(tea["id"])
    imgs = [forms[f]["imgName"] for f in tea["formulationIDs"]]
    inner, body, top, bottom = vessel(tea.get("showType", 0))
    liquids = [forms[f]["texColor"] for f in tea["formulationIDs"]
               if forms[f]["imgName"] in LIQUID]
    base = mix(liquids) if liquids else [200, 160, 120]
    lift = 0.45 if MILK in imgs else 0.05
    tea_color = hexc(base, lift)
    inside = []
    level = top + 10
    inside.append(f'<rect x="0" y="{level}" width="{SIZE}" height="{SIZE}" fill="{tea_color}"/>')
    # A lighter band under the surface: the drink is layered, not flat.
    inside.append(f'<rect x="0" y="{level}" width="{SIZE}" height="14" fill="{hexc(base, lift + 0.25)}" '
                  'fill-opacity="0.6"/>')
    ground = bottom - 4
    for f in tea["formulationIDs"]:
        img = forms[f]["imgName"]
        color = forms[f]["texColor"]
        g = [f'<g data-formulation="{f}">']
        if img == "peiliao_heitang":  # brown sugar runs down the walls
            for x in (40, 50, 60, 100, 110, 120):
                w = rnd.uniform(4, 7)
                length = rnd.uniform(30, 60)
                g.append(f'<path d="M{x} {level} q{rnd.uniform(-10, 10):.1f} {length / 2:.0f} '
                         f'{rnd.uniform(-6, 6):.1f} {length:.0f}" stroke="{hexc(color)}" '
                         f'stroke-width="{w:.1f}" stroke-linecap="round" fill="none" '
                         'stroke-opacity="0.8"/>')
        elif img == "peiliao_zhenzhu":  # pearls at the bottom
            for i in range(14):
                x = 46 + (i % 7) * 11 + rnd.uniform(-2, 2)
                y = ground - 6 - (i // 7) * 10 + rnd.uniform(-2, 2)
                g.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5.5" fill="#2B1A12"/>'
                         f'<circle cx="{x - 1.8:.1f}" cy="{y - 1.8:.1f}" r="1.6" fill="#8A6A5A"/>')
            ground -= 20
        elif img == "peiliao_hongdou":  # red beans
            for i in range(12):
                x = 48 + (i % 6) * 12 + rnd.uniform(-2, 2)
                y = ground - 4 - (i // 6) * 7 + rnd.uniform(-1, 1)
                g.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="5" ry="3.5" fill="{hexc(color)}" '
                         f'transform="rotate({rnd.uniform(-40, 40):.0f} {x:.1f} {y:.1f})"/>')
            ground -= 14
        elif img == "peiliao_yuyuan":  # taro balls: soft purple and cream cubes
            for i in range(6):
                x = 46 + i * 12
                y = ground - 10 + rnd.uniform(-2, 2)
                fill = hexc(color, 0.35) if i % 2 else "#F3E6C8"
                g.append(f'<rect x="{x}" y="{y:.1f}" width="10" height="10" rx="3" fill="{fill}" '
                         f'stroke="{hexc(color)}" stroke-width="1.5"/>')
            ground -= 12
        elif img == "peiliao_yeguo":  # coconut jelly cubes, translucent
            for i in range(7):
                x = 44 + i * 11 + rnd.uniform(-1, 1)
                y = rnd.uniform(level + 30, ground - 20)
                g.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="9" height="9" rx="2" fill="#FFFFFF" '
                         'fill-opacity="0.7" stroke="#D8D8D0" stroke-width="1.2"/>')
        elif img == "peiliao_buding":  # a block of pudding
            g.append(f'<rect x="58" y="{ground - 22}" width="44" height="22" rx="7" '
                     f'fill="{hexc([250, 210, 90])}" stroke="{hexc(color)}" stroke-width="2"/>'
                     f'<rect x="58" y="{ground - 22}" width="44" height="6" rx="3" fill="#B8742A"/>')
            ground -= 24
        elif img == "peiliao_zhishi":  # cheese foam on top
            g.append(f'<rect x="0" y="{level - 2}" width="{SIZE}" height="16" fill="#FFF6DA"/>'
                     f'<path d="M30 {level + 14} q10 6 20 0 q10 6 20 0 q10 6 20 0 q10 6 20 0 q10 6 20 0" '
                     'fill="#FFF6DA"/>')
        elif img == "peiliao_mangguo":  # mango cubes in the drink
            for i in range(5):
                x = 48 + i * 13 + rnd.uniform(-2, 2)
                y = rnd.uniform(level + 20, ground - 24)
                g.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="11" height="11" rx="2" '
                         f'fill="{hexc([255, 176, 20])}" stroke="{hexc(color)}" stroke-width="1.2"/>')
        elif img == "peiliao_mocha":  # a matcha swirl
            g.append(f'<path d="M46 {level + 26} q34 -14 68 0 q-34 14 -68 0" fill="{hexc(color)}" '
                     'fill-opacity="0.8"/>')
        elif img == "peiliao_lvcha":  # green tea leaves floating
            for i in range(3):
                x = 56 + i * 22
                y = level + 18 + rnd.uniform(-3, 3)
                g.append(f'<ellipse cx="{x}" cy="{y:.1f}" rx="8" ry="3.5" fill="{hexc(color)}" '
                         f'transform="rotate({rnd.uniform(-30, 30):.0f} {x} {y:.1f})"/>')
        elif img == "peiliao_hongcha":  # a darker tea band at the bottom
            g.append(f'<rect x="0" y="{bottom - 36}" width="{SIZE}" height="40" fill="{hexc(color)}" '
                     'fill-opacity="0.45"/>')
        elif img == "peiliao_niunai":  # milk swirls
            g.append(f'<path d="M48 {level + 40} q16 -10 32 0 t32 0" stroke="#FFFFFF" '
                     'stroke-width="4" fill="none" stroke-opacity="0.8"/>')
        elif img == "peiliao_caomei":  # strawberry pieces in the drink
            for i in range(3):
                x = 54 + i * 22 + rnd.uniform(-3, 3)
                y = rnd.uniform(level + 26, ground - 20)
                g.append(f'<path d="M{x:.1f} {y:.1f} q8 -2 9 6 q-3 9 -9 12 q-6 -3 -9 -12 q1 -8 9 -6 Z" '
                         f'fill="{hexc([230, 40, 60])}"/>')
        elif img in ("peiliao_ningmeng", "peiliao_mitao"):  # fruit slices inside
            fill = hexc([250, 230, 60]) if img == "peiliao_ningmeng" else hexc([255, 170, 140])
            for i in range(2):
                x = 62 + i * 34
                y = level + 34 + i * 14
                g.append(f'<circle cx="{x}" cy="{y}" r="11" fill="{fill}" stroke="{hexc(color)}" '
                         'stroke-width="2"/>'
                         f'<path d="M{x - 9} {y} H{x + 9} M{x} {y - 9} V{y + 9}" stroke="#FFFFFF" '
                         'stroke-width="1.5"/>')
        g.append('</g>')
        inside.append("".join(g))
    # What shows outside the vessel: the straw of the cup, a fruit on the rim.
    outside = []
    if tea.get("showType", 0) == 0:
        outside.append('<rect x="86" y="4" width="9" height="60" rx="3" fill="#E8505B" '
                       'transform="rotate(12 90 34)"/>')
    rim = next((forms[f] for f in tea["formulationIDs"]
                if forms[f]["imgName"] in ("peiliao_ningmeng", "peiliao_caomei", "peiliao_mitao",
                                           "peiliao_mangguo")), None)
    if rim is not None:
        fill = {"peiliao_ningmeng": [250, 230, 60], "peiliao_caomei": [230, 40, 60],
                "peiliao_mitao": [255, 170, 140], "peiliao_mangguo": [255, 176, 20]}[rim["imgName"]]
        outside.append(f'<path d="M112 {top - 2} a16 16 0 0 1 32 0 Z" fill="{hexc(fill)}" '
                       f'stroke="{hexc(rim["texColor"])}" stroke-width="2.5"/>')
    ids = ",".join(str(f) for f in tea["formulationIDs"])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}" data-milk-tea="{tea["id"]}" data-formulations="{ids}">\n'
            f'  <defs><clipPath id="inside"><path d="{inner}"/></clipPath></defs>\n'
            f'  <ellipse cx="80" cy="152" rx="46" ry="6" fill="#000000" fill-opacity="0.12"/>\n'
            f'  <g clip-path="url(#inside)">{"".join(inside)}</g>\n'
            f'  {body}\n'
            f'  {"".join(outside)}\n'
            '</svg>\n')


def main():
    content = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "content")
    tables = content / "bundles/tables/data/config"
    teas = json.loads((tables / "MilkTeaConfig.json").read_text())["Datas"]
    forms = {f["id"]: f for f in json.loads((tables / "FormulationConfig.json").read_text())["Datas"]}
    sheet = content / "bundles/atlases/milkTea"
    for tea in teas:
        for old in sheet.glob(tea["imgName"] + ".*"):
            old.unlink()
        (sheet / (tea["imgName"] + ".svg")).write_text(drink_svg(tea, forms))


if __name__ == "__main__":
    main()
