#!/usr/bin/env python3
"""Placeholder art of the lobby's small popups: the daily event popup
("dailyevent_popup" in "ui_extras") and the notification gift popup
("giftNotification_popUp" in "ui") and the rooms' download-complete popup
("downloadComplete" in "ui", in that library's own cream and orange). Same style as the other popups: deep
purple panels, gold outlines, white text, centred on the 960 x 640 stage
over a shade. Each library keeps its part between its own markers, so the
script can be run again."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import STAGE_W, STAGE_H, button, close_button, panel, shade, text  # noqa: E402
from artparts import write_between as write  # noqa: E402
from currencyart import coin_shape, ticket_shape  # noqa: E402
SHADE = shade()
KINDS = [("tickets", "#4ab0ff", "tickets for you!"), ("coins", "#f5c400", "coins for you!"),
         ("powerUps", "#b05af0", "power-ups for you!")]


def daily_event_lines():
    w, h = 560, 420
    x, y = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    return [button("DailyEventContinueBtn", "#ffd24a", "IDS_TAVI_CONTINUE", steady_caption=True),
            close_button("DailyEventCloseBtn"),
            f'  <sprite name="dailyevent_popup">{SHADE}{panel(w, h, x, y)}'
            f'{text("Title", x + 20, y + 20, w - 40, 40, 30, "#ffd24a", True)}'
            f'<child name="frame" x="{x + 30}" y="{y + 80}"><shape><fill color="#3b1f6e"/><stroke width="2" '
            f'color="#ffd24a"/><roundRect width="200" height="200" radius="16"/><endFill/></shape></child>'
            f'<child name="container_roomicon" x="{x + 30}" y="{y + 80}"><sprite/></child>'
            f'{text("txt_roomname", x + 250, y + 90, w - 280, 34, 24, "#ffe066", True, "", "left")}'
            f'{text("text_dis", x + 250, y + 130, w - 280, 150, 18, "#ffffff", False, "", "left")}'
            f'<child name="continueBtn" class="DailyEventContinueBtn" x="{x + (w - 170) // 2}" y="{y + h - 80}"/>'
            f'<child name="closeBtn" class="DailyEventCloseBtn" x="{x + w - 56}" y="{y + 14}"/></sprite>']


def story_lines():
    """The paged story frame: the pages sit in "panelContainer", scaled to the panel."""
    w, h = 640, 600
    x, y = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    return [button("StoryNextBtn", "#ffd24a", "IDS_TAVI_HELP_NEXT", 120, steady_caption=True),
            button("StoryPrevBtn", "#ffd24a", "IDS_TAVI_HELP_BACK", 120, steady_caption=True),
            button("StoryLetsGoBtn", "#5fd38a", "IDS_TAVI_CONTINUE", steady_caption=True),
            button("StoryPlayNowBtn", "#5fd38a", "IDS_TAVI_PLAY_NOW", steady_caption=True),
            close_button("StoryBackBtn"),
            f'  <sprite name="MultiPanelPopup">{SHADE}{panel(w, h, x, y)}'
            f'{text("title", x + 20, y + 14, w - 80, 40, 28, "#ffd24a", True)}'
            f'<child name="panelContainer" x="{x + 32}" y="{y + 64}" scaleX="0.8" scaleY="0.8"><sprite/></child>'
            f'<child name="prevBtn" class="StoryPrevBtn" x="{x + 30}" y="{y + h - 66}"/>'
            f'<child name="nextBtn" class="StoryNextBtn" x="{x + w - 150}" y="{y + h - 66}"/>'
            f'<child name="letsGoBtn" class="StoryLetsGoBtn" x="{x + (w - 170) // 2}" y="{y + h - 66}"/>'
            f'<child name="playNowBtn" class="StoryPlayNowBtn" x="{x + (w - 170) // 2}" y="{y + h - 66}"/>'
            f'<child name="backBtn" class="StoryBackBtn" x="{x + w - 54}" y="{y + 14}"/></sprite>']


def gift_lines():
    w, h = 520, 400
    x, y = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    out = [button("GiftCollectBtn", "#5fd38a", "IDS_TAVI_COLLECT", steady_caption=True), close_button("GiftCloseBtn")]
    # The reward animations: a burst that grows over six frames and stops on the last.
    # Tickets and coins grow as their one picture, power-ups as a disc.
    pictures = {"tickets": ticket_shape(90, -45, -27.9), "coins": coin_shape(80, -40, -40)}
    for kind, colour, _ in KINDS:
        face = pictures.get(kind) or (f'<shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/><circle radius="40"/>'
                                      f'<endFill/></shape>')
        frames = "".join(f'<frame><child scaleX="{0.4 + 0.12 * i:.2f}" scaleY="{0.4 + 0.12 * i:.2f}" alpha="{0.4 + 0.1 * i:.1f}">'
                         f'{face}</child></frame>' for i in range(6))
        out.append(f'  <clip name="giftReward_{kind}_anim" playing="false">{frames}</clip>')
    info = "".join(f'<frame label="{kind}">{text("txt_1", 0, 0, w - 60, 34, 24, "#ffffff", True)}'
                   f'{text("txt_2", 0, 36, w - 60, 30, 22, "#ffe066", True, sentence)}'
                   f'<child name="giftReward_tickets" class="giftReward_tickets_anim" x="{(w - 60) // 2}" y="140"/>'
                   f'<child name="giftReward_coins" class="giftReward_coins_anim" x="{(w - 60) // 2}" y="140"/>'
                   f'<child name="giftReward_power" class="giftReward_powerUps_anim" x="{(w - 60) // 2}" y="140"/></frame>'
                   for kind, _, sentence in KINDS)
    out.append(f'  <clip name="GiftTextInfo" playing="false">{info}</clip>')
    icons = "".join(f'<frame label="{kind}"><child><shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/>'
                    f'<roundRect x="-40" y="-30" width="80" height="60" radius="8"/><endFill/><fill color="#ffd24a"/>'
                    f'<rect x="-6" y="-30" width="12" height="60"/><endFill/></shape></child></frame>'
                    for kind, colour, _ in KINDS)
    out.append(f'  <clip name="GiftIcon" playing="false">{icons}</clip>')
    out.append(f'  <sprite name="giftNotification_popUp">{SHADE}{panel(w, h, x, y)}'
               f'<child name="gift_box" x="{x + w // 2}" y="{y + 70}"><sprite><child name="gift_icon" class="GiftIcon"/></sprite></child>'
               f'<child name="text_info" class="GiftTextInfo" x="{x + 30}" y="{y + 120}"/>'
               f'<child name="collectBtn" class="GiftCollectBtn" x="{x + (w - 170) // 2}" y="{y + h - 70}"/>'
               f'<child name="closeBtn" class="GiftCloseBtn" x="{x + w - 54}" y="{y + 14}"/></sprite>')
    return out


def download_lines():
    """"New rooms": the ui library's cream window with its blue title band,
    cut to what it holds: the title, three new room doors (each with its
    "NEW" tag, in the colours of the lobby's room themes), the line under
    them and the Continue button, with no empty band between them."""
    w, h = 520, 330
    x, y = (STAGE_W - w) // 2, (STAGE_H - h) // 2
    window = (f'<child name="panel" x="{x}" y="{y}"><shape><fill color="#000000" alpha="0.35"/>'
              f'<roundRect x="6" y="10" width="{w}" height="{h}" radius="24"/><endFill/>'
              f'<fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/><roundRect width="{w}" height="{h}" radius="24"/>'
              f'<endFill/><noStroke/><linearGradient width="{w}" height="70" rotation="90"><stop ratio="0" color="#4a1a7a"/>'
              f'<stop ratio="1" color="#1d2f8f"/></linearGradient><roundRect x="4" y="4" width="{w - 8}" height="70" radius="20"/>'
              f'<endFill/></shape></child>')
    doors = []
    door_w, door_h, gap = 84, 104, 40
    left = x + (w - (3 * door_w + 2 * gap)) // 2
    for i, (wall, glow) in enumerate((("#e8590c", "#ffd8a8"), ("#2f9e44", "#b2f2bb"), ("#7048e8", "#d0bfff"))):
        dx = left + i * (door_w + gap)
        arch = door_w // 2
        doors.append(
            f'<child name="newRoom{i + 1}" x="{dx}" y="{y + 86}"><shape>'
            f'<fill color="{wall}"/><rect y="{arch}" width="{door_w}" height="{door_h - arch}"/><endFill/>'
            f'<fill color="{wall}"/><circle x="{arch}" y="{arch}" radius="{arch}"/><endFill/>'
            f'<fill color="{glow}"/><rect x="14" y="{arch}" width="{door_w - 28}" height="{door_h - arch}"/><endFill/>'
            f'<fill color="{glow}"/><circle x="{arch}" y="{arch}" radius="{arch - 14}"/><endFill/>'
            f'<fill color="{wall}"/><circle x="{door_w - 22}" y="{door_h - 24}" radius="4"/><endFill/></shape></child>'
            f'<child x="{dx + door_w - 34}" y="{y + 78}"><shape><fill color="#e8173b"/><stroke width="2" color="#ffffff"/>'
            f'<roundRect width="46" height="22" radius="11"/><endFill/></shape></child>'
            f'<child x="{dx + door_w - 34}" y="{y + 80}"><text size="13" bold="true" color="#ffffff" align="center" '
            f'width="46" height="18" text="NEW"/></child>')
    return ['  <text name="DownloadCompleteText" size="20" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
            'width="460" height="56" text="New rooms have arrived! Continue to find them in the lobby."/>',
            '  <text name="DownloadCompleteTitle" size="30" color="#ffffff" bold="true" align="center" width="520" height="44" '
            'text="New rooms"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>',
            f'  <clip name="downloadComplete"><frame><child name="dim" class="Dim"/>{window}'
            f'<child name="title" class="DownloadCompleteTitle" x="{x}" y="{y + 14}"/>{"".join(doors)}'
            f'<child name="text" class="DownloadCompleteText" x="{x + 30}" y="{y + 198}"/>'
            f'<child name="continueBtn" class="ContinueButton" x="{x + (w - 200) // 2}" y="{y + 258}"/></frame></clip>']


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
write(os.path.join(content, "ui_extras", "library.xml"), "  <!-- lobby popups -->", "  <!-- /lobby popups -->",
      daily_event_lines() + story_lines())
write(os.path.join(content, "ui", "library.xml"), "  <!-- lobby popups -->", "  <!-- /lobby popups -->",
      gift_lines() + download_lines())
