#!/usr/bin/env python3
"""Placeholder art of the invite dialog in the "ui" library: the popup
"invite" (its child "invite2" holds the limit notice, the scrolled two-column
friend list, the send button, the select-all and select-50 toggles in their
unchecked and checked variants, the search field, the close button and the
social tab bar) and the friend row "inviteCheckFriends". Same style as the
message centre and the send-gifts popup; the dialog keeps its part of the
library between its own markers."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from social_tabs import tab_children, tab_classes  # noqa: E402
from artparts import write_between as write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAGE_W, STAGE_H = 960, 640
GOLD, PURPLE, INK = "#ffd24a", "#2a1552", "#3b1f6e"
ROW_W, ROW_H = 290, 48


def rect(w, h, fill, x=0, y=0, alpha=1.0, outline=None, radius=10):
    stroke = f'<stroke width="2" color="{outline}"/>' if outline else ""
    return (f'<shape><fill color="{fill}" alpha="{alpha:g}"/>{stroke}<roundRect x="{x}" y="{y}" width="{w}" height="{h}" '
            f'radius="{radius}"/><endFill/></shape>')


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center"):
    return (f'<child name="{name}" x="{x:g}" y="{y:g}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def button(name, face, caption, width, height=34, size=14, ticked=None):
    """A button clip; `ticked` draws the toggle's box, ticked or not, before the caption.
    Disabled, its face, box, tick and caption are greyed, as the friends' rows are."""
    def box(disabled):
        if ticked is None:
            return ""
        out = (f'<child x="8" y="{(height - 22) // 2}">'
               f'{rect(22, 22, "#8a8a9a" if disabled else "#ffffff", outline="#a0a0b0" if disabled else GOLD, radius=5)}</child>')
        if ticked:
            out += (f'<child x="8" y="{(height - 22) // 2}"><shape><stroke width="4" color="{"#a0a0b0" if disabled else "#3ad07a"}"/>'
                    '<path><moveTo x="4" y="11"/><lineTo x="9" y="17"/><lineTo x="19" y="4"/></path></shape></child>')
        return out
    frames = []
    for label, shade, dy in (("normal", face, 0), ("over", "#ffe58a", 0), ("down", "#e0b030", 1), ("disabled", "#4a4a5a", 0)):
        x = 34 if ticked is not None else 0
        ink = "#a0a0b0" if label == "disabled" else INK
        frames.append(f'<frame label="{label}"><child name="face">{rect(width, height, shade, outline="#ffffff", radius=height // 2)}'
                      f'</child>{box(label == "disabled")}{text("text", x, (height - size) // 2 - 3 + dy, width - x, size + 6, size, ink, True, caption)}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def row():
    tick = ('<child x="8" y="13"><shape><stroke width="4" color="#3ad07a"/><path><moveTo x="4" y="11"/><lineTo x="9" y="17"/>'
            '<lineTo x="19" y="4"/></path></shape></child>')
    box = f'<child x="8" y="13">{rect(22, 22, "#ffffff", outline=GOLD, radius=5)}</child>'
    pic = (f'<child name="imageFrame" x="38" y="4">{rect(40, 40, "#ffffff", alpha=0.2, radius=6)}</child>'
           # One holder class on both frames: the same holder, so the loaded picture stays when the box is ticked.
           '<child name="image" class="InvitePicture" x="38" y="4"/>')
    frames = []
    for label, extra in (("check", tick), ("uncheck", "")):
        btn = (f'<child name="checkBoxBtn"><clip><frame label="normal"><child>{rect(ROW_W, ROW_H, "#5a3aa0", alpha=0.9, radius=8)}</child>'
               f'{text("text", 86, 14, ROW_W - 92, 20, 14, bold=True, align="left")}</frame>'
               f'<frame label="disabled"><child>{rect(ROW_W, ROW_H, "#4a4a5a", alpha=0.9, radius=8)}</child>'
               f'{text("text", 86, 14, ROW_W - 92, 20, 14, "#a0a0b0", True, align="left")}</frame></clip></child>')
        frames.append(f'<frame label="{label}">{btn}{box}{extra}{pic}</frame>')
    return f'  <clip name="inviteCheckFriends">{"".join(frames)}</clip>'


def lines():
    out = [button("InviteSend", "#3ad07a", "Send Invitations", 220, 40, 16),
           button("InviteSelectAll", GOLD, "Select all", 150, 30, 13, False),
           button("InviteSelectAllCheck", GOLD, "Select all", 150, 30, 13, True),
           button("InviteSelect50", GOLD, "Select 50", 150, 30, 13, False),
           button("InviteSelect50Check", GOLD, "Select 50", 150, 30, 13, True),
           ('  <clip name="InviteClose"><frame><child><shape><fill color="#ff5a7a"/><circle radius="18"/><endFill/>'
            '<stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/></path>'
            '<path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame></clip>'),
           f'  <sprite name="InviteScrollBar"><child name="background_mc">{rect(8, 300, "#000000", alpha=0.3, radius=4)}</child>'
           f'<child name="ruler_mc"><sprite><child>{rect(8, 60, GOLD, radius=4)}</child></sprite></child></sprite>',
           '  <sprite name="InvitePicture"/>',
           row()]
    out += tab_classes("Invite")
    w, h = 700, 540
    px, py = (STAGE_W - w) // 2, (STAGE_H - h) // 2 + 10
    list_w, list_h = 2 * ROW_W + 20, 320
    search = (f'<child name="inputSearch" x="{px + w - 250}" y="{py + 66}"><sprite>'
              f'<child name="field" x="8" y="5"><text size="14" color="#ffffff" width="200" height="22" text=""/></child>'
              f'<child name="frame">{rect(220, 32, "#000000", alpha=0.25, outline=GOLD, radius=8)}</child>'
              f'<child name="hit"><sprite><child><shape><fill color="#000000" alpha="0"/><rect width="220" height="32"/>'
              f'<endFill/></shape></child></sprite></child></sprite></child>')
    body = (f'{tab_children("Invite", px + 24, py - 32)}'
            f'<child x="{px}" y="{py}">{rect(w, h, PURPLE, outline=GOLD, radius=20)}</child>'
            f'{text("title", px + 20, py + 16, w - 40, 36, 26, GOLD, True, "Invite your friends")}'
            f'<child name="selectAll" class="InviteSelectAll" x="{px + 40}" y="{py + 66}"/>'
            f'<child name="selectAllCheck" class="InviteSelectAllCheck" x="{px + 40}" y="{py + 66}"/>'
            f'<child name="selectFriends" class="InviteSelect50" x="{px + 200}" y="{py + 66}"/>'
            f'<child name="selectFriendsCheck" class="InviteSelect50Check" x="{px + 200}" y="{py + 66}"/>'
            f'{search}'
            f'<child name="panel_mc" x="{px + 40}" y="{py + 110}"><sprite><child name="container_mc"><sprite/></child>'
            f'<child name="mask_mc"><shape><fill color="#000000"/><rect width="{list_w}" height="{list_h}"/><endFill/></shape></child>'
            f'<child name="scrollBar_mc" class="InviteScrollBar" x="{list_w + 6}" y="10"/>'
            f'<child name="shadow"><shape><fill color="#000000" alpha="0.08"/><rect width="{list_w}" height="12"/><endFill/></shape></child>'
            f'</sprite></child>'
            f'<child name="selectFriendsBtn" class="InviteSend" x="{px + (w - 220) // 2}" y="{py + h - 62}"/>'
            f'<child name="popUp" x="{px + (w - 320) // 2}" y="{py + 200}"><sprite>'
            f'<child>{rect(320, 70, "#1b1f3a", alpha=0.96, outline=GOLD, radius=12)}</child>'
            f'{text("text", 10, 14, 300, 44, 15, value="You can invite up to 50 friends at a time")}</sprite></child>'
            f'<child name="closeBtn" class="InviteClose" x="{px + w - 20}" y="{py + 20}"/>')
    out.append(f'  <sprite name="invite"><child name="panelShadow"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
               f'height="{STAGE_H}"/><endFill/></shape></child><child name="invite2"><sprite>{body}</sprite></child></sprite>')
    return out


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
write(os.path.join(content, "ui", "library.xml"), "  <!-- invite dialog: made by scripts/make-invite-art.py -->",
      "  <!-- end of the invite dialog -->", lines())
