#!/usr/bin/env python3
"""Placeholder art of the mystery room's story in "mystery_38": the story
intro popup ("popup_38") and the cut-scene popup ("cutscene_Popup_38":
frame 1 the introduction with the three suspects, frames 2 to 4 the clues
with the one suspect interrogated, "mysterySolved" the culprit and the
reward's collect button). The suspects' pictures carry one frame per
hostess ("ruby", "jade", "amber"), the stolen object one per object
("necklace"). Same style as the other popups: a dim over the 960 x 640
stage, a deep purple panel with a gold outline, white text."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOM = 38
GOLD, DEEP = "#ffd24a", "#2a1552"
HOSTESSES = (("ruby", "#e8403c"), ("jade", "#3ad07a"), ("amber", "#ff9a2a"))
OBJECTS = (("necklace", "#7ae0ff"),)
PX, PY, W, H = 180, 100, 600, 440


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", multiline=False):
    wrap = ' multiline="true" wordWrap="true"' if multiline else ""
    return (f'<child name="{name}" x="{x}" y="{y}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="center"{wrap} width="{w}" height="{h}" text="{value}"/></child>')


def button(name, face, caption, width=170, extra=""):
    frames = []
    for label, shade in (("normal", face), ("over", "#ffe58a"), ("down", "#e0b030")):
        frames.append(f'<frame label="{label}"><child name="face"><shape><fill color="{shade}"/><roundRect width="{width}" '
                      f'height="46" radius="23"/><endFill/></shape></child><child name="text" y="10"><text size="18" bold="true" '
                      f'color="#3b1f6e" align="center" width="{width}" height="26" text="{caption}"/></child>{extra}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def lines():
    out = [button("StoryButton", GOLD, "Continue"),
           '  <clip name="StoryClose"><frame label="normal"><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
           '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
           '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>']
    box = ('<child><shape><fill color="#ffffff"/><stroke width="2" color="#ffd24a"/><roundRect width="26" height="26" radius="5"/>'
           '<endFill/></shape></child>')
    tick = ('<child><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="5" y="13"/><lineTo x="11" y="20"/>'
            '<lineTo x="22" y="5"/></path></shape></child>')
    hit = '<child name="checkBoxBtn"><shape><fill color="#ffffff" alpha="0.01"/><rect width="26" height="26"/><endFill/></shape></child>'
    out.append(f'  <clip name="StoryShare"><frame label="check">{box}{tick}{hit}</frame><frame label="uncheck">{box}{hit}</frame></clip>')
    # A hostess: a face in her colour, with hair and a collar.
    faces = []
    for label, colour in HOSTESSES:
        faces.append(f'<frame label="{label}"><child><shape><fill color="{colour}"/><roundRect width="110" height="120" radius="14"/>'
                     f'<endFill/></shape></child><child><shape><fill color="#f3d2b3"/><circle x="55" y="52" radius="30"/><endFill/>'
                     f'<fill color="#3b1f6e"/><ellipse x="22" y="14" width="66" height="28"/><endFill/>'
                     f'<fill color="#ffffff"/><rect x="30" y="92" width="50" height="14"/><endFill/></shape></child></frame>')
    out.append(f'  <clip name="HostessPicture">{"".join(faces)}</clip>')
    things = []
    for label, colour in OBJECTS:
        things.append(f'<frame label="{label}"><child><shape><stroke width="4" color="{GOLD}"/><path><moveTo x="0" y="0"/>'
                      f'<curveTo controlX="40" controlY="60" x="80" y="0"/></path><noStroke/><fill color="{colour}"/>'
                      f'<circle x="40" y="34" radius="14"/><endFill/></shape></child></frame>')
    out.append(f'  <clip name="StolenObject">{"".join(things)}</clip>')
    out.append(f'  <sprite name="SuspectCard"><child name="picture" class="HostessPicture"/>'
               f'{text("suspect_name", -20, 124, 150, 24, 16, GOLD, True)}</sprite>')
    # The ticket of the collect button: still, or flying up as it is paid.
    fly = "".join(f'<frame><child x="0" y="{-8 * i}" alpha="{1 - i / 8:.2f}"><shape><fill color="#e8403c"/>'
                  f'<roundRect width="30" height="20" radius="4"/><endFill/></shape></child></frame>' for i in range(8))
    out.append(f'  <clip name="TicketFly">{fly}</clip>')
    still = '<child><shape><fill color="#e8403c"/><roundRect width="30" height="20" radius="4"/><endFill/></shape></child>'
    out.append(f'  <clip name="CollectTicket"><frame label="static">{still}</frame><frame label="anim"><child name="ani" class="TicketFly"/></frame></clip>')
    out.append(button("CollectButton", GOLD, "Collect", 240, '<child name="ticket" class="CollectTicket" x="200" y="13"/>'))
    shade = '<child name="shade"><shape><fill color="#000000" alpha="0.6"/><rect width="960" height="640"/><endFill/></shape></child>'
    panel = (f'<child name="panel" x="{PX}" y="{PY}"><shape><fill color="{DEEP}"/><stroke width="3" color="{GOLD}"/>'
             f'<roundRect width="{W}" height="{H}" radius="18"/><endFill/></shape></child>')
    close = f'<child name="closeBtn" class="StoryClose" x="{PX + W - 22}" y="{PY + 22}"/>'
    share = (f'<child name="shareCheck" class="StoryShare" x="{PX + 40}" y="{PY + H - 60}"/>'
             + text("shareLabel", PX + 70, PY + H - 58, 80, 24, 16, value="Share"))
    cont = f'<child name="continueBtn" class="StoryButton" x="{PX + W - 210}" y="{PY + H - 70}"/>'

    def dialog(y, height):
        return (f'<child name="dialog" x="{PX + 30}" y="{PY + y}"><sprite>'
                f'{text("title", 0, 0, W - 60, 32, 24, GOLD, True)}{text("text", 0, 40, W - 60, height, 17, multiline=True)}'
                f'</sprite></child>')

    stolen = f'<child name="stolen_object" class="StolenObject" x="{PX + 40}" y="{PY + 30}"/>'
    frames = [f'<frame label="introduction">{shade}{panel}{stolen}{dialog(80, 90)}'
              + "".join(f'<child name="suspect_{n + 1}" class="SuspectCard" x="{PX + 70 + n * 170}" y="{PY + 190}"/>' for n in range(3))
              + f'{share}{cont}{close}</frame>']
    for clue in (1, 2, 3):
        frames.append(f'<frame label="clue{clue}">{shade}{panel}{stolen}{dialog(90, 90)}'
                      f'<child name="suspect_1" class="SuspectCard" x="{PX + W // 2 - 55}" y="{PY + 222}"/>{share}{cont}{close}</frame>')
    mask = '<child name="alphaMask"><sprite><child><shape><fill color="#000000" alpha="0.01"/><rect width="960" height="640"/><endFill/></shape></child></sprite></child>'
    frames.append(f'<frame label="mysterySolved">{shade}{panel}{text("solvedTxt", PX + 30, PY + 30, W - 60, 40, 30, GOLD, True, "Mystery solved!")}'
                  f'<child name="stolen_object" class="StolenObject" x="{PX + 130}" y="{PY + 140}"/>'
                  f'<child name="suspect" class="HostessPicture" x="{PX + W - 240}" y="{PY + 110}"/>'
                  f'{mask}{share}<child name="collectBtn" class="CollectButton" x="{PX + (W - 240) // 2}" y="{PY + H - 70}"/>{close}</frame>')
    out.append(f'  <clip name="cutscene_Popup_{ROOM}">{"".join(frames)}</clip>')
    out.append(f'  <sprite name="popup_{ROOM}">{shade}{panel}{text("titleTxt", PX + 30, PY + 30, W - 60, 40, 28, GOLD, True, "A new case!")}'
               f'{text("descTxt", PX + 40, PY + 120, W - 80, 120, 18, value="Play this room to find the clues of the stolen necklace.", multiline=True)}'
               f'<child name="continueBtn" class="StoryButton" x="{PX + (W - 170) // 2}" y="{PY + H - 80}"/>{close}</sprite>')
    return out


folder = os.path.join(ROOT, "data", "content", f"mystery_{ROOM}")
os.makedirs(folder, exist_ok=True)
with open(os.path.join(folder, "library.xml"), "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="utf-8"?>\n')
    f.write(f"<!-- Written by scripts/make-mystery-art.py: the mystery room's story popups. -->\n")
    f.write(f'<library name="mystery_{ROOM}">\n' + "\n".join(lines()) + "\n</library>\n")
