#!/usr/bin/env python3
"""Placeholder art of the help screen: the "helpScreen" clip of the "help"
library, one labelled frame per page (the room pages "checkRoom_<id>", the
collection page "collectionsEarning", the puppies room's how-to-play page
"11" and the "Credits" page), with the
back, next, close and privacy buttons and the player id field on every
page. Same style as the other popups: a deep purple panel with a gold
outline and white text over a shade. The library has no device variants,
so the panel is centred on the web's 760 x 580 stage, the smaller one, and
sits whole on the devices' 960 x 640 too. The page texts are locale ids."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from help_pictures import picture_class, picture_classes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAGE_W, STAGE_H = 960, 640  # the shade covers the larger stage
WEB_W, WEB_H = 760, 580
W, H = 700, 500
PX, PY = (WEB_W - W) // 2, (WEB_H - H) // 2

# (label, title id, body id); each page's picture is drawn by help_pictures.py
PAGES = [
    ("Basics", "IDS_TAVI_HELP_BASICS_TITLE", "IDS_TAVI_HELP_BASICS_TEXT"),
    ("PowerUps", "IDS_TAVI_HELP_POWERUPS_TITLE", "IDS_TAVI_HELP_POWERUPS_TEXT"),
    ("checkRoom_13", "IDS_TAVI_HELP_ROOM_13_TITLE", "IDS_TAVI_HELP_ROOM_13_TEXT"),
    ("checkRoom_15", "IDS_TAVI_HELP_ROOM_15_TITLE", "IDS_TAVI_HELP_ROOM_15_TEXT"),
    ("checkRoom_19", "IDS_TAVI_HELP_ROOM_19_TITLE", "IDS_TAVI_HELP_ROOM_19_TEXT"),
    # The puppies room's how-to-play page, which its buy panel opens on its own.
    ("11", "IDS_TAVI_HELP_PUPPIES_TITLE", "IDS_TAVI_HELP_PUPPIES_TEXT"),
    ("collectionsEarning", "IDS_TAVI_HELP_EARNING_TITLE", "IDS_TAVI_HELP_EARNING_TEXT"),
    ("Credits", "IDS_TAVI_HELP_CREDITS_TITLE", "IDS_TAVI_HELP_CREDITS_TEXT"),
]


def text_class(name, w, h, size, colour="#ffffff", bold=False, value="", align="center"):
    return (f'  <text name="{name}" size="{size}" color="{colour}" bold="{str(bold).lower()}" align="{align}" '
            f'multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/>')


def button(name, face, caption, width):
    # The caption is one text class placed under the same name in every
    # state, so the instance the screen translated stays when the pointer
    # moves over or presses the button.
    label = f'{name}Caption'
    frames = []
    for state, shade, dy in (("normal", face, 0), ("over", "#ffe58a", 0), ("down", "#e0b030", 1)):
        frames.append(f'<frame label="{state}"><child name="face"><shape><fill color="{shade}"/><stroke width="2" '
                      f'color="#ffffff"/><roundRect width="{width}" height="44" radius="22"/><endFill/></shape></child>'
                      f'<child name="text" class="{label}" y="{10 + dy}"/></frame>')
    return (f'  <text name="{label}" size="18" bold="true" color="#3b1f6e" align="center" width="{width}" height="24" '
            f'text="{caption}"/>\n  <clip name="{name}">{"".join(frames)}</clip>')


def page(label, title, body):
    shade = (f'<child name="background"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
             f'height="{STAGE_H}"/><endFill/></shape></child>')
    panel = (f'<child name="panel" x="{PX}" y="{PY}"><shape><fill color="#2a1552"/><stroke width="3" '
             f'color="#ffd24a"/><roundRect width="{W}" height="{H}" radius="20"/><endFill/></shape></child>')
    picture = f'<child name="picture" class="{picture_class(label)}" x="{PX + 40}" y="{PY + 90}"/>'
    words = (f'<child name="pageTitle" x="{PX + 20}" y="{PY + 24}"><text size="30" color="#ffd24a" '
             f'bold="true" align="center" width="{W - 40}" height="44" text="{title}"/></child>'
             f'<child name="pageText" x="{PX + 290}" y="{PY + 100}"><text size="20" color="#ffffff" align="left" '
             f'multiline="true" wordWrap="true" width="{W - 330}" height="220" text="{body}"/></child>')
    if label == "Credits":
        words = (f'<child name="text_title" x="{PX + 20}" y="{PY + 24}"><text size="30" color="#ffd24a" bold="true" '
                 f'align="center" width="{W - 40}" height="44" text="{title}"/></child>'
                 f'<child name="text_credits" class="HelpCredits" x="{PX + 290}" y="{PY + 100}"/>')
    buttons = (f'<child name="playerLabel" x="{PX + 40}" y="{PY + H - 50}"><text size="14" color="#ffe066" align="left" '
               f'width="90" height="20" text="IDS_TAVI_HELP_PLAYER_ID"/></child>'
               f'<child name="text_playerId" class="HelpPlayerId" x="{PX + 130}" y="{PY + H - 50}"/>'
               f'<child name="backBtn" class="HelpBackBtn" x="{PX + 40}" y="{PY + H - 110}"/>'
               f'<child name="nextBtn" class="HelpNextBtn" x="{PX + W - 180}" y="{PY + H - 110}"/>'
               f'<child name="privacyBtn" class="HelpPrivacyBtn" x="{PX + (W - 200) // 2}" y="{PY + H - 110}"/>'
               f'<child name="closeBtn" class="HelpCloseBtn" x="{PX + W - 60}" y="{PY + 16}"/>')
    return f'<frame label="{label}">{shade}{panel}{picture}{words}{buttons}</frame>'


def library():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!-- Written by scripts/make-help-art.py: the help screen, one labelled frame per page. -->',
             '<library name="help">',
             text_class("HelpTitle", W - 40, 44, 30, "#ffd24a", True),
             text_class("HelpPlayerId", 300, 20, 14, "#ffffff", False, "", "left"),
             button("HelpBackBtn", "#ffd24a", "IDS_TAVI_HELP_BACK", 140),
             button("HelpNextBtn", "#ffd24a", "IDS_TAVI_HELP_NEXT", 140),
             button("HelpPrivacyBtn", "#5fd38a", "IDS_TAVI_HELP_PRIVACY", 200),
             ('  <clip name="HelpCloseBtn"><frame label="normal"><child><shape><fill color="#ff5a7a"/><stroke width="2" '
              'color="#ffffff"/><circle x="22" y="22" radius="20"/><endFill/></shape></child><child y="8"><text size="20" '
              'bold="true" color="#ffffff" align="center" width="44" height="28" text="X"/></child></frame></clip>'),
             ('  <sprite name="HelpCreditsText"><child name="creditsLine"><text size="20" color="#ffffff" align="left" '
              'width="380" height="120" multiline="true" wordWrap="true" text="IDS_TAVI_HELP_CREDITS_TEXT"/></child>'
              '<child x="0" y="140"><text size="18" color="#ffe066" align="left" width="100" height="26" '
              'text="IDS_TAVI_HELP_VERSION"/></child><child name="versionTxt" x="100" y="140"><text size="18" '
              'color="#ffffff" bold="true" align="left" width="200" height="26" text=""/></child></sprite>'),
             *picture_classes(),
             '  <sprite name="HelpCredits"><child name="creditsText" class="HelpCreditsText"/></sprite>',
             f'  <clip name="helpScreen">{"".join(page(*p) for p in PAGES)}</clip>',
             '</library>']
    return "\n".join(lines) + "\n"


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
os.makedirs(os.path.join(content, "help"), exist_ok=True)
with open(os.path.join(content, "help", "library.xml"), "w", encoding="utf-8") as out:
    out.write(library())
