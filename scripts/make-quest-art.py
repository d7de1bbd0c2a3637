#!/usr/bin/env python3
"""Placeholder art of the surprise-room quest popups in "ui_extras": today's
quest ("quest_popup"), the completion notice ("questcompleted_popup") and
the quest's help page ("quest_information").
Same style as the other popups: a dim over the stage, a deep purple panel
with a gold outline, white text; the section sits between its own markers,
so the other generators of the library leave it alone."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import shade  # noqa: E402
from currencyart import medal_shape  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLD, PURPLE, DEEP = "#ffd24a", "#3b1f6e", "#2a1552"
START, END = "  <!-- surprise-room quests -->", "  <!-- /surprise-room quests -->"
# The dim covers the whole stage of every host (the web page's is smaller).
SHADE = shade("shade")


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center", wrap=False):
    wraps = ' multiline="true" wordWrap="true"' if wrap else ""
    return (f'<child name="{name}" x="{x}" y="{y}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" width="{w}" height="{h}"{wraps} text="{value}"/></child>')


def panel(x, y, w, h):
    return (f'<child name="panel" x="{x}" y="{y}"><shape><fill color="{DEEP}"/><stroke width="3" color="{GOLD}"/>'
            f'<roundRect width="{w}" height="{h}" radius="16"/><endFill/></shape></child>')


def button(name, w, h, face):
    frames = []
    for label, shade in (("normal", face), ("over", "#ffe58a"), ("down", "#e0b030"), ("disabled", "#8a7ab0")):
        frames.append(f'<frame label="{label}"><child name="face"><shape><fill color="{shade}"/><roundRect width="{w}" '
                      f'height="{h}" radius="{h // 2}"/><endFill/></shape></child>'
                      f'<child name="labelTxt" class="{name}Caption" y="{h // 2 - 12}"/></frame>')
    return (f'  <text name="{name}Caption" size="18" bold="true" color="{PURPLE}" align="center" width="{w}" height="26" text=""/>\n'
            f'  <clip name="{name}">{"".join(frames)}</clip>')


def lines():
    out = [button("QuestButton", 160, 44, GOLD)]
    out.append('  <clip name="QuestClose"><frame label="normal"><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
               '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
               '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>')
    out.append('  <clip name="QuestInfo"><frame label="normal"><child><shape><fill color="#4ab0ff"/><stroke width="2" color="#ffffff"/>'
               '<circle radius="14"/><endFill/></shape></child>'
               '<child x="-14" y="-11"><text size="16" bold="true" color="#ffffff" align="center" width="28" height="22" text="i"/></child></frame></clip>')
    # A bingo medal ("token") as the quest's mark, the medal the top bar
    # counts, the word BINGO across it.
    medal = (f'<sprite><child name="medal" x="4" y="-6">{medal_shape(56)}</child>'
             '<child x="2" y="44"><text size="11" bold="true" color="#3b1f6e" align="center" width="60" height="16" text="BINGO"/></child>'
             '</sprite>')
    px, py, w, h = 170, 110, 420, 340
    out.append(f'  <sprite name="quest_popup">{SHADE}{panel(px, py, w, h)}'
               f'{text("questTitle", px + 20, py + 18, w - 40, 34, 26, GOLD, True)}'
               f'<child name="questMedal" x="{px + 30}" y="{py + 64}">{medal}</child>'
               f'{text("desc", px + 110, py + 62, w - 140, 54, 18, bold=True, align="left", wrap=True)}'
               f'{text("roomLabel", px + 110, py + 120, 80, 22, 14, value="Room:", align="left")}'
               f'{text("room_name", px + 180, py + 118, w - 210, 24, 16, GOLD, True, align="left")}'
               f'{text("progressLabel", px + 30, py + 170, 200, 24, 16, value="Progress", align="left")}'
               f'{text("bingo_completed", px + 250, py + 166, 140, 30, 22, GOLD, True, align="right")}'
               f'{text("completedLabel", px + 30, py + 210, 200, 24, 16, value="Quests completed", align="left")}'
               f'{text("quest_completed", px + 250, py + 206, 140, 30, 22, GOLD, True, align="right")}'
               f'<child name="continueBtn" class="QuestButton" x="{px + (w - 160) // 2}" y="{py + h - 70}"/>'
               f'<child name="infoicon" class="QuestInfo" x="{px + 36}" y="{py + h - 48}"/>'
               f'<child name="closeBtn" class="QuestClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    px, py, w, h = 200, 150, 360, 260
    out.append(f'  <sprite name="questcompleted_popup">{SHADE}{panel(px, py, w, h)}'
               f'{text("questTitle", px + 20, py + 18, w - 40, 34, 26, GOLD, True)}'
               f'<child name="questMedal" x="{px + (w - 64) // 2}" y="{py + 60}">{medal}</child>'
               f'{text("desc2", px + 20, py + 134, w - 40, 30, 22, bold=True)}'
               f'{text("rewards", px + 20, py + 166, w - 40, 26, 18, GOLD, True)}'
               f'<child name="continueBtn" class="QuestButton" x="{px + (w - 160) // 2}" y="{py + h - 60}"/>'
               f'<child name="closeBtn" class="QuestClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    px, py, w, h = 170, 110, 420, 340
    help_lines = ("Each day the surprise room has a quest.", "Play there and do what it asks:",
                  "every completion pays bingo medals.", "Come back tomorrow for a new one!")
    body = "".join(text(f"line{i + 1}", px + 20, py + 70 + i * 30, w - 40, 26, 15, value=line)
                   for i, line in enumerate(help_lines))
    out.append(f'  <sprite name="quest_information">{SHADE}{panel(px, py, w, h)}'
               f'{text("questTitle", px + 20, py + 18, w - 40, 34, 26, GOLD, True, value="Surprise Room Quest")}'
               f'{body}'
               f'<child name="questMedal" x="{px + (w - 64) // 2}" y="{py + 206}">{medal}</child>'
               f'<child name="continueBtn" class="QuestButton" x="{px + (w - 160) // 2}" y="{py + h - 60}"/>'
               f'<child name="closeBtn" class="QuestClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    return out


path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content", "ui_extras", "library.xml")
src = open(path, encoding="utf-8").read()
if START in src:
    src = src[:src.index(START)] + src[src.index(END) + len(END) + 1:]
anchor = "  <!-- daily gifts -->" if "  <!-- daily gifts -->" in src else "</library>"
src = src.replace(anchor, START + "\n" + "\n".join(lines()) + "\n" + END + "\n" + anchor, 1)
open(path, "w", encoding="utf-8").write(src)
