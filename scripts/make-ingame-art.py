#!/usr/bin/env python3
"""Writes the in-room placeholder art: the "ingameUI" asset library (card
holder, card slots, cells, daub covers, falling clips, pop-ups), the
"inGameSounds" library with its short tones, and the daub pictures of the
downloadable rooms. One style with the "ui" library: deep blue cards, white
rounded cells, warm orange daubs and white bold labels.

Run from the repository root: python3 scripts/make-ingame-art.py
"""
import math
import os
import re
import struct
import sys
import wave
import zlib

# The screens' modules draw the currencies with scripts/currencyart.py.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

CELL = 36        # cell size
STEP = 38        # cell pitch
GRID_X = 8
GRID_Y = 30
CARD_W = GRID_X * 2 + STEP * 4 + CELL
CARD_H = GRID_Y + STEP * 4 + CELL + 38
BUTTON_Y = GRID_Y + STEP * 4 + CELL + 6
PETS_MARGIN = 28  # how far the pets room's back reaches out on each side

SPECIAL_COLOURS = {
    "thunder": "#ffd21f", "doubleThunder": "#ffb000", "win": "#29c46a",
    "gift_Box": "#e83e8c", "coins_reward": "#f5c400", "free": "#ff8204",
}


def rooms():
    """(room id, art id, type, daub colour) of every catalogue room."""
    text = open(os.path.join(DATA, "content", "rooms.xml"), encoding="utf-8").read()
    out = []
    for tag in re.findall(r"<room [^>]*>", text):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', tag))
        colour = "#" + attrs.get("colorDaub", "0xFF8204")[2:]
        out.append((attrs["id"], attrs.get("artId", attrs["id"]), attrs.get("type", "classic"), colour))
    return out


def downloaded_rooms():
    return set(os.listdir(os.path.join(DATA, "mobile", "rooms")))


def bolt(x, y, s, colour, outline=1.5):
    pts = [(0.55, 0), (0.15, 0.55), (0.45, 0.55), (0.3, 1), (0.85, 0.4), (0.55, 0.4), (0.75, 0)]
    path = "".join(f'<lineTo x="{x + px * s:.1f}" y="{y + py * s:.1f}"/>' for px, py in pts[1:])
    return (f'<fill color="{colour}"/><stroke width="{outline}" color="#7a4a00"/><path><moveTo x="{x + pts[0][0] * s:.1f}" '
            f'y="{y + pts[0][1] * s:.1f}"/>{path}<lineTo x="{x + pts[0][0] * s:.1f}" y="{y + pts[0][1] * s:.1f}"/></path>'
            f'<endFill/><noStroke/>')


def special_drawing(kind):
    """The picture of a special at a cell's size: the falling clips and the
    per-daub pop-up show it."""
    c = SPECIAL_COLOURS.get(kind)
    if kind == "thunder":
        return bolt(8, 6, 24, c)
    if kind == "doubleThunder":
        return bolt(2, 6, 22, c) + bolt(14, 8, 22, c)
    if kind == "win":
        return f'<fill color="{c}" alpha="0.9"/><circle x="{CELL / 2}" y="{CELL / 2}" radius="14"/><endFill/>'
    if kind == "gift_Box":
        return (f'<fill color="{c}"/><roundRect x="8" y="10" width="20" height="18" radius="3"/><endFill/>'
                '<fill color="#ffe066"/><rect x="16" y="10" width="4" height="18"/><rect x="8" y="16" width="20" height="4"/><endFill/>')
    if kind == "coins_reward":
        return (f'<fill color="{c}"/><stroke width="2" color="#a87a00"/><circle x="{CELL / 2}" y="{CELL / 2}" radius="12"/>'
                '<endFill/><noStroke/><fill color="#fff3b0"/><circle x="15" y="14" radius="3"/><endFill/>')
    return ""


def special_badge(kind):
    """A cell's mark: a small badge in the strip above the number's line, at
    the cell's right, so the number reads whole ("11", not "1")."""
    c = SPECIAL_COLOURS.get(kind)
    if kind == "thunder":
        return bolt(27, 0, 8, c, 1)
    if kind == "doubleThunder":
        return bolt(20, 0, 8, c, 1) + bolt(27, 0, 8, c, 1)
    if kind == "win":
        return f'<fill color="{c}"/><stroke width="1" color="#ffffff"/><circle x="31" y="4.5" radius="3.8"/><endFill/><noStroke/>'
    if kind == "gift_Box":
        return (f'<fill color="{c}"/><roundRect x="27" y="1" width="8" height="7" radius="1.5"/><endFill/>'
                '<fill color="#ffe066"/><rect x="30.3" y="1" width="1.4" height="7"/><rect x="27" y="3.8" width="8" height="1.4"/><endFill/>')
    if kind == "coins_reward":
        return (f'<fill color="{c}"/><stroke width="1" color="#a87a00"/><circle x="31" y="4.5" radius="3.8"/>'
                '<endFill/><noStroke/>')
    return ""


def library():
    L = []
    add = L.append
    add('<?xml version="1.0" encoding="utf-8"?>')
    add('<!-- In-room art: the card holder for every device, card slots and cells with their frames, daub covers,')
    add('     the falling and intro clips of the power-ups, thunder tiles, bingo messages and the per-daub pop-up.')
    add('     Written by scripts/make-ingame-art.py; same style as the ui library. -->')
    add('<library name="ingameUI">')

    # Cells.
    faces = {
        "normal": '<fill color="#ffffff"/><roundRect width="36" height="36" radius="8"/><endFill/>',
        "over": '<fill color="#fff2d6"/><roundRect width="36" height="36" radius="8"/><endFill/>',
        "selected": '<fill color="#ffffff"/><roundRect width="36" height="36" radius="8"/><endFill/>',
        "free": ('<fill color="#ffe9d0"/><roundRect width="36" height="36" radius="8"/><endFill/>'
                 '<radialGradient x="3" y="3" width="30" height="30"><stop ratio="0" color="#ffb03b"/><stop ratio="1" color="#f06a14"/></radialGradient>'
                 '<circle x="18" y="18" radius="15"/><endFill/>'),
    }
    for label, drawing in faces.items():
        add(f'  <shape name="CellFace_{label}">{drawing}</shape>')
    add('  <shape name="CellHitShape"><fill color="#000000" alpha="0"/><rect width="36" height="36"/><endFill/></shape>')
    # The numbers carry a soft outline; phones draw such fields as bitmap text.
    add('  <text name="CellNumber" size="17" color="#1b3a7a" bold="true" align="center" width="36" height="24" text="">'
        '<glow color="#ffffff" blurX="3" blurY="3" strength="2"/></text>')
    add('  <text name="CellNumberDark" size="17" color="#ffffff" bold="true" align="center" width="36" height="24" text="">'
        '<glow color="#1b3a7a" blurX="3" blurY="3" strength="2"/></text>')
    kinds = ["normal", "free", "thunder", "doubleThunder", "win", "gift_Box", "coins_reward"]
    frames = "".join(f'<frame label="{k}">' + (f'<child><shape>{special_badge(k)}</shape></child>' if special_badge(k) else "")
                     + '</frame>' for k in kinds)
    add(f'  <clip name="CellSpecials">{frames}</clip>')
    # The mark: `colorMc` is tinted with the room's daub colour (orange
    # without one), faint while hovered, full once selected, absent otherwise.
    snakes = '<child name="snakesMc" visible="false"><shape><fill color="#66cc33"/><rect width="36" height="6"/><endFill/></shape></child>'
    for name, alpha in (("CellSelect", 1), ("CellSelectHover", 0.3), ("CellSelectNone", 0)):
        add(f'  <sprite name="{name}"><child name="colorMc" alpha="{alpha}"><shape><fill color="#ffc26b"/><circle x="18" y="18" radius="15"/><endFill/></shape></child>'
            f'<child name="outlineMc" alpha="{alpha}"><shape><stroke width="3" color="#ffffff" alpha="0.8"/><circle x="18" y="18" radius="15"/><noStroke/></shape></child>'
            f'{snakes}</sprite>')
    add('  <sprite name="CellDaubHolder"><child name="placeholder"><shape><fill color="#ffffff" alpha="0"/><rect width="36" height="36"/><endFill/></shape></child></sprite>')
    # The tile animation: one labelled frame per power-up, each holding the
    # short play `mc`; white so the column colour tints it.
    for name, colour in (("CellTileExtraColor", "#ffffff"), ("CellTileRandomizer", "#c3ff44")):
        add(f'  <clip name="{name}">' + "".join(
            f'<frame><child><shape><fill color="{colour}" alpha="{a}"/><roundRect width="36" height="36" radius="8"/><endFill/></shape></child></frame>'
            for a in (0.2, 0.5, 0.8, 0.5, 0.2)) + '</clip>')
    add('  <clip name="CellTiles"><frame label="extracolor"><child name="mc" class="CellTileExtraColor"/></frame>'
        '<frame label="randomizer"><child name="mc" class="CellTileRandomizer"/></frame></clip>')
    add('  <clip name="CellFlip">' + "".join(
        f'<frame><child name="f"><shape><fill color="#ffffff"/><rect x="{18 - 18 * abs(math.cos(i * math.pi / 6)):.1f}" width="{36 * abs(math.cos(i * math.pi / 6)):.1f}" height="36"/><endFill/></shape></child></frame>'
        for i in range(6)) + '</clip>')
    add('  <clip name="CellClick"><frame duration="4"><child><shape><fill color="#ffb03b" alpha="0.6"/><circle x="18" y="18" radius="18"/><endFill/></shape></child></frame></clip>')
    select = {"normal": "CellSelectNone", "over": "CellSelectHover", "selected": "CellSelect", "free": "CellSelectNone"}
    # The panda room's block lies under the number it carries.
    children = ('<child name="hit" class="CellHitShape"/><child name="pandaCell" class="PandaCell" visible="false"/>'
                '<child name="selectMc" class="__SELECT__"/>'
                '<child name="specials" class="CellSpecials"/><child name="daubMc" class="CellDaubHolder"/>'
                '<child name="number_txt" class="CellNumber" y="7"/><child name="numberDark_txt" class="CellNumberDark" y="7" visible="false"/>'
                '<child name="animTiles" class="CellTiles" visible="false"/><child name="giro_anim" class="CellFlip" visible="false"/>'
                '<child name="click" class="CellClick" visible="false"/>')
    frames = "".join(f'<frame label="{label}"><child class="CellFace_{label}"/>{children.replace("__SELECT__", select[label])}</frame>'
                     for label in faces)
    add(f'  <clip name="CardCell">{frames}</clip>')

    # Card slot.
    add(f'  <shape name="CardBack"><fill color="#000000" alpha="0.3"/><roundRect x="0" y="4" width="{CARD_W}" height="{CARD_H}" radius="14"/><endFill/>'
        f'<linearGradient width="{CARD_W}" height="{CARD_H}" rotation="90"><stop ratio="0" color="#3a6fd8"/><stop ratio="1" color="#1b3a7a"/></linearGradient>'
        f'<stroke width="3" color="#ffffff" alpha="0.85"/><roundRect width="{CARD_W}" height="{CARD_H}" radius="14"/><endFill/><noStroke/></shape>')
    add(f'  <shape name="CardBackPanda"><fill color="#2a2a2a"/><stroke width="3" color="#ffffff"/><roundRect width="{CARD_W}" height="{CARD_H}" radius="14"/><endFill/></shape>')
    # The pets room's back: a meadow wide enough on both sides for the pet
    # waiting left of the first column and the house right of the last,
    # with a lighter lane under each. The cells stay where they are, so the
    # back reaches out past the slot's left edge. The phone's pair fills its
    # screen edge to edge, so its back keeps the slot's own size.
    def pets_back(name, margin):
        x, w = -margin, CARD_W + 2 * margin
        lane = margin + GRID_X - 6
        lanes = (f'<fill color="#ffffff" alpha="0.14"/><roundRect x="{x + 4}" y="{GRID_Y - 4}" width="{lane}" height="{STEP * 4 + CELL + 8}" radius="10"/>'
                 f'<roundRect x="{CARD_W - GRID_X + 2}" y="{GRID_Y - 4}" width="{lane}" height="{STEP * 4 + CELL + 8}" radius="10"/><endFill/>'
                 if margin > 0 else "")
        add(f'  <shape name="{name}"><fill color="#000000" alpha="0.3"/><roundRect x="{x}" y="4" width="{w}" height="{CARD_H}" radius="14"/><endFill/>'
            f'<linearGradient x="{x}" width="{w}" height="{CARD_H}" rotation="90"><stop ratio="0" color="#5fb84a"/><stop ratio="1" color="#2e6b2c"/></linearGradient>'
            f'<stroke width="3" color="#ffffff" alpha="0.85"/><roundRect x="{x}" width="{w}" height="{CARD_H}" radius="14"/><endFill/><noStroke/>{lanes}</shape>')
    pets_back("CardBackPuppies", PETS_MARGIN)
    pets_back("PhoneCardBackPuppies", 0)
    backs = '<frame label="normal"><child class="CardBack"/></frame><frame label="panda"><child class="CardBackPanda"/></frame>'
    add(f'  <clip name="CardBg">{backs}<frame label="puppies_1"><child class="CardBackPuppies"/></frame></clip>')
    add(f'  <clip name="PhoneCardBg">{backs}<frame label="puppies_1"><child class="PhoneCardBackPuppies"/></frame></clip>')
    for letter in "BINGO":
        add(f'  <text name="ColumnHead_{letter}" size="18" color="#ffffff" bold="true" align="center" width="36" height="24" text="{letter}"><glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text>')
    add(f'  <shape name="BingoFace"><fill color="#000000" alpha="0.3"/><roundRect x="0" y="3" width="{CARD_W - 16}" height="28" radius="14"/><endFill/>'
        f'<linearGradient width="{CARD_W - 16}" height="28" rotation="90"><stop ratio="0" color="#ffb03b"/><stop ratio="1" color="#f06a14"/></linearGradient>'
        f'<stroke width="2" color="#ffffff"/><roundRect width="{CARD_W - 16}" height="28" radius="14"/><endFill/><noStroke/></shape>')
    add(f'  <text name="BingoLabel" size="17" color="#ffffff" bold="true" align="center" width="{CARD_W - 16}" height="24" text="BINGO"><glow color="#7a2d00" blurX="3" blurY="3" strength="3"/></text>')
    add('  <shape name="Placeholder"><fill color="#ffffff" alpha="0"/><rect width="4" height="4"/><endFill/></shape>')
    add(f'  <clip name="BingoSparkle"><frame duration="12"><child><shape><fill color="#fff6a0" alpha="0.55"/><roundRect width="{CARD_W - 16}" height="28" radius="14"/><endFill/></shape></child>'
        f'<child name="bingoTxt" class="BingoLabel" y="3"/><child name="textPHWithoutCollectible" class="Placeholder" x="0"/><child name="textPHWithCollectible" class="Placeholder" x="24"/></frame></clip>')
    add('  <sprite name="BingoButton" buttonMode="true"><child class="BingoFace"/><child name="text" class="BingoLabel" y="3"/>'
        '<child name="textPHWithoutCollectible" class="Placeholder" x="0"/><child name="textPHWithCollectible" class="Placeholder" x="24"/>'
        '<child name="sparkleAnimation" class="BingoSparkle"/></sprite>')
    add('  <text name="WrongLabel" size="22" color="#ffffff" bold="true" align="center" width="180" height="30" text="BAD BINGO"><glow color="#5a0000" blurX="4" blurY="4" strength="4"/></text>')
    add('  <clip name="BadBingo"><frame label="normal"><child class="WrongLabel"/></frame><frame label="blackout"><child class="WrongLabel"/></frame><frame label="pattern"><child class="WrongLabel"/></frame></clip>')
    add('  <sprite name="WrongMessage"><child name="badBingo" class="BadBingo"/><child name="sealMc"><shape><fill color="#cc0033"/><circle x="160" y="10" radius="10"/><endFill/></shape></child></sprite>')
    add(f'  <clip name="CardWrong"><frame duration="12"><child><shape><fill color="#cc0033" alpha="0.35"/><roundRect width="{CARD_W}" height="{CARD_H}" radius="14"/><endFill/></shape></child></frame></clip>')
    add(f'  <clip name="BingoButtonWrong"><frame duration="12"><child><shape><fill color="#cc0033"/><roundRect width="{CARD_W - 16}" height="28" radius="14"/><endFill/></shape></child></frame></clip>')
    add('  <text name="BingoBanner" size="34" color="#ffffff" bold="true" align="center" width="200" height="44" text="BINGO!"><glow color="#f06a14" blurX="6" blurY="6" strength="4"/></text>')
    add('  <sprite name="bingoMsgStatic"><child><shape><linearGradient width="200" height="56" rotation="90"><stop ratio="0" color="#ffb03b"/><stop ratio="1" color="#f06a14"/></linearGradient>'
        '<stroke width="3" color="#ffffff"/><roundRect width="200" height="56" radius="28"/><endFill/><noStroke/></shape></child><child class="BingoBanner" y="5"/></sprite>')
    add('  <sprite name="bingoCollectibleMsgStatic"><child class="bingoMsgStatic"/><child><shape><fill color="#e83e8c"/><roundRect x="168" y="-12" width="30" height="26" radius="4"/><endFill/>'
        '<fill color="#ffe066"/><rect x="180" y="-12" width="6" height="26"/><endFill/></shape></child></sprite>')
    # The bingo message pops in about its centre and holds: 21 frames, the
    # card's bingo display ends on the last one.
    def bingo_message(name, still):
        frames = []
        for i in range(6):
            k = 0.5 + i * 0.1
            frames.append(f'<frame><child class="{still}" x="{100 * (1 - k):.1f}" y="{28 * (1 - k):.1f}" scaleX="{k:.1f}" scaleY="{k:.1f}"/></frame>')
        frames.append(f'<frame duration="15"><child class="{still}"/></frame>')
        add(f'  <clip name="{name}">{"".join(frames)}</clip>')
    bingo_message("BingoMessage", "bingoMsgStatic")
    bingo_message("BingoCollectibleMessage", "bingoCollectibleMsgStatic")
    # A golden gift box, tied with a ribbon, on the bingo button of a card that hides a collectible.
    add('  <shape name="GiftBoxSpot"><fill color="#f5c400"/><stroke width="1.5" color="#a87a00"/>'
        '<roundRect x="1" y="8" width="22" height="14" radius="2"/><roundRect x="0" y="4" width="24" height="6" radius="2"/>'
        '<endFill/><noStroke/><fill color="#e83e8c"/><rect x="10" y="4" width="4" height="18"/>'
        '<circle x="8.5" y="2.5" radius="2.5"/><circle x="15.5" y="2.5" radius="2.5"/><endFill/></shape>')
    add('  <clip name="Sparkles"><frame duration="10"><child><shape><fill color="#fff6a0"/><circle x="12" y="12" radius="4"/><circle x="30" y="6" radius="3"/><endFill/></shape></child></frame></clip>')
    # The randomizer covers the card and withdraws downwards: a cell shows its
    # new number once the clip has left it.
    add('  <clip name="RandomizerTemplate">' + "".join(
        f'<frame duration="2"><child><shape><fill color="#c3ff44" alpha="0.6"/><rect y="{CARD_H * i / 9:.1f}" width="{CARD_W}" height="{max(1.0, CARD_H * (9 - i) / 9):.1f}"/><endFill/></shape></child></frame>'
        for i in range(10)) + '</clip>')
    letters = "BINGO"
    slot = [f'<child name="bg" class="CardBg"/>']
    for i, letter in enumerate(letters):
        slot.append(f'<child name="head_{letter}" class="ColumnHead_{letter}" x="{GRID_X + STEP * i}" y="4"/>')
    for c in range(1, 6):
        for r in range(1, 6):
            slot.append(f'<child name="number_{c}_{r}" class="CardCell" x="{GRID_X + STEP * (c - 1)}" y="{GRID_Y + STEP * (r - 1)}"/>')
    for i, letter in enumerate(letters):
        slot.append(f'<child name="panda_txt_{letter}" class="ColumnHead_{letter}" x="{GRID_X + STEP * i}" y="4" visible="false"/>')
    # The panda room: the top of each column and a panda over each, standing
    # on the block below it (scripts/ingame_art/panda.py draws them).
    for i in range(5):
        slot.append(f'<child name="nPanda_column{i + 1}" class="PandaColumn" x="{GRID_X + STEP * i}" y="{GRID_Y}" visible="false"/>')
    for i in range(5):
        slot.append(f'<child name="panda{i + 1}" class="PandaFigure" x="{GRID_X + STEP * i + 1}" y="{GRID_Y - 30}" visible="false"/>')
    slot += [
        '<child name="AutomaticDaub"><sprite><child name="daubMc" class="CellDaubHolder"/></sprite></child>',
        f'<child name="bingoBtn" class="BingoButton" x="8" y="{BUTTON_Y}"/>',
        '<child name="randomizerAniTemplate" class="RandomizerTemplate"/>',
        f'<child name="wrongMsg" class="WrongMessage" x="{CARD_W / 2 - 90}" y="{CARD_H / 2 - 15}"/>',
        f'<child name="bingoBtnWrong" class="BingoButtonWrong" x="8" y="{BUTTON_Y}"/>',
        '<child name="cardWrong" class="CardWrong" visible="false"/>',
        f'<child name="bingoMsg" class="BingoMessage" x="{CARD_W / 2 - 100}" y="{CARD_H / 2 - 28}"/>',
        f'<child name="bingoCollectibleMsg" class="BingoCollectibleMessage" x="{CARD_W / 2 - 100}" y="{CARD_H / 2 - 28}"/>',
        '<child name="shadowMc"><shape><fill color="#000000" alpha="0.2"/><rect width="8" height="8"/><endFill/></shape></child>',
        f'<child name="collectible" class="GiftBoxSpot" x="{CARD_W - 40}" y="{BUTTON_Y + 3}" visible="false"/>',
        f'<child name="collectibleSize" class="Placeholder" x="{CARD_W / 2 - 30}" y="{CARD_H / 2 - 30}" scaleX="15" scaleY="15"/>',
        f'<child name="collectibleSparkles" class="Sparkles" x="{CARD_W / 2 - 20}" y="{CARD_H / 2 - 20}" visible="false"/>',
    ]
    add(f'  <sprite name="CardSlot">{"".join(slot)}</sprite>')
    # Phone tabs: one frame per slot and card count.
    tab_frames = []
    for count in range(1, 5):
        for n in range(1, count + 1):
            pills = "".join(
                f'<child><shape><fill color="{"#f06a14" if i == n else "#1b3a7a"}"/><stroke width="2" color="#ffffff"/>'
                f'<roundRect x="{(i - 1) * 34}" width="30" height="14" radius="7"/><endFill/></shape></child>' for i in range(1, count + 1))
            tab_frames.append(f'<frame label="tab{n}_selected{count}">{pills}</frame>')
    add(f'  <clip name="CardTabs">{"".join(tab_frames)}</clip>')
    phone_slot = [c.replace('class="CardBg"', 'class="PhoneCardBg"') for c in slot] + [f'<child name="tabs" class="CardTabs" x="{CARD_W / 2 - 66}" y="{CARD_H + 4}"/>']
    add(f'  <sprite name="PhoneCardSlot">{"".join(phone_slot)}</sprite>')
    arrow = lambda up: (f'<fill color="#f06a14"/><stroke width="2" color="#ffffff"/><path><moveTo x="0" y="{30 if up else 0}"/>'
                        f'<lineTo x="20" y="{0 if up else 30}"/><lineTo x="40" y="{30 if up else 0}"/><lineTo x="0" y="{30 if up else 0}"/></path><endFill/><noStroke/>')
    add(f'  <sprite name="SwitchCards"><child name="hitArea"><shape><fill color="#000000" alpha="0"/><rect width="40" height="200"/><endFill/></shape></child>'
        f'<child name="upBtn"><sprite buttonMode="true"><child><shape>{arrow(True)}</shape></child></sprite></child>'
        f'<child name="downBtn" y="170"><sprite buttonMode="true"><child><shape>{arrow(False)}</shape></child></sprite></child></sprite>')
    gap = 10
    big = 1.5
    phone = 2.1
    holder = [
        f'<child name="centerPoint" class="Placeholder" x="{CARD_W + gap / 2}" y="{CARD_H + gap / 2}"/>',
        f'<child name="card_1" class="CardSlot"/>', f'<child name="card_2" class="CardSlot" x="{CARD_W + gap}"/>',
        f'<child name="card_3" class="CardSlot" y="{CARD_H + gap}"/>', f'<child name="card_4" class="CardSlot" x="{CARD_W + gap}" y="{CARD_H + gap}"/>',
        f'<child name="bigCard" class="CardSlot" x="{(CARD_W * 2 + gap - CARD_W * big) / 2}" scaleX="{big}" scaleY="{big}"/>',
    ]
    pw = CARD_W * phone
    for n in range(1, 5):
        x = 0 if n % 2 else pw + 24
        y = -62 if n <= 2 else 738  # the pair shown and the pair below (see FourCards' switch)
        holder.append(f'<child name="bigCard_{n}" class="PhoneCardSlot" x="{x:.0f}" y="{y}" scaleX="{phone}" scaleY="{phone}"/>')
    holder.append(f'<child name="switchCards" class="SwitchCards" x="{pw * 2 + 30:.0f}" y="150"/>')
    add(f'  <clip name="fourCards"><frame>{"".join(holder)}</frame></clip>')

    # Daub covers of the built-in rooms.
    down = downloaded_rooms()
    covers = {}
    for room_id, art, kind, colour in rooms():
        if room_id in down or art in covers:
            continue
        covers[art] = (kind, colour)
    for art, (kind, colour) in sorted(covers.items(), key=lambda kv: int(kv[0])):
        disc = (f'<radialGradient x="3" y="3" width="30" height="30"><stop ratio="0" color="#ffffff" alpha="0.7"/><stop ratio="0.4" color="{colour}"/>'
                f'<stop ratio="1" color="{colour}"/></radialGradient><circle x="18" y="18" radius="15"/><endFill/>')
        if kind == "pattern":
            frames = "".join(f'<frame><child><shape>{disc}<fill color="#ffffff"/><circle x="18" y="18" radius="{2 + i % 6}"/><endFill/></shape></child></frame>'
                             for i in range(1, 14))
            add(f'  <clip name="daubCover_{art}Jewels">{frames}</clip>')
            add(f'  <clip name="daubCover_{art}"><frame label="normal"><child name="normal" class="daubCover_{art}Jewels"/></frame></clip>')
        else:
            add(f'  <shape name="daubCover_{art}">{disc}</shape>')

    # Falling and intro clips of the power-ups, tiles and pop-ups.
    def falling(name, drawing, inner=None):
        frames = []
        for i in range(8):
            y = -140 + i * 20
            body = inner if inner else f'<child name="body" y="{y}"><shape>{drawing}</shape></child>'
            if inner:
                body = inner.replace("__Y__", str(y))
            frames.append(f'<frame duration="2">{body}</frame>')
        add(f'  <clip name="{name}">{"".join(frames)}</clip>')
    orange = ('<radialGradient x="3" y="3" width="30" height="30"><stop ratio="0" color="#ffb03b"/><stop ratio="1" color="#f06a14"/></radialGradient>'
              '<circle x="18" y="18" radius="15"/><endFill/>')
    add(f'  <shape name="FallingDaub">{orange}</shape>')
    falling("Single_daub", orange)
    add('  <sprite name="SingleDaubArt"><child name="daubMc"><sprite><child class="FallingDaub"/></sprite></child></sprite>')
    falling("singleDaub_animation", None, '<child name="mc" class="SingleDaubArt" y="__Y__"/>')
    falling("InstantWin_daub", special_drawing("win"))
    falling("GiftBox_daub", special_drawing("gift_Box"))
    falling("CoinReward_daub", special_drawing("coins_reward"))
    intro_colours = {"SingleDaub_intro": "#f06a14", "DoubleDaub_intro": "#f06a14", "ExtraColor_intro": "#48c0ff",
                     "InstantWin_intro": "#29c46a", "GiftBox_intro": "#e83e8c", "CoinReward_intro": "#f5c400",
                     "Payout_intro": "#f5c400", "DoubleXp_intro": "#7a5cff", "randomizer_animation": "#c3ff44"}
    for name, colour in intro_colours.items():
        frames = "".join(f'<frame duration="3"><child name="burst" scaleX="{0.4 + i * 0.2:.1f}" scaleY="{0.4 + i * 0.2:.1f}" alpha="{1 - i * 0.1:.1f}">'
                         f'<shape><fill color="{colour}"/><stroke width="4" color="#ffffff"/><circle x="0" y="0" radius="60"/><endFill/></shape></child></frame>'
                         for i in range(6))
        add(f'  <clip name="{name}">{frames}</clip>')
    for name in ("tileThunder", "tileThunderMobile"):
        frames = "".join(f'<frame duration="2"><child name="flash" alpha="{a}"><shape>{bolt(0, 0, 36, "#ffd21f")}</shape></child></frame>'
                         for a in (0.3, 1, 0.6, 1, 0.2))
        add(f'  <clip name="{name}">{frames}</clip>')
    add('  <clip name="validBingo_anim">' + "".join(
        f'<frame duration="2"><child name="ring"><shape><stroke width="3" color="#fff6a0"/><circle x="18" y="18" radius="{10 + i * 2}"/><noStroke/></shape></child></frame>'
        for i in range(6)) + '</clip>')
    for suffix, size in (("", 36), ("Big", 48), ("Small", 26)):
        # The pet's path: a tile on every daub, lit ("glow") along the walk.
        add(f'  <shape name="puppyPathFace{suffix}"><fill color="#c89b5a"/><roundRect width="{size}" height="{size}" radius="{size / 4}"/><endFill/></shape>')
        add(f'  <shape name="puppyPathGlow{suffix}"><stroke width="3" color="#fff6a0"/><roundRect width="{size}" height="{size}" radius="{size / 4}"/><noStroke/></shape>')
        add(f'  <clip name="puppyPathTile{suffix}"><frame><child name="face" class="puppyPathFace{suffix}"/><child name="glow" class="puppyPathGlow{suffix}" visible="false"/></frame>'
            f'<frame label="glow"><child name="face" class="puppyPathFace{suffix}"/><child name="glow" class="puppyPathGlow{suffix}"/></frame></clip>')
    add('  <text name="PointsLabel" size="16" color="#ffffff" bold="true" align="center" width="90" height="22" text=""><glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text>')
    add('  <clip name="PointsFlash"><frame duration="10"><child><shape><fill color="#fff6a0" alpha="0.6"/><circle x="0" y="0" radius="14"/><endFill/></shape></child></frame></clip>')
    rise = "".join(f'<frame duration="3"><child name="rise" y="{-i * 6}"><sprite><child name="xpMc"><sprite><child name="xpTxt" class="PointsLabel" x="-45"/></sprite></child></sprite></child></frame>'
                   for i in range(5))
    add(f'  <clip name="PointsRise">{rise}</clip>')
    add('  <sprite name="XpPoints"><child name="xpMc"><sprite><child name="xpTxt" class="PointsLabel" x="-45" y="-30"/></sprite></child></sprite>')
    add('  <sprite name="CoinPoints"><child name="coinsMc"><sprite><child><shape><fill color="#f5c400"/><circle x="-40" y="-2" radius="8"/><endFill/></shape></child>'
        '<child name="cointTxt" class="PointsLabel" x="-30" y="-12"/></sprite></child></sprite>')
    add('  <clip name="specialPoints"><frame duration="30">'
        '<child name="xpMc" class="XpPoints"/><child name="coinsReward" class="CoinPoints"/>'
        f'<child name="dobleMc"><shape>{bolt(-20, -20, 20, "#ffb000")}{bolt(0, -20, 20, "#ffb000")}</shape></child>'
        f'<child name="giftMc"><shape>{special_drawing("gift_Box")}</shape></child>'
        f'<child name="thunderMc"><shape>{bolt(-10, -20, 24, "#ffd21f")}</shape></child>'
        '<child name="extraXpMc" class="XpPoints"/><child name="tournament" class="PointsFlash"/>'
        '<child name="path_puppies"><shape><fill color="#c89b5a" alpha="0"/><rect width="2" height="2"/><endFill/></shape></child>'
        '</frame></clip>')
    # The ready-go animation over the room: "READY" grows in, then "GO!" bursts.
    def ready_go_text(word):
        return (f'<child name="txt" x="-240" y="-45"><text size="72" color="#ffffff" bold="true" align="center" width="480" height="90" text="{word}">'
                '<glow color="#f06a14" blurX="8" blurY="8" strength="4"/></text></child>')
    # Each word is one symbol its keyframes place again, so one instance
    # zooms through them (its glowing text is filtered once, not per step).
    add(f'  <sprite name="ReadyGoReady">{ready_go_text("READY")}</sprite>')
    add(f'  <sprite name="ReadyGoGo">{ready_go_text("GO!")}</sprite>')
    frames = "".join(f'<frame duration="3"><child name="ready" class="ReadyGoReady" scaleX="{0.5 + i * 0.1:.1f}" '
                     f'scaleY="{0.5 + i * 0.1:.1f}" x="480" y="300"/></frame>' for i in range(6))
    frames += "".join(f'<frame duration="3"><child name="go" class="ReadyGoGo" scaleX="{1 + i * 0.15:.2f}" scaleY="{1 + i * 0.15:.2f}" '
                      f'alpha="{1 - i * 0.15:.2f}" x="480" y="300"/></frame>' for i in range(6))
    add(f'  <clip name="readyGo">{frames}</clip>')
    # The web guest's create-account popup: one frame per variant, "_new" for the portal.
    add('  <text name="CreateAccountTitle" size="28" color="#ffffff" bold="true" align="center" width="520" height="44" text="Save your progress!">'
        '<glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
    texts = {"winnings": "Create an account to keep your winnings.",
             "coins": "Create an account to get more coins.",
             "tickets": "Create an account to get more tickets."}
    for key, text in texts.items():
        add(f'  <text name="CreateAccountText_{key}" size="20" color="#2b2b40" align="center" multiline="true" wordWrap="true" width="460" height="90" text="{text}"/>')
    for name, label, top, bottom in (("CreateAccountSignUp", "Sign up", "#ffb03b", "#f06a14"),
                                     ("CreateAccountSignIn", "Connect", "#5b8ef0", "#2a4fb8"),
                                     ("CreateAccountClose", "Close", "#b8b8b8", "#8a8a8a")):
        face = (f'<child name="face"><shape><linearGradient width="150" height="50" rotation="90"><stop ratio="0" color="{top}"/>'
                f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="3" color="#ffffff"/><roundRect width="150" height="50" radius="25"/><endFill/></shape></child>'
                f'<child name="text"><text size="20" color="#ffffff" bold="true" align="center" width="150" height="30" text="{label}"/></child>')
        frames = "".join(f'<frame label="{state}">{face}</frame>' for state in ("normal", "over", "down", "disabled"))
        add(f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>')
    frames = ""
    for portal in ("", "_new"):
        for key in texts:
            frames += (f'<frame label="{key}{portal}">'
                       '<child name="dim"><shape><fill color="#000000" alpha="0.45"/><rect width="960" height="640"/><endFill/></shape></child>'
                       '<child name="panel" x="220" y="160"><shape><fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/><roundRect width="520" height="320" radius="24"/><endFill/><noStroke/>'
                       '<fill color="#1d2f8f"/><roundRect x="4" y="4" width="512" height="64" radius="20"/><endFill/></shape></child>'
                       '<child name="title" class="CreateAccountTitle" x="220" y="172"/>'
                       f'<child name="text" class="CreateAccountText_{key}" x="250" y="270"/>'
                       '<child name="signUpBtn" class="CreateAccountSignUp" x="240" y="400"/>'
                       + ('' if portal else '<child name="signInBtn" class="CreateAccountSignIn" x="405" y="400"/>')
                       + '<child name="closeBtn" class="CreateAccountClose" x="570" y="400"/></frame>')
    add(f'  <clip name="createAccount">{frames}</clip>')
    L.extend(extra_entries())
    add('</library>')
    return "\n".join(L) + "\n"


def art_modules():
    """The screens drawn in scripts/ingame_art/*.py, one module per screen,
    sorted by file name so the libraries come out the same on every run."""
    import importlib.util
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ingame_art")
    modules = []
    if not os.path.isdir(folder):
        return modules
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        found = importlib.util.spec_from_file_location(name[:-3], os.path.join(folder, name))
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        modules.append(module)
    return modules


def extra_entries():
    """The "ingameUI" lines of the modules (`entries()`)."""
    lines = []
    for module in art_modules():
        lines.extend(module.entries())
    return lines


UI_BEGIN = "  <!-- In-room popups, written by scripts/make-ingame-art.py. -->"
UI_END = "  <!-- End of the in-room popups. -->"


def write_ui_entries():
    """The "ui" lines of the modules (`ui_entries()`), kept in their own
    block of that library, which is otherwise drawn by hand."""
    lines = []
    for module in art_modules():
        if hasattr(module, "ui_entries"):
            lines.extend(module.ui_entries())
    path = os.path.join(DATA, "content", "ui", "library.xml")
    text = open(path, encoding="utf-8").read()
    if UI_BEGIN in text:
        head, rest = text.split(UI_BEGIN, 1)
        tail = rest.split(UI_END, 1)[1]
    else:
        head, tail = text.rsplit("</library>", 1)
        tail = "\n</library>" + tail
    block = "\n".join([UI_BEGIN] + lines + [UI_END])
    open(path, "w", encoding="utf-8").write(head.rstrip("\n") + "\n" + block + tail)


def tone(path, freq, ms, sweep=0.0):
    rate = 22050
    n = int(rate * ms / 1000)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(n):
            t = i / rate
            f = freq + sweep * t
            env = min(1.0, i / 200) * max(0.0, 1 - i / n)
            frames += struct.pack("<h", int(9000 * env * math.sin(2 * math.pi * f * t)))
        w.writeframes(bytes(frames))


def sounds():
    folder = os.path.join(DATA, "content", "inGameSounds")
    os.makedirs(folder, exist_ok=True)
    table = {"daub": (880, 90, 0), "daubPatterns": (990, 110, 200), "TaviSfxClick": (1400, 40, 0),
             "Vo_bad_bingo": (220, 420, -120), "powerup_single_daub": (660, 220, 900), "bingo_alert": (1040, 300, 300),
             "powerup_rayo": (500, 180, 1500), "powerup_double_rayo": (520, 260, 1800), "bingo_solo": (780, 260, 400),
             "powerup_extra_coin2": (1320, 160, 600),
             # The rest of what a room entry registers: round voices, power-ups, charge and board sounds.
             "Vo_bingo": (700, 380, 250), "Vo_Ready": (600, 300, 200), "Vo_round_over": (480, 420, -150),
             "powerup_coin_reward": (1250, 180, 500), "powerup_color": (760, 200, 700),
             "powerup_double_payout": (1180, 240, 400), "powerup_double_xp": (900, 240, 600),
             "powerup_gift_box": (840, 220, 300), "powerup_instant_bingo": (1060, 260, 800),
             "powerup_randomizer": (720, 240, 1100), "powerup_charge": (400, 200, 800),
             "powerup_cooldown": (560, 200, -600), "powerup_ready": (980, 160, 400),
             "winner_board": (660, 360, 300), "bingo_cat": (1100, 220, -400), "bingos_dog": (330, 220, 200),
             "bingos_left_15": (880, 200, -200), "place_bingo_1": (1040, 320, 500),
             "place_bingo_2": (940, 300, 400), "place_bingo_3": (840, 280, 300), "snake_glow": (620, 260, 900),
             "bonus_megacard": (880, 420, 700)}
    # The ball calls, one short rising tone per number.
    for number in range(1, 76):
        table[f"Vo_{number}"] = (300 + number * 8, 140, 0)
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!-- Short tones of the live round. Written by scripts/make-ingame-art.py. -->',
             '<library name="inGameSounds">']
    for name, (f, ms, sweep) in table.items():
        tone(os.path.join(folder, name + ".wav"), f, ms, sweep)
        lines.append(f'  <sound name="{name}" file="{name}.wav"/>')
    lines.append('</library>')
    open(os.path.join(folder, "library.xml"), "w").write("\n".join(lines) + "\n")


def write_square_png(path, size, rows):
    """Writes rows of RGBA pixels (each row led by its filter byte) as a square PNG."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    body = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    body += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(body)


def disc_alpha(x, y, size):
    """The pictures' round cut: opaque inside, a soft edge, clear outside."""
    c = (size - 1) / 2
    d = math.hypot(x - c, y - c) / (size / 2)
    return 255 if d < 0.86 else max(0, int(255 * (1 - (d - 0.86) / 0.08))) if d < 0.94 else 0


def png(path, size, colour):
    r, g, b = int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16)
    rows = bytearray()
    c = (size - 1) / 2
    for y in range(size):
        rows.append(0)
        for x in range(size):
            a = disc_alpha(x, y, size)
            light = max(0.0, 0.45 - math.hypot(x - c * 0.7, y - c * 0.7) / size)
            rows += bytes((min(255, int(r + (255 - r) * light)), min(255, int(g + (255 - g) * light)),
                           min(255, int(b + (255 - b) * light)), a))
    write_square_png(path, size, rows)


def hostess_png(path, size, colour, mood):
    """A downloaded room's hostess on phones, as the built-in ones stand: the
    room's disc with a face on it (pale skin, two dark eyes and a red mouth),
    glad after a win ("won"), level after a loss ("lost")."""
    r, g, b = int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16)
    rows = bytearray()
    c = (size - 1) / 2
    for y in range(size):
        rows.append(0)
        for x in range(size):
            a = disc_alpha(x, y, size)
            u, v = x / size, y / size
            light = max(0.0, 0.45 - math.hypot(x - c * 0.7, y - c * 0.7) / size)
            pixel = (min(255, int(r + (255 - r) * light)), min(255, int(g + (255 - g) * light)),
                     min(255, int(b + (255 - b) * light)))
            if math.hypot(u - 0.5, v - 0.48) < 0.27:
                pixel = (0xFD, 0xE3, 0xC8)
                if min(math.hypot(u - 0.4, v - 0.43), math.hypot(u - 0.6, v - 0.43)) < 0.035:
                    pixel = (0x2B, 0x2B, 0x40)
                # The mouth: a smile, a wider one after a win, a level line after a loss.
                bend = {"won": 0.09, "lost": 0.0}.get(mood, 0.05)
                if abs(u - 0.5) < 0.14 and abs(v - (0.58 + bend * (1 - ((u - 0.5) / 0.14) ** 2))) < 0.018:
                    pixel = (0xC0, 0x26, 0x1A)
            rows += bytes(pixel + (a,))
    write_square_png(path, size, rows)


def avatar_png(path, size, colour):
    """A person without a picture of their own: a pale head and shoulders
    on the disc the other pictures stand on, cut to the disc."""
    r, g, b = int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16)
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            a = disc_alpha(x, y, size)
            u, v = x / size, y / size
            head = math.hypot(u - 0.5, v - 0.38) < 0.17
            shoulders = v > 0.6 and math.hypot((u - 0.5) / 0.34, (v - 0.92) / 0.32) < 1
            rows += bytes((0xE9, 0xEE, 0xF6, a) if head or shoulders else (r, g, b, a))

    write_square_png(path, size, rows)


def room_pictures():
    """The room icons and hostesses of the downloadable rooms: mobile/icon/icon_<art id>.png and
    mobile/hostess/hostess_<room id>.png with the panda summary's variants _2 (win) and _3 (loss)."""
    icons, hostesses = os.path.join(DATA, "mobile", "icon"), os.path.join(DATA, "mobile", "hostess")
    os.makedirs(icons, exist_ok=True)
    os.makedirs(hostesses, exist_ok=True)
    down = downloaded_rooms()
    for room_id, art, kind, colour in rooms():
        if room_id not in down:
            continue
        png(os.path.join(icons, f"icon_{art}.png"), 64, colour)
        for suffix, mood in (("", "stands"), ("_2", "won"), ("_3", "lost")):
            hostess_png(os.path.join(hostesses, f"hostess_{art}{suffix}.png"), 120, colour, mood)


def daub_pictures():
    folder = os.path.join(DATA, "mobile", "daub")
    os.makedirs(folder, exist_ok=True)
    down = downloaded_rooms()
    for room_id, art, kind, colour in rooms():
        if room_id in down:
            png(os.path.join(folder, f"daub_{art}.png"), 72, colour)


if __name__ == "__main__":
    folder = os.path.join(DATA, "content", "ingameUI")
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, "library.xml"), "w").write(library())
    sounds()
    daub_pictures()
    room_pictures()
    write_ui_entries()
    # The winners board's picture of a person without one, and of any name
    # that cannot be a file name.
    os.makedirs(os.path.join(DATA, "content", "botPictures"), exist_ok=True)
    avatar_png(os.path.join(DATA, "content", "botPictures", "GuyshapeBratwurst.png"), 57, "#8a9bb8")
