"""The lobby's top bar (its counters, button bar and settings box) as
make-lobby-art.py writes it, with the text and button clips the lobby's
other libraries share."""
import os

from currencyart import coin_shape, medal_shape, powerup_shape, ticket_shape

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "content")
INSTALLED = os.path.join(HERE, "..", "data", "swf")
TOPBAR_OUT = {True: os.path.join(DATA, "topbar", "topbar_0", "library.xml"),
              False: os.path.join(INSTALLED, "topbar_0", "library.xml")}

def text(name, size, colour, width, height, value, bold=False, align="center"):
    b = ' bold="true"' if bold else ""
    return (f'  <text name="{name}" size="{size}" color="{colour}"{b} align="{align}" width="{width}" height="{height}" '
            f'text="{value}"/>\n')


def button_clip(name, face, label):
    frames = ""
    for state, alpha in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")):
        frames += (f'    <frame label="{state}">\n'
                   f'      <child name="face" class="{face}" alpha="{alpha}"/>\n'
                   + (f'      <child name="text" class="{label}"/>\n' if label else "")
                   + '    </frame>\n')
    return f'  <clip name="{name}">\n{frames}  </clip>\n'


def topbar(web):
    x = '<?xml version="1.0" encoding="utf-8"?>\n'
    x += '<!-- Written by scripts/make-lobby-art.py: the top bar with its counters, button bar and settings box. -->\n'
    x += '<library name="topBar_0">\n'
    x += '  <shape name="BarFace"><fill color="#1b1f3a" alpha="0.9"/><roundRect width="150" height="34" radius="17"/><endFill/></shape>\n'
    x += '  <shape name="PlusFace"><fill color="#2f9e44"/><circle x="14" y="14" radius="14"/><endFill/><fill color="#ffffff"/><rect x="12" y="6" width="4" height="16"/><rect x="6" y="12" width="16" height="4"/><endFill/></shape>\n'
    x += button_clip("PlusButton", "PlusFace", None)
    x += text("CounterText", 16, "#ffffff", 100, 24, "0", True)
    x += text("TimerText", 11, "#ffe066", 150, 16, "")
    x += text("FreeSpinText", 8, "#ffe066", 150, 20, "")
    for name, icon in (("moneyBar", "#fab005"), ("money_2Bar", "#e64980"), ("bingoBar", "#4dabf7"), ("pupBar", "#9775fa"), ("spinBar", "#ff922b")):
        field = "textCoin" if name in ("moneyBar", "money_2Bar") else "textBingo"
        plus = {"moneyBar": "plusCoinBtn", "money_2Bar": "plusCoinBtn", "bingoBar": "plusBingoBtn", "pupBar": "plusCoinBtn", "spinBar": "plusSpinBtn"}[name]
        extra = '      <child name="textTimer" class="TimerText" x="0" y="36"/>\n' if name == "bingoBar" else ""
        # Coins and tickets show the pictures every other screen shows for them.
        # The bingo medals show the medal the quests give.
        icon_art = {"moneyBar": coin_shape(26, 4, 4), "bingoBar": ticket_shape(28, 3, 8.3),
                    "money_2Bar": medal_shape(22, 6, 3), "pupBar": powerup_shape(26, 4, 4)}.get(
            name, f'<shape><fill color="{icon}"/><circle x="17" y="17" radius="13"/><endFill/></shape>')
        x += (f'  <clip name="{name}Art">\n    <frame>\n      <child name="face" class="BarFace"/>\n'
              f'      <child name="icon">{icon_art}</child>\n'
              f'      <child name="{field}" class="CounterText" x="34" y="5"/>\n'
              f'      <child name="{plus}" class="PlusButton" x="120" y="3"/>\n{extra}    </frame>\n  </clip>\n')
    frames = ""
    for pct in range(1, 101):
        frames += (f'    <frame><child name="face" class="BarFace"/><child name="fill"><shape><fill color="#51cf66"/>'
                   f'<roundRect x="4" y="24" width="{max(1, round(pct * 1.42))}" height="6" radius="3"/><endFill/></shape></child>'
                   f'<child name="textXp" class="XpText" x="34" y="2"/><child name="textLevel" class="LevelNumber" x="0" y="4"/>'
                   f'<child name="profileBtn" class="ProfileButton" x="0" y="0"/></frame>\n')
    x += text("XpText", 12, "#ffffff", 110, 18, "0/0 XP")
    x += text("LevelNumber", 16, "#ffd43b", 30, 24, "1", True)
    x += '  <shape name="ProfileFace"><fill color="#ffffff" alpha="0.01"/><rect width="30" height="30"/><endFill/></shape>\n'
    x += button_clip("ProfileButton", "ProfileFace", None)
    x += f'  <clip name="xpBarArt">\n{frames}  </clip>\n'
    x += '  <shape name="SmallFace"><fill color="#5b8ef0"/><roundRect width="80" height="30" radius="15"/><endFill/></shape>\n'
    labels = {"storeBtn": "Store", "mailBtn": "Mail", "dailySpin": "Wheel", "dailyResume": "Bonus", "surpriseRoom": "Quest",
              "settingsOnBtn": "Settings", "settingsOffBtn": "Close", "soundEnableBtn": "Sound on", "soundDisableBtn": "Sound off",
              "musicEnableBtn": "Music on", "musicDisableBtn": "Music off", "helpBtn": "Help", "supportBtn": "Support",
              "privacyBtn": "Privacy", "homeBtn": "Lobby", "tournamentRoom": "Tournament",
              "slots_btn": "Slots", "storeScreenBtn": "Store", "subscriptionBtn": "Subscribe"}
    for key, label in labels.items():
        face = "SmallFace"
        if key == "tournamentRoom":
            # The longest label: a wider face and a point smaller, so the word fits whole.
            face = "TournamentFace"
            x += '  <shape name="TournamentFace"><fill color="#5b8ef0"/><roundRect width="88" height="30" radius="15"/><endFill/></shape>\n'
            x += text(f"L_{key}", 12, "#ffffff", 88, 20, label, True)
        else:
            x += text(f"L_{key}", 13, "#ffffff", 80, 20, label, True)
        frames = "".join(f'    <frame label="{st}"><child name="face" class="{face}" alpha="{a}"/><child name="text" class="L_{key}" y="6"/></frame>\n'
                         for st, a in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")))
        x += f'  <clip name="B_{key}">\n{frames}  </clip>\n'
    x += ('  <clip name="HolderMessage"><frame label="red"><child><shape><fill color="#e03131"/><circle x="9" y="9" radius="9"/><endFill/></shape></child></frame>'
          '<frame label="green"><child><shape><fill color="#2f9e44"/><circle x="9" y="9" radius="9"/><endFill/></shape></child></frame></clip>\n')
    x += text("MessageCount", 11, "#ffffff", 18, 16, "0", True)
    # The glows behind the wheel, bonus and quest buttons: two frames that pulse when played.
    # Its first frame is empty: a glow stopped on it does not show.
    x += ('  <clip name="ButtonGlow"><frame/>'
          '<frame><child><shape><fill color="#ffe066" alpha="0.45"/><roundRect x="-4" y="0" width="88" height="30" radius="15"/><endFill/></shape></child></frame>'
          '<frame><child><shape><fill color="#ffe066" alpha="0.8"/><roundRect x="-8" y="0" width="96" height="30" radius="15"/><endFill/></shape></child></frame></clip>\n')
    # The incentive-ad button of the web bars, with the prize wheel's collection countdown under its label.
    if web:
        x += text("L_incentiveAd", 13, "#ffffff", 80, 20, "Free spin", True)
        x += text("AdCollectionText", 10, "#ffe066", 150, 16, "")
        x += ('  <clip name="B_incentiveAd"><frame><child name="face" class="SmallFace"/><child name="text" class="L_incentiveAd" y="6"/>'
              '<child name="text_collection_expires" class="AdCollectionText" x="-35" y="31"/></frame></clip>\n')
    x += '  <sprite name="buttonBarArt">\n'
    for key, i in (("dailySpinGlow", 2), ("dailyBonusGlow", 3), ("surpriseroom_Glow", 4)):
        x += f'    <child name="{key}" class="ButtonGlow" x="{i * 86}" y="0"/>\n'
    for i, key in enumerate(("storeBtn", "mailBtn", "dailySpin", "dailyResume", "surpriseRoom")):
        x += f'    <child name="{key}" class="B_{key}" x="{i * 86}" y="0"/>\n'
    # The wheel arrow points at the wheel while its daily free spin waits;
    # on the web the wheel's button counts down to the next free spin. Both
    # sit under the bar: above it lie the rooms' chat and power-ups.
    x += '    <child name="wheelArrow" class="ArrowHint" x="262" y="31" visible="false"/>\n'
    if web:
        x += '    <child name="dailySpinText" class="FreeSpinText" x="137" y="30"/>\n'
    x += '    <child name="holderMessage" class="HolderMessage" x="150" y="-6" visible="false"/>\n'
    x += '    <child name="textmessage" class="MessageCount" x="150" y="-5" visible="false"/>\n'
    x += '  </sprite>\n'
    # On the web the bar stays over the rooms: the box is a wide, low strip
    # under the bar, clear of the purchase panel's options below it.
    columns, box_w, box_h, box_x, row0 = (4, 370, 84, -290, 8) if web else (2, 190, 250, -110, 12)
    x += f'  <shape name="BoxFace"><fill color="#1b1f3a" alpha="1"/><roundRect width="{box_w}" height="{box_h}" radius="14"/><endFill/></shape>\n'
    x += '  <sprite name="settingsBoxArt">\n    <child name="face" class="BoxFace"/>\n'
    box_keys = ("soundEnableBtn", "musicEnableBtn", "helpBtn", "supportBtn", "privacyBtn", "homeBtn", "storeScreenBtn")
    # The subscription is sold on the web only.
    for i, key in enumerate(box_keys + (("subscriptionBtn",) if web else ())):
        x += f'    <child name="{key}" class="B_{key}" x="{10 + (i % columns) * 90}" y="{row0 + (i // columns) * 40}"/>\n'
    x += f'    <child name="soundDisableBtn" class="B_soundDisableBtn" x="10" y="{row0}"/>\n'
    x += f'    <child name="musicDisableBtn" class="B_musicDisableBtn" x="100" y="{row0}"/>\n'
    x += '  </sprite>\n'
    x += ('  <sprite name="topSettingsArt">\n    <child name="settingsOnBtn" class="B_settingsOnBtn"/>\n'
          '    <child name="settingsOffBtn" class="B_settingsOffBtn"/>\n'
          f'    <child name="settingsBox" class="settingsBoxArt" x="{box_x}" y="36"/>\n  </sprite>\n')
    x += '  <shape name="HintArrow"><fill color="#ffd43b"/><path><moveTo x="10" y="0"/><lineTo x="20" y="14"/><lineTo x="0" y="14"/><lineTo x="10" y="0"/></path><endFill/></shape>\n'
    x += '  <clip name="ArrowHint"><frame><child class="HintArrow"/></frame><frame><child class="HintArrow" y="4"/></frame></clip>\n'
    # The offer button: its label, its time left and the holder of the promotion picture.
    x += text("OfferLabel", 12, "#ffffff", 110, 18, "OFFER", True)
    x += text("OfferTime", 11, "#ffe066", 110, 30, "")
    x += ('  <sprite name="OfferButton">\n'
          # The built-in picture is the first child of "bgImage": a promotion's
          # downloaded picture takes its place.
          '    <child name="bgImage"><sprite><child><shape><fill color="#e8590c"/><roundRect width="110" height="56" radius="12"/><endFill/></shape></child></sprite></child>\n'
          '    <child name="mcText"><sprite><child name="text" class="OfferLabel" y="4"/></sprite></child>\n'
          '    <child name="txt_timeLeft" class="OfferTime" y="22"/>\n'
          '  </sprite>\n')
    if web:
        # The page's stage is 760 x 580: the bars at four fifths of their size.
        width, bar, scale, bars = 760, 124, ' scaleX="0.8" scaleY="0.8"', (6, 130, 254, 378, 502)
        button_bar, settings, arrows, offer = (165, 530), 676, (226, 472), 640
    else:
        width, bar, scale, bars = 960, 160, "", (8, 170, 330, 490, 650)
        button_bar, settings, arrows, offer = (200, 590), 860, (295, 615), 810
    x += text("RoomTabNew", 10, "#ffe066", 40, 14, "NEW", True)
    # The days-left badge of a downloaded limited room's button.
    x += text("DaysLeftText", 12, "#ffffff", 90, 18, "", True)
    x += ('  <sprite name="daysLeft"><child><shape><fill color="#e03131"/><roundRect width="90" height="20" radius="10"/>'
          '<endFill/></shape></child><child name="text_counter" class="DaysLeftText" y="1"/></sprite>\n')
    x += ('  <clip name="topBar">\n    <frame>\n'
          f'      <child name="band"><shape><fill color="#000000" alpha="0.35"/><rect width="{width}" height="48"/><endFill/></shape></child>\n')
    for name, bx in zip(("xpBar", "moneyBar", "money_2Bar", "bingoBar", "pupBar"), bars):
        x += f'      <child name="{name}" class="{name}Art" x="{bx}" y="7"{scale}/>\n'
    # The prize wheel's spins are counted where the wheel is played: on the
    # web, whose daily-spin button opens it.
    spin_bar = "" if web else ' visible="false"'
    x += (f'      <child name="spinBar" class="spinBarArt" x="{bars[4]}" y="52"{scale}{spin_bar}/>\n'
          f'      <child name="buttonBar" class="buttonBarArt" x="{button_bar[0]}" y="{button_bar[1]}"/>\n'
          f'      <child name="topSettings" class="topSettingsArt" x="{settings}" y="10"/>\n'
          f'      <child name="coinsArrow" class="ArrowHint" x="{arrows[0]}" y="44" visible="false"/>\n'
          f'      <child name="ticketsArrow" class="ArrowHint" x="{arrows[1]}" y="44" visible="false"/>\n'
          f'      <child name="starterPackBtn" class="OfferButton" x="{offer}" y="52" visible="false"/>\n'
          f'      <child name="tournamentRoom" class="B_tournamentRoom" x="{bars[0]}" y="52"/>\n'
          f'      <child name="slots_btn" class="B_slots_btn" x="{bars[0] + 90}" y="52"/>\n'
          # The room-type buttons below them: a limited-time room's, then the
          # jewel and special tabs, which rise into its place when there is none.
          f'      <child name="seasonalRooms" x="{bars[0]}" y="90"><sprite/></child>\n'
          f'      <child name="secondBlackOutRoom" x="{bars[0]}" y="134"><sprite/></child>\n'
          f'      <child name="jewelRooms" x="{bars[0]}" y="212"><sprite><child name="holder"><sprite/></child>'
          '<child name="text_new" class="RoomTabNew" x="86" y="-6"/></sprite></child>\n'
          f'      <child name="specialRooms" x="{bars[0]}" y="242"><sprite><child name="holder"><sprite/></child>'
          '<child name="text_new" class="RoomTabNew" x="86" y="-6"/></sprite></child>\n'
          f'      <child name="btnArrowSelected" x="{bars[0] + 124}" y="212"><shape><fill color="#ffd43b"/><path><moveTo x="0" y="12"/>'
          '<lineTo x="14" y="2"/><lineTo x="14" y="22"/><lineTo x="0" y="12"/></path><endFill/></shape></child>\n')
    if web:
        x += f'      <child name="incentiveAd" class="B_incentiveAd" x="{bars[0] + 180}" y="52" visible="false"/>\n'
    x += '    </frame>\n  </clip>\n'
    x += '</library>\n'
    out = TOPBAR_OUT[web]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(x)
