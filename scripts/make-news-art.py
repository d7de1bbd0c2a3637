#!/usr/bin/env python3
"""Placeholder art of the lobby's news and announcement popups: the what's-new
popup ("whats_new" of its own "whatsNew" library, one labelled frame per news
id of data/content/news.xml) and the announcement ("MobilePopup" in
"ui_extras", between its own markers), plus the announcement's sample picture.
Same style as the other lobby popups: deep purple panels, gold outlines,
white text, centred on the 960 x 640 stage over a shade. Run again after
adding a news entry."""
import os
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import STAGE_W, STAGE_H, button, close_button, panel, shade, text, write_between, write_png  # noqa: E402
from help_pictures import panda_room, puppies_room  # noqa: E402
from door_pictures import emblem  # noqa: E402
from pixelfont import text_mask  # noqa: E402
SHADE = shade()
# A colour per news entry's page, in document order.
PAGE_COLOURS = ["#4ab0ff", "#ff8a3d", "#5fd38a", "#b05af0", "#ff5a7a"]


def news_ids(news_path):
    root = ET.parse(news_path).getroot()
    return [n.get("id") for n in root.findall("news") if n.get("id")]


# What a page's picture shows, by the type of the entry's room: the room's
# own theme, drawn as its help page draws it.
# An entry whose room the catalogue lacks is drawn by its id's theme word.
THEMES = {"pandaJam": panda_room, "puppies": puppies_room}
THEME_WORDS = {"panda": panda_room, "pets": puppies_room, "puppies": puppies_room}


def room_types(news_path, rooms_path):
    rooms = {r.get("id"): r.get("type", "") for r in ET.parse(rooms_path).getroot().iter("room")}
    return {n.get("id"): rooms.get(n.get("id_room"), "") for n in ET.parse(news_path).getroot().findall("news")}


def whats_new_library(ids, types=None):
    w, h = 600, 440
    x, y = (STAGE_W - w) // 2, (STAGE_H - h) // 2

    def page(index, news_id):
        colour = PAGE_COLOURS[index % len(PAGE_COLOURS)]
        # The entry's own picture: a framed banner in the page's colour.
        # The entry's own picture: a framed banner in the page's colour with
        # the theme of the entry's room at its middle.
        draw = THEMES.get((types or {}).get(news_id, "")) or next(
            (d for word, d in THEME_WORDS.items() if word in news_id), None)
        theme = ("".join(draw()) if draw else
                 '<child name="sun"><shape><fill color="#ffd24a"/><circle x="110" y="110" radius="60"/><endFill/></shape></child>')
        banner = (f'<child name="banner" x="{x + 40}" y="{y + 110}"><shape><fill color="{colour}"/><stroke width="3" '
                  f'color="#ffffff"/><roundRect width="{w - 80}" height="170" radius="16"/><endFill/></shape></child>'
                  f'<child name="picture" x="{x + 40 + (w - 80 - 165) // 2}" y="{y + 113}" scaleX="0.75" scaleY="0.75">'
                  f'<sprite>{theme}</sprite></child>')
        return f'<frame label="id_{news_id}">{SHADE}{panel(w, h, x, y)}{banner}</frame>'

    frames = "".join(page(i, n) for i, n in enumerate(ids)) or f'<frame>{SHADE}{panel(w, h, x, y)}</frame>'
    # The named parts stand over every page.
    parts = (f'{text("header", x + 20, y + 16, w - 80, 36, 28, "#ffd24a", True, "IDS_TAVI_WHATS_NEW_TITLE")}'
             f'{text("roomTitle", x + 20, y + 58, w - 40, 40, 26, "#ffffff", True)}'
             f'<child name="mc" x="{x}" y="{y}"><sprite>'
             f'{text("txt_roomName", 40, 290, w - 80, 56, 18, "#ffe066", False)}'
             f'<child name="playBtn" class="WhatsNewPlayBtn" x="{(w - 170) // 2}" y="{h - 76}"/></sprite></child>'
             f'<child name="closeBtn" class="WhatsNewCloseBtn" x="{x + w - 56}" y="{y + 14}"/>')
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!-- Written by scripts/make-news-art.py: the what\'s-new popup, one labelled frame per news id. -->',
             '<library name="whatsNew">',
             button("WhatsNewPlayBtn", "#5fd38a", "IDS_TAVI_PLAY_NOW", steady_caption=True),
             close_button("WhatsNewCloseBtn"),
             f'  <clip name="whats_new" playing="false">{frames.replace("</frame>", parts + "</frame>")}</clip>',
             '</library>']
    return "\n".join(lines) + "\n"


def announcement_lines():
    w, h = 620, 520
    x, y = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    spinner = "".join(f'<frame><child rotation="{45 * i}"><shape><fill color="#ffd24a"/><rect x="-4" y="-30" '
                      f'width="8" height="20"/><endFill/></shape></child></frame>' for i in range(8))
    return [button("MobilePopupActionBtn", "#5fd38a", ""),
            close_button("MobilePopupBackBtn"),
            f'  <clip name="MobilePopupLoading">{spinner}</clip>',
            f'  <sprite name="MobilePopup">{SHADE}{panel(w, h, x, y)}'
            f'<child name="titleBg" x="{x + 60}" y="{y + 14}"><shape><fill color="#3b1f6e"/><stroke width="2" '
            f'color="#ffd24a"/><roundRect width="{w - 120}" height="46" radius="16"/><endFill/></shape></child>'
            f'{text("title", x + 60, y + 22, w - 120, 36, 24, "#ffd24a", True)}'
            f'<child name="panelContainer" x="{x + 30}" y="{y + 76}"><sprite/></child>'
            f'<child name="loadingAnimation" class="MobilePopupLoading" x="{x + w // 2}" y="{y + 230}"/>'
            f'<child name="btn" class="MobilePopupActionBtn" x="{x + (w - 170) // 2}" y="{y + h - 70}"/>'
            f'<child name="backBtn" class="MobilePopupBackBtn" x="{x + w - 54}" y="{y + 14}"/></sprite>']


def announcement_picture(path):
    """A 560 x 340 banner of the operators' welcome to the new season, whose
    button shows the special rooms: "NEW SEASON!" in gold over a row of the
    special rooms' emblems (the disco ball, the paw, the panda, the cup and
    the star pattern's card), each in a white ring, on a blue field."""
    width, height = 560, 340
    gold, blue, ink = (255, 210, 74), (58, 120, 220), (0x1d, 0x0f, 0x3d)
    title_w, title_h, title = text_mask("NEW SEASON!", 6)
    tx, ty = (width - title_w) // 2, 60
    sub_w, sub_h, sub = text_mask("SPECIAL ROOMS", 3)
    sx, sy = (width - sub_w) // 2, 130
    rooms = [(30, "disco", (0xCC, 0x22, 0xCC)), (32, "puppies", (0xFF, 0x99, 0xCC)), (19, "pandaJam", (0x44, 0x44, 0x44)),
             (101, "tournament", (0xFF, 0xD7, 0x00)), (23, "specialPattern", (0xCC, 0xAA, 0x00))]
    marks = [(60 + 110 * k, 250, emblem(rid, kind, colour)) for k, (rid, kind, colour) in enumerate(rooms)]

    def colour(i, j):
        if i < 6 or j < 6 or i >= width - 6 or j >= height - 6:
            return gold
        if title(i - tx, j - ty) or sub(i - sx, j - sy):
            return gold if title(i - tx, j - ty) else (255, 255, 255)
        if title(i - tx - 3, j - ty - 3) or sub(i - sx - 2, j - sy - 2):
            return ink
        for cx, cy, draw in marks:
            d = ((i - cx) ** 2 + (j - cy) ** 2) ** 0.5
            if d <= 40:
                mark = draw(i - cx, j - cy)
                if mark is not None:
                    return tuple(mark)
                return (255, 255, 255) if d > 36 else (0x2a, 0x15, 0x52)
        return blue
    write_png(path, width, height, colour)


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
os.makedirs(os.path.join(content, "whatsNew"), exist_ok=True)
with open(os.path.join(content, "whatsNew", "library.xml"), "w", encoding="utf-8") as out:
    news = os.path.join(content, "news.xml")
    out.write(whats_new_library(news_ids(news), room_types(news, os.path.join(content, "rooms.xml"))))
write_between(os.path.join(content, "ui_extras", "library.xml"), "  <!-- announcement -->", "  <!-- /announcement -->",
              announcement_lines())
announcement_picture(os.path.join(content, "announcements", "welcome.png"))
