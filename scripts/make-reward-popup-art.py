#!/usr/bin/env python3
"""Placeholder art of the reward popups in "ui_extras": the three level-up
layouts, collection complete, the gift boxes and the two item-unlocked
popups. Same style as the update popup: deep purple panels, gold outlines,
white text."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from currencyart import coin_shape, ticket_shape  # noqa: E402
from store_shops_art import POWER_UPS  # noqa: E402

REWARDS = ["SingleDaub", "DoubleDaub", "ExtraColor", "Randomizer", "InstantWin", "GiftBox", "DoublePayout",
           "CoinsReward", "DoubleXP", "Coins", "Tickets", "Room"]
# What each prize's picture says: the power-ups by the locale's names for
# them, the rest in plain words.
SHOWN_NAMES = {"SingleDaub": "IDS_TAVI_POWERUP_SINGLE_COVER", "DoubleDaub": "IDS_TAVI_POWERUP_DOUBLE_COVER",
               "ExtraColor": "IDS_TAVI_POWERUP_EXTRA_COLOR", "Randomizer": "IDS_TAVI_POWERUP_RANDOMIZER",
               "InstantWin": "IDS_TAVI_POWERUP_INSTANT_WIN", "GiftBox": "IDS_TAVI_POWERUP_GIFT_BOX",
               "DoublePayout": "IDS_TAVI_POWERUP_DOUBLE_PAYOUT", "CoinsReward": "IDS_TAVI_POWERUP_COINS_REWARD",
               "DoubleXP": "IDS_TAVI_POWERUP_DOUBLE_XP"}
POWER_UP_IDS = {"SingleDaub": "single_cover", "DoubleDaub": "double_cover", "ExtraColor": "extra_color",
                "Randomizer": "randomizer", "InstantWin": "instant_win", "GiftBox": "gift_box",
                "DoublePayout": "double_payout", "CoinsReward": "coins_reward", "DoubleXP": "double_xp"}
STORE_SIGNS = {pid: (colour, sign) for pid, colour, sign in POWER_UPS}
# Coins and tickets sit on the panels' purple, so their gold pictures stand out.
COLOURS = ["#4ab0ff", "#2a7fe0", "#b05af0", "#ff9a2a", "#3ad07a", "#e83e8c", "#ffd24a", "#f5c400", "#7ae0ff",
           "#3b1f6e", "#3b1f6e", "#9a6a3a"]


def panel(w, h):
    return (f'<child name="panel"><shape><fill color="#2a1552"/><stroke width="3" color="#ffd24a"/>'
            f'<roundRect width="{w}" height="{h}" radius="20"/><endFill/></shape></child>')


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value=""):
    return (f'<child name="{name}" x="{x}" y="{y}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="center" multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def lines():
    out = []
    out.append('  <text name="RewardLabel" size="18" bold="true" color="#3b1f6e" align="center" width="150" height="26" text="Continue"/>')
    for name, face, caption in (("RewardButton", "#ffd24a", "Continue"), ("RewardSkip", "#8a7ab0", "Skip"),
                                ("RewardBrag", "#ffd24a", "Brag")):
        frames = []
        for label, shade in (("normal", face), ("over", "#ffe58a"), ("down", "#e0b030")):
            frames.append(f'<frame label="{label}"><child name="face"><shape><fill color="{shade}"/><roundRect width="150" '
                          f'height="44" radius="22"/><endFill/></shape></child><child name="text" y="9"><text size="18" bold="true" '
                          f'color="#3b1f6e" align="center" width="150" height="26" text="{caption}"/></child></frame>')
        out.append(f'  <clip name="{name}">{"".join(frames)}</clip>')
    out.append('  <clip name="RewardClose"><frame><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
               '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
               '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>')
    box = ('<child><shape><fill color="#ffffff"/><stroke width="2" color="#ffd24a"/><roundRect width="26" height="26" radius="5"/>'
           '<endFill/></shape></child>')
    tick = '<child><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="5" y="13"/><lineTo x="11" y="20"/><lineTo x="22" y="5"/></path></shape></child>'
    hit = '<child name="checkBoxBtn"><shape><fill color="#ffffff" alpha="0.01"/><rect width="26" height="26"/><endFill/></shape></child>'
    out.append(f'  <clip name="ShareCheck"><frame label="check">{box}{tick}{hit}</frame><frame label="uncheck">{box}{hit}</frame></clip>')
    # Each prize shows its own picture over its name: a power-up the store's
    # disc and sign, coins and tickets their one picture, a room its door.
    frames = []
    for reward, colour in zip(REWARDS, COLOURS):
        disc = (f'<child><shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/>'
                f'<circle x="45" y="45" radius="42"/><endFill/></shape></child>')
        if reward in POWER_UP_IDS:
            colour, sign = STORE_SIGNS[POWER_UP_IDS[reward]]
            disc = disc.replace(f'color="{COLOURS[REWARDS.index(reward)]}"', f'color="{colour}"', 1)
            picture = (f'<child x="0" y="10"><text size="34" bold="true" color="#ffffff" align="center" width="90" height="42" '
                       f'text="{sign}"/></child>')
        elif reward == "Coins":
            picture = f'<child x="25" y="10">{coin_shape(40)}</child>'
        elif reward == "Tickets":
            picture = f'<child x="19" y="14">{ticket_shape(52)}</child>'
        else:
            picture = ('<child x="29" y="8"><shape><fill color="#6a3f1e"/><stroke width="2" color="#ffffff"/><roundRect width="32" height="42" '
                       'radius="6"/><endFill/><noStroke/><fill color="#ffd24a"/><circle x="25" y="23" radius="3"/><endFill/></shape></child>')
        frames.append(f'<frame label="{reward}">{disc}{picture}'
                      f'<child x="4" y="56"><text size="10" bold="true" color="#ffffff" align="center" width="82" height="24" text="{SHOWN_NAMES.get(reward, reward)}"/></child></frame>')
    out.append(f'  <clip name="RewardIcon">{"".join(frames)}</clip>')
    common = ('<child name="skipBtn" class="RewardSkip" x="60" y="300"/><child name="bragBtn" class="RewardBrag" x="290" y="300"/>'
              '<child name="shareCheck" class="ShareCheck" x="290" y="262"/>'
              + text("shareLabel", 320, 264, 120, 22, 14, value="Share"))
    title = text("text_level", 20, 24, 460, 40, 30, "#ffd24a", True)
    out.append(f'  <sprite name="levelUpOne">{panel(500, 370)}{title}<child name="reward" class="RewardIcon" x="205" y="90"/>'
               f'{text("rew_text", 20, 200, 460, 50, 20)}{common}</sprite>')
    out.append(f'  <sprite name="levelUpTwo">{panel(500, 370)}{title}<child name="reward1" class="RewardIcon" x="100" y="90"/>'
               f'<child name="reward2" class="RewardIcon" x="310" y="90"/><child name="icon" x="310" y="90"><sprite></sprite></child>'
               f'{text("rew1_text", 20, 200, 220, 50, 18)}{text("rew2_text", 260, 200, 220, 50, 18)}{common}</sprite>')
    door = ('<child name="doorsMc" x="190" y="80" class="DoorHolder"/>')
    out.append('  <clip name="DoorHolder"><frame label="room_1"><child><shape><fill color="#9a6a3a"/><stroke width="3" color="#ffd24a"/>'
               '<roundRect width="120" height="110" radius="10"/><endFill/></shape></child></frame></clip>')
    out.append(f'  <sprite name="unlockRoom">{panel(500, 370)}{title}{door}{text("rew1_text", 20, 200, 460, 50, 20)}{common}</sprite>')
    out.append(f'  <sprite name="collectionComplete">{panel(500, 360)}{text("text_room", 20, 24, 460, 70, 28, "#ffd24a", True)}'
               f'<child name="ticketIcon" x="150" y="116">{ticket_shape(76)}</child>'
               f'{text("text_number", 236, 124, 100, 36, 28, bold=True)}{text("text_extra", 20, 190, 460, 50, 18)}'
               f'<child name="shareTickets" class="ShareCheck" x="60" y="262"/>{text("shareLabel", 90, 264, 140, 22, 14, value="Share")}'
               f'<child name="continueBtn" class="RewardButton" x="290" y="290"/><child name="shareBtn" class="RewardButton" x="290" y="290"/>'
               f'<child name="closeBtn" class="RewardClose" x="480" y="20"/></sprite>')
    # Gift boxes.
    icons = []
    # Tickets and coins are their one picture; a smiley or a power-up loads its own into the holder.
    for kind, face in (("tickets", f'<child name="ticketIcon" x="-24" y="-15">{ticket_shape(48)}</child>'),
                       ("coins", f'<child name="coinIcon" x="-22" y="-22">{coin_shape(44)}</child>'),
                       ("smiley", '<child><shape><fill color="#ffd24a"/><circle x="0" y="0" radius="22"/><endFill/></shape></child>'),
                       ("powerup", '<child><shape><fill color="#4ab0ff"/><circle x="0" y="0" radius="22"/><endFill/></shape></child>')):
        icons.append(f'<frame label="{kind}">{face}<child name="imageHolder" x="-19" y="-19"><sprite></sprite></child></frame>')
    out.append(f'  <clip name="GiftIcons">{"".join(icons)}</clip>')
    out.append('  <sprite name="GiftValue"><child name="countTxt"><text size="16" bold="true" color="#ffffff" align="right" width="40" height="22" text=""/></child>'
               '<child name="nameTxt" x="40"><text size="14" color="#ffffff" width="76" height="22" text=""/></child></sprite>')
    lid = []
    for step, y in enumerate((0, -14, -30)):
        lid.append(f'<frame><child name="bg"><shape><fill color="#e83e8c"/><stroke width="2" color="#ffffff"/><roundRect x="-40" y="-30" width="80" height="70" radius="8"/>'
                   f'<endFill/></shape></child><child><shape><fill color="#ffd24a"/><rect x="-6" y="-30" width="12" height="70"/><endFill/></shape></child>'
                   f'<child name="icons" class="GiftIcons" y="-{40 + 10 * step}" alpha="{0.35 + 0.325 * step}"/><child name="valueMc" class="GiftValue" x="-58" y="44"/>'
                   f'<child><shape><fill color="#c02a70"/><roundRect x="-46" y="{y - 40}" width="92" height="16" radius="6"/><endFill/></shape></child></frame>')
    out.append(f'  <clip name="GiftBoxFace">{"".join(lid)}</clip>')
    out.append('  <clip name="GiftOpen"><frame><child name="mc" class="GiftBoxFace"/></frame><frame><child name="mc" class="GiftBoxFace"/></frame>'
               '<frame><child name="mc" class="GiftBoxFace"/></frame></clip>')
    out.append('  <sprite name="GiftSlot"><child name="openGift" class="GiftOpen"/></sprite>')
    layouts = {"one": 1, "three": 3, "five": 5, "eight": 8}
    frames = []
    for label, n in layouts.items():
        per_row = min(n, 4)
        slots = []
        for i in range(n):
            row, col = divmod(i, per_row)
            rows = (n + per_row - 1) // per_row
            x = 300 - (per_row - 1) * 65 + col * 130
            y = 230 if rows == 1 else 175 + row * 140
            slots.append(f'<child name="gift{i + 1}" class="GiftSlot" x="{x}" y="{y}"/>')
        frames.append(f'<frame label="{label}">{panel(600, 400)}{text("text", 20, 20, 560, 40, 30, "#ffd24a", True)}'
                      f'{text("description", 20, 62, 560, 30, 18)}{"".join(slots)}<child name="closeBtn" class="RewardClose" x="580" y="20"/></frame>')
    out.append(f'  <clip name="giftScreen">{"".join(frames)}</clip>')
    for name, mystery in (("unlockAchievement", False), ("unlockMysteryAchievement", True)):
        extra = (text("description_text", 20, 250, 460, 40, 14) + '<child name="shareCheck" class="ShareCheck" x="60" y="300"/>'
                 if mystery else "")
        out.append(f'  <sprite name="{name}">{panel(500, 370)}<child name="item" x="178" y="70"><sprite>'
                   f'<child><shape><fill color="#ffffff" alpha="0.15"/><roundRect width="144" height="144" radius="12"/><endFill/></shape></child>'
                   f'<child name="imagenHolder"><sprite></sprite></child></sprite></child>'
                   f'<child name="imagenHolder" x="178" y="70"><sprite></sprite></child>'
                   f'{text("text", 20, 20, 460, 44, 22, "#ffd24a", True)}{text("counter_txt", 20, 222, 460, 26, 16)}{extra}'
                   f'<child name="continueBtn" class="RewardButton" x="290" y="300"/><child name="closeBtn" class="RewardClose" x="480" y="20"/></sprite>')
    return out


import re
import xml.etree.ElementTree as ET

STAGE_W, STAGE_H = 960, 640
SHADE = (f'<child name="background"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
         f'height="{STAGE_H}"/><endFill/></shape></child>')


def centred(line):
    """The popup moved to the middle of the stage over a shade: its own
    children shifted (they stay direct children, found by name)."""
    m = re.match(r'\s*<(sprite|clip) name="(\w+)">', line)
    if not m or m.group(2)[0].isupper() or m.group(2) in ("DoorHolder",):
        return line
    root = ET.fromstring(line.strip())
    groups = root.findall("frame") if root.tag == "clip" else [root]
    for group in groups:
        panel = group.find("child[@name='panel']/shape/roundRect")
        w, h = float(panel.get("width")), float(panel.get("height"))
        dx, dy = (STAGE_W - w) // 2, (STAGE_H - h) // 2
        for child in group.findall("child"):
            child.set("x", f'{float(child.get("x", "0")) + dx:g}')
            child.set("y", f'{float(child.get("y", "0")) + dy:g}')
        group.insert(0, ET.fromstring(SHADE))
    return "  " + ET.tostring(root, encoding="unicode")


from artparts import write_between  # noqa: E402
path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                                           "data", "content", "ui_extras", "library.xml")
marker, end = "  <!-- reward popups -->", "  <!-- /reward popups -->"
body = [centred(line) for line in lines()]
src = open(path, encoding="utf-8").read()
if marker in src and end not in src:
    # A library written before the block had its end marker: the block is
    # the marker's line and the lines after it.
    head, tail = src.split(marker + "\n", 1)
    rest = tail.split("\n")[len(body):]
    src = head + marker + "\n" + "\n".join(body) + "\n" + end + "\n" + "\n".join(rest)
src = src.replace("<!-- Extra popups: the update demand of an outdated device app. -->",
                  "<!-- Extra popups: the update demand of an outdated device app and the reward popups of the round summary. -->")
open(path, "w", encoding="utf-8").write(src)
write_between(path, marker, end, body)
