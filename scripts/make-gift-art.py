#!/usr/bin/env python3
"""Placeholder art of the "gift" library: the send-gifts popup ("select")
with its three gift choices and the embedded friend picker, the one-kind
friend picker popup ("friends"), and the picker's rows ("giftCheckBoxFriends"
with a picture, "CheckBoxFriends" without) and "separator". Same style as
the message centre: deep purple panels, gold outlines, white text, centred
on the 960 x 640 stage."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from social_tabs import tab_children, tab_classes  # noqa: E402
from currencyart import coin_shape, ticket_shape  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAGE_W, STAGE_H = 960, 640
GOLD, PURPLE, INK = "#ffd24a", "#2a1552", "#3b1f6e"


def rect(w, h, fill, x=0, y=0, alpha=1.0, outline=None, radius=10):
    stroke = f'<stroke width="2" color="{outline}"/>' if outline else ""
    return (f'<shape><fill color="{fill}" alpha="{alpha:g}"/>{stroke}<roundRect x="{x}" y="{y}" width="{w}" height="{h}" '
            f'radius="{radius}"/><endFill/></shape>')


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center"):
    return (f'<child name="{name}" x="{x:g}" y="{y:g}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def button(name, face, caption, width=120, height=34, size=14):
    frames = []
    for label, shade, dy in (("normal", face, 0), ("over", "#ffe58a", 0), ("down", "#e0b030", 1), ("disabled", "#6a5a8a", 0)):
        frames.append(f'<frame label="{label}"><child name="face">{rect(width, height, shade, outline="#ffffff", radius=height // 2)}'
                      f'</child>{text("text", 0, (height - size) // 2 - 3 + dy, width, size + 6, size, INK, True, caption)}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def check_clip(name, width, picture):
    box = f'<child x="4" y="8">{rect(22, 22, "#ffffff", outline=GOLD, radius=5)}</child>'
    tick = ('<child x="4" y="8"><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="4" y="11"/><lineTo x="9" y="17"/>'
            '<lineTo x="19" y="4"/></path></shape></child>')
    pic = (f'<child name="imageFrame" x="32" y="0">{rect(40, 40, "#ffffff", alpha=0.2, radius=6)}</child>'
           # One holder class on both frames keeps the loaded picture when the box is ticked.
           '<child name="image" class="GiftPicture" x="32" y="0"/>') if picture else ""
    label_x = 80 if picture else 32
    frames = []
    for label, face, extra in (("check", "#5a3aa0", tick), ("uncheck", "#3b2470", "")):
        btn = (f'<child name="checkBoxBtn"><clip><frame label="normal"><child>{rect(width, 40, face, alpha=0.9, radius=8)}</child>'
               f'{text("text", label_x, 10, width - label_x - 6, 20, 14, bold=True, align="left")}</frame>'
               f'<frame label="disabled"><child>{rect(width, 40, "#4a4a5a", alpha=0.9, radius=8)}</child>'
               f'{text("text", label_x, 10, width - label_x - 6, 20, 14, "#a0a0b0", True, align="left")}</frame></clip></child>')
        frames.append(f'<frame label="{label}">{btn}{box}{extra}{pic}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def select_all():
    box = f'<child>{rect(22, 22, "#ffffff", outline=GOLD, radius=5)}</child>'
    tick = ('<child><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="4" y="11"/><lineTo x="9" y="17"/>'
            '<lineTo x="19" y="4"/></path></shape></child>')
    label = text("label", 28, 2, 120, 20, 14, value="Select all", align="left")
    # The press area over the box and its words draws nothing: the words
    # stand on the popup's own panel, as the friends' names on their rows.
    # Disabled (no team mate to pick), it lays the panel's colour over them,
    # so they read greyed as a disabled button does.
    hit = ('<child name="checkBoxBtn"><clip><frame label="normal"><child><shape><fill color="#ffffff" alpha="0"/><rect width="140" height="22"/><endFill/></shape></child></frame>'
           f'<frame label="disabled"><child><shape><fill color="{PURPLE}" alpha="0.6"/><rect x="-2" y="-2" width="144" height="26"/><endFill/></shape></child></frame></clip></child>')
    return (f'  <clip name="GiftSelectAll"><frame label="check">{box}{tick}{label}{hit}</frame>'
            f'<frame label="uncheck">{box}{label}{hit}</frame></clip>')


def picker(width, height, with_title):
    """The picker's children, laid out from (0, 0) over width x height."""
    rows_h = height - 100
    x = [f'<child name="panel_mc" x="0" y="40"><sprite><child name="container_mc"><sprite/></child>'
         f'<child name="mask_mc"><shape><fill color="#000000"/><rect width="{width}" height="{rows_h}"/><endFill/></shape></child>'
         f'<child name="scrollBar_mc" class="GiftScrollBar" x="{width + 6}" y="0"/></sprite></child>',
         '<child name="selectAll" class="GiftSelectAll" x="0" y="8"/>',
         '<child name="selectAllTeam" class="GiftSelectAll" x="0" y="8"/>',
         '<child name="selectAllTeam2" class="GiftSelectAll" x="0" y="8"/>',
         f'<child name="tabs" x="{width - 200}" y="4"><clip><frame label="team_selected"><child>{rect(96, 26, GOLD, radius=13)}</child>'
         f'{text("label", 0, 4, 96, 18, 13, INK, True, "My Team")}</frame><frame label="all_selected"><child>{rect(96, 26, "#6a5a8a", radius=13)}</child></frame></clip></child>',
         f'<child name="sendBtn" class="GiftSend" x="{(width - 160) // 2}" y="{height - 50}"/>',
         f'<child name="tooltip" x="{width - 240}" y="60"><sprite><child>{rect(230, 30, "#1b1f3a", alpha=0.95, radius=8)}</child>'
         f'{text("text", 6, 6, 218, 20, 12)}</sprite></child>',
         text("remaining_txt", 0, height - 76, width, 20, 13, GOLD)]
    if with_title:
        x.append(text("title_txt", 0, -40, width, 30, 22, GOLD, True))
    return "".join(x)


def lines():
    out = ['  <sprite name="GiftPicture"/>',
           button("GiftSend", "#3ad07a", "Send!", 160, 40, 16),
           f'  <sprite name="GiftScrollBar"><child name="background_mc">{rect(8, 260, "#000000", alpha=0.3, radius=4)}</child>'
           f'<child name="ruler_mc"><sprite><child>{rect(8, 60, GOLD, radius=4)}</child></sprite></child></sprite>',
           select_all(), check_clip("giftCheckBoxFriends", 250, True), check_clip("CheckBoxFriends", 400, False),
           '  <sprite name="separator"><child><shape><fill color="#000000" alpha="0"/><rect width="10" height="10"/><endFill/></shape></child></sprite>',
           ('  <clip name="GiftClose"><frame><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
            '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
            '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>')]
    # Each choice shows what it sends: tickets and coins their one picture.
    pictures = {"GiftChoiceTickets": f'<child name="icon" x="10" y="12">{ticket_shape(30)}</child>',
                "GiftChoiceCoins": f'<child name="icon" x="12" y="9">{coin_shape(26)}</child>'}
    for name, colour in (("GiftChoiceTickets", "#fff1c9"), ("GiftChoicePowerUps", "#b05af0"), ("GiftChoiceCoins", "#fff1c9")):
        clip = button(name, colour, "", 150, 44, 14)
        out.append(clip.replace("</frame>", pictures.get(name, "") + "</frame>"))
    mark = '<shape><fill color="#3ad07a"/><stroke width="2" color="#ffffff"/><circle radius="10"/><endFill/></shape>'
    # The window and the tabs above it fit the web page's smaller stage
    # (760 x 580) with a sixteenth of it free on every side.
    w, h = 640, 440
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    choices = ""
    for k, (btn, box, cls) in enumerate((("sendTicketBtn", "sendTicketCheckbox", "GiftChoiceTickets"),
                                        ("sendPowerupBtn", "sendPowerupCheckbox", "GiftChoicePowerUps"),
                                        ("sendCoinsBtn", "sendCoinsCheckbox", "GiftChoiceCoins"))):
        cx = px + 45 + 195 * k
        choices += (f'<child name="{btn}" class="{cls}" x="{cx}" y="{py + 70}"/>'
                    f'<child name="{box}" x="{cx + 150}" y="{py + 70}"><sprite><child>{mark}</child></sprite></child>')
    out += tab_classes("Gift")
    out.append(f'  <sprite name="select"><child name="panelShadow"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
               f'height="{STAGE_H}"/><endFill/></shape></child>{tab_children("Gift", px + 24, py - 32)}'
               f'<child name="panel" x="{px}" y="{py}">{rect(w, h, PURPLE, outline=GOLD, radius=20)}</child>'
               f'{text("title", px + 20, py + 16, w - 40, 36, 26, GOLD, True, "IDS_TAVI_SEND_GIFT_SELECT_FRIEND_TITLE")}'
               f'{choices}<child name="friendSelector" x="{px + 40}" y="{py + 140}"><sprite>{picker(w - 90, h - 160, False)}</sprite></child>'
               f'<child name="closeBtn" class="GiftClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    w, h = 520, 500
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    out.append(f'  <sprite name="friends"><child name="panelShadow"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
               f'height="{STAGE_H}"/><endFill/></shape></child>'
               f'<child x="{px}" y="{py}">{rect(w, h, PURPLE, outline=GOLD, radius=20)}</child>'
               f'<child name="friendSelector" x="{px + 40}" y="{py + 70}"><sprite>{picker(w - 90, h - 90, True)}</sprite></child>'
               f'<child name="closeBtn" class="GiftClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    return out


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
path = os.path.join(content, "gift", "library.xml")
with open(path, "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="utf-8"?>\n<!-- Written by scripts/make-gift-art.py: the send-gifts popup and the friend picker. -->\n'
            '<library name="gift">\n'
            '  <shape name="gift_placeholder"><fill color="#3b1f6e"/><roundRect width="64" height="64" radius="10"/><endFill/></shape>\n'
            + "\n".join(lines()) + "\n</library>\n")
