#!/usr/bin/env python3
"""Placeholder art of the daily tournament in "worldSpecial": the tournament
screen (today's board, the day's rounds, the entry panel), the popup with
yesterday's results and the tournament background; and the power-ups popup
"tutorial_21" in "tutorial". Same style as the other popups: deep purple
panels, gold outlines, white text. The devices install their own copy of
"worldSpecial" (data/swf/worldSpecial), laid out for their 960 x 640 stage:
a board of five rows, larger panels, no web-only parts (the collection strip,
the payouts line, the rounds' coin marks)."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import shade  # noqa: E402
from currencyart import coin_shape, ticket_shape  # noqa: E402
from store_shops_art import POWER_UPS as STORE_ICONS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLD, PURPLE, DEEP = "#ffd24a", "#3b1f6e", "#2a1552"
# The power-ups of the popup, each a clip named by its id (frame 2: not in this room).
POWERUPS = [("single_cover", "SingleDaub"), ("double_cover", "DoubleDaub"), ("extra_color", "ExtraColor"),
            ("randomizer", "Randomizer"), ("instant_win", "InstantWin"), ("gift_box", "GiftBox"),
            ("double_payout", "DoublePayout"), ("coins_reward", "CoinsReward"), ("double_xp", "DoubleXP")]


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center", wrap=False):
    wraps = ' multiline="true" wordWrap="true"' if wrap else ""
    return (f'<child name="{name}" x="{x}" y="{y}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" width="{w}" height="{h}"{wraps} text="{value}"/></child>')


def box(x, y, w, h, fill=DEEP, alpha=0.95, stroke=GOLD, radius=14, name=None):
    n = f' name="{name}"' if name else ""
    return (f'<child{n} x="{x}" y="{y}"><shape><fill color="{fill}" alpha="{alpha}"/><stroke width="3" color="{stroke}"/>'
            f'<roundRect width="{w}" height="{h}" radius="{radius}"/><endFill/></shape></child>')


def button(name, w, h, face, caption, fields=""):
    """A button clip; its caption is one named text class, so the same
    (localized) text object stays on every state's frame."""
    frames = []
    for label, shade in (("normal", face), ("over", "#ffe58a"), ("down", "#e0b030"), ("disabled", "#8a7ab0")):
        frames.append(f'<frame label="{label}"><child name="face"><shape><fill color="{shade}"/><roundRect width="{w}" '
                      f'height="{h}" radius="{h // 2}"/><endFill/></shape></child>'
                      f'<child name="labelTxt" class="{name}Caption" y="{h // 2 - 12}"/>{fields}</frame>')
    return (f'  <text name="{name}Caption" size="18" bold="true" color="{PURPLE}" align="center" width="{w}" height="26" text="{caption}"/>\n'
            f'  <clip name="{name}">{"".join(frames)}</clip>')


def arrow(name, up):
    frames = []
    for label, shade in (("normal", GOLD), ("over", "#ffe58a"), ("down", "#e0b030"), ("disabled", "#6a5a90")):
        tip, base = (2, 22) if up else (22, 2)
        frames.append(f'<frame label="{label}"><child><shape><fill color="{shade}"/><path><moveTo x="14" y="{tip}"/>'
                      f'<lineTo x="26" y="{base}"/><lineTo x="2" y="{base}"/><lineTo x="14" y="{tip}"/></path><endFill/></shape></child></frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def lines(device=False):
    out = [button("PlayButton", 180, 48, "#3ad07a", "IDS_TAVI_PLAY"),
           button("BuyButton", 180, 48, GOLD, "IDS_TAVI_TOURNAMENT_EXTRA_ROUND",
                  '<child name="priceTxt" x="184" y="14"><text size="14" bold="true" color="#ffffff" align="center" width="50" height="20" text=""/></child>'),
           button("WaitButton", 180, 48, "#8a7ab0", ""),
           button("MenuButton", 120, 36, GOLD, "IDS_TAVI_LOBBY"),
           button("ContinueButton", 160, 44, GOLD, "IDS_TAVI_CONTINUE"),
           arrow("UpArrow", True), arrow("DownArrow", False), arrow("LeftArrow", True), arrow("RightArrow", False)]
    out.append('  <clip name="CloseButton"><frame label="normal"><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
               '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
               '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>')
    coin = coin_shape(17, 0.5, 0.5)
    ticket = ticket_shape(22, 0, 0.5)
    out.append(f'  <clip name="CoinIcon"><frame><child>{coin}</child></frame><frame><child>{coin}</child></frame></clip>')
    out.append(f'  <clip name="TicketIcon"><frame><child>{ticket}</child></frame></clip>')
    out.append(f'  <clip name="CoinOrDash"><frame label="dash"><child x="2" y="8"><shape><fill color="#ffffff"/><rect width="14" height="3"/><endFill/></shape></child></frame>'
               f'<frame label="coin"><child>{coin}</child></frame></clip>')
    # A board row: "player" highlights the player's own.
    row = []
    for label, fill in (("player", "#6a3ab0"), ("others", "#3b1f6e")):
        row.append(f'<frame label="{label}"><child name="bg"><shape><fill color="{fill}"/><roundRect width="380" height="32" radius="8"/><endFill/></shape></child>'
                   f'{text("posTxt", 4, 6, 40, 22, 15, GOLD, True)}<child name="imageHolder" x="50" y="7"><sprite></sprite></child>'
                   f'{text("nameTxt", 76, 6, 180, 22, 15, align="left")}{text("scoreTxt", 256, 6, 96, 22, 15, bold=True, align="right")}'
                   f'<child name="coin" class="CoinIcon" x="356" y="7"/><child name="ticket" class="TicketIcon" x="355" y="9"/></frame>')
    out.append(f'  <clip name="BoardRow">{"".join(row)}</clip>')
    tabs = []
    for label, left, right in (("all_selected", GOLD, "#6a5a90"), ("all_over", "#ffe58a", "#6a5a90"),
                               ("team_selected", "#6a5a90", GOLD), ("team_over", "#6a5a90", "#ffe58a")):
        # A clear backing under both halves: the strip takes a press in the gap between them too.
        tabs.append(f'<frame label="{label}"><child><shape><fill color="#ffffff" alpha="0.01"/><rect width="306" height="30"/><endFill/></shape></child>'
                    f'<child><shape><fill color="{left}"/><roundRect width="150" height="30" radius="10"/><endFill/></shape></child>'
                    f'<child x="156"><shape><fill color="{right}"/><roundRect width="150" height="30" radius="10"/><endFill/></shape></child>'
                    f'<child name="allTxt" class="TabAllCaption" y="5"/><child name="teamTxt" class="TabTeamCaption" x="156" y="5"/>'
                    f'<child name="hit"><shape><fill color="#ffffff" alpha="0.2"/><rect width="306" height="30"/><endFill/></shape></child></frame>')
    for cls, caption in (("TabAllCaption", "IDS_TAVI_RESULT_ALL"), ("TabTeamCaption", "IDS_TAVI_RESULT_TEAM")):
        out.append(f'  <text name="{cls}" size="15" color="{PURPLE}" bold="true" align="center" width="150" height="22" text="{caption}"/>')
    out.append(f'  <clip name="BoardTabs">{"".join(tabs)}</clip>')
    out.append('  <clip name="BoardLoading"><frame><child><shape><fill color="#000000" alpha="0.4"/><roundRect width="380" height="340" radius="10"/><endFill/></shape></child>'
               f'{text("loadingTxt", 0, 150, 380, 30, 18, value="IDS_TAVI_LOADING")}</frame></clip>')
    out.append(f'  <sprite name="ConnectPanel">{box(0, 0, 380, 120)}{text("connectTxt", 10, 20, 360, 40, 16, value="IDS_TAVI_CONNECT_TEAM")}'
               f'<child name="connectBtn" class="ContinueButton" x="110" y="64"/></sprite>')

    def board(x, y, rows):
        parts = [text("scoreTxt", x + 250, y + 44, 110, 22, 14, GOLD, True, "IDS_TAVI_RESULT_SCORE", "right"),
                 f'<child name="tabs" class="BoardTabs" x="{x + 10}" y="{y + 6}"/>']
        for i in range(rows):
            parts.append(f'<child name="item_{i + 1}" class="BoardRow" x="{x}" y="{y + 70 + i * 34}"/>')
        parts.append(f'<child name="upBtn" class="UpArrow" x="{x + 340}" y="{y + 4}"/>')
        parts.append(f'<child name="downBtn" class="DownArrow" x="{x + 340}" y="{y + 72 + rows * 34}"/>')
        parts.append(f'<child name="loadingMc" class="BoardLoading" x="{x}" y="{y + 70}"/>')
        parts.append(f'<child name="connectFb" class="ConnectPanel" x="{x}" y="{y + 150}" visible="false"/>')
        return "".join(parts)

    rows = 5 if device else 10
    out.append(f'  <sprite name="TodayBoard">{box(-10, -30, 400, 140 + rows * 34)}{text("titleTxt", 0, -24, 380, 28, 20, GOLD, True, "IDS_TAVI_TODAY_RESULT_TITLE")}'
               f'{board(0, 0, rows)}</sprite>')
    # The day's rounds.
    rounds = [box(0, 0, 300, 226), text("titleTxt", 0, 8, 300, 26, 18, GOLD, True, "IDS_TAVI_TOURNAMENT_MY_ROUND_TITLE")]
    for i in range(1, 7):
        y = 38 + (i - 1) * 26
        label = f"round_{i}" if i < 6 else "roundExtra"
        rounds.append(text(label, 16, y, 150, 22, 15, align="left", value=""))
        mark = "" if device else '<child name="coin1" class="CoinOrDash" x="96" y="2"/>'
        rounds.append(f'<child name="result_{i}" x="170" y="{y}"><sprite>{text("value_1", 0, 0, 90, 22, 15, bold=True, align="right")}'
                      f'{mark}</sprite></child>')
    rounds.append(text("round_Total", 16, 196, 150, 22, 16, GOLD, True, align="left"))
    rounds.append(text("value_Total", 170, 196, 90, 22, 16, GOLD, True, align="right"))
    if not device:
        rounds.append('<child name="coin5" class="CoinOrDash" x="266" y="198"/>')
    out.append(f'  <sprite name="MyRounds">{"".join(rounds)}</sprite>')
    # The entry panel: rounds left, the extra round, the wait for tomorrow.
    slot = (f'<clip name="CollectionSlot"><frame label="normal"><child><shape><fill color="#ffffff" alpha="0.15"/><roundRect width="44" height="44" radius="8"/><endFill/></shape></child>'
            f'<child name="imageHolder" x="4" y="4"><sprite></sprite></child><child name="countMc" x="28" y="28"><sprite><child><shape><fill color="#e8403c"/><circle x="8" y="8" radius="9"/><endFill/></shape></child>'
            f'{text("countTxt", 0, 0, 16, 16, 11, bold=True)}</sprite></child></frame></clip>')
    out.append("  " + slot)
    # The web's payouts line and collection strip.
    strip = (f'{text("payoutsTxt", 10, 150, 130, 18, 12, align="left")}{text("collectionsTxt", 150, 150, 100, 18, 12, align="left")}'
             f'{text("collectionsCount", 250, 150, 40, 18, 12, GOLD, True)}'
             f'<child name="leftBtn" class="LeftArrow" x="100" y="176" rotation="-90"/>'
             + "".join(f'<child name="item_{k}" class="CollectionSlot" x="{110 + (k - 1) * 50}" y="168"/>' for k in (1, 2, 3))
             + f'<child name="rightBtn" class="RightArrow" x="262" y="204" rotation="-90"/>')
    info = []
    for label, btn, cls in (("normal", "playBtn", "PlayButton"), ("buyExtra", "buyBtn", "BuyButton"), ("wait", "waitBtn", "WaitButton")):
        info.append(f'<frame label="{label}">{text("text_remaining", 10, 10, 200, 22, 15, align="left")}'
                    f'{text("text_remaining_number", 210, 6, 70, 30, 26, GOLD, True)}'
                    # The payouts in coins and in tickets, each after its picture.
                    f'<child name="payCoinIcon" x="10" y="41">{coin_shape(18)}</child>{text("payMoneyTxt", 34, 40, 110, 20, 13, align="left")}'
                    f'<child name="payTicketIcon" x="150" y="43">{ticket_shape(22)}</child>{text("payTicketsTxt", 178, 40, 110, 20, 13, align="left")}'
                    f'{text("text_hs", 60, 66, 60, 22, 16, GOLD, True)}{text("text_min", 120, 66, 60, 22, 16, GOLD, True)}{text("text_sec", 180, 66, 60, 22, 16, GOLD, True)}'
                    f'<child name="{btn}" class="{cls}" x="60" y="92"/>'
                    + ("" if device else strip) + '</frame>')
    out.append(f'  <clip name="EntryInfo">{"".join(info)}</clip>')
    out.append(f'  <sprite name="EntryPanel">{box(0, 0, 300, 226)}<child name="info" class="EntryInfo"/></sprite>')
    if device:
        # Larger for the fingers: the board on the left, the rounds and the
        # entry on the right, the way back below the board.
        out.append(f'  <bitmap name="tournamentBackground" file="tournament_bg.svg" width="960" height="640"/>')
        out.append(f'  <sprite name="specialWorld"><child name="bg" class="tournamentBackground"/>'
                   f'<child name="mainMenuBtn" class="MenuButton" x="60" y="560" scaleX="1.3" scaleY="1.3"/>'
                   f'<child name="resultsMc" class="TodayBoard" x="40" y="110" scaleX="1.3" scaleY="1.3"/>'
                   f'<child name="myRoundsMc" class="MyRounds" x="590" y="40" scaleX="1.15" scaleY="1.15"/>'
                   f'<child name="playMc" class="EntryPanel" x="590" y="330" scaleX="1.15" scaleY="1.15"/></sprite>')
    else:
        out.append(f'  <bitmap name="tournamentBackground" file="tournament_bg.svg" width="760" height="580"/>')
        out.append(f'  <sprite name="specialWorld"><child name="bg" class="tournamentBackground"/>'
                   f'<child name="mainMenuBtn" class="MenuButton" x="620" y="530"/>'
                   f'<child name="resultsMc" class="TodayBoard" x="24" y="86"/>'
                   f'<child name="myRoundsMc" class="MyRounds" x="440" y="56"/>'
                   f'<child name="playMc" class="EntryPanel" x="440" y="294"/></sprite>')
    # Yesterday's results with the board of yesterday.
    getting = []
    for name, icon in (("CoinsFlying", coin), ("TicketsFlying", ticket)):
        frames = "".join(f'<frame><child x="{20 * i}" y="{-12 * i}" alpha="{1 - 0.12 * i}">{icon}</child></frame>' for i in range(8))
        getting.append(f'  <clip name="{name}" playing="true">{frames}</clip>')
    out += getting
    out.append(f'  <sprite name="resultsTotal">{shade("shade")}'
               f'{box(20, 10, 720, 560)}{text("titleTxt", 40, 18, 680, 32, 24, GOLD, True)}'
               f'{text("yesterdayTxt", 40, 56, 680, 26, 18, value="")}'
               f'{text("youCameTxt", 40, 56, 300, 26, 18, value="IDS_TAVI_RESULT_YOU_CAME", align="right")}'
               f'{text("positionTxt", 340, 52, 80, 30, 24, GOLD, True, align="left")}{text("inTxt", 420, 56, 300, 26, 18, value="IDS_TAVI_RESULT_IN", align="left")}'
               f'{text("rankTxt", 64, 140, 60, 22, 14, GOLD, True, align="left")}{text("playerTxt", 136, 140, 120, 22, 14, GOLD, True, align="left")}'
               f'{board(60, 96, 10)}'
               f'<child x="470" y="200"><shape><fill color="#f5c400"/><stroke width="3" color="#ffffff"/><circle x="30" y="30" radius="28"/><endFill/></shape></child>'
               f'{text("coinsTxt", 540, 216, 160, 30, 26, bold=True, align="left")}'
               f'<child x="470" y="290"><shape><fill color="#e8403c"/><stroke width="3" color="#ffffff"/><roundRect width="60" height="44" radius="6"/><endFill/></shape></child>'
               f'{text("ticketsTxt", 540, 298, 160, 30, 26, bold=True, align="left")}'
               f'<child name="gettingCoin" class="CoinsFlying" x="490" y="220"/><child name="gettingTicket" class="TicketsFlying" x="490" y="300"/>'
               f'<child name="continueBtn" class="ContinueButton" x="510" y="470"/>'
               f'<clip name="shareBtn" x="470" y="420"/>'
               f'<child name="closeBtn" class="CloseButton" x="720" y="30"/></sprite>')
    return out


# The power-ups popup's "don't show again" box: a check box in the framework's
# form (frames "check" and "uncheck", each with its "checkBoxBtn").
def check_frame(label, ticked):
    tick = ('<child name="tick"><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="5" y="13"/><lineTo x="11" y="20"/>'
            '<lineTo x="22" y="5"/></path></shape></child>') if ticked else ""
    return (f'<frame label="{label}"><child><shape><fill color="#ffffff"/><stroke width="2" color="#ffd24a"/>'
            f'<roundRect width="26" height="26" radius="5"/><endFill/></shape></child>{tick}'
            '<child name="checkBoxBtn"><clip><frame><child><shape><fill color="#ffffff" alpha="0.01"/><rect width="26" height="26"/>'
            '<endFill/></shape></child></frame></clip></child></frame>')


DONT_SHOW = f'<clip name="DontShowCheck">{check_frame("check", True)}{check_frame("uncheck", False)}</clip>'

SHARE = ('<clip name="ShareCheck"><frame label="normal"><child><shape><fill color="#ffffff"/><stroke width="2" color="#ffd24a"/>'
         '<roundRect width="26" height="26" radius="5"/><endFill/></shape></child></frame><frame label="down"><child><shape><fill color="#ffffff"/>'
         '<stroke width="2" color="#ffd24a"/><roundRect width="26" height="26" radius="5"/><endFill/></shape></child><child><shape><stroke width="4" color="#3ad07a"/>'
         '<path><moveTo x="5" y="13"/><lineTo x="11" y="20"/><lineTo x="22" y="5"/></path></shape></child></frame></clip>')


def background_svg(w=760, h=580):
    stripes = "".join(f'<rect x="{i * 80 - 40}" y="0" width="40" height="{h}" fill="#ffffff" opacity="0.03" transform="skewX(-20)"/>'
                      for i in range(w // 80 + 5))
    c = w // 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a2a8a"/>'
            f'<stop offset="1" stop-color="#1b0f3a"/></linearGradient></defs><rect width="{w}" height="{h}" fill="url(#g)"/>'
            f'{stripes}<circle cx="{c}" cy="30" r="60" fill="#ffd24a" opacity="0.15"/>'
            f'<path d="M{c - 30} 14 h60 v20 a30 30 0 0 1 -60 0 z" fill="#ffd24a" opacity="0.6"/></svg>')


def avatar_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50" viewBox="0 0 50 50"><rect width="50" height="50" rx="8" fill="#8a7ab0"/>'
            '<circle cx="25" cy="19" r="10" fill="#ffffff"/><path d="M8 46 a17 14 0 0 1 34 0 z" fill="#ffffff"/></svg>')


def tutorial_21():
    kids = []
    icons = {pu: (colour, glyph) for pu, colour, glyph in STORE_ICONS}
    for i, (pu, label) in enumerate(POWERUPS):
        x, y = 60 + (i % 5) * 100, 100 + (i // 5) * 110
        # The power-up's own icon, as the store draws it (its colour and
        # sign), over its name from the locale on up to two lines.
        label = "IDS_TAVI_POWERUP_" + pu.upper()
        colour, glyph = icons[pu]
        icon = (f'<child name="icon" y="12"><text size="26" color="#ffffff" bold="true" align="center" width="70" height="34" '
                f'text="{glyph}"/></child>')
        name = text("t", -10, 66, 90, 30, 11, bold=True, value=label, wrap=True)
        kids.append(f'<child name="{pu}" x="{x}" y="{y}"><clip><frame><child><shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/>'
                    f'<circle x="35" y="30" radius="28"/><endFill/></shape></child>{icon}{name}</frame>'
                    f'<frame><child><shape><fill color="{colour}" alpha="0.45"/><stroke width="3" color="#ff5a7a"/><circle x="35" y="30" radius="28"/><endFill/></shape></child>'
                    f'{icon}{name}<child><shape><stroke width="5" color="#ff5a7a"/><path><moveTo x="14" y="9"/><lineTo x="56" y="51"/></path></shape></child></frame></clip></child>')
    return (f'  <sprite name="tutorial_21">{shade("shade")}'
            f'<child name="panel" x="100" y="70"><sprite>{box(0, 0, 560, 420)}{text("titleTxt", 20, 20, 520, 60, 20, GOLD, True, "IDS_TAVI_TOURNAMENT_POWERUPS", wrap=True)}'
            f'{"".join(kids)}<child name="checkBox" class="DontShowCheck" x="60" y="340"/>{text("checkTxt", 92, 342, 200, 22, 14, value="IDS_TAVI_DONT_SHOW", align="left")}'
            f'</sprite></child><child name="continueBtn" class="ContinueButton" x="460" y="400"/><child name="closeBtn" class="CloseButton" x="640" y="90"/></sprite>')


def write_library(path, name, body):
    open(path, "w", encoding="utf-8").write('<?xml version="1.0" encoding="utf-8"?>\n'
                                            f'<!-- {name}: generated by scripts/make-tournament-art.py -->\n'
                                            f'<library name="{name}">\n{body}\n</library>\n')


for device, world in ((False, os.path.join(ROOT, "data", "content", "world", "worldSpecial")),
                      (True, os.path.join(ROOT, "data", "swf", "worldSpecial"))):
    os.makedirs(world, exist_ok=True)
    body = "\n".join(lines(device))
    body = body.replace('<clip name="shareBtn" x="470" y="420"/>', '<child name="shareBtn" class="ShareCheck" x="470" y="420"/>')
    body += "\n  " + SHARE
    body += '\n  <bitmap name="defaultAvatar" file="default_avatar.svg" width="18" height="18"/>'
    write_library(os.path.join(world, "library.xml"), "worldSpecial", body)
    open(os.path.join(world, "tournament_bg.svg"), "w").write(background_svg(*((960, 640) if device else (760, 580))))
    open(os.path.join(world, "default_avatar.svg"), "w").write(avatar_svg())

# The power-ups popup of the tutorial library, with its own buttons.
tutorial = os.path.join(ROOT, "data", "content", "tutorial", "library.xml")
src = open(tutorial, encoding="utf-8").read()
marker = "  <!-- power-ups popup -->"
end_marker = "  <!-- end of the power-ups popup -->"
popup = "\n".join([marker, button("ContinueButton", 160, 44, GOLD, "IDS_TAVI_CONTINUE"),
                   '  <clip name="CloseButton"><frame label="normal"><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
                   '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
                   '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>',
                   "  " + SHARE, "  " + DONT_SHOW, tutorial_21(), end_marker])
# Only this block is rewritten: the other writers of the library keep theirs.
if marker in src:
    start = src.index(marker)
    if end_marker in src:
        end = src.index(end_marker) + len(end_marker)
    else:  # an older block: it ran to the popup's own last line
        end = src.index("\n", src.index('<sprite name="tutorial_21">', start))
    src = src[:start] + popup + src[end:]
else:
    src = src.replace("</library>", popup + "\n</library>")
open(tutorial, "w", encoding="utf-8").write(src)
