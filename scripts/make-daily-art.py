#!/usr/bin/env python3
"""Placeholder art of the daily gifts: the daily spinner and its results and
the pet and panda collection-complete popup in "ui_extras", the daily
tickets popup in "leaderBoard_extras" (the pets' pictures come from
make-profile-art.py). Same style as the reward popups: deep
purple panels, gold outlines, white text, centred on the 960 x 640 stage
over a shade."""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from currencyart import ticket_shape  # noqa: E402

STAGE_W, STAGE_H = 960, 640
SHADE = (f'<child name="background"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
         f'height="{STAGE_H}"/><endFill/></shape></child>')
# The wheel's window fits the web page's smaller stage (760 x 580) with room
# to spare on every side, as it does the devices' 960 x 640.
SPINNER_W, SPINNER_H = 600, 480
WHEEL_R = 150
SEGMENT_COLOURS = ["#e8403c", "#f5c400", "#4ab0ff", "#3ad07a", "#b05af0", "#ff9a2a", "#e83e8c", "#7ae0ff",
                   "#9a6a3a", "#5fd38a"]


def panel(w, h, x, y, outline="#ffd24a"):
    # Opaque: the shade alone dims what lies behind; nothing shows through the window.
    return (f'<child name="panel" x="{x}" y="{y}"><shape><fill color="#2a1552" alpha="1"/><stroke width="3" '
            f'color="{outline}"/><roundRect width="{w}" height="{h}" radius="20"/><endFill/></shape></child>')


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center", rotation=None):
    turn = f' rotation="{rotation:g}"' if rotation is not None else ""
    return (f'<child name="{name}" x="{x:g}" y="{y:g}"{turn}><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def button(name, face, caption, width=170, value=False):
    """A push button clip: normal, over and down frames with "text" (and "value")."""
    frames = []
    # A button the popup disables while it works shows it greyed out.
    for label, shade, dy in (("normal", face, 0), ("over", "#ffe58a", 0), ("down", "#e0b030", 1), ("disabled", "#b8b0a8", 0)):
        fields = (f'<child name="text" y="{6 + dy}"><text size="18" bold="true" color="#3b1f6e" align="center" '
                  f'width="{width}" height="24" text="{caption}"/></child>')
        if value:
            fields = (f'<child name="text" y="{3 + dy}"><text size="15" bold="true" color="#3b1f6e" align="center" '
                      f'width="{width}" height="20" text="{caption}"/></child><child name="value" y="{22 + dy}"><text size="14" '
                      f'color="#3b1f6e" align="center" width="{width}" height="20" text=""/></child>')
        frames.append(f'<frame label="{label}"><child name="face"><shape><fill color="{shade}"/><stroke width="2" color="#ffffff"/>'
                      f'<roundRect width="{width}" height="46" radius="23"/><endFill/></shape></child>{fields}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def close_button(name):
    """The round close control; greyed while the popup it closes is busy
    (a spin turning, tickets being collected) and takes no press."""
    def face(colour):
        return (f'<child><shape><fill color="{colour}"/><circle radius="18"/><endFill/>'
                '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
                '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child>')
    return (f'  <clip name="{name}"><frame label="normal">{face("#ff5a7a")}</frame>'
            f'<frame label="disabled">{face("#b8b0a8")}</frame></clip>')


def wedge(angle_deg, radius, colour):
    a0, a1 = math.radians(angle_deg - 18), math.radians(angle_deg + 18)
    points = "".join(f'<lineTo x="{radius * math.cos(a0 + (a1 - a0) * k / 6):.1f}" y="{radius * math.sin(a0 + (a1 - a0) * k / 6):.1f}"/>'
                     for k in range(7))
    return (f'<child><shape><fill color="{colour}"/><stroke width="2" color="#ffffff"/><path><moveTo x="0" y="0"/>{points}'
            f'<lineTo x="0" y="0"/></path><endFill/></shape></child>')


def wheel_lines():
    """The wheel: ten segments around its centre. At the wheel's resting
    rotation for prize i, -72 + 36 i - h degrees (h = 180 for the prizes 2,
    3, 7 and 8), that prize's segment is under the pointer at the top."""
    out = []
    radius = WHEEL_R
    parts = []
    for i in range(10):
        half = 180 if i in (2, 3, 7, 8) else 0
        angle = -90 - (-72 + 36 * i - half)
        parts.append(wedge(angle, radius, SEGMENT_COLOURS[i]))
    for i in range(10):
        half = 180 if i in (2, 3, 7, 8) else 0
        angle = -90 - (-72 + 36 * i - half)
        cx, cy = 95 * math.cos(math.radians(angle)), 95 * math.sin(math.radians(angle))
        # The field reads outwards along its segment.
        rot = angle + 90
        dx, dy = -38, -11
        r = math.radians(rot)
        x = cx + dx * math.cos(r) - dy * math.sin(r)
        y = cy + dx * math.sin(r) + dy * math.cos(r)
        parts.append(text(f"text_{i + 1}", round(x, 1), round(y, 1), 76, 22, 15, bold=True, rotation=round(rot, 1)))
    rim = (f'<child><shape><stroke width="6" color="#ffd24a"/><circle radius="{radius}"/></shape></child>'
           f'<child><shape><fill color="#ffd24a"/><stroke width="3" color="#ffffff"/><circle radius="22"/><endFill/></shape></child>')
    out.append(f'  <sprite name="DailyWheel" mouseEnabled="false" mouseChildren="false">{"".join(parts)}{rim}</sprite>')
    blur = []
    for k in range(3):
        rings = "".join(f'<child rotation="{k * 12 + s * 36}"><shape><fill color="{SEGMENT_COLOURS[s]}" alpha="0.5"/>'
                        f'<rect x="-8" y="-{radius}" width="16" height="{radius}"/><endFill/></shape></child>' for s in range(10))
        blur.append(f'<frame><child><shape><fill color="#ffffff" alpha="0.25"/><circle radius="{radius}"/><endFill/></shape></child>{rings}</frame>')
    out.append(f'  <clip name="DailyWheelBlur" mouseEnabled="false" mouseChildren="false">{"".join(blur)}</clip>')
    pointer = ('<shape><fill color="#ffffff"/><stroke width="2" color="#3b1f6e"/><path><moveTo x="-18" y="-26"/>'
               '<lineTo x="18" y="-26"/><lineTo x="0" y="8"/><lineTo x="-18" y="-26"/></path><endFill/></shape>')
    frames = "".join(f'<frame><child>{pointer}</child><child alpha="{a}"><shape><fill color="#ffd24a"/><circle y="-12" radius="16"/>'
                     f'<endFill/></shape></child></frame>' for a in (0.2, 0.9, 0.2, 0.9))
    out.append(f'  <clip name="DailyPointerBlink">{frames}</clip>')
    host = []
    for k, lift in enumerate((0, -10, -20, -10, 0)):
        host.append(f'<frame><child><shape><fill color="#ffcf9a"/><circle x="0" y="{lift - 60}" radius="30"/><endFill/></shape></child>'
                    f'<child><shape><fill color="#e83e8c"/><roundRect x="-40" y="{lift - 28}" width="80" height="110" radius="30"/><endFill/></shape></child>'
                    f'<child><shape><stroke width="8" color="#ffcf9a"/><path><moveTo x="30" y="{lift}"/><lineTo x="{60 + 4 * k}" y="{lift - 40 + 6 * k}"/></path></shape></child></frame>')
    out.append(f'  <clip name="DailyHostess">{"".join(host)}</clip>')
    return out


def spinner_lines():
    out = wheel_lines()
    out.append(button("DailySpinButton", "#3ad07a", "SPIN!"))
    out.append(button("DailySpinPlacebo", "#8a7ab0", "SPIN!"))
    out.append(button("DailySpinAgainButton", "#ffd24a", "SPIN AGAIN", value=True))
    out.append(button("DailyContinueButton", "#ffd24a", "Collect"))
    out.append(close_button("DailyClose"))
    w, h = SPINNER_W, SPINNER_H
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    cx, cy = px + 200, py + 265
    out.append(f'  <sprite name="dailySpinnerNew">{SHADE}{panel(w, h, px, py)}'
               f'{text("title", px + 20, py + 14, 360, 40, 28, "#ffd24a", True, "DAILY SPINNER")}'
               f'<child name="wheelMC" class="DailyWheel" x="{cx}" y="{cy}" rotation="-72"/>'
               f'<child name="wheel_anim" class="DailyWheelBlur" x="{cx}" y="{cy}"/>'
               f'<child name="arrow_winner" class="DailyPointerBlink" x="{cx}" y="{cy - WHEEL_R}"/>'
               f'<child name="hostess_spinner" class="DailyHostess" x="{px + 490}" y="{py + 170}"/>'
               f'{text("intro_txt", px + 375, py + 255, 210, 50, 18, value="")}'
               f'<child name="spinPlaceboBtn" class="DailySpinPlacebo" x="{px + 395}" y="{py + 320}"/>'
               f'<child name="spinBtn" class="DailySpinButton" x="{px + 395}" y="{py + 320}"/>'
               f'<child name="spinAgainBtn" class="DailySpinAgainButton" x="{px + 395}" y="{py + 385}"/>'
               f'<child name="backBtn" class="DailyClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    # The results: the wheel where it stopped, the win burst and the coins' flight.
    # White letters with a dark edge: they read over the gold burst.
    edge = '<glow color="#2a1552" blurX="5" blurY="5" strength="6"/>'
    out.append(f'  <text name="DailyWonText" size="26" bold="true" color="#ffffff" align="center" width="220" height="34" text="YOU WON">{edge}</text>')
    out.append(f'  <text name="DailyCoinsText" size="40" bold="true" color="#ffffff" align="center" width="220" height="50" text="">{edge}</text>')
    burst = []
    for scale in (0.4, 0.8, 1.0):
        star = "".join(f'<lineTo x="{(110 if k % 2 == 0 else 60) * scale * math.cos(math.pi * k / 8):.1f}" '
                       f'y="{(110 if k % 2 == 0 else 60) * scale * math.sin(math.pi * k / 8):.1f}"/>' for k in range(17))
        burst.append(f'<frame><child x="110" y="45"><shape><fill color="#f5c400" alpha="0.8"/><path><moveTo x="{110 * scale:.1f}" y="0"/>{star}</path>'
                     f'<endFill/></shape></child><child name="wonTxt" class="DailyWonText" y="0"/><child name="coinsTxt" class="DailyCoinsText" y="36"/></frame>')
    out.append(f'  <clip name="DailyStarBurst">{"".join(burst)}</clip>')
    coin = '<shape><fill color="#f5c400"/><stroke width="2" color="#9a6a3a"/><circle radius="14"/><endFill/></shape>'
    flight = "".join(f'<frame><child x="{20 * k}" y="{-40 * k}" alpha="{1 - 0.15 * k:.2f}">{coin}</child>'
                     f'<child x="{-18 * k}" y="{-36 * k}" alpha="{1 - 0.15 * k:.2f}">{coin}</child></frame>' for k in range(6))
    out.append(f'  <clip name="DailyCoinFlight">{flight}</clip>')
    glow = "".join(f'<frame><child alpha="{a}"><shape><fill color="#ffd24a"/><circle radius="24"/><endFill/></shape></child></frame>'
                   for a in (0.2, 0.8, 0.4))
    out.append(f'  <clip name="DailyArrowGlow">{glow}</clip>')
    ring = "".join(f'<frame><child><shape><fill color="#3b1f6e"/><stroke width="{w_}" color="#ffd24a"/><circle radius="{WHEEL_R + 10}"/><endFill/></shape></child></frame>'
                   for w_ in (4, 8, 4))
    out.append(f'  <clip name="DailyWheelBg">{ring}</clip>')
    cx, cy = px + 200, py + 265
    out.append(f'  <sprite name="dailyResultsNew">{SHADE}{panel(w, h, px, py)}'
               f'{text("title", px + 20, py + 14, 360, 40, 28, "#ffd24a", True, "DAILY SPINNER")}'
               f'<child name="wheelBg" class="DailyWheelBg" x="{cx}" y="{cy}"/>'
               f'<child name="wheelMC" class="DailyWheel" x="{cx}" y="{cy}"/>'
               f'<child name="arrowGlow" class="DailyArrowGlow" x="{cx}" y="{cy - WHEEL_R - 10}"/>'
               f'<child name="arrow_winner" class="DailyPointerBlink" x="{cx}" y="{cy - WHEEL_R}"/>'
               f'<child name="starBurst" class="DailyStarBurst" x="{px + 370}" y="{py + 90}"/>'
               f'{text("more_in_txt", px + 375, py + 255, 210, 50, 18)}'
               f'<child name="continueBtn" class="DailyContinueButton" x="{px + 395}" y="{py + 320}"/>'
               f'<child name="spinAgainBtn" class="DailySpinAgainButton" x="{px + 395}" y="{py + 385}"/>'
               f'<child name="gettingCoin" class="DailyCoinFlight" x="{px + 480}" y="{py + 230}"/>'
               f'<child name="backBtn" class="DailyClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    # The pet and panda collection-complete popup.
    w, h = 500, 400
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    out.append(f'  <sprite name="newCollectionCompletePuppy">{SHADE}{panel(w, h, px, py)}'
               f'{text("title", px + 20, py + 16, 460, 36, 26, "#ffd24a", True, "COLLECTION COMPLETE!")}'
               f'{text("text_room", px + 20, py + 54, 460, 50, 20)}'
               f'<child x="{px + 150}" y="{py + 110}"><shape><fill color="#ffffff" alpha="0.15"/><roundRect width="200" height="150" radius="12"/><endFill/></shape></child>'
               f'<child name="holder" x="{px + 150}" y="{py + 110}"><sprite></sprite></child>'
               f'<child x="{px + 190}" y="{py + 272}"><shape><fill color="#e8403c"/><stroke width="3" color="#ffffff"/><roundRect width="120" height="44" radius="10"/><endFill/></shape></child>'
               f'{text("text_number", px + 190, py + 278, 120, 34, 26, bold=True)}'
               f'<child name="continueBtn" class="DailyContinueButton" x="{px + 165}" y="{py + 334}"/>'
               f'<child name="closeBtn" class="DailyClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    return out


def resume_lines():
    out = [button("ResumeButton", "#ffd24a", "Collect"), button("ResumeInvite", "#4ab0ff", "Add friends", 150)]
    out.append(close_button("ResumeClose"))
    box = ('<child><shape><fill color="#ffffff"/><stroke width="2" color="#ffd24a"/><roundRect width="26" height="26" radius="5"/>'
           '<endFill/></shape></child>')
    tick = ('<child name="tick"><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="5" y="13"/><lineTo x="11" y="20"/>'
            '<lineTo x="22" y="5"/></path></shape></child>')
    # The box and its words are one control: hidden together while the bonus
    # waits, and greyed together where the player cannot share (a guest).
    label = text("shareLabel", 32, 2, 160, 24, 16, value="Share with friends", align="left")
    veil = ('<child><shape><fill color="#2a1552" alpha="0.6"/><rect x="-2" y="-2" width="196" height="30"/><endFill/></shape></child>')
    hit = ('<child name="checkBoxBtn"><clip><frame label="normal"><child><shape><fill color="#ffffff" alpha="0.01"/>'
           f'<rect width="192" height="26"/><endFill/></shape></child></frame><frame label="disabled">{veil}</frame></clip></child>')
    out.append(f'  <clip name="ResumeShareCheck"><frame label="check">{box}{tick}{label}{hit}</frame>'
               f'<frame label="uncheck">{box}{label}{hit}</frame></clip>')
    ticket = ticket_shape(80, -40, -24.8)
    ani = "".join(f'<frame><child y="{-12 * k}" scaleX="{1 + 0.1 * k:.1f}" scaleY="{1 + 0.1 * k:.1f}" alpha="{1 - 0.12 * k:.2f}">{ticket}</child></frame>'
                  for k in range(6))
    out.append(f'  <clip name="ResumeTicketFly">{ani}</clip>')
    out.append(f'  <clip name="ResumeTicketIcon"><frame><child>{ticket}</child></frame><frame><child name="ani" class="ResumeTicketFly"/></frame></clip>')
    w, h = 620, 480
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    rows = []
    for k, (label, field) in enumerate((("Daily tickets", "baseNumberTxt"), ("Collections", "collectionsNumberTxt"),
                                        ("Team mates", "temmatesNumberTxt"))):
        y = py + 80 + 62 * k
        rows.append(text(f"label{k}", px + 30, y, 200, 26, 20, bold=True, value=label, align="left"))
        rows.append(text(field, px + 470, y, 110, 30, 24, "#ffd24a", True, align="right"))
    rows.append(text("collectionsDescTxt", px + 30, py + 166, 420, 24, 14, "#c8b8f0", align="left"))
    rows.append(text("temmatesDescTxt", px + 30, py + 228, 340, 40, 13, "#c8b8f0", align="left"))
    # The next tier's tickets, said as such beside the line that names the friends it takes.
    rows.append(text("nextBonusLabel", px + 380, py + 224, 90, 18, 12, "#c8b8f0", value="Next bonus", align="left"))
    rows.append(text("temmatesDescRewardTxt", px + 380, py + 240, 36, 24, 16, "#ffd24a", True, align="left"))
    rows.append(text("nextBonusUnit", px + 416, py + 242, 70, 22, 14, "#ffd24a", value="tickets", align="left"))
    body = (f'{text("title", px + 20, py + 18, w - 40, 40, 30, "#ffd24a", True, "DAILY BONUS")}{"".join(rows)}'
            f'<child name="ticketIcon" class="ResumeTicketIcon" x="{px + 90}" y="{py + 330}"/>'
            f'{text("collectTxt", px + 150, py + 300, 140, 26, 20, value="Collect")}'
            f'{text("totalTxt", px + 150, py + 300, 140, 26, 20, value="Total")}'
            f'{text("ticketsTxt", px + 150, py + 326, 140, 40, 32, "#ffd24a", True)}'
            f'{text("inTxt", px + 290, py + 330, 40, 26, 18, value="in")}'
            f'<child name="checkBoxShare" class="ResumeShareCheck" x="{px + 30}" y="{py + 412}"/>'
            f'<child name="collectBtn" class="ResumeButton" x="{px + 410}" y="{py + 320}"/>'
            f'<child name="addfriendsBtn" class="ResumeInvite" x="{px + 430}" y="{py + 404}"/>'
            f'<child name="closeBtn" class="ResumeClose" x="{px + w - 20}" y="{py + 20}"/>')
    badge = (f'<child x="{px + w - 170}" y="{py + 60}"><shape><fill color="#f5c400"/><roundRect width="120" height="26" radius="13"/>'
             f'<endFill/></shape></child>{text("premiumTxt", px + w - 170, py + 62, 120, 24, 16, "#3b1f6e", True, "PREMIUM")}')
    out.append(f'  <clip name="_DailyResume"><frame label="premium">{SHADE}{panel(w, h, px, py, "#f5c400")}{badge}{body}</frame>'
               f'<frame label="normal">{SHADE}{panel(w, h, px, py)}{body}</frame></clip>')
    return out


def write(path, marker, lines, before=None):
    src = open(path, encoding="utf-8").read()
    start = src.find(marker)
    if start >= 0:
        end = src.find(before, start) if before else -1
        src = src[:start] + (src[end:] if end >= 0 else "</library>\n")
    body = marker + "\n" + "\n".join(lines) + "\n"
    anchor = before if before and before in src else "</library>"
    src = src.replace(anchor, body + anchor, 1)
    open(path, "w", encoding="utf-8").write(src)


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
# Each section ends where the next script's begins, which it leaves as it is.
write(os.path.join(content, "ui_extras", "library.xml"), "  <!-- daily gifts -->", spinner_lines(),
      before="  <!-- prize wheel -->")
write(os.path.join(content, "leaderBoard_extras", "library.xml"), "  <!-- daily tickets -->", resume_lines(),
      before="  <!-- offer art")
