#!/usr/bin/env python3
"""Writes the pattern room's jewel art: the devices' jewel pictures
(data/mobile/patternAnim/patternAnim_13_1..12.png) and daub pictures
(data/mobile/daub/daub_13_1..13.png, 13 the daub of a cell outside the
round's pattern), the web's win animation (library "patternsAnim" with its
clip "patternsAnim" and inner "jewels" on frames "jewel1".."jewel12"), and
the new-pattern popups "tutorial_16" (web), "tutorial_17" (devices) and
"tutorial_17_a" (rooms that drop collection items) between their own marker
comments in data/content/tutorial/library.xml, in the tutorial's
purple-and-gold style. The jewels take the twelve colours of the profile's
jewel board."""
import importlib.util
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")


def _script(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


art = _script("tutorial_art", "make-tutorial-art.py")
# The pictures are written as the panda room's are.
png = _script("panda_pictures", "make-panda-pictures.py").png

TUTORIAL = os.path.join(DATA, "content", "tutorial", "library.xml")
BEGIN = "  <!-- new-pattern popups: written by scripts/make-pattern-jewels-art.py -->\n"
END = "  <!-- end of the new-pattern popups -->\n"
COLOURS = ["#e64980", "#7950f2", "#228be6", "#15aabf", "#40c057", "#fab005",
           "#fd7e14", "#fa5252", "#be4bdb", "#4c6ef5", "#12b886", "#82c91e"]
OUTSIDE = "#868e96"
POWER_UPS = ["single_cover", "double_cover", "extra_color", "randomizer", "instant_win", "gift_box",
             "double_payout", "coins_reward", "double_xp"]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def gem(width, height, colour):
    """A cut stone: a diamond outline with a lighter crown and a white rim."""
    fill, cx, cy = rgb(colour), (width - 1) / 2, (height - 1) / 2
    light = tuple(min(255, c + 70) for c in fill)

    def pixel(x, y):
        d = abs(x - cx) / (width / 2) + abs(y - cy) / (height / 2)
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.86:
            return (255, 255, 255, 255)
        return (light if y < cy * 0.8 else fill) + (255,)
    return pixel


def disc(size, colour, glint=True):
    fill, c = rgb(colour), (size - 1) / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c) / (size / 2)
        if d > 1:
            return (0, 0, 0, 0)
        if glint and math.hypot(x - c * 0.7, y - c * 0.7) < size * 0.12:
            return (255, 255, 255, 230)
        return fill + (235 if d < 0.85 else 255,)
    return pixel


def pictures():
    for n, colour in enumerate(COLOURS, start=1):
        png(os.path.join(DATA, "mobile", "patternAnim", f"patternAnim_13_{n}.png"), 72, 76, gem(72, 76, colour))
        png(os.path.join(DATA, "mobile", "daub", f"daub_13_{n}.png"), 72, 72, disc(72, colour))
    png(os.path.join(DATA, "mobile", "daub", "daub_13_13.png"), 72, 72, disc(72, OUTSIDE, glint=False))


def gem_shape(colour, r):
    return (f'<shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/><path><moveTo x="0" y="{-r}"/>'
            f'<lineTo x="{r}" y="0"/><lineTo x="0" y="{r}"/><lineTo x="{-r}" y="0"/><lineTo x="0" y="{-r}"/></path>'
            f'<endFill/></shape>')


def patterns_anim():
    gems = "".join(f'<frame label="jewel{n}"><child>{gem_shape(c, 40)}</child></frame>' for n, c in enumerate(COLOURS, 1))
    # Drawn about its origin, which the game puts at the stage's centre.
    burst = ('<child name="burst"><shape><fill color="#ffd24a" alpha="0.35"/><circle x="0" y="0" radius="{r}"/><endFill/>'
             '</shape></child>')
    frames = []
    # A golden burst swells, the won pattern's jewel shows from frame 10 and settles.
    for r in (20, 40, 60, 80, 95, 105, 110, 112, 114):
        frames.append(f'<frame>{burst.format(r=r)}</frame>')
    for s in (0.6, 1.0, 1.4, 1.6):
        frames.append(f'<frame duration="2">{burst.format(r=115)}<child name="jewels" class="PatternJewels" scaleX="{s}" scaleY="{s}"/></frame>')
    frames.append(f'<frame duration="22">{burst.format(r=115)}<child name="jewels" class="PatternJewels" scaleX="1.5" scaleY="1.5"/></frame>')
    frames.append('<frame/>')
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<!-- Written by scripts/make-pattern-jewels-art.py: the pattern room\'s win animation. -->\n'
            '<library name="patternsAnim">\n'
            f'  <clip name="PatternJewels">{gems}</clip>\n'
            f'  <clip name="patternsAnim">{"".join(frames)}</clip>\n'
            '</library>\n')


def cell(c, r):
    x, y = 200 + (c - 1) * 44, 190 + (r - 1) * 44
    box = '<child><shape><fill color="#ffffff"/><roundRect width="40" height="40" radius="6"/><endFill/></shape></child>'
    chosen = (f'<child name="selectMc"><sprite><child name="colorMc"><shape><fill color="{art.PINK}"/>'
              '<circle x="20" y="20" radius="17"/><endFill/></shape></child></sprite></child>'
              f'<child name="number_txt" y="10"><text size="16" color="{art.WHITE}" bold="true" align="center" width="40" height="22" text=""/></child>')
    heart = (f'<child><shape><fill color="{art.PINK}"/><path><moveTo x="20" y="33"/><lineTo x="6" y="18"/>'
             '<lineTo x="11" y="9"/><lineTo x="20" y="14"/><lineTo x="29" y="9"/><lineTo x="34" y="18"/>'
             '<lineTo x="20" y="33"/></path><endFill/></shape></child>')
    return (f'<child name="number_{c}_{r}" x="{x}" y="{y}"><clip><frame label="normal">{box}</frame>'
            f'<frame label="selected">{box}{chosen}</frame><frame label="heart">{box}{heart}</frame></clip></child>')


def power_up(i, pid):
    x = 440 + (i % 3) * 56
    y = 200 + (i // 3) * 56
    # Its initials on a pink disc; greyed on frame 2 when the room does not offer it.
    mark = "".join(word[0] for word in pid.split("_")).upper()

    def face(colour):
        return (f'<child><shape><fill color="{colour}"/><stroke width="2" color="{art.GOLD}"/>'
                '<circle x="22" y="22" radius="22"/><endFill/></shape></child>'
                f'<child y="12"><text size="15" color="{art.WHITE}" bold="true" align="center" width="44" height="20" '
                f'text="{mark}"/></child>')
    return f'<child name="{pid}" x="{x}" y="{y}"><clip><frame>{face(art.PINK)}</frame><frame>{face("#6c6480")}</frame></clip></child>'


def close_button():
    frames = "".join(f'<frame label="{state}"><child><shape><fill color="{face}"/><stroke width="2" color="{art.WHITE}"/>'
                     '<circle x="16" y="16" radius="16"/><endFill/></shape></child>'
                     f'<child y="5"><text size="18" color="{art.WHITE}" bold="true" align="center" width="32" height="22" '
                     'text="X"/></child></frame>'
                     for state, face in (("normal", art.PINK), ("over", "#ff7a94"), ("down", "#d94a68")))
    return f'  <clip name="NewPatternClose" buttonMode="true" mouseChildren="false">{frames}</clip>\n'


def new_pattern(name, cells, powers):
    children = [
        art.SHADE, art.panel(160, 110, 560, 380),
        '<child name="hostessMc" x="170" y="120"><sprite>' + art.hostess(0, 0) + '</sprite></child>',
        art.text("titleTxt", 260, 125, 440, 30, 22, art.GOLD, True, "IDS_TAVI_NEW_PATTERN"),
        art.text("txt", 260, 160, 440, 24, 15, art.WHITE, True, ""),
        f'<child x="190" y="180"><shape><fill color="#3b1f6e"/><roundRect width="236" height="236" radius="10"/><endFill/></shape></child>',
    ]
    if cells:
        children += [cell(c, r) for c in range(1, 6) for r in range(1, 6)]
    else:
        children.append(art.text("itemsTxt", 200, 280, 216, 60, 16, art.GOLD, True, "IDS_TAVI_NEW_PATTERN_ITEMS"))
    if powers:
        children += [power_up(i, pid) for i, pid in enumerate(POWER_UPS)]
    children += ['<child name="continueBtn" class="TutContinueButton" x="365" y="435"/>',
                 '<child name="closeBtn" class="NewPatternClose" x="676" y="118"/>']
    return f'  <clip name="{name}"><frame>{"".join(children)}</frame></clip>\n'


def popups():
    return (close_button() + new_pattern("tutorial_16", True, True) + new_pattern("tutorial_17", True, False)
            + new_pattern("tutorial_17_a", False, True))


def main():
    pictures()
    folder = os.path.join(DATA, "content", "patternsAnim")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "library.xml"), "w", encoding="utf-8") as f:
        f.write(patterns_anim())
    with open(TUTORIAL, encoding="utf-8") as f:
        library = f.read()
    block = BEGIN + popups() + END
    if BEGIN in library:
        library = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END), lambda m: block, library, flags=re.S)
    else:
        library = library.replace("</library>", block + "</library>")
    with open(TUTORIAL, "w", encoding="utf-8") as f:
        f.write(library)


if __name__ == "__main__":
    main()
