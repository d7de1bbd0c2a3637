"""The in-room header "roomPanel" (the room's name lines, its icon holder
"stoneMc" on the web, the players and cards counts and the bingos-left
holder "bingoLeft" with its normal counter and its alert clip "animMc"),
the room icons "roomIcon_<art id>" (pattern rooms as a clip with a
"pregame" frame), the phone settings "settingsBox" (lobby button, open and
close buttons, the drop-down "settingsBoxMc" with help and the sound and
music switches), the phone profile box "profileBox" of the purchase panel,
and the hostesses "hostess_<art id>" (the disco room's "_saturday" and
"_week", the panda room's "normal", "happy" and "sad" frames). Same style as
the rest of the library: deep blue panels, white outlines, warm orange
accents."""
import os
import re

from currencyart import coin_shape, ticket_shape

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HEADER_W, HEADER_H = 300, 110
ICON = 64


def rooms():
    text = open(os.path.join(ROOT, "data", "content", "rooms.xml"), encoding="utf-8").read()
    out, seen = [], set()
    for tag in re.findall(r"<room [^>]*>", text):
        a = dict(re.findall(r'(\w+)="([^"]*)"', tag))
        art = a.get("artId", a["id"])
        if art in seen:
            continue
        seen.add(art)
        out.append((art, a.get("type", "classic"), "#" + a.get("colorDaub", "0xFF8204")[2:]))
    return out


def text(size, width, height, value="", align="center", color="#ffffff"):
    return (f'<text size="{size}" color="{color}" bold="true" align="{align}" width="{width}" height="{height}" '
            f'text="{value}"><glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text>')


def panel(w, h, radius=16, fill="#1b3a7a", alpha=0.95):
    return (f'<shape><fill color="{fill}" alpha="{alpha}"/><stroke width="3" color="#ffffff"/>'
            f'<roundRect width="{w}" height="{h}" radius="{radius}"/><endFill/><noStroke/></shape>')


def pill(width, height, top, bottom):
    return (f'<shape><linearGradient width="{width}" height="{height}" rotation="90"><stop ratio="0" color="{top}"/>'
            f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="2" color="#ffffff"/>'
            f'<roundRect width="{width}" height="{height}" radius="{height / 2}"/><endFill/><noStroke/></shape>')


def button(name, label, width, height, top="#ffb03b", bottom="#f06a14", size=15):
    frames = "".join(f'<frame label="{state}"><child name="face">{pill(width, height, top, bottom)}</child>'
                     f'<child name="text" y="{(height - 20) / 2}">{text(size, width, 20, label)}</child></frame>'
                     for state in ("normal", "over", "down", "disabled"))
    return f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>'


def counter(number_child, words_child):
    return (f'<child name="{number_child}" x="0" y="0">{text(26, 60, 32, "0")}</child>'
            f'<child name="{words_child}" x="-6" y="32">{text(10, 72, 18, "bingos left")}</child>')


def header():
    out = []
    add = out.append
    add('  <!-- The in-room header, its icons and the phone settings box. -->')
    add('  <sprite name="RoomPanelNormal">' + counter("numLeftTxt", "leftTxt") + '</sprite>')
    frames = []
    for i in range(12):
        s = 1 + 0.35 * (1 - abs(i - 5.5) / 5.5)
        glow = "#ffe066" if i % 2 == 0 else "#ff6b5b"
        frames.append(f'<frame><child><shape><fill color="{glow}" alpha="0.55"/><circle x="30" y="26" radius="{24 * s:.1f}"/>'
                      '<endFill/></shape></child>'
                      f'<child name="numberMc" scaleX="{s:.2f}" scaleY="{s:.2f}" x="{30 - 30 * s:.1f}" y="{10 - 10 * s:.1f}">'
                      f'<sprite><child name="numLeftTxt">{text(26, 60, 32, "0", color="#ffe066")}</child></sprite></child>'
                      f'<child name="leftMc" y="32"><sprite><child name="leftTxt">{text(12, 60, 18, "bingos left", color="#ffe066")}</child></sprite></child>'
                      '</frame>')
    add(f'  <clip name="RoomPanelAlert">{"".join(frames)}</clip>')
    add(f'  <clip name="roomPanel"><frame><child>{panel(HEADER_W, HEADER_H)}</child>'
        # The icon's holder: its backdrop gives it its size and makes way for the icon.
        f'<child name="stoneMc" x="10" y="10"><sprite><child><shape><fill color="#0b1e44"/><stroke width="2" color="#ffe066"/>'
        f'<circle x="{ICON / 2}" y="{ICON / 2}" radius="{ICON / 2}"/><endFill/><noStroke/></shape></child></sprite></child>'
        f'<child name="cityTxt" x="84" y="8">{text(20, 200, 26, "", align="left")}</child>'
        f'<child name="roomTxt" x="84" y="34">{text(15, 200, 20, "Room", align="left", color="#ffe066")}</child>'
        f'<child name="puppiesTxt" x="84" y="18" visible="false">{text(20, 200, 26, "", align="left")}</child>'
        f'<child name="breastCancerTxt" x="84" y="18" visible="false">{text(18, 200, 26, "Pink Ribbon Room", align="left", color="#ff99cc")}</child>'
        f'<child name="numPlayersTxt" x="84" y="62">{text(20, 50, 24, "0")}</child>'
        f'<child name="playersTxt" x="84" y="86">{text(11, 50, 16, "players")}</child>'
        f'<child name="numCardsTxt" x="150" y="62">{text(20, 50, 24, "0")}</child>'
        f'<child name="cardsTxt" x="150" y="86">{text(11, 50, 16, "cards")}</child>'
        '<child name="bingoLeft" x="224" y="56"><sprite>'
        '<child name="normal" class="RoomPanelNormal"/><child name="animMc" class="RoomPanelAlert"/></sprite></child>'
        '</frame></clip>')
    for art, kind, colour in rooms():
        face = (f'<shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/><circle x="{ICON / 2}" y="{ICON / 2}" '
                f'radius="{ICON / 2 - 4}"/><endFill/><noStroke/></shape>')
        label = f'<child y="{ICON / 2 - 12}">{text(18, ICON, 24, art)}</child>'
        if kind == "pattern":
            add(f'  <clip name="roomIcon_{art}"><frame label="pregame"><child>{face}</child>{label}</frame>'
                f'<frame label="play"><child>{face}</child><child y="{ICON / 2 - 12}">{text(18, ICON, 24, "GO")}</child></frame></clip>')
        else:
            add(f'  <sprite name="roomIcon_{art}"><child>{face}</child>{label}</sprite>')
    return out


def settings():
    out = []
    add = out.append
    add(button("SettingsLobbyBtn", "LOBBY", 90, 36, "#5b8ef0", "#2a4fb8"))
    add(button("SettingsOnBtn", "SETTINGS", 110, 36))
    add(button("SettingsOffBtn", "CLOSE", 110, 36, "#ff6b5b", "#c0261a"))
    add(button("SettingsHelpBtn", "HELP", 180, 34, "#5fd38a", "#1f8a4a"))
    for kind in ("Sound", "Music"):
        add(button(f"Settings{kind}OnBtn", f"{kind.upper()} ON", 180, 34, "#5fd38a", "#1f8a4a"))
        add(button(f"Settings{kind}OffBtn", f"{kind.upper()} OFF", 180, 34, "#8a9bb8", "#4a5a78"))
    add(f'  <sprite name="SettingsDropDown"><child>{panel(204, 148)}</child>'
        '<child name="helpBtn" class="SettingsHelpBtn" x="12" y="12"/>'
        '<child name="soundEnableBtn" class="SettingsSoundOnBtn" x="12" y="56"/>'
        '<child name="soundDisableBtn" class="SettingsSoundOffBtn" x="12" y="56"/>'
        '<child name="musicEnableBtn" class="SettingsMusicOnBtn" x="12" y="100"/>'
        '<child name="musicDisableBtn" class="SettingsMusicOffBtn" x="12" y="100"/></sprite>')
    add('  <clip name="settingsBox"><frame>'
        '<child name="lobbyBtn" class="SettingsLobbyBtn" x="0" y="0"/>'
        '<child name="settingsOnBtn" class="SettingsOnBtn" x="98" y="0"/>'
        '<child name="settingsOffBtn" class="SettingsOffBtn" x="98" y="0"/>'
        '<child name="settingsBoxMc" class="SettingsDropDown" x="4" y="44"/></frame></clip>')
    return out


def profile_box():
    out = []
    add = out.append
    add(button("ProfilePlusBtn", "+", 30, 30, "#5fd38a", "#1f8a4a", 20))
    bar = ('<child><shape><fill color="#0b1e44"/><stroke width="2" color="#ffffff"/><roundRect width="170" height="36" '
           'radius="18"/><endFill/><noStroke/></shape></child>')
    coin = f'<child name="icon" x="6" y="6">{coin_shape(24)}</child>'
    ticket = f'<child name="icon" x="5" y="9">{ticket_shape(28)}</child>'
    add(f'  <clip name="ProfileMoneyBar"><frame>{bar}{coin}<child name="textCoin" x="36" y="6">{text(18, 96, 24, "0")}</child>'
        '<child name="plusCoinBtn" class="ProfilePlusBtn" x="136" y="3"/></frame></clip>')
    # The tickets bar is shown on its frame 100: the earlier frames are its fill-up.
    tframes = "".join(f'<frame>{bar}{ticket}<child name="textTickets" x="36" y="6">{text(18, 96, 24, "0")}</child>'
                      '<child name="plusTicketBtn" class="ProfilePlusBtn" x="136" y="3"/></frame>' for _ in range(100))
    add(f'  <clip name="ProfileTicketsBar">{tframes}</clip>')
    add('  <sprite name="ProfileXpBar"><child><shape><fill color="#0b1e44"/><stroke width="2" color="#ffffff"/>'
        '<roundRect width="170" height="70" radius="14"/><endFill/><noStroke/></shape></child>'
        # Until the player's picture comes (a guest has none), a figure.
        '<child x="6" y="6"><shape><fill color="#8a9bb8"/><stroke width="2" color="#ffffff"/><roundRect width="58" height="58" radius="8"/>'
        '<endFill/><noStroke/><fill color="#e8eef8"/><circle x="29" y="22" radius="11"/>'
        '<roundRect x="11" y="36" width="36" height="22" radius="11"/><endFill/></shape></child>'
        # The pictures load fitted inside 250 (the stand-in silhouette) or 150 (the
        # player's own) from the holder's corner: scaled so 250 fills the 58 slot.
        '<child name="imageHolder" x="6" y="6" scaleX="0.232" scaleY="0.232"><sprite/></child>'
        f'<child name="name_text" x="70" y="8">{text(15, 96, 22, "", align="left")}</child>'
        f'<child x="70" y="36">{text(13, 40, 20, "LVL", align="left", color="#ffe066")}</child>'
        f'<child name="textLevel" x="110" y="34">{text(18, 50, 24, "1", align="left", color="#ffe066")}</child></sprite>')
    add('  <sprite name="profileBox"><child name="xpBar" class="ProfileXpBar" x="0" y="0"/>'
        '<child name="moneyBar" class="ProfileMoneyBar" x="0" y="78"/>'
        '<child name="ticketsBar" class="ProfileTicketsBar" x="0" y="120"/></sprite>')
    return out


def face(colour, mood="normal"):
    mouth = {"normal": '<moveTo x="40" y="66"/><lineTo x="60" y="72"/><lineTo x="80" y="66"/>',
             "happy": '<moveTo x="36" y="62"/><lineTo x="60" y="80"/><lineTo x="84" y="62"/>',
             "sad": '<moveTo x="40" y="76"/><lineTo x="60" y="66"/><lineTo x="80" y="76"/>'}[mood]
    return (f'<child><shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/><circle x="60" y="60" radius="48"/>'
            '<endFill/><noStroke/></shape></child>'
            '<child><shape><fill color="#fde3c8"/><circle x="60" y="58" radius="32"/><endFill/>'
            '<fill color="#2b2b40"/><circle x="48" y="52" radius="4"/><circle x="72" y="52" radius="4"/><endFill/>'
            f'<stroke width="3" color="#c0261a"/><path>{mouth}</path><noStroke/></shape></child>')


def hostesses():
    out = []
    add = out.append
    for art, kind, colour in rooms():
        if kind == "disco":
            for day, c in (("saturday", "#ff00ff"), ("week", "#7a1a8a")):
                add(f'  <sprite name="hostess_{art}_{day}">{face(c)}'
                    f'<child y="100">{text(12, 120, 18, day.upper())}</child></sprite>')
        elif kind == "pandaJam":
            frames = "".join(f'<frame label="{m}">{face("#222222", m)}</frame>' for m in ("normal", "happy", "sad"))
            add(f'  <clip name="hostess_{art}">{frames}</clip>')
        else:
            add(f'  <sprite name="hostess_{art}">{face(colour)}</sprite>')
    return out


def entries():
    return header() + settings() + profile_box() + hostesses()
