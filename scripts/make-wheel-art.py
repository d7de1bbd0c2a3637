#!/usr/bin/env python3
"""Placeholder art of the prize wheel and the slot machine, in the flat style
of the other popups (deep purple panels, gold outlines, white text):

- in "ui_extras": the wheel screen "IncentivAdSpinner" and its popups
  "getSpins", "spinnerIntroduction" and "spinReward", between the markers
  "<!-- prize wheel -->" and "<!-- /prize wheel -->";
- the whole "slotMachine" library (data/content/slotMachine/library.xml);
- the wheel's prize icons under data/content/facebook/incentiveAdRewards/.

All screens are drawn for the 960 x 640 stage; the game centres them on
other stages. Run it again after changing it: it replaces what it wrote."""
import math
import os
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from currencyart import coin_pixels, ticket_body, ticket_pixels, ticket_shape  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "data", "content")
GOLD, PURPLE, DEEP, WHITE, PINK = "#ffd24a", "#3b1f6e", "#2a1552", "#ffffff", "#ff5a7a"
WEDGES = ["#e8403c", "#f5c400", "#3ad07a", "#4ab0ff", "#b05af0", "#ff9a2a", "#e83e8c", "#2a7fe0", "#7ae0ff", "#5fd38a"]


def panel(w, h, x=0, y=0, colour=GOLD):
    return (f'<child name="panel" x="{x}" y="{y}"><shape><fill color="{DEEP}"/><stroke width="3" color="{colour}"/>'
            f'<roundRect width="{w}" height="{h}" radius="20"/><endFill/></shape></child>')


def text(name, x, y, w, h, size, value="", colour=WHITE, bold=False, align="center"):
    n = f' name="{name}"' if name else ""
    return (f'<child{n} x="{x}" y="{y}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" align="{align}" '
            f'multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def button_class(name, caption, w=150, h=44, face=GOLD, ink=PURPLE, size=18):
    frames = []
    for label, shade, dy in (("normal", face, 0), ("over", "#ffe58a" if face == GOLD else face, 0), ("down", "#e0b030" if face == GOLD else face, 1),
                             ("disabled", "#8a7ab0", 0)):
        frames.append(f'<frame label="{label}"><child name="face"><shape><fill color="{shade}"/><stroke width="2" color="{WHITE}"/>'
                      f'<roundRect width="{w}" height="{h}" radius="{h // 2}"/><endFill/></shape></child>'
                      f'<child name="label" y="{(h - size) // 2 - 3 + dy}"><text size="{size}" bold="true" color="{ink}" align="center" '
                      f'width="{w}" height="{size + 8}" text="{caption}"/></child></frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def close_class(name):
    cross = (f'<child><shape><fill color="{PINK}"/><circle radius="18"/><endFill/><stroke width="3" color="{WHITE}"/>'
             '<path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path><path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child>')
    return f'  <clip name="{name}"><frame label="normal">{cross}</frame><frame label="over">{cross}</frame><frame label="down">{cross}</frame></clip>'


# ---------------------------------------------------------------- the wheel
R = 190  # wheel radius


def slot_angle(k):
    """The centre of slot k (1..10) in the wheel's own frame: at the wheel's
    rotation of 36 degrees slot 10 lies under the pointer at the top."""
    return -90 - 36 + 36 * (k - 10)


def wedge(k, colour):
    a0, a1 = math.radians(slot_angle(k) - 18), math.radians(slot_angle(k) + 18)
    pts = [(0, 0)] + [(R * math.cos(a0 + (a1 - a0) * i / 8), R * math.sin(a0 + (a1 - a0) * i / 8)) for i in range(9)]
    path = f'<moveTo x="0" y="0"/>' + "".join(f'<lineTo x="{x:.1f}" y="{y:.1f}"/>' for x, y in pts[1:]) + '<lineTo x="0" y="0"/>'
    return f'<fill color="{colour}"/><stroke width="2" color="{WHITE}"/><path>{path}</path><endFill/>'


def wheel_classes():
    out = []
    disc = "".join(wedge(k, WEDGES[k - 1]) for k in range(1, 11))
    hub = f'<fill color="{GOLD}"/><stroke width="3" color="{WHITE}"/><circle radius="30"/><endFill/>'
    rim = f'<stroke width="8" color="{GOLD}"/><circle radius="{R}"/>'
    amounts, icons = [], []
    for k in range(1, 11):
        a = math.radians(slot_angle(k))
        tx, ty = 150 * math.cos(a), 150 * math.sin(a)
        rot = slot_angle(k) + 90
        # The amount's box is turned about its own corner: place it so that
        # its middle lies on the slot's radius.
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        ox, oy = tx - (30 * c - 12 * s), ty - (30 * s + 12 * c)
        amounts.append(f'<child name="text_{k}" x="{ox:.1f}" y="{oy:.1f}" rotation="{rot}"><text size="18" bold="true" color="{WHITE}" '
                       f'align="center" width="60" height="24" text=""><glow color="#000000" blurX="3" blurY="3" strength="2"/></text></child>')
        ix, iy = 95 * math.cos(a) - 25, 95 * math.sin(a) - 25
        icons.append(f'<child name="icon_{k}" x="{ix:.1f}" y="{iy:.1f}"><sprite/></child>')
    out.append(f'  <sprite name="WheelDisc"><child><shape>{disc}{rim}</shape></child>'
               f'<child name="icon_loader"><sprite>{"".join(icons)}</sprite></child>'
               f'<child name="amount_loader"><sprite>{"".join(amounts)}</sprite></child><child><shape>{hub}</shape></child></sprite>')
    # The drawn spin: the disc blurred at a few turns.
    frames = "".join(f'<frame><child rotation="{r}"><shape>{disc}{rim}</shape><blur blurX="10" blurY="10"/></child></frame>'
                     for r in (0, 12, 24))
    out.append(f'  <clip name="WheelBlur" playing="false">{frames}</clip>')
    out.append(f'  <shape name="WheelArrow"><fill color="{PINK}"/><stroke width="3" color="{WHITE}"/><path><moveTo x="-22" y="0"/>'
               f'<lineTo x="22" y="0"/><lineTo x="0" y="38"/><lineTo x="-22" y="0"/></path><endFill/></shape>')
    out.append(f'  <shape name="WheelArrowBack"><fill color="{DEEP}"/><stroke width="3" color="{GOLD}"/><circle radius="34"/><endFill/></shape>')

    def hostess(arms):
        body = (f'<child><shape><fill color="#e83e8c"/><roundRect x="-40" y="40" width="80" height="150" radius="30"/><endFill/>'
                f'<fill color="#f3c9a0"/><circle x="0" y="15" radius="32"/><endFill/>'
                f'<fill color="#7a3a1a"/><ellipse x="-36" y="-22" width="72" height="34"/><endFill/>'
                f'<stroke width="10" color="#f3c9a0"/><path><moveTo x="-38" y="70"/><lineTo x="{-70}" y="{arms}"/></path>'
                f'<path><moveTo x="38" y="70"/><lineTo x="70" y="{arms}"/></path>'
                f'<noStroke/><fill color="#3b1f6e"/><circle x="-11" y="12" radius="4"/><circle x="11" y="12" radius="4"/><endFill/></shape></child>')
        return body
    out.append(f'  <clip name="WheelHostess" playing="false"><frame duration="6">{hostess(130)}</frame><frame duration="6">{hostess(40)}</frame>'
               f'<frame duration="6">{hostess(130)}</frame></clip>')
    out.append(f'  <sprite name="WheelHostessCheer">{hostess(-10)}{text("", -80, 200, 160, 30, 20, "Yay!", GOLD, True)}</sprite>')
    star = "".join(f'<lineTo x="{(120 if i % 2 == 0 else 55) * math.cos(math.radians(i * 18 - 90)):.1f}" '
                   f'y="{(120 if i % 2 == 0 else 55) * math.sin(math.radians(i * 18 - 90)):.1f}"/>' for i in range(1, 21))
    star = f'<path><moveTo x="0" y="-120"/>{star}</path>'
    out.append(f'  <clip name="WheelStarBurst" playing="false">' + "".join(
        f'<frame duration="3"><child rotation="{r}" scaleX="{s}" scaleY="{s}"><shape><fill color="{GOLD}" alpha="0.85"/>{star}<endFill/></shape></child></frame>'
        for r, s in ((0, 0.9), (9, 1.0), (18, 1.1))) + '</clip>')
    out.append(button_class("WheelSpinBtn", "SPIN!", 170, 56, size=24))
    out.append(button_class("WheelPlayAgainBtn", "Play again", 170, 56, size=22))
    out.append(button_class("WheelPlusBtn", "+", 44, 44, "#5fd38a", WHITE, 26))
    out.append(button_class("WheelBackBtn", "Back", 110, 40, "#8a7ab0", WHITE, 18))
    out.append(button_class("WheelWideBtn", "Watch a video", 170, 48, size=16))
    out.append(button_class("WheelBuyBtn", "Buy spins", 150, 48, size=16))
    out.append(button_class("WheelGoBtn", "Let\'s go!", 180, 48, size=18))
    out.append(button_class("WheelToWheelBtn", "Go to the wheel", 170, 48, size=16))
    out.append(button_class("WheelEarnBtn", "Earn more", 170, 48, "#5fd38a", WHITE, 16))
    out.append(close_class("WheelCloseBtn"))
    cx, cy = 330, 340
    # A modal window: the shade dims the whole stage of every host behind it.
    spinner = [f'<child name="shade"><shape><fill color="#000000" alpha="0.55"/><rect width="960" height="640"/><endFill/></shape></child>',
               panel(760, 580, 100, 30),
               text("", 120, 40, 420, 44, 32, "IDS_TAVI_WHEEL_TITLE", GOLD, True),
               f'<child name="starBurst" class="WheelStarBurst" x="{cx}" y="{cy}"/>',
               f'<child name="wheelMC" class="WheelDisc" x="{cx}" y="{cy}" rotation="108"/>',
               f'<child name="wheel_anim" class="WheelBlur" x="{cx}" y="{cy}"/>',
               f'<child name="arrow_background" class="WheelArrowBack" x="{cx}" y="{cy - R - 4}"/>',
               f'<child name="arrow_winner" class="WheelArrow" x="{cx}" y="{cy - R - 24}"/>',
               f'<child name="rewardIcon" x="{cx - 45}" y="{cy - 70}"><sprite/></child>',
               text("rewardCount", cx - 100, cy + 30, 200, 50, 40, "", WHITE, True),
               f'<child name="hostess_spinner" class="WheelHostess" x="700" y="150"/>',
               f'<child name="hostessCelebration" class="WheelHostessCheer" x="700" y="150"/>',
               f'<child x="555" y="420"><shape><fill color="{PURPLE}"/><stroke width="2" color="{GOLD}"/><roundRect width="280" height="60" radius="14"/><endFill/></shape></child>',
               text("", 567, 424, 150, 24, 16, "IDS_TAVI_WHEEL_SPINS_LEFT", GOLD, True, "left"),
               text("spinCount", 567, 446, 150, 30, 24, "0", WHITE, True, "left"),
               f'<child name="plusSpinsBtn" class="WheelPlusBtn" x="780" y="428"/>',
               f'<child name="spinBtn" class="WheelSpinBtn" x="610" y="505"/>',
               f'<child name="playAgainBtn" class="WheelPlayAgainBtn" x="610" y="505"/>',
               # Its foot ends 20 above the panel's, clear of the developer's
               # build label in the stage's bottom-left corner of the web page.
               f'<child name="backBtn" class="WheelBackBtn" x="120" y="540"/>',
               f'<child name="collectible_information" x="250" y="558"><sprite><child><shape><fill color="{PURPLE}"/><stroke width="2" color="{PINK}"/>'
               f'<roundRect width="300" height="34" radius="17"/><endFill/></shape></child>{text("collectible_text", 0, 7, 300, 24, 16, "", WHITE, True)}</sprite></child>']
    out.append(f'  <sprite name="IncentivAdSpinner">{"".join(spinner)}</sprite>')
    # The small popups, drawn at the middle of the stage. The offer of spins
    # (also opened from the top bar; over the wheel it leaves the wheel's own
    # shade) and the ad's reward, which comes by itself over whatever the
    # player was at, are modal: dimmed.
    shade = '<child name="shade"><shape><fill color="#000000" alpha="0.55"/><rect width="960" height="640"/><endFill/></shape></child>'
    out.append(f'  <sprite name="getSpins">{shade}{panel(460, 300, 160, 170)}{text("", 180, 196, 420, 40, 28, "IDS_TAVI_WHEEL_GET_SPINS_TITLE", GOLD, True)}'
               f'{text("", 180, 250, 420, 80, 18, "IDS_TAVI_WHEEL_GET_SPINS_TEXT")}'
               f'<child name="buyBtn" class="WheelBuyBtn" x="243" y="380"/><child name="watchAdBtn" class="WheelWideBtn" x="420" y="380"/>'
               f'<child name="closeBtn" class="WheelCloseBtn" x="600" y="190"/></sprite>')
    # The introduction comes over the lobby among its entry popups: it dims
    # the whole stage behind it as they do.
    out.append(f'  <sprite name="spinnerIntroduction"><child name="background"><shape><fill color="#000000" alpha="0.55"/>'
               f'<rect width="960" height="640"/><endFill/></shape></child>{panel(500, 340, 230, 150)}{text("", 250, 176, 460, 40, 30, "IDS_TAVI_WHEEL_INTRO_TITLE", GOLD, True)}'
               f'<child x="480" y="290" scaleX="0.3" scaleY="0.3" class="WheelDisc"/>'
               # Two lines of text between the disc and the button, clear of both.
               f'{text("", 250, 360, 460, 60, 18, "IDS_TAVI_WHEEL_INTRO_TEXT")}'
               f'<child name="letsGoBtn" class="WheelGoBtn" x="390" y="430"/><child name="closeBtn" class="WheelCloseBtn" x="710" y="170"/></sprite>')
    out.append(f'  <sprite name="spinReward">{shade}{panel(500, 300, 230, 170)}{text("", 250, 196, 460, 40, 30, "IDS_TAVI_WHEEL_REWARD_TITLE", GOLD, True)}'
               f'{text("", 250, 250, 460, 60, 18, "IDS_TAVI_WHEEL_REWARD_TEXT")}'
               f'<child name="earnMoreBtn" class="WheelEarnBtn" x="285" y="380"/><child name="goToWheel" class="WheelToWheelBtn" x="505" y="380"/>'
               f'<child name="closeBtn" class="WheelCloseBtn" x="710" y="190"/></sprite>')
    return out


# ---------------------------------------------------------- the slot machine
# The ticket symbols carry the one ticket picture, on the panels' purple.
TICKET_FACE = "#5a2fa0"
SYMBOLS = [("coins1", "#f5c400", "C"), ("coins2", "#f5c400", "CC"), ("coins3", "#f5c400", "CCC"), ("tikets1", TICKET_FACE, "T"),
           ("tickets2", TICKET_FACE, "TT"), ("pups1", "#4ab0ff", "P"), ("tickets3", TICKET_FACE, "TTT"), ("coins5", "#ff9a2a", "$"),
           ("wild", "#b05af0", "WILD"), ("coins4", "#3ad07a", "$$$")]
CELL = 68
# The machine rests in the middle of the stage (its front 480 wide from x 240);
# the open pay table slides it left, so the two stand centred together.
MACHINE_X = 240
# How far the open pay table slides the machine (SlotMachine::PANEL_SLIDE_X):
# the machine, a gap of 20 and the 230 wide table then span 115 to 845.
PANEL_SLIDE = 125
REEL_X = [MACHINE_X + 60, MACHINE_X + 190, MACHINE_X + 320]
REEL_Y = 150


def rest_clip(name, on, w, h, shape_of):
    """A clip that flashes for sixteen frames and rests on frame 17."""
    lit = f'<child><shape>{shape_of(on, 1)}</shape></child>'
    dim = f'<child><shape>{shape_of(on, 0.35)}</shape></child>'
    return (f'  <clip name="{name}"><frame duration="4">{lit}</frame><frame duration="4">{dim}</frame><frame duration="4">{lit}</frame>'
            f'<frame duration="4">{dim}</frame><frame label="rest">{dim}</frame></clip>')


def slot_library():
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<!-- The slot machine screen: three reels of five symbol cells, the pay lines, the pay-table panel,',
           '     the win banner, the free-spin notices, the room header and the prize fly-ins. Written by',
           '     scripts/make-wheel-art.py. -->',
           '<library name="slotMachine">']
    def mark(kind, count):
        # Shapes only: a device build flattens text fields into pictures,
        # which a frame change would leave behind.
        cy, parts, tickets = CELL // 2, [], []
        xs = [60 + 22 * (i - (count - 1) / 2) for i in range(count)]
        for x in xs:
            if kind == "coin":
                parts.append(f'<circle x="{x:.0f}" y="{cy}" radius="9"/>')
            elif kind == "ticket":
                tickets.append(ticket_body(24, x - 12, cy - 7.4))
            elif kind == "gem":
                parts.append(f'<path><moveTo x="{x:.0f}" y="{cy - 13}"/><lineTo x="{x + 10:.0f}" y="{cy}"/><lineTo x="{x:.0f}" y="{cy + 13}"/>'
                             f'<lineTo x="{x - 10:.0f}" y="{cy}"/><lineTo x="{x:.0f}" y="{cy - 13}"/></path>')
            elif kind == "plus":
                parts.append(f'<rect x="{x - 4:.0f}" y="{cy - 14}" width="8" height="28"/><rect x="{x - 14:.0f}" y="{cy - 4}" width="28" height="8"/>')
            else:
                pts = "".join(f'<lineTo x="{x + (16 if i % 2 == 0 else 7) * math.cos(math.radians(i * 36 - 90)):.1f}" '
                              f'y="{cy + (16 if i % 2 == 0 else 7) * math.sin(math.radians(i * 36 - 90)):.1f}"/>' for i in range(1, 11))
                parts.append(f'<path><moveTo x="{x:.0f}" y="{cy - 16}"/>{pts}</path>')
        if tickets:
            return "".join(tickets)
        return f'<fill color="{WHITE}"/><stroke width="2" color="{PURPLE}"/>{"".join(parts)}<endFill/>'
    marks = {"coins1": ("coin", 1), "coins2": ("coin", 2), "coins3": ("coin", 3), "tikets1": ("ticket", 1), "tickets2": ("ticket", 2),
             "pups1": ("plus", 1), "tickets3": ("ticket", 3), "coins5": ("gem", 1), "wild": ("star", 1), "coins4": ("gem", 2)}
    frames = "".join(f'<frame label="{name}"><child name="face_{name}"><shape><fill color="{colour}"/><stroke width="3" color="{WHITE}"/>'
                     f'<roundRect x="4" y="4" width="112" height="{CELL - 8}" radius="12"/><endFill/></shape></child>'
                     f'<child name="mark_{name}"><shape>{mark(*marks[name])}</shape></child></frame>'
                     for name, colour, _ in SYMBOLS)
    out.append(f'  <clip name="SlotSymbol">{frames}</clip>')
    out.append('  <sprite name="SlotCell"><child name="icon" class="SlotSymbol"/></sprite>')
    cells = "".join(f'<child name="icon{n}" class="SlotCell" y="{42 + CELL * (n - 1)}"/>' for n in range(1, 6))
    out.append(f'  <sprite name="SlotRoll">{cells}</sprite>')
    stripes = lambda off: "".join(f'<child y="{42 + off + 34 * i}"><shape><fill color="{SYMBOLS[(i + off // 17) % 10][1]}" alpha="0.7"/>'
                                  f'<rect x="10" width="100" height="18"/><endFill/></shape></child>' for i in range(6))
    out.append(f'  <clip name="SlotRollAnim" playing="false"><frame duration="2">{stripes(0)}</frame><frame duration="2">{stripes(17)}</frame></clip>')
    line_colours = ["#ffd24a", "#ff5a7a", "#5fd38a", "#4ab0ff", "#ff9a2a"]
    rows = {1: 0, 2: 1, 3: 2}
    seqs = [(2, 2, 2), (1, 1, 1), (3, 3, 3), (1, 2, 3), (3, 2, 1)]
    for n, (seq, colour) in enumerate(zip(seqs, line_colours), 1):
        ys = [REEL_Y + 42 + CELL * rows[r] + CELL // 2 for r in seq]
        xs = [x + 60 for x in REEL_X]

        def shape(on, alpha, xs=xs, ys=ys, colour=colour):
            return (f'<stroke width="6" color="{colour}" alpha="{alpha}"/><path><moveTo x="{xs[0] - 70}" y="{ys[0]}"/>'
                    + "".join(f'<lineTo x="{x}" y="{y}"/>' for x, y in zip(xs, ys)) + f'<lineTo x="{xs[2] + 70}" y="{ys[2]}"/></path>')
        out.append(rest_clip(f"SlotLine{n}", True, 0, 0, shape))
    def highlight(on, alpha):
        return f'<fill color="{GOLD}" alpha="{0.5 * alpha}"/><roundRect x="-4" y="-2" width="208" height="26" radius="8"/><endFill/>'
    out.append(rest_clip("SlotHighlight", True, 0, 0, highlight))
    out.append(button_class("SlotSpinBtn", "SPIN", 150, 60, size=26))
    out.append(button_class("SlotPanelBtn", "Prizes", 120, 40, "#5fd38a", WHITE, 16))
    out.append(button_class("SlotHideBtn", "Hide", 120, 40, "#8a7ab0", WHITE, 16))
    out.append(button_class("SlotBackBtn", "Back to the game", 170, 36, "#5fd38a", WHITE, 14))
    out.append(close_class("SlotCloseBtn"))
    # The pay-table panel: the symbols with their prizes at the player's band.
    rows_panel = []
    for i, (name, colour, field) in enumerate([("coins4", "#3ad07a", "txtCoins4"), ("coins5", "#ff9a2a", "txtCoins5"),
                                               ("coins3", "#f5c400", "txtCoins3"), ("coins2", "#f5c400", "txtCoins2"),
                                               ("coins1", "#f5c400", "txtCoins1"), ("tickets3", None, "txtTickets3"),
                                               ("tickets2", None, "txtTickets2"), ("tikets1", None, "txtTickets1")]):
        y = 60 + 34 * i
        face = (f'<shape><fill color="{colour}"/><roundRect width="40" height="24" radius="6"/><endFill/></shape>' if colour
                else ticket_shape(38, 1, 0.2))
        rows_panel.append(f'<child x="20" y="{y}">{face}</child>' + text(field, 70, y, 130, 26, 18, "", WHITE, True, "left"))
    rows_panel.append(f'<child x="20" y="{60 + 34 * 8}"><shape><fill color="#4ab0ff"/><roundRect width="40" height="24" radius="6"/><endFill/></shape></child>'
                      + text("", 70, 60 + 34 * 8, 130, 26, 16, "IDS_TAVI_SLOT_POWERUP", WHITE, True, "left"))
    rows_panel.append(f'<child x="20" y="{60 + 34 * 9}"><shape><fill color="#b05af0"/><roundRect width="40" height="24" radius="6"/><endFill/></shape></child>'
                      + text("", 70, 60 + 34 * 9, 130, 26, 16, "IDS_TAVI_SLOT_FREE_SPIN", WHITE, True, "left"))
    order = {"coins4": 10, "coins5": 8, "coins3": 3, "coins2": 2, "coins1": 1, "tickets3": 7, "tickets2": 5, "tikets1": 4}
    lights = []
    for i, name in enumerate(["coins4", "coins5", "coins3", "coins2", "coins1", "tickets3", "tickets2", "tikets1", "pups1"]):
        n = order.get(name, 6)
        lights.append(f'<child name="payoutsAnim{n}" class="SlotHighlight" x="16" y="{58 + 34 * i}"/>')
    lights.append(f'<child name="payoutsAnim9" class="SlotHighlight" x="16" y="{58 + 34 * 10}"/>')
    out.append(f'  <sprite name="SlotPayTable">{panel(230, 460)}{text("", 0, 16, 230, 32, 22, "IDS_TAVI_SLOT_PRIZES_TITLE", GOLD, True)}'
               f'{"".join(lights)}{"".join(rows_panel)}<child name="hide_rewards" class="SlotHideBtn" x="55" y="405"/></sprite>')
    header_frames = []
    for label, caption in (("seconds", "IDS_TAVI_SLOT_NEXT_ROUND"), ("balls", "IDS_TAVI_SLOT_JOIN_ROUND"), ("bingos", "IDS_TAVI_SLOT_ROUND_ON"),
                           ("mainMenu", "IDS_TAVI_SLOT_YOUR_CARDS")):
        extra = '<child name="goBackBtn" class="SlotBackBtn" x="262" y="8"/>' if label == "mainMenu" else ""
        header_frames.append(f'<frame label="{label}"><child name="bg"><shape><fill color="{PURPLE}"/><stroke width="2" color="{GOLD}"/>'
                             f'<roundRect width="440" height="52" radius="14"/><endFill/></shape></child>'
                             f'{text("", 14, 14, 160, 26, 16, caption, GOLD, True, "left")}'
                             f'{text("rest_number_txt", 170, 8, 60, 36, 26, "", WHITE, True)}{text("rest_txt", 232, 14, 120, 26, 16, "", WHITE, False, "left")}{extra}</frame>')
    out.append(f'  <clip name="SlotHeader">{"".join(header_frames)}</clip>')
    banner = lambda s: (f'<child scaleX="{s}" scaleY="{s}" x="{240 - 240 * s:.0f}" y="{50 - 50 * s:.0f}"><shape><fill color="{PINK}"/><stroke width="4" color="{GOLD}"/>'
                        f'<roundRect width="480" height="100" radius="26"/><endFill/></shape></child>')
    win_txt = f'<child name="winTxt" x="0" y="14"><sprite>{text("", 0, 0, 480, 34, 26, "IDS_TAVI_SLOT_YOU_WON", GOLD, True)}{text("prizeTxt", 0, 36, 480, 40, 30, "", WHITE, True)}</sprite></child>'
    # One frame for the banner's whole showing: its texts (the greeting and the
    # prize the machine writes in) stay the instances the machine set.
    out.append(f'  <clip name="SlotYouWon"><frame duration="24">{banner(1)}{win_txt}</frame></clip>')
    out.append(f'  <sprite name="SlotFreeSpinMessage"><child><shape><fill color="#b05af0"/><stroke width="2" color="{WHITE}"/><roundRect width="260" height="40" radius="20"/>'
               f'<endFill/></shape></child>{text("", 0, 8, 260, 26, 18, "IDS_TAVI_SLOT_FREE_SPIN_NEXT", WHITE, True)}</sprite>')
    out.append(f'  <clip name="SlotFreeSpinAnim">' + "".join(
        f'<frame duration="4"><child alpha="{a}"><shape><fill color="#b05af0"/><stroke width="4" color="{GOLD}"/><roundRect width="420" height="120" radius="30"/><endFill/></shape></child>'
        f'{text("", 0, 36, 420, 50, 40, "IDS_TAVI_SLOT_FREE_SPIN", WHITE, True)}</frame>' for a in (0.6, 1, 0.8, 1)) + '</clip>')

    def fly(kind, colour, dx, dy):
        steps = "".join(f'<frame duration="3"><child x="{dx * t:.0f}" y="{dy * t:.0f}" alpha="{1 - 0.6 * t:.2f}"><shape><fill color="{colour}"/>'
                        f'<stroke width="3" color="{WHITE}"/><circle radius="{26 - 10 * t:.0f}"/><endFill/></shape></child></frame>'
                        for t in (0, 0.25, 0.5, 0.75, 1))
        return steps
    for kind, colour in (("Coins", "#f5c400"), ("Tickets", TICKET_FACE), ("Pups", "#4ab0ff")):
        for side, x in (("C", 480), ("R", 380)):
            for up, dy in (("", -400), ("_UP", -460)):
                out.append(f'  <clip name="SlotFly{kind}{side}{up}" playing="false">{fly(kind, colour, -160, dy)}</clip>')
    # A modal window: the shade dims the whole stage behind the machine.
    M = MACHINE_X - 110
    machine = [f'<child name="shade"><shape><fill color="#000000" alpha="0.55"/><rect width="960" height="640"/><endFill/></shape></child>',
               f'<child name="block" x="{MACHINE_X}" y="40"><shape><linearGradient width="480" height="560" rotation="90"><stop ratio="0" color="#5a2fa0"/>'
               f'<stop ratio="1" color="{DEEP}"/></linearGradient><stroke width="4" color="{GOLD}"/><roundRect width="480" height="560" radius="30"/><endFill/></shape></child>',
               text("", MACHINE_X, 60, 480, 50, 38, "IDS_TAVI_SLOT_TITLE", GOLD, True),
               f'<child x="{REEL_X[0] - 14}" y="{REEL_Y + 34}"><shape><fill color="#ffffff"/><stroke width="4" color="{GOLD}"/>'
               f'<roundRect width="{REEL_X[2] - REEL_X[0] + 148}" height="{3 * CELL + 10}" radius="14"/><endFill/></shape></child>']
    for n, x in enumerate(REEL_X, 1):
        machine.append(f'<child name="roll{n}" class="SlotRoll" x="{x}" y="{REEL_Y}"/>')
    # The strip's two lower cells sit under the machine's front.
    machine.append(f'<child x="{REEL_X[0] - 16}" y="{REEL_Y + 42 + 3 * CELL + 2}"><shape><fill color="{DEEP}"/>'
                   f'<rect width="{REEL_X[2] - REEL_X[0] + 152}" height="{2 * CELL + 4}"/><endFill/></shape></child>')
    for n, x in enumerate(REEL_X, 1):
        machine.append(f'<child name="roll{n}Anim" class="SlotRollAnim" x="{x}" y="{REEL_Y}"/>')
    lines = "".join(f'<child name="line_{n}" class="SlotLine{n}"/>' for n in range(1, 6))
    extras = "".join(f'<child name="line{n}" x="{REEL_X[0] - 40}" y="{REEL_Y + 50 + 20 * n}"><shape><fill color="{GOLD}"/><circle radius="8"/><endFill/></shape></child>'
                     for n in (1, 2, 4, 5))
    machine.append(f'<child name="lines"><sprite>{lines}{extras}</sprite></child>')
    machine += [f'<child x="{M + 170}" y="{REEL_Y + 3 * CELL + 90}"><shape><fill color="{PURPLE}"/><stroke width="2" color="{GOLD}"/><roundRect width="150" height="56" radius="14"/><endFill/></shape></child>',
                text("", M + 170, REEL_Y + 3 * CELL + 92, 150, 22, 14, "IDS_TAVI_SLOT_BET", GOLD, True),
                text("betTxt", M + 170, REEL_Y + 3 * CELL + 112, 150, 30, 24, "", WHITE, True),
                f'<child name="spinBtn" class="SlotSpinBtn" x="{M + 380}" y="{REEL_Y + 3 * CELL + 88}"/>',
                # Under the spin row, inside the machine's front.
                f'<child name="show_rewards" class="SlotPanelBtn" x="{M + 290}" y="{REEL_Y + 3 * CELL + 158}"/>',
                f'<child name="rewards" class="SlotPayTable" x="{MACHINE_X + 500}" y="110"/>',
                f'<child name="closeBtn" class="SlotCloseBtn" x="{M + 575}" y="62"/>',
                f'<child name="headerMc" class="SlotHeader" x="{M + 130}" y="560"/>',
                f'<child name="freeSpinMessageMc" class="SlotFreeSpinMessage" x="{M + 220}" y="118"/>',
                f'<child name="freeSpinAnimationMc" class="SlotFreeSpinAnim" x="{M + 140}" y="230"/>',
                f'<child name="youWon" class="SlotYouWon" x="{MACHINE_X}" y="240"/>']
    # The fly-ins start from the machine's middle: "C" at rest, "R" slid aside.
    for kind in ("Coins", "Tickets", "Pups"):
        for side, x in (("C", MACHINE_X + 240), ("R", MACHINE_X + 240 - PANEL_SLIDE)):
            for up in ("", "_UP"):
                machine.append(f'<child name="getting{kind}{side}{up}" class="SlotFly{kind}{side}{up}" x="{x}" y="330"/>')
    body = "".join(machine)
    out.append(f'  <clip name="slotMachine"><frame label="fromLobby">{body}</frame><frame label="fromPregame">{body}</frame></clip>')
    out.append('</library>')
    return "\n".join(out) + "\n"


# ------------------------------------------------------------ prize icons
def png(path, size, pixel):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            row.extend(pixel(x, y))
        rows.append(b"\x00" + bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))


def icon(path, colour, ring=(255, 255, 255), mark=None):
    size = 64
    c = (size - 1) / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if d > 30:
            return (0, 0, 0, 0)
        if d > 26:
            return (*ring, 255)
        if mark and mark(x - c, y - c):
            return (255, 255, 255, 255)
        return (*colour, 255)
    png(path, size, pixel)


def prize_icons():
    folder = os.path.join(CONTENT, "facebook", "incentiveAdRewards")
    os.makedirs(folder, exist_ok=True)
    # Coins and tickets are the pictures every other screen shows for them.
    png(os.path.join(folder, "coin.png"), 64, coin_pixels(64))
    png(os.path.join(folder, "tickets.png"), 64, ticket_pixels(64))
    icon(os.path.join(folder, "spin.png"), (0xB0, 0x5A, 0xF0), mark=lambda x, y: 12 < math.hypot(x, y) < 17 and x > -6)
    rewards = open(os.path.join(CONTENT, "wheelGame", "wheelRewards.xml"), encoding="utf-8").read()
    ids = sorted(set(re.findall(r'type="powerUps"[^>]*rewardItem="([a-z_]+)"', rewards)))
    for i, pid in enumerate(ids):
        hue = WEDGES[i % len(WEDGES)]
        rgb = tuple(int(hue[k:k + 2], 16) for k in (1, 3, 5))
        icon(os.path.join(folder, pid + ".png"), rgb, mark=lambda x, y: abs(x) < 4 and abs(y) < 12 or abs(y) < 4 and abs(x) < 12)


def main():
    path = os.path.join(CONTENT, "ui_extras", "library.xml")
    src = open(path, encoding="utf-8").read()
    begin, end = "  <!-- prize wheel -->\n", "  <!-- /prize wheel -->\n"
    if begin in src:
        src = src[:src.index(begin)] + src[src.index(end) + len(end):]
    block = begin + "\n".join(wheel_classes()) + "\n" + end
    # Before the reward popups' section, which its own script rewrites to the end.
    anchor = "  <!-- reward popups -->\n"
    src = src.replace(anchor, block + anchor) if anchor in src else src.replace("</library>", block + "</library>")
    open(path, "w", encoding="utf-8").write(src)
    open(os.path.join(CONTENT, "slotMachine", "library.xml"), "w", encoding="utf-8").write(slot_library())
    prize_icons()


if __name__ == "__main__":
    main()
