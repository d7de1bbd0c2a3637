#!/usr/bin/env python3
"""Placeholder art of the disco room's welcome in "welcomeDisco": the popup
"welcome" with one frame per mode ("saturday": the disco night, "week": the
ordinary days), a play and a close button. The older banner "welcomeDisco"
stays as it was. Same style as the other popups: a dim over the stage, a
deep purple panel with a gold outline, white text."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import shade as stage_shade  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLD, PURPLE, DEEP = "#ffd24a", "#3b1f6e", "#2a1552"
START, END = "  <!-- welcome popup -->", "  <!-- /welcome popup -->"


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center"):
    return (f'<child name="{name}" x="{x}" y="{y}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" width="{w}" height="{h}" text="{value}"/></child>')


def lines():
    out = ['  <text name="WelcomePlayCaption" size="20" bold="true" color="#3b1f6e" align="center" width="160" height="28" text="Play!"/>']
    frames = []
    for label, shade in (("normal", GOLD), ("over", "#ffe58a"), ("down", "#e0b030"), ("disabled", "#8a7ab0")):
        frames.append(f'<frame label="{label}"><child><shape><fill color="{shade}"/><roundRect width="160" height="46" radius="23"/>'
                      f'<endFill/></shape></child><child name="labelTxt" class="WelcomePlayCaption" y="9"/></frame>')
    out.append(f'  <clip name="WelcomePlay">{"".join(frames)}</clip>')
    out.append('  <clip name="WelcomeClose"><frame label="normal"><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
               '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
               '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>')
    px, py, w, h = 170, 120, 420, 320
    shade = stage_shade("shade")
    looks = {
        "saturday": ("#ff3ad0", "Disco Night!", "Tonight the disco room pays its party prizes.",
                     "".join(f'<child x="{px + 40 + i * 46}" y="{py + 96 + (i % 2) * 14}"><shape><fill color="{c}"/><circle radius="12"/><endFill/></shape></child>'
                             for i, c in enumerate(("#ffd24a", "#4ab0ff", "#3ad07a", "#ff5a7a", "#ffffff", "#ffd24a", "#4ab0ff", "#3ad07a")))),
        "week": ("#6a3ab0", "Welcome to the Disco Room", "Come back on disco night for the party prizes.",
                 f'<child x="{px + w // 2}" y="{py + 110}"><shape><fill color="#8a7ab0"/><stroke width="3" color="#ffffff"/><circle radius="26"/><endFill/></shape></child>'),
    }
    body = []
    for label, (band, title, line, deco) in looks.items():
        body.append(f'<frame label="{label}">{shade}<child name="panel" x="{px}" y="{py}"><shape><fill color="{DEEP}"/>'
                    f'<stroke width="3" color="{GOLD}"/><roundRect width="{w}" height="{h}" radius="16"/><endFill/></shape></child>'
                    f'<child x="{px + 12}" y="{py + 12}"><shape><fill color="{band}"/><roundRect width="{w - 24}" height="56" radius="12"/><endFill/></shape></child>'
                    f'{text("titleTxt", px + 20, py + 24, w - 40, 34, 26, GOLD, True, title)}{deco}'
                    f'{text("descTxt", px + 30, py + 150, w - 60, 60, 18, value=line)}'
                    f'<child name="playBtn" class="WelcomePlay" x="{px + (w - 160) // 2}" y="{py + h - 76}"/>'
                    f'<child name="closeBtn" class="WelcomeClose" x="{px + w - 20}" y="{py + 20}"/></frame>')
    out.append(f'  <clip name="welcome">{"".join(body)}</clip>')
    return out


path = os.path.join(ROOT, "data", "content", "welcome_disco", "library.xml")
src = open(path, encoding="utf-8").read()
if START in src:
    src = src[:src.index(START)] + src[src.index(END) + len(END) + 1:]
src = src.replace("</library>", START + "\n" + "\n".join(lines()) + "\n" + END + "\n</library>", 1)
open(path, "w", encoding="utf-8").write(src)
