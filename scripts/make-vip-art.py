#!/usr/bin/env python3
"""Placeholder art of the VIP popup: the clip "cross_promo" in "ui" (between
its own markers) with one frame per kind, "promovip1" the reminder (the text
"welcome_name_vip", the continue button "selectFriendsBtn"), "promovip2" the
first VIP level ("dear_name_vip", "GreatToTheStore") and "promovip3" a higher
level ("congrats_name_viplevel", "GreatToTheStore"), each with its close
button "closeBtn". Same style as the other lobby popups, centred on the
960 x 640 stage over a shade."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import STAGE_W, STAGE_H, button, close_button, panel, shade, text, write_between  # noqa: E402

W, H = 560, 400
X, Y = (STAGE_W - W) // 2, (STAGE_H - H) // 2
# label, name field, continue button, title, body
KINDS = (
    ("promovip1", "welcome_name_vip", "selectFriendsBtn", "Still a VIP!",
     "You keep your VIP bonus on every ticket pack. Thanks for playing!"),
    ("promovip2", "dear_name_vip", "GreatToTheStore", "You are a VIP!",
     "From now on every ticket pack you buy brings you extra tickets."),
    ("promovip3", "congrats_name_viplevel", "GreatToTheStore", "New VIP level!",
     "Your VIP level went up: your ticket packs bring you even more tickets."),
)


def badge():
    # A gold ring with the word VIP.
    return (f'<child x="{W // 2}" y="130"><shape><fill color="#ffd24a"/><stroke width="3" color="#ffffff"/>'
            f'<circle x="0" y="0" radius="46"/><endFill/></shape></child>'
            f'{text("vipBadge", W // 2 - 40, 112, 80, 40, 30, "#3b1f6e", True, "VIP")}')


def frame(index, label, name_field, continue_button, title, body):
    part = (f'<child name="vip{index}" x="{X}" y="{Y}"><sprite>'
            f'{text("vipTitle", 20, 22, W - 40, 36, 26, "#ffd24a", True, title)}'
            f'{badge()}'
            f'{text(name_field, 30, 190, W - 60, 32, 22, "#ffe066", True)}'
            f'{text("vipBody", 40, 230, W - 80, 60, 17, "#ffffff", False, body)}'
            f'</sprite></child>')
    caption = "VipGreatBtn" if continue_button == "GreatToTheStore" else "VipStoreBtn"
    buttons = (f'<child name="{continue_button}" class="{caption}" x="{X + (W - 170) // 2}" y="{Y + H - 76}"/>'
               f'<child name="closeBtn" class="VipCloseBtn" x="{X + W - 54}" y="{Y + 14}"/>')
    return f'<frame label="{label}">{shade("shade")}{panel(W, H, X, Y, "background")}{part}{buttons}</frame>'


def library_lines():
    frames = "".join(frame(i + 1, *kind) for i, kind in enumerate(KINDS))
    return [button("VipGreatBtn", "#5fd38a", "Great!", steady_caption=True),
            button("VipStoreBtn", "#5fd38a", "To the store", steady_caption=True),
            close_button("VipCloseBtn"),
            f'  <clip name="cross_promo" playing="false">{frames}</clip>']


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
write_between(os.path.join(content, "ui", "library.xml"), "  <!-- vip popup -->", "  <!-- /vip popup -->",
              library_lines())
