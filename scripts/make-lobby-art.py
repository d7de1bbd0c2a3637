#!/usr/bin/env python3
"""Writes the placeholder art of the lobby (the "world" clip with its door
slots, arrows and centre panel, and the door clips with one frame per room)
and of the top bar, in the style of the "ui" library. Each comes twice: the
web page's copy on the content store (data/content/..., laid out for the
page's 760 x 580 stage) and the installed application's own copy
(data/swf/..., laid out for the devices' 960 x 640)."""
import math
import os
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from door_pictures import DOWNLOADED_DOORS, emblem  # noqa: E402
from lobby_topbar_art import button_clip, text, topbar  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "content")
INSTALLED = os.path.join(HERE, "..", "data", "swf")
WORLD_OUT = {True: os.path.join(DATA, "world", "world", "library.xml"),
             False: os.path.join(INSTALLED, "world", "library.xml")}
LEADERBOARD = os.path.join(DATA, "leaderBoard", "library.xml")


def pattern_cells(label):
    """The cells (row, column) a preview frame lights on a 5 x 5 card."""
    if label == "patternBlackout":
        return [(r, c) for r in range(5) for c in range(5)]
    if label in ("patternPuppies", "patternPanda", "patternSnake"):
        return [(r, c) for r in range(5) for c in range(5) if (r + c) % 2 == 0]
    n = int(label[len("pattern"):])
    if n <= 5:
        return [(n - 1, c) for c in range(5)]
    if n <= 10:
        return [(r, n - 6) for r in range(5)]
    if n == 11:
        return [(i, i) for i in range(5)]
    if n == 12:
        return [(i, 4 - i) for i in range(5)]
    if n == 13:
        return [(0, 0), (0, 4), (4, 0), (4, 4)]
    # The pattern room: crosses and frames that shift with the number.
    k = n - 14
    return [(r, c) for r in range(5) for c in range(5) if r == k % 5 or c == (k * 2) % 5]


def leaderboard():
    labels = ["pattern%d" % i for i in range(1, 26)] + ["patternBlackout", "patternPuppies", "patternSnake", "patternPanda"]
    x = '<?xml version="1.0" encoding="utf-8"?>\n'
    x += '<!-- Written by scripts/make-lobby-art.py: the room info popup. -->\n<library name="leaderBoard">\n'
    x += '  <shape name="leaderBoard_placeholder"><fill color="#3b1f6e"/><roundRect width="64" height="64" radius="10"/><endFill/></shape>\n'
    x += '  <shape name="Cell"><fill color="#ffffff" alpha="0.25"/><rect width="16" height="16"/><endFill/></shape>\n'
    x += '  <shape name="CellOn"><fill color="#ff922b"/><rect width="16" height="16"/><endFill/></shape>\n'
    frames = ""
    for label in labels:
        on = set(pattern_cells(label))
        kids = "".join(f'<child class="{"CellOn" if (r, c) in on else "Cell"}" x="{c * 18}" y="{r * 18}"/>' for r in range(5) for c in range(5))
        frames += f'    <frame label="{label}">{kids}</frame>\n'
    x += f'  <clip name="PatternPreview">\n{frames}  </clip>\n'
    x += '  <shape name="InfoPanel"><linearGradient width="520" height="400" rotation="90"><stop ratio="0" color="#3a6fd8"/><stop ratio="1" color="#1b3a7a"/></linearGradient><roundRect width="520" height="400" radius="20"/><endFill/><stroke width="3" color="#ffffff" alpha="0.8"/><roundRect width="520" height="400" radius="20"/><noStroke/></shape>\n'
    x += '  <shape name="Shade"><fill color="#000000" alpha="0.45"/><rect width="960" height="640"/><endFill/></shape>\n'
    x += text("InfoTitle", 26, "#ffffff", 480, 36, "Room", True)
    x += text("InfoLabel", 14, "#ffe066", 150, 20, "", True, "left")
    x += text("InfoValue", 16, "#ffffff", 150, 22, "", False, "left")
    x += ('  <text name="InfoPattern" size="14" color="#ffffff" align="left" multiline="true" wordWrap="true" width="220" height="60" text=""/>\n')
    x += '  <shape name="CloseFace"><fill color="#e03131"/><circle x="16" y="16" radius="16"/><endFill/><stroke width="3" color="#ffffff"/><path><moveTo x="10" y="10"/><lineTo x="22" y="22"/></path><path><moveTo x="22" y="10"/><lineTo x="10" y="22"/></path><noStroke/></shape>\n'
    x += button_clip("InfoClose", "CloseFace", None)
    x += '  <shape name="PageLeftFace"><fill color="#ffd43b"/><path><moveTo x="16" y="0"/><lineTo x="0" y="12"/><lineTo x="16" y="24"/><lineTo x="16" y="0"/></path><endFill/></shape>\n'
    x += '  <shape name="PageRightFace"><fill color="#ffd43b"/><path><moveTo x="0" y="0"/><lineTo x="16" y="12"/><lineTo x="0" y="24"/><lineTo x="0" y="0"/></path><endFill/></shape>\n'
    x += button_clip("PageLeft", "PageLeftFace", None) + button_clip("PageRight", "PageRightFace", None)
    x += text("CountText", 11, "#ffffff", 20, 14, "0", True)
    x += ('  <sprite name="CountBadge"><child><shape><fill color="#e03131"/><circle x="10" y="8" radius="9"/><endFill/></shape></child>'
          '<child name="countTxt" class="CountText" y="1"/></sprite>\n')
    x += ('  <clip name="ItemSlot"><frame label="normal"><child name="face"><shape><fill color="#ffffff" alpha="0.2"/><roundRect width="44" height="44" radius="8"/><endFill/></shape></child>'
          '<child name="imageHolder" x="22" y="22"><sprite/></child>'
          '<child name="countMc" class="CountBadge" x="30" y="-6" visible="false"/></frame></clip>\n')
    x += ('  <sprite name="Achievements">\n'
          '    <child name="collectionsTxt" class="InfoLabel"/>\n'
          '    <child name="collectionsCount" class="InfoValue" x="110"/>\n'
          '    <child name="leftBtn" class="PageLeft" x="0" y="36"/>\n'
          '    <child name="item_1" class="ItemSlot" x="26" y="26"/>\n'
          '    <child name="item_2" class="ItemSlot" x="78" y="26"/>\n'
          '    <child name="item_3" class="ItemSlot" x="130" y="26"/>\n'
          '    <child name="rightBtn" class="PageRight" x="182" y="36"/>\n'
          '  </sprite>\n')
    rows = [("Card price", "txt_ticketsCost"), ("Coins", "txt_coins"), ("Tickets", "txt_tickets"), ("XP", "txt_xp")]
    x += '  <clip name="roomInfoPopup">\n    <frame>\n      <child name="background" class="Shade"/>\n      <child name="panel" class="InfoPanel" x="220" y="120"/>\n'
    x += '      <child name="txt_room" class="InfoTitle" x="240" y="134"/>\n      <child name="closeBtn" class="InfoClose" x="700" y="128"/>\n'
    for i, (lab, field) in enumerate(rows):
        x += (f'      <child><text size="14" color="#ffe066" bold="true" width="120" height="20" text="{lab}"/></child>\n'.replace("<child>", f'<child x="250" y="{190 + i * 34}">')
              + f'      <child name="{field}" class="InfoValue" x="370" y="{188 + i * 34}"/>\n')
    x += '      <child name="pattern" class="PatternPreview" x="560" y="190"/>\n'
    x += '      <child name="txt_pattern" class="InfoPattern" x="250" y="330"/>\n'
    x += '      <child name="achievements" class="Achievements" x="500" y="330"/>\n'
    x += '    </frame>\n  </clip>\n'
    x += room_tabs()
    x += '</library>\n'
    with open(LEADERBOARD, "w", encoding="utf-8") as f:
        f.write(x)


def room_ids():
    """The catalogue's regular and special room ids, in document order."""
    import xml.etree.ElementTree as ET
    root = ET.parse(os.path.join(DATA, "rooms.xml")).getroot()
    def ids(tag):
        element = root.find(tag)
        return [r.get("id") for r in element if r.get("id")] if element is not None else []
    return ids("rooms"), ids("specialRooms")


def room_tabs():
    """The top bar's room-type buttons: a jewel tab per regular room (the
    carousel's centre room names it), a special tab per special room (and
    the two fall-back names), and a limited-time room's button per special
    room, with its days left and its "new" flag."""
    regular, special = room_ids()
    x = '  <shape name="RoomTabFace"><fill color="#7048e8"/><stroke width="2" color="#ffd43b"/><roundRect width="120" height="28" radius="10"/><endFill/><noStroke/></shape>\n'
    x += '  <shape name="SeasonalFace"><fill color="#e8590c"/><stroke width="2" color="#ffffff"/><roundRect width="150" height="40" radius="12"/><endFill/><noStroke/></shape>\n'
    x += text("RoomTabNew", 10, "#ffe066", 40, 14, "NEW", True)
    x += text("SeasonalDays", 10, "#ffffff", 150, 14, "", True)

    def tab(name, face, label, extra="", width=120, y=5):
        x = text(f"L_{name}", 13, "#ffffff", width, 20, label, True)
        frames = "".join(f'    <frame label="{st}"><child name="face" class="{face}" alpha="{a}"/>'
                         f'<child name="text" class="L_{name}" y="{y}"/>{extra}</frame>\n'
                         for st, a in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.45")))
        return x + f'  <clip name="{name}">\n{frames}  </clip>\n'
    new = '<child name="text_new" class="RoomTabNew" x="86" y="-6"/>'
    for rid in regular:
        x += tab(f"jewelRooms_{rid}", "RoomTabFace", "Jewel Rooms", new)
        x += tab(f"jewelRooms_SA_{rid}", "RoomTabFace", "Jewel Rooms", new)
    # A special tab has no label of its own: the bar's group label, emptied
    # when the list is not new, is the only one.
    for rid in dict.fromkeys(special + ["101", "60_week"]):
        x += tab(f"specialRoom_{rid}", "RoomTabFace", "Special Rooms")
        x += tab(f"specialRoom_SA_{rid}", "RoomTabFace", "Special Rooms")
    days = '<child name="text_counter" class="SeasonalDays" y="24"/>'
    for rid in special:
        x += tab(f"blackOut_{rid}", "SeasonalFace", "Limited Room", days + new, 150, 7)
        x += tab(f"blackOut_SA_{rid}", "SeasonalFace", "Limited Room", days + new, 150, 7)
    return x

PALETTE = ["#e8590c", "#c2255c", "#2f9e44", "#1971c2", "#f08c00", "#0ca678", "#7048e8", "#d6336c"]


def rooms():
    text = open(os.path.join(DATA, "rooms.xml"), encoding="utf-8").read()
    seen = {}
    for m in re.finditer(r'<room id="(\d+)"[^>]*?name="([^"]*)"', text):
        seen.setdefault(int(m.group(1)), m.group(2))
    return sorted(seen.items())


def room_looks():
    """(type, daub colour) of every room id, the first entry of each id."""
    text = open(os.path.join(DATA, "rooms.xml"), encoding="utf-8").read()
    looks = {}
    for tag in re.findall(r"<room [^>]*>", text):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', tag))
        colour = attrs.get("colorDaub", "0xFF8204").replace("0x", "#")
        looks.setdefault(int(attrs["id"]), (attrs.get("type", "classic"), colour))
    return looks


def gem(cx, cy, r, colour):
    """A cut gem: a crown over a point, with a light facet."""
    top, mid = cy - r * 0.6, cy - r * 0.1
    path = (f'<moveTo x="{cx - r * 0.55:.1f}" y="{top:.1f}"/><lineTo x="{cx + r * 0.55:.1f}" y="{top:.1f}"/>'
            f'<lineTo x="{cx + r:.1f}" y="{mid:.1f}"/><lineTo x="{cx:.1f}" y="{cy + r:.1f}"/>'
            f'<lineTo x="{cx - r:.1f}" y="{mid:.1f}"/><lineTo x="{cx - r * 0.55:.1f}" y="{top:.1f}"/>')
    facet = (f'<moveTo x="{cx - r * 0.5:.1f}" y="{mid:.1f}"/><lineTo x="{cx:.1f}" y="{top:.1f}"/>'
             f'<lineTo x="{cx + r * 0.5:.1f}" y="{mid:.1f}"/><lineTo x="{cx - r * 0.5:.1f}" y="{mid:.1f}"/>')
    return (f'<fill color="{colour}"/><stroke width="3" color="#ffffff"/><path>{path}</path><endFill/><noStroke/>'
            f'<fill color="#ffffff" alpha="0.45"/><path>{facet}</path><endFill/>')


def card_grid(cx, cy, size, colour, lit=lambda r, c: (r + c) % 2 == 0):
    cell = size / 5
    x0, y0 = cx - size / 2, cy - size / 2
    out = (f'<fill color="#ffffff"/><stroke width="2" color="{colour}"/><roundRect x="{x0 - 4:.1f}" y="{y0 - 4:.1f}" '
           f'width="{size + 8:.1f}" height="{size + 8:.1f}" radius="6"/><endFill/><noStroke/><fill color="{colour}"/>')
    for r in range(5):
        for c in range(5):
            if lit(r, c):
                out += (f'<circle x="{x0 + cell * (c + 0.5):.1f}" y="{y0 + cell * (r + 0.5):.1f}" '
                        f'radius="{cell * 0.38:.1f}"/>')
    return out + '<endFill/>'


def door_emblem(rid, kind, colour):
    """The picture in the middle of a room's door: what the room is about,
    in its own daub colour (the gem rooms a gem, the disco room a mirror
    ball, the puppies a paw ...)."""
    cx, cy, r = 75, 98, 34
    if rid == 500:  # the coming-soon door: an hourglass
        return (f'<fill color="#ffd43b"/><stroke width="3" color="#ffffff"/><path><moveTo x="{cx - 22}" y="{cy - 30}"/>'
                f'<lineTo x="{cx + 22}" y="{cy - 30}"/><lineTo x="{cx}" y="{cy}"/><lineTo x="{cx + 22}" y="{cy + 30}"/>'
                f'<lineTo x="{cx - 22}" y="{cy + 30}"/><lineTo x="{cx}" y="{cy}"/><lineTo x="{cx - 22}" y="{cy - 30}"/></path>'
                '<endFill/><noStroke/>')
    if rid == 400:  # the slot machine: three sevens on reels
        out = (f'<fill color="#e03131"/><stroke width="3" color="#ffffff"/><roundRect x="{cx - 40}" y="{cy - 26}" width="80" '
               f'height="52" radius="8"/><endFill/><noStroke/><fill color="#ffffff"/>')
        for k in range(3):
            out += f'<roundRect x="{cx - 36 + k * 25}" y="{cy - 20}" width="22" height="40" radius="4"/>'
        out += '<endFill/><stroke width="4" color="#e03131"/>'
        for k in range(3):
            x = cx - 31 + k * 25
            out += f'<path><moveTo x="{x}" y="{cy - 10}"/><lineTo x="{x + 12}" y="{cy - 10}"/><lineTo x="{x + 4}" y="{cy + 12}"/></path>'
        return out + '<noStroke/>'
    if kind == "disco":
        out = f'<fill color="#c0c0d0"/><stroke width="3" color="#ffffff"/><circle x="{cx}" y="{cy}" radius="{r}"/><endFill/>'
        out += '<stroke width="1" color="#6a6a80"/>'
        for k in range(-2, 3):
            out += (f'<path><moveTo x="{cx - r}" y="{cy + k * 12}"/><lineTo x="{cx + r}" y="{cy + k * 12}"/></path>'
                    f'<path><moveTo x="{cx + k * 12}" y="{cy - r}"/><lineTo x="{cx + k * 12}" y="{cy + r}"/></path>')
        return out + f'<noStroke/><fill color="#ff3ad0" alpha="0.6"/><circle x="{cx - 12}" y="{cy - 12}" radius="8"/><endFill/>'
    if kind == "puppies":  # a paw
        out = f'<fill color="{colour}"/><stroke width="3" color="#ffffff"/><ellipse x="{cx - 22}" y="{cy - 2}" width="44" height="34"/>'
        for dx, dy in ((-26, -14), (-10, -28), (10, -28), (26, -14)):
            out += f'<circle x="{cx + dx}" y="{cy + dy}" radius="9"/>'
        return out + '<endFill/><noStroke/>'
    if kind == "caterpillar":
        out = f'<fill color="{colour}"/><stroke width="3" color="#ffffff"/>'
        for k in range(4):
            out += f'<circle x="{cx - 30 + k * 20}" y="{cy + (6 if k % 2 else -4)}" radius="13"/>'
        return out + f'<endFill/><noStroke/><fill color="#ffffff"/><circle x="{cx + 34}" y="{cy - 6}" radius="4"/><endFill/>'
    if kind == "pandaJam":
        return (f'<fill color="#ffffff"/><stroke width="3" color="#222222"/><circle x="{cx}" y="{cy}" radius="{r - 4}"/><endFill/>'
                f'<noStroke/><fill color="#222222"/><circle x="{cx - 24}" y="{cy - 26}" radius="10"/>'
                f'<circle x="{cx + 24}" y="{cy - 26}" radius="10"/><ellipse x="{cx - 20}" y="{cy - 10}" width="14" height="18"/>'
                f'<ellipse x="{cx + 6}" y="{cy - 10}" width="14" height="18"/><circle x="{cx}" y="{cy + 12}" radius="5"/><endFill/>')
    if kind == "tournament":  # a cup
        return (f'<fill color="#ffd43b"/><stroke width="3" color="#ffffff"/><path><moveTo x="{cx - 26}" y="{cy - 30}"/>'
                f'<lineTo x="{cx + 26}" y="{cy - 30}"/><lineTo x="{cx + 18}" y="{cy + 4}"/><lineTo x="{cx + 6}" y="{cy + 10}"/>'
                f'<lineTo x="{cx + 6}" y="{cy + 22}"/><lineTo x="{cx + 18}" y="{cy + 30}"/><lineTo x="{cx - 18}" y="{cy + 30}"/>'
                f'<lineTo x="{cx - 6}" y="{cy + 22}"/><lineTo x="{cx - 6}" y="{cy + 10}"/><lineTo x="{cx - 18}" y="{cy + 4}"/>'
                f'<lineTo x="{cx - 26}" y="{cy - 30}"/></path><endFill/><noStroke/>')
    if kind == "wheelCollection":
        out = f'<fill color="{colour}"/><stroke width="3" color="#ffffff"/><circle x="{cx}" y="{cy}" radius="{r}"/><endFill/>'
        out += '<stroke width="3" color="#ffffff"/>'
        for k in range(4):
            a = math.pi * k / 4
            dx, dy = r * math.cos(a), r * math.sin(a)
            out += f'<path><moveTo x="{cx - dx:.1f}" y="{cy - dy:.1f}"/><lineTo x="{cx + dx:.1f}" y="{cy + dy:.1f}"/></path>'
        return out + '<noStroke/>'
    if kind == "megacard":
        return card_grid(cx, cy, 60, colour, lambda r, c: True)
    if kind == "pattern":
        return card_grid(cx, cy, 56, colour, lambda r, c: r == c or r + c == 4)
    if kind in ("blackout", "blackoutSpecial"):
        return card_grid(cx, cy, 56, "#212529", lambda r, c: True)
    if kind in ("seasonal", "specialPattern"):
        return card_grid(cx, cy, 56, colour, lambda r, c: r == 2 or c == 2)
    if kind == "tutorial":
        return card_grid(cx, cy, 56, colour, lambda r, c: r == 2)
    return gem(cx, cy, r, colour)


def door_frames():
    out = ""
    text = open(os.path.join(DATA, "rooms.xml"), encoding="utf-8").read()
    disco = {int(m.group(1)) for m in re.finditer(r'<room id="(\d+)"[^>]*?type="disco"', text)}
    looks = room_looks()
    for i, (rid, name) in enumerate(rooms()):
        colour = PALETTE[i % len(PALETTE)]
        kind, daub = looks.get(rid, ("classic", colour))
        # The disco room's door has a frame per mode of the day.
        labels = [f"d{rid}"] if rid != 60 and rid not in disco else [f"d{rid}saturday", f"d{rid}week"]
        for label in labels:
            # The disco night's door glows pink.
            top = "#ff3ad0" if label.endswith("saturday") else colour
            out += (f'    <frame label="{label}">\n'
                    f'      <child name="face"><shape><linearGradient width="150" height="190" rotation="90">'
                    f'<stop ratio="0" color="{top}"/><stop ratio="1" color="#1d0f3d"/></linearGradient>'
                    f'<roundRect width="150" height="190" radius="18"/><endFill/>'
                    f'<stroke width="3" color="#ffffff" alpha="0.85"/><roundRect width="150" height="190" radius="18"/><noStroke/></shape></child>\n'
                    f'      <child name="emblem"><shape>{door_emblem(rid, kind, daub)}</shape></child>\n'
                    f'      <child name="button" class="DoorButton"/>\n'
                    f'      <child name="title" y="6"><text size="16" bold="true" color="#ffffff" align="center" width="150" height="48" '
                    f'multiline="true" wordWrap="true" text="{name}"/></child>\n'
                    f'      <child name="masteredTag" class="MasteredTag" x="95" y="150"/>\n'
                    f'      <child name="maskBtns" class="DoorShade"/>\n'
                    f'    </frame>\n')
    out += ('    <frame label="holder">\n'
            '      <child name="button" class="DoorButton"/>\n'
            '      <child name="title" y="6"><text size="16" bold="true" color="#ffffff" align="center" width="150" height="48" '
            'multiline="true" wordWrap="true" text=""/></child>\n'
            '      <child name="masteredTag" class="MasteredTag" x="95" y="150"/>\n'
            '      <child name="maskBtns" class="DoorShade"/>\n'
            '    </frame>\n')
    return out


def daily_bar():
    frames = ""
    for pct in range(101):
        w = max(1, round(pct * 2.4))
        frames += (f'    <frame><child><shape><fill color="#000000" alpha="0.35"/><roundRect width="240" height="14" radius="7"/><endFill/>'
                   f'<fill color="#ffd43b"/><roundRect width="{w}" height="14" radius="7"/><endFill/></shape></child></frame>\n')
    return f'  <clip name="DailyBar">\n{frames}  </clip>\n'


def main(web):
    x = '<?xml version="1.0" encoding="utf-8"?>\n'
    x += '<!-- Written by scripts/make-lobby-art.py: the lobby\'s world, its doors and centre panel. -->\n'
    x += '<library name="world">\n'
    # The empty main menu's backdrop stays for the shell's own use.
    x += ('  <text name="LobbyTitle" size="40" bold="true" color="#ffd24a" align="center" width="600" height="56" '
          'text="BINGO GLIMMO"><dropShadow distance="3" alpha="0.6"/></text>\n')
    x += ('  <sprite name="emptyLobby">\n'
          '    <child name="bg"><shape><linearGradient width="960" height="640" rotation="90"><stop ratio="0" color="#4a2a86"/>'
          '<stop ratio="1" color="#1d0f3d"/></linearGradient><rect width="960" height="640"/><endFill/></shape></child>\n'
          '    <child name="floor"><shape><fill color="#000000" alpha="0.25"/><rect y="470" width="960" height="170"/><endFill/></shape></child>\n'
          '    <child name="title" class="LobbyTitle" x="180" y="40"/>\n'
          '  </sprite>\n')
    x += '  <shape name="DoorShade"><fill color="#000000" alpha="0.3"/><roundRect width="150" height="190" radius="18"/><endFill/></shape>\n'
    x += '  <shape name="DoorButtonFace"><fill color="#ffffff" alpha="0.01"/><rect width="150" height="190"/><endFill/></shape>\n'
    x += text("NewWord", 14, "#ffd43b", 150, 22, "NEW!", True)
    x += text("DoorRoomText", 14, "#ffffff", 150, 22, "")
    x += ('  <clip name="DoorButton">\n    <frame label="normal">\n      <child name="placeholder" class="DoorButtonFace"/>\n'
          '      <child name="new_word" class="NewWord" y="8" visible="false"/>\n'
          '      <child name="text_room" class="DoorRoomText" y="150"/>\n    </frame>\n  </clip>\n')
    x += ('  <clip name="MasteredTag">\n'
          '    <frame label="hidden"/>\n'
          '    <frame label="disable"><child><shape><fill color="#868e96"/><stroke width="2" color="#dee2e6"/><circle x="22" y="22" radius="20"/>'
          '<endFill/><noStroke/><stroke width="4" color="#dee2e6"/><path><moveTo x="12" y="22"/><lineTo x="19" y="30"/>'
          '<lineTo x="32" y="14"/></path><noStroke/></shape></child></frame>\n'
          '    <frame label="enable"><child><shape><fill color="#fab005"/><stroke width="2" color="#ffffff"/><circle x="22" y="22" radius="20"/>'
          '<endFill/><noStroke/><stroke width="4" color="#ffffff"/><path><moveTo x="12" y="22"/><lineTo x="19" y="30"/>'
          '<lineTo x="32" y="14"/></path><noStroke/></shape></child></frame>\n'
          '  </clip>\n')
    for cls in ("jewelRooms_btns", "specialRooms_btns"):
        x += f'  <clip name="{cls}">\n{door_frames()}  </clip>\n'
    # Slots: three each side of the centre, outermost first on the left.
    x += '  <shape name="Slot"><fill color="#ffffff" alpha="0.06"/><roundRect width="100" height="126" radius="12"/><endFill/></shape>\n'
    # The centre door: on the page's smaller stage at the door art's own
    # size, which leaves room under it for the friends band.
    door_w, door_h = (150, 190) if web else (190, 240)
    x += f'  <shape name="CentreSlot"><fill color="#ffffff" alpha="0.08"/><roundRect width="{door_w}" height="{door_h}" radius="18"/><endFill/></shape>\n'
    x += '  <shape name="ArrowLeftFace"><fill color="#ffd43b"/><path><moveTo x="40" y="0"/><lineTo x="0" y="30"/><lineTo x="40" y="60"/><lineTo x="40" y="0"/></path><endFill/></shape>\n'
    x += '  <shape name="ArrowRightFace"><fill color="#ffd43b"/><path><moveTo x="0" y="0"/><lineTo x="40" y="30"/><lineTo x="0" y="60"/><lineTo x="0" y="0"/></path><endFill/></shape>\n'
    x += button_clip("ArrowLeft", "ArrowLeftFace", None) + button_clip("ArrowRight", "ArrowRightFace", None)
    x += '  <shape name="PlayFace"><linearGradient width="170" height="50" rotation="90"><stop ratio="0" color="#ffb03b"/><stop ratio="1" color="#f06a14"/></linearGradient><roundRect width="170" height="50" radius="25"/><endFill/></shape>\n'
    x += text("PlayLabel", 22, "#ffffff", 170, 34, "Play", True)
    x += ('  <clip name="PlayButton">\n' + "".join(
        f'    <frame label="{s}">\n      <child name="face" class="PlayFace" alpha="{a}"/>\n      <child name="text" class="PlayLabel" y="8"/>\n    </frame>\n'
        for s, a in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4"))) + '  </clip>\n')
    x += '  <shape name="InfoFace"><fill color="#1971c2"/><circle x="18" y="18" radius="18"/><endFill/><fill color="#ffffff"/><rect x="16" y="15" width="4" height="13"/><rect x="16" y="8" width="4" height="4"/><endFill/></shape>\n'
    x += button_clip("InfoButton", "InfoFace", None)
    # A rescue room's collection: a star on a purple disc.
    x += ('  <shape name="RescueCollectionFace"><fill color="#7048e8"/><circle x="18" y="18" radius="18"/><endFill/>'
          '<fill color="#ffd43b"/><path><moveTo x="18" y="6"/><lineTo x="21.5" y="14"/><lineTo x="30" y="14.5"/>'
          '<lineTo x="23.5" y="20"/><lineTo x="25.5" y="28.5"/><lineTo x="18" y="24"/><lineTo x="10.5" y="28.5"/>'
          '<lineTo x="12.5" y="20"/><lineTo x="6" y="14.5"/><lineTo x="14.5" y="14"/><lineTo x="18" y="6"/></path><endFill/></shape>\n')
    x += button_clip("RescueCollectionButton", "RescueCollectionFace", None)
    # A rescue room's story: an open book on an orange disc.
    x += ('  <shape name="RescueStoryFace"><fill color="#e8590c"/><circle x="18" y="18" radius="18"/><endFill/>'
          '<fill color="#ffffff"/><path><moveTo x="8" y="11"/><lineTo x="17" y="13"/><lineTo x="17" y="27"/>'
          '<lineTo x="8" y="25"/><lineTo x="8" y="11"/></path><path><moveTo x="19" y="13"/><lineTo x="28" y="11"/>'
          '<lineTo x="28" y="25"/><lineTo x="19" y="27"/><lineTo x="19" y="13"/></path><endFill/></shape>\n')
    x += button_clip("RescueStoryButton", "RescueStoryFace", None)
    x += daily_bar()
    x += '  <shape name="Tick"><fill color="#2f9e44"/><circle x="12" y="12" radius="12"/><endFill/></shape>\n'
    x += text("RoomsName", 20, "#ffffff", 260, 30, "Jewel Rooms", True)
    x += text("TeamText", 13, "#ffffff", 260, 20, "0/0")
    x += text("SmallText", 14, "#ffe066", 260, 22, "")
    x += text("PayoutNumber", 14, "#ffffff", 44, 22, "", bold=True)
    x += text("LockedText", 28, "#ffffff", 260, 40, "Locked", True)
    x += text("LevelText", 34, "#ffd43b", 260, 44, "1", True)
    # The rescue room's time left: two digits each of days, hours and minutes.
    x += text("Digit", 18, "#ffffff", 16, 24, "0", True)
    digits = ""
    for i, (unit, label) in enumerate((("days", "d"), ("hrs", "h"), ("mins", "m"))):
        digits += (f'    <child name="{unit}1" class="Digit" x="{i * 60}" y="0"/>\n'
                   f'    <child name="{unit}2" class="Digit" x="{i * 60 + 17}" y="0"/>\n'
                   f'    <child x="{i * 60 + 35}" y="8"><text size="10" color="#ffe066" width="22" height="14" text="{label}"/></child>\n')
    x += ('  <sprite name="Countdown">\n    <child><shape><fill color="#000000" alpha="0.4"/><roundRect x="-6" y="-2" width="186" height="28" radius="8"/><endFill/></shape></child>\n'
          + digits + '  </sprite>\n')
    # Friends who play at this level: four slots with an empty-friend
    # silhouette under the picture that loads into them, larger when the strip
    # is expanded, on a band of its own with a "Friends" tab (the panel's own
    # "friends", shown and hidden with the strip). The expanded strip grows
    # downwards from the band's top edge, so the tab above it stays in view.
    # Only the page shows the strip: there the band and its tab stand under
    # the centre door, clear of its picture; on devices it is never shown.
    band_h, strip_pad = (42, 5) if web else (46, 6)
    holder_x, holder_y = (55, 38) if web else (35, 40)
    band_open_y = 242 if web else 190
    # A rescue room's time left stands on the foot of the door picture.
    countdown_y = 196 if web else 252
    plate_x, plate_w, plate_h = (55, 150, 124) if web else (40, 180, 128)
    def friend_face(name, size, radius):
        head, body = size * 0.2, size * 0.3
        cx = size / 2
        return (f'  <shape name="{name}"><fill color="#ffffff" alpha="0.18"/><roundRect width="{size}" height="{size}" radius="{radius}"/><endFill/>'
                f'<fill color="#d0bfff" alpha="0.55"/><circle x="{cx:g}" y="{size * 0.38:g}" radius="{head:g}"/>'
                f'<roundRect x="{cx - body:g}" y="{size * 0.62:g}" width="{2 * body:g}" height="{size * 0.3:g}" radius="{body:g}"/><endFill/>'
                f'<stroke width="2" color="#ffd43b" alpha="0.8"/><roundRect width="{size}" height="{size}" radius="{radius}"/><noStroke/></shape>\n')
    x += friend_face("FriendSlotFace", 36, 6)
    x += friend_face("FriendSlotBig", 48, 8)
    x += '  <sprite name="FriendSlot"><child class="FriendSlotFace"/></sprite>\n'
    x += '  <sprite name="FriendSlotExpanded"><child class="FriendSlotBig"/></sprite>\n'
    x += ('  <clip name="FriendsStrip">\n'
          '    <frame label="normal">\n' + "".join(
              f'      <child name="friend_{i + 1}" class="FriendSlot" x="{i * 42}" y="0" visible="false"/>\n' for i in range(4)) +
          '    </frame>\n    <frame label="expanded">\n'
          '      <child><shape><fill color="#1b1f3a" alpha="0.92"/><roundRect x="-8" y="0" width="226" height="54" radius="10"/><endFill/>'
          '<stroke width="2" color="#ffd43b" alpha="0.8"/><roundRect x="-8" y="0" width="226" height="54" radius="10"/><noStroke/></shape></child>\n'
          + "".join(f'      <child name="friend_{i + 1}" class="FriendSlotExpanded" x="{i * 54}" y="3" visible="false"/>\n'
                    for i in range(4)) +
          '    </frame>\n  </clip>\n')
    x += text("FriendsTabText", 11, "#1b1f3a", 70, 16, "Friends", True)
    # An empty place of the friends band: where a friend's picture goes,
    # shown while none is there, so a player without friends sees four
    # open seats rather than an empty box.
    x += ('  <!-- An empty place of the friends band: where a friend\'s picture goes, shown\n'
          '       while none is there, so a player without friends sees four open seats. -->\n'
          '  <shape name="FriendSeat"><fill color="#ffffff" alpha="0.06"/><stroke width="2" color="#ffffff" alpha="0.35"/>'
          '<roundRect width="36" height="36" radius="6"/><endFill/><noStroke/><fill color="#ffffff" alpha="0.22"/>'
          '<circle x="18" y="13.68" radius="7.2"/><roundRect x="7.2" y="22.32" width="21.6" height="10.8" radius="10.8"/>'
          '<endFill/></shape>\n')
    x += ('  <sprite name="FriendsBand">\n'
          f'    <child><shape><fill color="#1b1f3a" alpha="0.7"/><roundRect width="180" height="{band_h}" radius="10"/><endFill/>'
          '<fill color="#ffd43b"/><roundRect x="55" y="-12" width="70" height="16" radius="8"/><endFill/></shape></child>\n'
          + "".join(f'    <child name="seat_{i + 1}" class="FriendSeat" x="{4 + i * 42}" y="5"/>\n' for i in range(4)) +
          '    <child name="label" class="FriendsTabText" x="55" y="-12"/>\n'
          '  </sprite>\n')
    info_common = (f'        <child name="roomHolder" class="CentreSlot" x="{holder_x}" y="{holder_y}"/>\n'
                   '        <child name="friends" class="FriendsStrip" x="48" y="FRIENDS_Y" visible="false"/>\n'
                   f'        <child name="countdown" class="Countdown" x="42" y="{countdown_y}" visible="false"/>\n'
                   '        <child name="txt_roomName" class="RoomsName" x="0" y="4"/>\n'
                   '        <child name="infoBtn" class="InfoButton" x="222" y="40"/>\n'
                   '        <child name="rescueCollectionBtn" class="RescueCollectionButton" x="222" y="84" visible="false"/>\n'
                   '        <child name="rescueStoryBtn" class="RescueStoryButton" x="222" y="128" visible="false"/>\n'
                   '        <child name="closes_info" class="SmallText" x="0" y="284" visible="false"/>\n'
                   '        <child name="maxPayoutLabel" x="0" y="306"><text size="14" color="#ffe066" align="right" width="128" height="22" text="Win up to"/></child><child name="maxPayout_txt" class="PayoutNumber" x="132" y="306"/><child name="maxPayoutUnit" x="178" y="306"><text size="14" color="#ffe066" align="left" width="82" height="22" text="tickets"/></child>\n')
    # A locked door shows its unlock level over the door picture, so its
    # strip goes to the panel's empty foot.
    x += ('  <sprite name="DoorInfoOpen">\n' + info_common.replace("        ", "    ").replace("FRIENDS_Y", str(band_open_y + strip_pad)) +
          '    <child name="team_txt" class="TeamText" x="0" y="330"/>\n'
          '    <child name="dailyBar" class="DailyBar" x="10" y="354"/>\n'
          '    <child name="mc_check" class="Tick" x="232" y="350" visible="false"/>\n'
          '  </sprite>\n')
    x += ('  <sprite name="DoorInfoLocked">\n' + info_common.replace("        ", "    ").replace("FRIENDS_Y", str(340 + strip_pad)) +
          # The lock's words stand over the door picture: a dark plate under
          # them keeps them readable whatever the picture's colours.
          f'    <child name="lockPlate"><shape><fill color="#1b1f3a" alpha="0.88"/><roundRect x="{plate_x}" y="104" width="{plate_w}" '
          f'height="{plate_h}" radius="16"/><endFill/><stroke width="2" color="#ffd43b" alpha="0.8"/><roundRect x="{plate_x}" y="104" '
          f'width="{plate_w}" height="{plate_h}" radius="16"/><noStroke/></shape></child>\n'
          '    <child name="text_locked" class="LockedText" x="0" y="110"/>\n'
          '    <child name="text_sup" class="SmallText" x="0" y="160"/>\n'
          '    <child name="text_level" class="LevelText" x="0" y="184"/>\n'
          '  </sprite>\n')
    # The face leaves the room holder open, so the centre door shows through.
    x += ('  <shape name="PanelFace"><fill color="#1b1f3a" alpha="0.85"/><roundRect x="-10" y="-6" width="280" height="44" radius="20"/>'
          '<rect x="-10" y="284" width="280" height="150"/><endFill/>'
          '<stroke width="3" color="#ffffff" alpha="0.5"/><roundRect x="-10" y="-6" width="280" height="440" radius="20"/><noStroke/></shape>\n')
    x += ('  <clip name="DoorPanel">\n'
          f'    <frame label="normal"><child name="face" class="PanelFace"/><child name="friends" class="FriendsBand" x="44" y="{band_open_y}" visible="false"/><child name="info" class="DoorInfoOpen"/>'
          '<child name="playBtn" class="PlayButton" x="45" y="376"/></frame>\n'
          f'    <frame label="normal_small"><child name="face" class="PanelFace"/><child name="friends" class="FriendsBand" x="44" y="{band_open_y}" visible="false"/><child name="info" class="DoorInfoOpen"/>'
          '<child name="playBtn" class="PlayButton" x="45" y="376"/></frame>\n'
          '    <frame label="locked"><child name="face" class="PanelFace"/><child name="friends" class="FriendsBand" x="44" y="340" visible="false"/><child name="info" class="DoorInfoLocked"/></frame>\n'
          '  </clip>\n')
    x += ('  <clip name="BgMain">\n    <frame label="BG_BIG"><child><shape><fill color="#ffffff" alpha="0.05"/><circle x="480" y="300" radius="260"/><endFill/></shape></child></frame>\n'
          '    <frame label="BG_SMALL"><child><shape><fill color="#ffffff" alpha="0.07"/><circle x="480" y="300" radius="200"/><endFill/></shape></child></frame>\n  </clip>\n')
    x += text("NewSignText", 22, "#ffd43b", 120, 32, "NEW!", True)
    x += text("TeamBoardLoadingText", 14, "#d0bfff", 260, 22, "Loading team...", True)
    if web:
        # The page's stage is 760 wide: smaller side slots close to the panel.
        width, height, slot, centre_x = 760, 580, "SlotWeb", 380
        slots = [(48, 280), (110, 270), (172, 260), (518, 260), (580, 270), (642, 280)]
        arrows = (4, 716)
    else:
        width, height, slot, centre_x = 960, 640, "Slot", 480
        # The outer doors stand low enough that the room-type tabs above the
        # left one (at most y 270) leave its name clear.
        slots = [(40, 274), (150, 250), (260, 240), (600, 240), (710, 250), (820, 274)]
        arrows = (10, 910)
    x = x.replace('<circle x="480" y="300"', f'<circle x="{centre_x}" y="300"')
    x += '  <shape name="SlotWeb"><fill color="#ffffff" alpha="0.06"/><roundRect width="70" height="88" radius="10"/><endFill/></shape>\n'
    x += '  <clip name="world">\n    <frame>\n'
    x += (f'      <child name="bg"><shape><linearGradient width="{width}" height="{height}" rotation="90"><stop ratio="0" color="#4a2a86"/>'
          f'<stop ratio="1" color="#1d0f3d"/></linearGradient><rect width="{width}" height="{height}"/><endFill/></shape></child>\n')
    x += '      <child name="bgMain" class="BgMain"/>\n'
    for i, (sx, sy) in enumerate(slots, start=1):
        x += f'      <child name="roomHolder{i}" class="{slot}" x="{sx}" y="{sy}"/>\n'
    # On the page's stage the panel stands higher, so that its foot (the
    # Play button) ends above the top bar's button row at y 530.
    panel_y = 90 if web else 110
    x += f'      <child name="playMc" class="DoorPanel" x="{centre_x - 130}" y="{panel_y}"/>\n'
    # Above the panel's title band (which starts 6 above the panel), with a
    # gap: over the band the sign ran into the room's name.
    x += f'      <child name="newSign" class="NewSignText" x="{centre_x - 60}" y="{panel_y - 6 - 4 - 32}" visible="false"/>\n'
    x += f'      <child name="moreRoomsLBtn" class="ArrowLeft" x="{arrows[0]}" y="300"/>\n'
    x += f'      <child name="moreRoomsRBtn" class="ArrowRight" x="{arrows[1]}" y="300"/>\n'
    # Stands where the team board comes until the board is made.
    x += f'      <child name="leaderboardLoading" class="TeamBoardLoadingText" x="{centre_x - 130}" y="{height - 40}"/>\n'
    x += '    </frame>\n  </clip>\n'
    if web:
        # The web page's wide background behind the game (a picture of its own).
        x += '  <bitmap name="wide_bg" file="wide_bg.svg" width="1280" height="720"/>\n'
    x += '</library>\n'
    out = WORLD_OUT[web]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(x)


def png(path, width, height, pixel):
    """Writes an RGBA PNG whose pixels come from pixel(x, y) -> (r, g, b, a)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def door_pictures():
    """The carousel pictures of the rooms whose content is downloaded
    (mobile/btn_main/btn_main_<id>_carrousel.png): the doors' rounded
    gradient with a white rim, in the room's own colour, and its emblem.
    The top is left clear: the lobby writes the room's name there in the
    built-in doors' own title field, so all doors share one lettering."""
    folder = os.path.join(HERE, "..", "data", "mobile", "btn_main")
    os.makedirs(folder, exist_ok=True)
    w, h, r = 150, 190, 18
    looks = room_looks()
    for rid, top in DOWNLOADED_DOORS.items():
        kind, daub = looks.get(rid, ("classic", "#ff8204"))
        draw = emblem(rid, kind, tuple(max(60, int(daub[i:i + 2], 16)) for i in (1, 3, 5)))

        def pixel(x, y, top=top, draw=draw):
            cx = min(max(x, r), w - 1 - r)
            cy = min(max(y, r), h - 1 - r)
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d > r:
                return (0, 0, 0, 0)
            edge = min(x, y, w - 1 - x, h - 1 - y) if d == 0 else r - d
            if edge < 3:
                return (255, 255, 255, 220 if edge < 3 else 255)
            mark = draw(x - w // 2, y - 110)
            if mark is not None:
                return tuple(mark) + (255,)
            if any(draw(x - w // 2 + dx, y - 110 + dy) is not None for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2))):
                return (255, 255, 255, 255)
            t = y / (h - 1)
            return tuple(round(top[i] * (1 - t) + (0x1d, 0x0f, 0x3d)[i] * t) for i in range(3)) + (255,)
        png(os.path.join(folder, f"btn_main_{rid}_carrousel.png"), w, h, pixel)


if __name__ == "__main__":
    for web in (True, False):
        main(web)
        topbar(web)
    door_pictures()
    leaderboard()
