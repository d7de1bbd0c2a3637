#!/usr/bin/env python3
"""Placeholder art of the message centre in the "messages" library: the
inbox popup with its scrolled list, collect-all and close buttons and the
three reward clips, the message row ("inboxEntry") and the delete
confirmation ("deleteConfirm"). Same style as the daily gift popups: deep
purple panels, gold outlines, white text, centred on the 960 x 640 stage."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from social_tabs import tab_children, tab_classes  # noqa: E402
from currencyart import coin_shape, ticket_shape  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAGE_W, STAGE_H = 960, 640
GOLD, PURPLE, INK = "#ffd24a", "#2a1552", "#3b1f6e"
ROW_W, ROW_H = 560, 64


def rect(w, h, fill, x=0, y=0, alpha=1.0, outline=None, radius=10):
    stroke = f'<stroke width="2" color="{outline}"/>' if outline else ""
    return (f'<shape><fill color="{fill}" alpha="{alpha:g}"/>{stroke}<roundRect x="{x}" y="{y}" width="{w}" height="{h}" '
            f'radius="{radius}"/><endFill/></shape>')


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center"):
    return (f'<child name="{name}" x="{x:g}" y="{y:g}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def button(name, face, caption, width=120, height=34, size=14, field="text"):
    frames = []
    for label, shade, dy in (("normal", face, 0), ("over", "#ffe58a", 0), ("down", "#e0b030", 1), ("disabled", "#6a5a8a", 0)):
        frames.append(f'<frame label="{label}"><child name="face">{rect(width, height, shade, outline="#ffffff", radius=height // 2)}'
                      f'</child>{text(field, 0, (height - size) // 2 - 3 + dy, width, size + 6, size, INK, True, caption)}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def close_clip(name):
    return (f'  <clip name="{name}"><frame><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
            '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
            '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>')


ICONS = {"tickets": "#e8403c", "power_ups": "#b05af0", "coins": "#f5c400", "item": "#4ab0ff"}


# Tickets and coins show the one picture every screen shows for them.
FACES = {"tickets": ticket_shape(38, 0, 7.2), "coins": coin_shape(38)}
FLYING = {"tickets": ticket_shape(44, -22, -13.6), "coins": coin_shape(44, -22, -22)}


def reward_clip(name, colour, kind=None):
    picture = FLYING.get(kind) or (f'<shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/><circle radius="22"/>'
                                   f'<endFill/></shape>')
    frames = "".join(f'<frame><child y="{-14 * k}" alpha="{1 - 0.12 * k:.2f}" scaleX="{1 + 0.08 * k:.2f}" scaleY="{1 + 0.08 * k:.2f}">'
                     f'{picture}</child></frame>'
                     for k in range(8))
    return f'  <clip name="{name}">{frames}</clip>'


def lines():
    out = [button("InboxCollect", "#3ad07a", "Collect", 100), button("InboxSend", GOLD, "Send Gift Back", 130, field="txt_value"),
           button("InboxSendBack", "#4ab0ff", "Send", 90), button("InboxCollectAll", GOLD, "Collect all", 170, 40, 16),
           button("InboxYes", "#3ad07a", "Yes", 110), button("InboxNo", "#ff5a7a", "No", 110),
           close_clip("InboxClose"), close_clip("InboxDelete").replace('radius="18"', 'radius="12"')]
    icon = "".join(f'<frame label="{label}"><child>{FACES.get(label) or rect(38, 38, colour, radius=8)}</child>'
                   f'<child name="imageHolder"><sprite/></child></frame>' for label, colour in ICONS.items())
    out.append(f'  <clip name="InboxIcon">{icon}</clip>')
    out.append(f'  <sprite name="inboxEntry"><child>{rect(ROW_W, ROW_H, "#ffffff", alpha=0.08, radius=12)}</child>'
               f'<child name="image" x="10" y="12"><sprite><child>{rect(40, 40, "#ffffff", alpha=0.2, radius=6)}</child>'
               f'<child name="imageHolder"><sprite/></child></sprite></child>'
               f'{text("friend_name", 60, 8, 200, 20, 14, GOLD, True, "", "left")}'
               f'{text("message_txt", 60, 28, 250, 32, 12, value="", align="left")}'
               f'<child name="icon" class="InboxIcon" x="318" y="13"/>'
               f'<child name="collectBtn" class="InboxCollect" x="{ROW_W - 196}" y="15"/>'
               f'<child name="sendBtn" class="InboxSend" x="{ROW_W - 196}" y="15"/>'
               f'<child name="sendBackBtn" class="InboxSendBack" x="{ROW_W - 196}" y="15"/>'
               f'<child name="closeBackBtn" class="InboxDelete" x="{ROW_W - 22}" y="32"/></sprite>')
    for name, kind in (("InboxGettingTicket", "tickets"), ("InboxGettingPowerUp", "power_ups"), ("InboxGettingCoin", "coins")):
        out.append(reward_clip(name, ICONS[kind], kind))
    out.append(f'  <sprite name="InboxScrollBar"><child name="background_mc">{rect(8, 300, "#000000", alpha=0.3, radius=4)}</child>'
               f'<child name="ruler_mc"><sprite><child>{rect(8, 60, GOLD, radius=4)}</child></sprite></child></sprite>')
    w, h = 640, 520
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    out += tab_classes("Inbox")
    out.append(f'  <sprite name="inbox"><child name="panelShadow"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
               f'height="{STAGE_H}"/><endFill/></shape></child>{tab_children("Inbox", px + 24, py - 32)}'
               f'<child x="{px}" y="{py}">{rect(w, h, PURPLE, outline=GOLD, radius=20)}</child>'
               f'{text("title", px + 20, py + 16, w - 40, 36, 28, GOLD, True, "MESSAGES")}'
               f'{text("unread_txt", px + 20, py + 54, w - 40, 22, 16)}'
               f'<child name="panel_mc" x="{px + 30}" y="{py + 86}"><sprite><child name="container_mc"><sprite/></child>'
               f'<child name="mask_mc"><shape><fill color="#000000"/><rect width="{ROW_W + 10}" height="330"/><endFill/></shape></child>'
               f'<child name="scrollBar_mc" class="InboxScrollBar" x="{ROW_W + 14}" y="10"/></sprite></child>'
               f'{text("emptyInboxText", px + 20, py + 220, w - 40, 30, 18, "#c8b8f0", False, "Your inbox is empty")}'
               f'{text("page_txt", px + 20, py + 424, 120, 20, 13, "#c8b8f0", False, "", "left")}'
               f'{text("full_txt", px + w - 260, py + 424, 240, 20, 13, "#ff9a2a", True, "Your inbox is full!", "right")}'
               f'<child name="collectAllBtn" class="InboxCollectAll" x="{px + (w - 170) // 2}" y="{py + h - 60}"/>'
               f'<child name="gettingTicket" class="InboxGettingTicket" x="{px + 160}" y="{py + h - 80}"/>'
               f'<child name="gettingPowerUp" class="InboxGettingPowerUp" x="{px + 320}" y="{py + h - 80}"/>'
               f'<child name="gettingCoin" class="InboxGettingCoin" x="{px + 480}" y="{py + h - 80}"/>'
               f'<child name="closeBtn" class="InboxClose" x="{px + w - 20}" y="{py + 20}"/></sprite>')
    box = f'<child>{rect(26, 26, "#ffffff", outline=GOLD, radius=5)}</child>'
    tick = ('<child><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="5" y="13"/><lineTo x="11" y="20"/>'
            '<lineTo x="22" y="5"/></path></shape></child>')
    hit = '<child name="checkBoxBtn"><shape><fill color="#ffffff" alpha="0.01"/><rect width="26" height="26"/><endFill/></shape></child>'
    out.append(f'  <clip name="InboxCheck"><frame label="check">{box}{tick}{hit}</frame><frame label="uncheck">{box}{hit}</frame></clip>')
    w, h = 420, 240
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    out.append(f'  <sprite name="deleteConfirm"><child><shape><fill color="#000000" alpha="0.4"/><rect width="{STAGE_W}" '
               f'height="{STAGE_H}"/><endFill/></shape></child>'
               f'<child x="{px}" y="{py}">{rect(w, h, PURPLE, outline=GOLD, radius=18)}</child>'
               f'{text("message_txt", px + 20, py + 30, w - 40, 50, 20, value="")}'
               f'<child name="showCheck" class="InboxCheck" x="{px + 40}" y="{py + 104}"/>'
               f'{text("checkLabel", px + 74, py + 106, 280, 22, 15, value="Ask me every time", align="left")}'
               f'<child name="yesBtn" class="InboxYes" x="{px + 70}" y="{py + 170}"/>'
               f'<child name="noBtn" class="InboxNo" x="{px + w - 180}" y="{py + 170}"/></sprite>')
    return out


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
path = os.path.join(content, "messages", "library.xml")
with open(path, "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="utf-8"?>\n<!-- Written by scripts/make-inbox-art.py: the message centre. -->\n'
            '<library name="messages">\n'
            '  <shape name="messages_placeholder"><fill color="#3b1f6e"/><roundRect width="64" height="64" radius="10"/><endFill/></shape>\n'
            + "\n".join(lines()) + "\n</library>\n")
