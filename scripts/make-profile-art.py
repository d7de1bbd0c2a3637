#!/usr/bin/env python3
"""Writes the placeholder art of the profile popup (the "profile" library:
the popup with its tab strip and pages, the room tile, the item tile, the
pet row and the power-up slot), in the style of the "ui" library, and the
pictures it loads that the data folder lacks: the power-up pictures, the
pets and their houses, the room door pictures and the pictures of any
collection item without one."""
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
OUT = os.path.join(DATA, "content", "profile", "library.xml")

W, H = 720, 500          # the popup
PAGE_Y = 96              # where the pages start
TILE_W, TILE_H = 159, 46  # the web tile (the placeholder's size)
GAP = 8                   # the separator's width


def text(name, size, colour, width, height, value="", bold=False, align="center", wrap=False):
    b = ' bold="true"' if bold else ""
    w = ' multiline="true" wordWrap="true"' if wrap else ""
    return (f'  <text name="{name}" size="{size}" color="{colour}"{b} align="{align}"{w} width="{width}" height="{height}" '
            f'text="{value}"/>\n')


def shape(name, colour, width, height, radius=0, alpha=1, rim=None):
    s = f'  <shape name="{name}"><fill color="{colour}" alpha="{alpha}"/>'
    s += f'<roundRect width="{width}" height="{height}" radius="{radius}"/>' if radius else f'<rect width="{width}" height="{height}"/>'
    s += '<endFill/>'
    if rim:
        s += f'<stroke width="2" color="{rim}"/>'
        s += f'<roundRect width="{width}" height="{height}" radius="{radius}"/>' if radius else f'<rect width="{width}" height="{height}"/>'
        s += '<noStroke/>'
    return s + '</shape>\n'


def button_clip(name, face, label=None, label_x=0, label_y=0):
    frames = ""
    for state, alpha in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")):
        frames += (f'    <frame label="{state}"><child name="face" class="{face}" alpha="{alpha}"/>'
                   + (f'<child name="text" class="{label}" x="{label_x}" y="{label_y}"/>' if label else "")
                   + '</frame>\n')
    return f'  <clip name="{name}">\n{frames}  </clip>\n'


def library():
    x = '<?xml version="1.0" encoding="utf-8"?>\n'
    x += '<!-- Written by scripts/make-profile-art.py: the profile popup, its tabs and tiles. -->\n'
    x += '<library name="profile">\n'
    # Faces.
    x += ('  <shape name="Backdrop"><linearGradient width="%d" height="%d" rotation="90"><stop ratio="0" color="#3a6fd8"/>'
          '<stop ratio="1" color="#1b3a7a"/></linearGradient><roundRect width="%d" height="%d" radius="20"/><endFill/>'
          '<stroke width="3" color="#ffffff" alpha="0.8"/><roundRect width="%d" height="%d" radius="20"/><noStroke/></shape>\n'
          % (W, H, W, H, W, H))
    x += shape("PremiumBack", "#ffd43b", W - 16, H - 16, 16, 0.18)
    x += ('  <shape name="PremiumStar"><fill color="#ffd43b"/><path><moveTo x="14" y="0"/><lineTo x="18" y="10"/><lineTo x="28" y="10"/>'
          '<lineTo x="20" y="17"/><lineTo x="23" y="28"/><lineTo x="14" y="21"/><lineTo x="5" y="28"/><lineTo x="8" y="17"/>'
          '<lineTo x="0" y="10"/><lineTo x="10" y="10"/><lineTo x="14" y="0"/></path><endFill/></shape>\n')
    x += ('  <shape name="CloseFace"><fill color="#e03131"/><circle x="16" y="16" radius="16"/><endFill/><stroke width="3" color="#ffffff"/>'
          '<path><moveTo x="10" y="10"/><lineTo x="22" y="22"/></path><path><moveTo x="22" y="10"/><lineTo x="10" y="22"/></path><noStroke/></shape>\n')
    x += button_clip("CloseButton", "CloseFace")
    x += shape("TabFace", "#ffffff", 150, 34, 10, 0.18)
    x += shape("TabOn", "#ffd43b", 150, 34, 10)
    x += shape("GreenFace", "#2f9e44", 150, 40, 12, 1, "#ffffff")
    x += shape("BlueFace", "#1971c2", 130, 34, 10, 1, "#ffffff")
    x += shape("Panel", "#ffffff", W - 40, H - PAGE_Y - 20, 14, 0.12)
    x += shape("Frame", "#ffffff", 90, 90, 12, 0.2, "#ffffff")
    x += shape("DoorFrame", "#ffffff", 180, 100, 12, 0.2, "#ffffff")
    x += text("TabText", 15, "#ffffff", 150, 22, "", True)
    x += text("Label", 15, "#ffe066", 170, 22, "", True, "left")
    x += text("CollectionsLabel", 15, "#ffe066", 200, 22, "Collections:", True, "left")
    x += text("Value", 17, "#ffffff", 150, 24, "", True, "left")
    x += text("Name", 24, "#ffffff", 300, 32, "", True, "left")
    x += ('  <text name="Unlock" size="15" color="#ffffff" align="center" multiline="true" wordWrap="true" width="220" height="44" text=""/>\n')
    x += text("ButtonText", 17, "#ffffff", 150, 26, "", True)
    x += text("SmallButtonText", 14, "#ffffff", 130, 22, "", True)
    x += text("Title", 18, "#ffe066", 300, 26, "", True, "left")
    x += text("Small", 12, "#ffffff", 150, 18, "", False)
    x += text("SmallBold", 12, "#ffffff", 150, 18, "", True)
    x += text("Tiny", 10, "#ffffff", 90, 14, "", True)

    # The tab strip: a frame per tab, the chosen tab lit.
    tabs = [("profileBtn", "profileTabTxt", "profile_Tab"), ("colectionsBtn", "collectionsTabTxt", "collections_Tab"),
            ("powerUpsBtn", "powUpsTabTxt", "powUp_Tab"), ("smileysBtn", "smileysTabTxt", "smileys_Tab")]
    for btn, _, _ in tabs:
        x += button_clip("Tab_" + btn, "TabFace")
    frames = ""
    for label in [t[2] for t in tabs] + ["glimmos_selected"]:
        lit = "collections_Tab" if label == "glimmos_selected" else label
        kids = ""
        for i, (btn, txt, frame) in enumerate(tabs):
            if frame == lit:
                kids += f'<child name="lit_{i}" class="TabOn" x="{i * 160}"/>'
        # The labels lie under the see-through buttons, which take the clicks.
        for i, (btn, txt, frame) in enumerate(tabs):
            kids += f'<child name="{txt}" class="TabText" x="{i * 160}" y="6"/>'
            kids += f'<child name="{btn}" class="Tab_{btn}" x="{i * 160}"/>'
        frames += f'    <frame label="{label}">{kids}</frame>\n'
    x += f'  <clip name="TabStrip">\n{frames}  </clip>\n'

    # The profile page.
    x += button_clip("PlayButton", "GreenFace", "ButtonText", 0, 7)
    x += button_clip("ConnectButton", "BlueFace", "SmallButtonText", 0, 6)
    x += ('  <sprite name="ProfilePage">\n'
          '    <child name="avatarFrame" class="Frame" x="20" y="10"/>\n'
          '    <child name="avatarPic"><sprite/></child>\n'
          '    <child name="nameTxt" class="Name" x="130" y="10"/>\n'
          '    <child name="levelTxt" class="Label" x="130" y="50"/>\n'
          '    <child name="levelNumberTxt" class="Value" x="190" y="49"/>\n'
          '    <child name="weekTxt" class="Title" x="20" y="120"/>\n'
          '    <child name="myBingosTxt" class="Label" x="20" y="152"/>\n'
          '    <child name="myBingosNumberTxt" class="Value" x="200" y="151"/>\n'
          '    <child name="teamBingosTxt" class="Label" x="20" y="182"/>\n'
          '    <child name="teamBingosNumberTxt" class="Value" x="200" y="181"/>\n'
          '    <child name="allbingosTxt" class="Label" x="20" y="222"/>\n'
          '    <child name="allbingosNumberTxt" class="Value" x="200" y="221"/>\n'
          '    <child name="collectionsLabel" class="CollectionsLabel" x="20" y="252"/>\n'
          '    <child name="collectionsNumbertTxt" class="Value" x="200" y="251"/>\n'
          '    <child name="doorFrame" class="DoorFrame" x="440" y="40"/>\n'
          '    <child name="roomIconBg"><sprite><child><shape><fill color="#000000" alpha="0.01"/><rect x="440" y="40" width="180" height="100"/><endFill/></shape></child></sprite></child>\n'
          '    <child name="roomIcon"><sprite/></child>\n'
          '    <child name="messageUnlockTxt" class="Unlock" x="420" y="150"/>\n'
          '    <child name="playBtn" class="PlayButton" x="455" y="205"/>\n'
          '    <child name="connectBtn" class="ConnectButton" x="20" y="300" visible="false"/>\n'
          '  </sprite>\n')
    x = x.replace('<child name="avatarPic"><sprite/></child>', '<child name="avatarPic" x="25" y="15"><sprite/></child>')
    x = x.replace('<child name="roomIcon"><sprite/></child>', '<child name="roomIcon" x="440" y="40"><sprite/></child>')

    # The room tile.
    x += shape("TileFace", "#ffffff", TILE_W, TILE_H, 8, 0.16)
    bands = [("#2b8a3e", "roomactiveTxt"), ("#f08c00", "roomcompleteTxt"), ("#495057", "roomlockedTxt"), ("#862e9c", "roomexpiredTxt")]
    frames = ""
    for colour, field in bands:
        frames += (f'    <frame><child name="band"><shape><fill color="{colour}"/><roundRect width="{TILE_W - 46}" height="16" radius="5"/><endFill/></shape></child>'
                   f'<child name="{field}" class="SmallBold" x="0" y="0" scaleX="0.75"/></frame>\n')
    x += f'  <clip name="CollectionBar">\n{frames}  </clip>\n'
    x += ('  <sprite name="RoomFillBar">\n'
          f'    <child name="roomBar"><shape><fill color="#000000" alpha="0.35"/><roundRect width="{TILE_W - 46}" height="12" radius="5"/><endFill/></shape></child>\n'
          f'    <child name="fillBar"><shape><fill color="#51cf66"/><roundRect width="{TILE_W - 46}" height="12" radius="5"/><endFill/></shape></child>\n'
          f'    <child name="numbarTxt" class="Tiny" x="{(TILE_W - 46 - 90) / 2}" y="-1"/>\n'
          '  </sprite>\n')
    frames = ""
    for colour in ("#4dabf7", "#4dabf7", "#868e96", "#9c36b5"):
        frames += f'    <frame><child name="back"><shape><fill color="{colour}" alpha="0.5"/><roundRect width="40" height="40" radius="6"/><endFill/></shape></child></frame>\n'
    x += f'  <clip name="IconFrames">\n{frames}  </clip>\n'
    x += ('  <sprite name="TicketBadge"><child><shape><fill color="#f59f00"/><roundRect width="34" height="16" radius="5"/><endFill/></shape></child>'
          '<child name="numbonusTxt" class="Tiny" x="-28" y="1" scaleX="1"/></sprite>\n')
    x = x.replace('<child name="numbonusTxt" class="Tiny" x="-28" y="1" scaleX="1"/>', '<child name="numbonusTxt" class="TinyBadge" y="1"/>')
    x += text("TinyBadge", 10, "#ffffff", 34, 14, "", True)
    x += ('  <sprite name="MessageBox"><child><shape><fill color="#000000" alpha="0.6"/><roundRect width="%d" height="14" radius="4"/><endFill/></shape></child>'
          '<child name="roomexpiresTxt" class="TinyWide"/></sprite>\n' % TILE_W)
    x += text("TinyWide", 10, "#ffe066", TILE_W, 14, "", True)
    x += ('  <shape name="CheckMark"><stroke width="4" color="#51cf66"/><path><moveTo x="2" y="9"/><lineTo x="8" y="15"/><lineTo x="18" y="3"/></path><noStroke/></shape>\n')
    x += ('  <shape name="LockMark"><fill color="#ffd43b"/><roundRect x="2" y="8" width="14" height="11" radius="2"/><endFill/>'
          '<stroke width="2" color="#ffd43b"/><path><moveTo x="5" y="8"/><curveTo controlX="9" controlY="-2" x="13" y="8"/></path><noStroke/></shape>\n')
    x += ('  <shape name="ExpiredMark"><fill color="#e03131"/><circle x="9" y="9" radius="9"/><endFill/><stroke width="2" color="#ffffff"/>'
          '<path><moveTo x="9" y="4"/><lineTo x="9" y="10"/><lineTo x="13" y="12"/></path><noStroke/></shape>\n')
    x += ('  <sprite name="Label"><child><shape><fill color="#e8590c"/><roundRect width="34" height="12" radius="4"/><endFill/></shape></child>'
          '<child name="t" class="TinyLabel"/></sprite>\n').replace('name="Label"', 'name="NewLabel"')
    x += text("TinyLabel", 9, "#ffffff", 34, 12, "NEW", True)
    x += ('  <sprite name="CompleteLabel"><child><shape><fill color="#2b8a3e"/><roundRect width="52" height="12" radius="4"/><endFill/></shape></child>'
          '<child name="t" class="TinyComplete"/></sprite>\n')
    x += text("TinyComplete", 9, "#ffffff", 52, 12, "DONE", True)
    x += ('  <sprite name="VintageMark"><child><shape><fill color="#a0522d"/><roundRect width="44" height="12" radius="4"/><endFill/></shape></child>'
          '<child name="t" class="TinyVintage"/></sprite>\n')
    x += text("TinyVintage", 9, "#ffffff", 44, 12, "VINTAGE", True)
    x += ('  <shape name="HelpFace"><fill color="#1971c2"/><circle x="8" y="8" radius="8"/><endFill/></shape>\n')
    x += button_clip("HelpButton", "HelpFace")
    x += ('  <sprite name="itemcollectionMc" buttonMode="true">\n'
          '    <child name="face" class="TileFace"/>\n'
          '    <child name="collectionsIcons" class="IconFrames" x="3" y="3"/>\n'
          '    <child name="collectionBar" class="CollectionBar" x="46" y="3"/>\n'
          '    <child name="roomfillBar" class="RoomFillBar" x="46" y="22"/>\n'
          '    <child name="ticketIcon" class="TicketBadge" x="122" y="28" visible="false"/>\n'
          '    <child name="ticketIcon2" class="TicketBadge" x="122" y="28" visible="false"/>\n'
          '    <child name="bigcheckIcon" class="CheckMark" x="24" y="24"/>\n'
          '    <child name="completeLabel" class="CompleteLabel" x="46" y="36"/>\n'
          '    <child name="lockIcon" class="LockMark" x="14" y="12"/>\n'
          '    <child name="expiredIcon" class="ExpiredMark" x="14" y="12"/>\n'
          '    <child name="newLabel" class="NewLabel" x="2" y="32"/>\n'
          '    <child name="vintageMsg" class="VintageMark" x="100" y="36"/>\n'
          '    <child name="messageBox" class="MessageBox" x="0" y="-14"/>\n'
          '    <child name="helpBtn" class="HelpButton" x="142" y="-6"/>\n'
          '  </sprite>\n')

    # The collections page.
    x += ('  <sprite name="PanelScrollBar"><child name="background_mc"><shape><fill color="#000000" alpha="0.3"/><rect width="%d" height="8"/><endFill/></shape></child>'
          '<child name="ruler_mc"><sprite><child><shape><fill color="#ffd43b"/><roundRect width="60" height="8" radius="4"/><endFill/></shape></child></sprite></child></sprite>\n' % (W - 60))
    x += ('  <sprite name="PanelClip">\n'
          '    <child name="container_mc"><sprite/></child>\n'
          f'    <child name="mask_mc"><shape><fill color="#000000"/><rect width="{W - 60}" height="250"/><endFill/></shape></child>\n'
          '    <child name="scrollBar_mc" class="PanelScrollBar" y="256"/>\n'
          f'    <child name="itemCollectionPh"><shape><fill color="#ffffff" alpha="0.1"/><rect width="{TILE_W}" height="{TILE_H + 18}"/><endFill/></shape></child>\n'
          f'    <child name="ItemCollectionsMcSeparator"><shape><fill color="#ffffff" alpha="0.1"/><rect width="{GAP}" height="10"/><endFill/></shape></child>\n'
          '  </sprite>\n')
    x += ('  <shape name="BoxFace"><fill color="#ffffff" alpha="0.01"/><rect width="12" height="12"/><endFill/><stroke width="2" color="#ffffff"/><rect width="16" height="16"/><noStroke/></shape>\n'
          '  <shape name="BoxTick"><stroke width="3" color="#51cf66"/><path><moveTo x="3" y="8"/><lineTo x="7" y="12"/><lineTo x="14" y="3"/></path><noStroke/></shape>\n')
    x += ('  <sprite name="BoxTicked"><child class="BoxFace"/><child class="BoxTick"/></sprite>\n')
    x += button_clip("BoxButton", "BoxFace") + button_clip("BoxButtonOn", "BoxTicked")
    x += ('  <clip name="ExpiredCheckBox">\n'
          '    <frame label="uncheck"><child name="checkBoxBtn" class="BoxButton"/></frame>\n'
          '    <frame label="check"><child name="checkBoxBtn" class="BoxButtonOn"/></frame>\n'
          '  </clip>\n')
    x += text("CheckText", 12, "#ffffff", 180, 18, "Show expired rooms", False, "left")
    x += ('  <sprite name="ProgressBack"><child><shape><fill color="#000000" alpha="0.3"/><roundRect width="250" height="40" radius="10"/><endFill/></shape></child></sprite>\n')
    x += panda_parts()
    x += ('  <clip name="GlimmoProgress">\n'
          '    <frame label="panda"><child name="bg" class="ProgressBack"/><child name="pandaProfile" x="4" y="4"><sprite/></child>'
          '<child name="fullLabel" class="PandaSetsLabel" x="4" y="2"/><child name="fullPandaCollections_number_text" class="Tiny" x="120" y="2"/>'
          '<child name="allLabel" class="PandaAllLabel" x="4" y="20"/><child name="total_pandas_number_text" class="Tiny" x="120" y="20"/></frame>\n'
          '    <frame label="default"><child name="bg" class="ProgressBack"/><child name="titleIconTxt" class="SmallBold" x="90" y="2"/>'
          '<child name="numberIconTxt" class="Value" x="110" y="16"/></frame>\n'
          '    <frame label="petProgress"><child name="bg" class="ProgressBack"/><child name="titleIconTxt" class="SmallBold" x="90" y="2"/>'
          '<child name="numberIconTxt" class="Value" x="110" y="16"/>'
          '<child name="pLabel" class="PetLabel" x="4" y="2"/><child name="puppies_number_text" class="Tiny" x="40" y="2"/>'
          '<child name="kLabel" class="KitLabel" x="4" y="14"/><child name="kittens_number_text" class="Tiny" x="40" y="14"/>'
          '<child name="tLabel" class="TotLabel" x="4" y="26"/><child name="total_pets_number_text" class="Tiny" x="40" y="26"/></frame>\n'
          '    <frame label="completed"><child name="bg" class="ProgressBack"/><child name="numberTxt" class="Value" x="10" y="8"/>'
          '<child name="titleIconTxt" class="SmallBold" x="90" y="2"/><child name="numberIconTxt" class="Value" x="110" y="16"/>'
          '<child name="progressTxt" class="PandaProgressWord" x="4" y="42"/></frame>\n'
          '    <frame label="incompleted"><child name="bg" class="ProgressBack"/><child name="numberTxt" class="Value" x="10" y="8"/>'
          '<child name="titleIconTxt" class="SmallBold" x="90" y="2"/><child name="numberIconTxt" class="Value" x="110" y="16"/>'
          '<child name="progressTxt" class="PandaProgressWord" x="4" y="42"/><child name="HowToCompleteTxt" class="PandaHowTo" x="0" y="58"/></frame>\n'
          '  </clip>\n')
    x += text("PetLabel", 10, "#ffe066", 40, 12, "Pups", True, "left")
    x += text("KitLabel", 10, "#ffe066", 40, 12, "Kits", True, "left")
    x += text("TotLabel", 10, "#ffe066", 40, 12, "Total", True, "left")
    x += ('  <sprite name="RoomScreen">\n'
          '    <child name="premiumEffect" class="PremiumBack" x="-12" y="-8" visible="false"/>\n'
          '    <child name="nameTxt" class="Title" x="0" y="0"/>\n'
          '    <child name="lock" class="LockMark" x="310" y="4"/>\n'
          '    <child name="glimmoProgress" class="GlimmoProgress" x="420" y="-6"/>\n'
          '    <child name="dailyLabel" class="Label" x="0" y="30"/>\n'
          '    <child name="numbonusTxt" class="Value" x="210" y="29"/>\n'
          '    <child name="panel_mc" class="PanelClip" x="0" y="62"/>\n'
          '    <child name="showexpiredcheckBox" class="ExpiredCheckBox" x="0" y="340"/>\n'
          '    <child name="showexpiredTxt" class="CheckText" x="22" y="339"/>\n'
          + "".join(f'    <child name="pandaCollection_{k}" class="PandaCollection{k}" x="{(k - 1) * 112}" y="70" visible="false"/>\n'
                    for k in range(1, PANDA_SETS + 1)) +
          '    <child name="insidePandaCollection" class="InsidePandaCollection" x="0" y="40" visible="false"/>\n'
          '  </sprite>\n')
    x = x.replace('<child name="dailyLabel" class="Label" x="0" y="30"/>', '<child name="dailyLabel" class="DailyLabel" x="0" y="30"/>')
    x += text("DailyLabel", 15, "#ffe066", 200, 22, "Daily ticket bonus:", True, "left")
    x += room_pages()
    x += ('  <sprite name="CollectionsPage">\n'
          '    <child name="roomscreenMc" class="RoomScreen" x="20" y="0"/>\n'
          '    <child name="collectiblescreenMc" class="CollectibleScreen" x="20" y="0" visible="false"/>\n'
          '    <child name="petscreenMc" class="PetScreen" x="20" y="0" visible="false"/>\n'
          '    <child name="patternscreenMc" class="PatternScreen" x="20" y="0"/>\n'
          '  </sprite>\n')

    # The power-ups page and its slots.
    x += ('  <clip name="PowerUpSlot" buttonMode="true">\n'
          '    <frame label="normal"><child name="face"><shape><fill color="#ffffff" alpha="0.18"/><roundRect width="110" height="92" radius="10"/><endFill/></shape></child>'
          '<child name="imagenHolder" x="34" y="6"><sprite/></child>'
          '<child name="countTxt" class="SlotCount" x="0" y="52"/><child name="nameTxt" class="SlotName" x="0" y="70"/></frame>\n'
          '  </clip>\n')
    x += text("SlotCount", 14, "#ffe066", 110, 18, "", True)
    x += text("SlotName", 11, "#ffffff", 110, 16, "", False)
    x += button_clip("GetMoreButton", "GreenFace", "ButtonText", 0, 7)
    slots = ""
    for i in range(1, 6):
        slots += f'    <child name="mult_{i}" class="PowerUpSlot" x="{(i - 1) * 126}" y="34"/>\n'
        slots += f'    <child name="once_{i}" class="PowerUpSlot" x="{(i - 1) * 126}" y="176"/>\n'
    x += ('  <sprite name="PowerUpScreen">\n'
          '    <child name="myPowerUpsTxt" class="Title" x="0" y="0"/>\n'
          '    <child name="oncePerRoundTxt" class="Title" x="0" y="142"/>\n'
          f'{slots}'
          '    <child name="getMoreBtn" class="GetMoreButton" x="480" y="300"/>\n'
          '  </sprite>\n')
    x += '  <sprite name="PowerUpsPage"><child name="powerupscreenMc" class="PowerUpScreen" x="30" y="0"/></sprite>\n'

    # The popup.
    x += ('  <sprite name="profileScreen">\n'
          '    <child name="bg" class="Backdrop"/>\n'
          '    <child name="backgroundPremium" class="PremiumBack" x="8" y="8"/>\n'
          '    <child name="adornmentPremium" class="PremiumStar" x="16" y="14"/>\n'
          '    <child name="tabs" class="TabStrip" x="40" y="44"/>\n'
          f'    <child name="profileMc" class="ProfilePage" x="20" y="{PAGE_Y}"/>\n'
          f'    <child name="collectionsMc" class="CollectionsPage" x="20" y="{PAGE_Y + 6}"/>\n'
          f'    <child name="powerUpsMc" class="PowerUpsPage" x="20" y="{PAGE_Y + 10}"/>\n'
          f'    <child name="smilyesMc" class="SmileysPage" x="20" y="{PAGE_Y + 10}"/>\n'
          '    <child name="doorsMc"><sprite/></child>\n'
          f'    <child name="closeBtn" class="CloseButton" x="{W - 44}" y="10"/>\n'
          '  </sprite>\n')

    # The item tile.
    x += ('  <sprite name="itemcollectibleiMc" buttonMode="true">\n'
          '    <child name="face"><shape><fill color="#ffffff" alpha="0.18"/><roundRect width="80" height="92" radius="10"/><endFill/></shape></child>\n'
          '    <child name="collectible" x="8" y="6"><sprite><child><shape><fill color="#ffffff" alpha="0.01"/><rect width="64" height="64"/><endFill/></shape></child></sprite></child>\n'
          '    <child name="collectiblesNumbertTxt" class="Small" x="-35" y="72"/>\n'
          '  </sprite>\n')

    # The pet row.
    bar = "".join(f'<child name="barMC{i}" x="{250 + i * 34}" y="70"><shape><fill color="#51cf66"/><rect width="30" height="10"/><endFill/></shape></child>' for i in range(4))
    holders = "".join(f'<child name="item{i}" x="{30 + i * 56}" y="40"><sprite/></child>' for i in range(3))
    x += ('  <sprite name="TicketsBox"><child><shape><fill color="#f59f00"/><roundRect width="90" height="26" radius="8"/><endFill/></shape></child>'
          '<child name="ticketsComplete" class="TicketsText" y="3"/></sprite>\n')
    x += text("TicketsText", 14, "#ffffff", 90, 20, "", True)
    x += ('  <clip name="profileEntryPuppy">\n'
          '    <frame label="grass"><child name="grass"><shape><fill color="#2f9e44" alpha="0.5"/><roundRect width="640" height="100" radius="12"/><endFill/></shape></child></frame>\n'
          '    <frame label="grass100tickets"><child name="grass"><shape><fill color="#2f9e44" alpha="0.5"/><roundRect width="640" height="100" radius="12"/><endFill/></shape></child>'
          f'{holders}<child name="houseMc" x="430" y="10"><sprite/></child><child name="puppyMc" x="400" y="30"><sprite/></child>{bar}'
          '<child name="ticketsMc" class="TicketsBox" x="530" y="36"/><child name="tick" class="CheckMark" x="560" y="40"/></frame>\n'
          '  </clip>\n')

    x += item_popup()
    x += smileys_page()
    x += '</library>\n'
    return x


def two_state_button(name, face, label_class):
    """A framework button with a label and a value line."""
    frames = ""
    for state, alpha in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")):
        frames += (f'    <frame label="{state}"><child name="face" class="{face}" alpha="{alpha}"/>'
                   f'<child name="text" class="{label_class}" x="0" y="1"/><child name="value" class="{label_class}" x="0" y="18"/></frame>\n')
    return f'  <clip name="{name}">\n{frames}  </clip>\n'


PANDA_SETS = 6
PANDA_COLOURS = ["#ff922b", "#845ef7", "#f03e3e", "#1c7ed6", "#f783ac", "#2f9e44"]


def panda_parts():
    """The panda room's page of the collections tab: one clip per
    sub-collection (a face, its title, owned of total and the badge of
    pandas not seen yet), the inside page of one, and the panda tile."""
    x = text("PandaSetsLabel", 11, "#ffe066", 110, 16, "Full collections", True, "left")
    x += text("PandaAllLabel", 11, "#ffe066", 110, 16, "Pandas", True, "left")
    x += text("PandaProgressWord", 11, "#ffe066", 200, 16, "Glimmo progress", True, "left")
    x += text("PandaHowTo", 10, "#ffffff", 250, 14, "Win pandas in the Panda Jam room", False, "left")
    x += text("PandaCount", 12, "#ffe066", 100, 18, "", True)
    x += text("PandaBadgeValue", 11, "#ffffff", 20, 16, "", True)
    x += ('  <sprite name="PandaBadge"><child name="pandasNumber"><sprite><child><shape><fill color="#e03131"/>'
          '<circle x="10" y="10" radius="10"/><endFill/></shape></child></sprite></child>'
          '<child name="value" class="PandaBadgeValue" x="0" y="2"/></sprite>\n')
    names = ["Sporty", "Professor", "Vampire", "Skipper", "Flapper", "Emerald"]
    for k in range(1, PANDA_SETS + 1):
        c = PANDA_COLOURS[k - 1]
        x += text(f"PandaTitle{k}", 13, "#ffffff", 100, 18, names[k - 1], True)
        face = (f'<child name="face"><shape><fill color="{c}" alpha="{{a}}"/><roundRect width="104" height="124" radius="12"/><endFill/></shape></child>'
                f'<child name="panda{k}" x="22" y="14"><sprite><child><shape><fill color="#ffffff"/><circle x="30" y="30" radius="28"/><endFill/>'
                f'<fill color="#212529"/><circle x="12" y="8" radius="9"/><circle x="48" y="8" radius="9"/><circle x="20" y="28" radius="7"/>'
                f'<circle x="40" y="28" radius="7"/><endFill/></shape></child></sprite></child>'
                f'<child name="txt" class="PandaTitle{k}" x="2" y="76"/>'
                f'<child name="txt_pandasN" class="PandaCount" x="2" y="98"/>'
                f'<child name="pandaNumber" class="PandaBadge" x="84" y="-6"/>')
        x += (f'  <clip name="PandaCollection{k}">\n'
              f'    <frame label="collection{k}">{face.format(a="0.55")}</frame>\n'
              f'    <frame label="collection{k}_over">{face.format(a="0.9")}</frame>\n'
              '  </clip>\n')
    x += ('  <clip name="ColorsCollectionsFlat">\n' + "".join(
        f'    <frame label="collection{k}"><child><shape><fill color="{PANDA_COLOURS[k - 1]}" alpha="0.35"/><roundRect width="660" height="250" radius="14"/>'
        f'<endFill/></shape></child><child name="profilePanda_cubes"><sprite/></child><child name="PanelCollection_{k}"><sprite/></child></frame>\n'
        for k in range(1, PANDA_SETS + 1)) + '  </clip>\n')
    x += ('  <clip name="InsidePandaCollection">\n'
          '    <frame label="no_counter"><child name="profilePanda_5"><sprite/></child>'
          '<child name="colorsCollectionsFlat" class="ColorsCollectionsFlat" x="0" y="20"/>'
          '<child name="collectionName" class="Title" x="0" y="-40"/><child name="collectionProgress" class="Value" x="200" y="-40"/>'
          '<child name="backBtn" class="BackButton" x="560" y="300"/></frame>\n'
          '  </clip>\n')
    x += text("NewPandaLabel", 9, "#ffffff", 34, 12, "NEW", True)
    x += ('  <clip name="itemProfilePandas">\n'
          '    <frame label="normal">'
          '<child name="face"><shape><fill color="#ffffff" alpha="0.18"/><roundRect width="80" height="92" radius="10"/><endFill/></shape></child>'
          '<child name="collectible" x="8" y="6"><sprite><child><shape><fill color="#ffffff" alpha="0.01"/><rect width="64" height="64"/><endFill/></shape></child></sprite></child>'
          '<child name="collectiblesNumbertTxt" class="Small" x="-35" y="72"/>'
          '<child name="countMc"><sprite><child><shape><fill color="#e03131"/><circle x="72" y="8" radius="8"/><endFill/></shape></child></sprite></child>'
          '<child name="newPanda" x="2" y="2"><sprite><child><shape><fill color="#e8590c"/><roundRect width="34" height="12" radius="4"/><endFill/></shape></child>'
          '<child class="NewPandaLabel"/></sprite></child></frame>\n'
          '  </clip>\n')
    return x


def room_pages():
    """The three screens of a room's collection page and the jewel board."""
    x = text("PageTitle", 18, "#ffe066", 260, 26, "", True, "left")
    x += text("PageNumber", 18, "#ffffff", 90, 26, "", True, "left")
    x += text("PageNote", 12, "#ffffff", 300, 36, "Win bingos in this room to find its items.", False, "left")
    x += text("DoneNote", 14, "#51cf66", 140, 20, "Completed!", True, "left")
    x += shape("BackFace", "#1971c2", 90, 30, 10, 1, "#ffffff")
    x += text("BackText", 14, "#ffffff", 90, 20, "Back", True)
    x += button_clip("BackButton", "BackFace", "BackText", 0, 5)
    x += button_clip("PlayRoomButton", "GreenFace", "ButtonText", 0, 7)
    x += shape("BlueBack", "#1971c2", 660, 60, 12, 0.5)
    x += shape("OrangeBack", "#f59f00", 660, 60, 12, 0.6)
    x += shape("GlowOrange", "#ffa94d", 24, 24, 12, 0.9)
    x += shape("GlowBlue", "#74c0fc", 24, 24, 12, 0.9)
    x += shape("GlowGrey", "#adb5bd", 24, 24, 12, 0.9)
    x += ('  <sprite name="TicketBonusBox"><child name="numdailyticketTxt" class="PageNumber" x="0" y="0"/>'
          '<child name="dailyticketTxt" class="Small" x="60" y="4" /></sprite>\n')
    x += ('  <sprite name="TicketBonusBoxIncomplete"><child name="numdailyticketTxt_incomplete" class="PageNumber" x="0" y="0"/>'
          '<child name="dailyticketTxt_incomplete" class="Small" x="60" y="4"/></sprite>\n')
    x = x.replace('class="Small" x="60" y="4" />', 'class="DailyWord" x="60" y="4"/>').replace('class="Small" x="60" y="4"/>', 'class="DailyWord" x="60" y="4"/>')
    x += text("DailyWord", 12, "#ffe066", 90, 18, "daily", True, "left")
    x += ('  <sprite name="CollectibleBox">\n'
          '    <child name="collectiblesBack" class="OrangeBack"/>\n'
          '    <child name="collectiblesBack_incomplete" class="BlueBack"/>\n'
          '    <child name="room_title" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="room_title_incomplete" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="numroom_title" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="numroom_title_incomplete" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="completedTxt" class="DoneNote" x="12" y="34"/>\n'
          '    <child name="descriptionTxt" class="PageNote" x="12" y="30"/>\n'
          '    <child name="ticketBonus" class="TicketBonusBox" x="500" y="14"/>\n'
          '    <child name="ticketBonusIncomplete" class="TicketBonusBoxIncomplete" x="500" y="14"/>\n'
          '    <child name="gloworangeLock" class="GlowOrange" x="624" y="18"/>\n'
          '    <child name="glowblueLock" class="GlowBlue" x="624" y="18"/>\n'
          '    <child name="glowgreyLock" class="GlowGrey" x="624" y="18"/>\n'
          '  </sprite>\n')
    x += ('  <sprite name="ItemStrip">\n'
          '    <child name="container_mc"><sprite/></child>\n'
          f'    <child name="mask_mc"><shape><fill color="#000000"/><rect width="{W - 60}" height="240"/><endFill/></shape></child>\n'
          '    <child name="scrollBar_mc" class="PanelScrollBar" y="246"/>\n'
          '    <child name="itemCollectiblePh"><shape><fill color="#ffffff" alpha="0.1"/><rect width="110" height="110"/><endFill/></shape></child>\n'
          '  </sprite>\n')
    x += ('  <sprite name="CollectibleScreen">\n'
          '    <child name="panelcollectibleMc" class="CollectibleBox" x="0" y="0"/>\n'
          '    <child name="panel_mc" class="ItemStrip" x="0" y="72"/>\n'
          '    <child name="backBtn" class="BackButton" x="0" y="340"/>\n'
          '  </sprite>\n')
    # The pets screen.
    pet_texts = ""
    for colour, dx in (("orange", 0), ("blue", 0)):
        pet_texts += (f'    <child name="room_title_{colour}" class="PageTitle" x="12" y="4"/>\n'
                      f'    <child name="description_txt_{colour}" class="PageNote" x="12" y="28"/>\n'
                      f'    <child name="puppies_txt_{colour}" class="Small" x="330" y="6"/>\n'
                      f'    <child name="kittens_txt_{colour}" class="Small" x="330" y="26"/>\n')
    x += ('  <sprite name="PetsBox">\n'
          '    <child name="bluepatternPanel" class="BlueBack"/>\n'
          '    <child name="orangepatternPanel" class="OrangeBack"/>\n'
          '    <child name="rayos_orange" class="GlowOrange" x="600" y="4"/>\n'
          f'{pet_texts}'
          '    <child name="total_title_txt" class="Small" x="480" y="6"/>\n'
          '    <child name="total_txt" class="PageNumber" x="500" y="24"/>\n'
          '    <child name="completed_txt" class="DoneNote" x="480" y="6"/>\n'
          '    <child name="tick" class="CheckMark" x="620" y="24"/>\n'
          '  </sprite>\n')
    x += ('  <sprite name="PetRows">\n'
          '    <child name="container_mc"><sprite/></child>\n'
          f'    <child name="mask_mc"><shape><fill color="#000000"/><rect width="{W - 60}" height="260"/><endFill/></shape></child>\n'
          '  </sprite>\n')
    x += ('  <sprite name="PetScreen">\n'
          '    <child name="petsboxMc" class="PetsBox"/>\n'
          '    <child name="petscollectionboxMc" y="70"><sprite><child name="panelPuppy_mc" class="PetRows"/></sprite></child>\n'
          '    <child name="playroomBtn" class="PlayRoomButton" x="500" y="340"/>\n'
          '    <child name="backBtn" class="BackButton" x="0" y="340"/>\n'
          '  </sprite>\n')
    # The jewel board: two stones of six jewels, five sockets each.
    # The empty socket's dimming filter: devices draw the jewel's picture
    # through it, so an empty socket shows a dark jewel; the web's black
    # socket keeps its look.
    x += ('  <clip name="JewelSlot">\n'
          '    <frame label="empty"><child name="socket"><shape><fill color="#000000" alpha="0.35"/><circle x="7" y="7" radius="7"/><endFill/></shape>'
          '<colorMatrix values="0.2 0.2 0.2 0 0 0.2 0.2 0.2 0 0 0.2 0.2 0.2 0 0 0 0 0 1 0"/></child></frame>\n'
          '    <frame label="jewel"><child name="socket"><shape><fill color="#e64980"/><circle x="7" y="7" radius="7"/><endFill/>'
          '<stroke width="1" color="#ffffff"/><circle x="7" y="7" radius="7"/><noStroke/></shape></child></frame>\n'
          '  </clip>\n')
    x += shape("CheckJewel", "#ffffff", 14, 14, 7, 0.25)
    for stone in (1, 2):
        kids = ""
        for k in range(6):
            n = (stone - 1) * 6 + k + 1
            y = k * 22
            kids += f'<child name="check_jewels{n}" class="CheckJewel" x="0" y="{y}"/>'
            for j, letter in enumerate("abcde"):
                kids += f'<child name="jewel_{n}{letter}" class="JewelSlot" x="{20 + j * 18}" y="{y}"/>'
        x += f'  <sprite name="Stone{stone}"><child><shape><fill color="#868e96" alpha="0.5"/><roundRect width="120" height="136" radius="10"/><endFill/></shape></child>{kids}</sprite>\n'
    x += text("PrizeText", 18, "#ffe066", 200, 26, "", True)
    x += ('  <clip name="YouWon">\n'
          '    <frame label="hidden"/>\n'
          '    <frame label="shown"><child><shape><fill color="#f59f00"/><roundRect width="200" height="40" radius="10"/><endFill/></shape></child>'
          '<child name="winTxt"><sprite><child name="prizeTxt" class="PrizeText" y="6"/></sprite></child></frame>\n'
          '  </clip>\n')
    board = ('<child name="stone1" class="Stone1" x="0" y="0"/><child name="stone2" class="Stone2" x="140" y="0"/>'
             '<child name="jewelAnimGuide" x="120" y="-70"><sprite/></child>')
    # The fly-in of a new jewel: it swells at the guide ("anim"), flies to its
    # socket and settles there ("jewel"); "jewels" shows the pattern's gem.
    colours = ["#e64980", "#7950f2", "#228be6", "#15aabf", "#40c057", "#fab005",
               "#fd7e14", "#fa5252", "#be4bdb", "#4c6ef5", "#12b886", "#82c91e"]
    x += '  <clip name="JewelGem">\n' + "".join(
        f'    <frame label="jewel{n + 1}"><child><shape><fill color="{c}"/><circle x="0" y="0" radius="9"/><endFill/>'
        f'<stroke width="2" color="#ffffff"/><circle x="0" y="0" radius="9"/><noStroke/></shape></child></frame>\n'
        for n, c in enumerate(colours)) + '  </clip>\n'
    x += '  <clip name="JewelSwell">\n' + "".join(
        f'    <frame duration="3"><child name="jewels" class="JewelGem" scaleX="{k}" scaleY="{k}"/></frame>\n'
        for k in (0.4, 0.8, 1.3, 1.6, 1.3)) + '  </clip>\n'
    x += '  <clip name="JewelSettle">\n' + "".join(
        f'    <frame duration="3"><child name="jewels" class="JewelGem" scaleX="{k}" scaleY="{k}"/></frame>\n'
        for k in (1.4, 1.15, 1.0)) + '  </clip>\n'
    x += ('  <clip name="jewelsAnim">\n'
          '    <frame><child name="anim" class="JewelSwell"/></frame>\n'
          '    <frame><child name="jewel" class="JewelSettle"/></frame>\n'
          '  </clip>\n')
    x += ('  <clip name="JewelBoard">\n'
          f'    <frame label="closed">{board}<child name="youWon" class="YouWon" x="40" y="146"/></frame>\n'
          f'    <frame label="open">{board}<child name="youWon" class="YouWon" x="40" y="146"/></frame>\n'
          '  </clip>\n')
    x += ('  <sprite name="PatternBox">\n'
          '    <child name="bluepatternPanel" class="BlueBack"/>\n'
          '    <child name="orangepatternPanel" class="OrangeBack"/>\n'
          '    <child name="room_title" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="room_title_incomplete" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="numroom_title" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="numroom_title_incomplete" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="completedTxt" class="DoneNote" x="12" y="34"/>\n'
          '    <child name="descriptionTxt" class="PageNote" x="12" y="30"/>\n'
          '    <child name="numticketsText" class="PageNumber" x="500" y="14"/>\n'
          '    <child name="ticketsText" class="DailyWord" x="560" y="18"/>\n'
          '    <child name="texturetickets" class="GlowOrange" x="470" y="18"/>\n'
          '    <child name="ticketpatternIcon" x="624" y="18"><sprite><child name="tick" class="CheckMark"/></sprite></child>\n'
          '  </sprite>\n')
    x += ('  <sprite name="PatternScreen">\n'
          '    <child name="patternboxMc" class="PatternBox" visible="false"/>\n'
          '    <child name="patterns" class="JewelBoard" x="200" y="80"/>\n'
          '    <child name="playroomBtn" class="PlayRoomButton" x="500" y="340" visible="false"/>\n'
          '    <child name="backBtn" class="BackButton" x="0" y="340" visible="false"/>\n'
          '  </sprite>\n')
    return x


def item_popup():
    """The item popup: name, picture and count, description, buttons and arrows."""
    pw, ph = 420, 380
    x = text("ItemName", 20, "#ffe066", pw - 40, 28, "", True)
    x += text("ItemInfo", 13, "#ffffff", pw - 180, 150, "", False, "left", wrap=True)
    x += text("ItemRarity", 13, "#ffa94d", pw - 40, 20, "", True)
    x += text("ItemPremium", 13, "#ffd43b", pw - 40, 20, "", True)
    x += text("ItemCount", 16, "#ffffff", 120, 22, "", True)
    x += ('  <shape name="ItemPopupBack"><linearGradient width="%d" height="%d" rotation="90"><stop ratio="0" color="#3a6fd8"/>'
          '<stop ratio="1" color="#1b3a7a"/></linearGradient><roundRect width="%d" height="%d" radius="18"/><endFill/>'
          '<stroke width="3" color="#ffffff" alpha="0.8"/><roundRect width="%d" height="%d" radius="18"/><noStroke/></shape>\n'
          % (pw, ph, pw, ph, pw, ph))
    x += shape("BuyFace", "#2f9e44", 120, 40, 10, 1, "#ffffff")
    x += shape("MedalFace", "#ae3ec9", 120, 40, 10, 1, "#ffffff")
    x += shape("SendFace", "#1971c2", 120, 34, 10, 1, "#ffffff")
    x += text("SmallLabel", 12, "#ffffff", 120, 16, "", True)
    x += shape("LockFace", "#343a40", 16, 16, 4, 0.8)
    x += ('  <clip name="BuyButton">\n' + "".join(
        f'    <frame label="{st}"><child name="face" class="BuyFace" alpha="{al}"/><child name="text" class="SmallLabel" y="3"/>'
        f'<child name="value" class="SmallLabel" y="20"/><child name="lock" class="LockFace" x="100" y="12"/></frame>\n'
        for st, al in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4"))) + '  </clip>\n')
    x += two_state_button("MedalButton", "MedalFace", "SmallLabel")
    x += text("SendLabel", 13, "#ffffff", 120, 18, "Send", True)
    x += text("AskLabel", 13, "#ffffff", 120, 18, "Ask", True)
    x += button_clip("SendButton", "SendFace", "SendLabel", 0, 8)
    x += button_clip("AskButton", "SendFace", "AskLabel", 0, 8)
    x += ('  <shape name="ArrowLeftFace"><fill color="#ffd43b"/><path><moveTo x="20" y="0"/><lineTo x="0" y="16"/><lineTo x="20" y="32"/>'
          '<lineTo x="20" y="0"/></path><endFill/></shape>\n')
    x += ('  <shape name="ArrowRightFace"><fill color="#ffd43b"/><path><moveTo x="0" y="0"/><lineTo x="20" y="16"/><lineTo x="0" y="32"/>'
          '<lineTo x="0" y="0"/></path><endFill/></shape>\n')
    x += button_clip("ArrowLeft", "ArrowLeftFace") + button_clip("ArrowRight", "ArrowRightFace")
    x += ('  <sprite name="itemPopup">\n'
          '    <child name="bg" class="ItemPopupBack"/>\n'
          '    <child name="name_txt" class="ItemName" x="20" y="14"/>\n'
          '    <child name="itemPopUpPh" x="20" y="56"><shape><fill color="#ffffff" alpha="0.1"/><roundRect width="130" height="130" radius="12"/><endFill/></shape></child>\n'
          '    <child name="boxcollectiblePopup" x="20" y="56"><sprite>'
          '<child><shape><fill color="#ffffff" alpha="0.18"/><roundRect width="130" height="150" radius="12"/><endFill/></shape></child>'
          '<child name="iconHolder" x="33" y="14"><sprite/></child>'
          '<child name="collectiblesNumbertTxt" class="ItemCount" x="5" y="120"/></sprite></child>\n'
          '    <child name="info_txt" class="ItemInfo" x="164" y="56"/>\n'
          '    <child name="rarity_txt" class="ItemRarity" x="20" y="216"/>\n'
          '    <child name="premium_txt" class="ItemPremium" x="20" y="238"/>\n'
          f'    <child name="buyBtn" class="BuyButton" x="{pw // 2 - 60}" y="266"/>\n'
          f'    <child name="buyTokenBtn" class="MedalButton" x="{pw // 2 - 60}" y="266"/>\n'
          '    <child name="sendBtn" class="SendButton" x="40" y="322"/>\n'
          f'    <child name="requestBtn" class="AskButton" x="{pw - 160}" y="322"/>\n'
          '    <child name="leftArrowBtn" class="ArrowLeft" x="-28" y="130"/>\n'
          f'    <child name="rightArrowBtn" class="ArrowRight" x="{pw + 8}" y="130"/>\n'
          f'    <child name="closeBtn" class="CloseButton" x="{pw - 42}" y="8"/>\n'
          '  </sprite>\n')
    return x


def smileys_page():
    """The smileys tab: the title, a sideways panel of cells in two rows, and the cell."""
    cw, ch, gap = 96, 112, 12
    x = shape("SmileyCellFace", "#ffffff", cw, ch, 12, 0.18)
    x += shape("SmileyCellOwned", "#51cf66", cw, ch, 12, 0.3)
    x += shape("SmileyCellOver", "#ffffff", cw, ch, 12, 0.3)
    x += shape("SmileyBuyFace", "#2f9e44", 84, 32, 8, 1, "#ffffff")
    x += ('  <shape name="SmileyCoin"><fill color="#fab005"/><circle x="7" y="7" radius="7"/><endFill/></shape>\n')
    x += ('  <clip name="SmileyBuyButton">\n' + "".join(
        f'    <frame label="{st}"><child name="face" class="SmileyBuyFace" alpha="{al}"/>'
        f'<child name="text" class="Tiny" x="0" y="2"/><child name="value" class="Tiny" x="0" y="16"/>'
        f'<child name="coinIcon" class="SmileyCoin" x="68" y="16"/></frame>\n'
        for st, al in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4"))) + '  </clip>\n')
    parts = (f'<child name="imagenHolder" x="{cw // 2}" y="42"><sprite/></child>'
             f'<child name="buyBtn" class="SmileyBuyButton" x="{(cw - 84) // 2}" y="{ch - 36}"/>'
             f'<child name="check" x="{cw - 26}" y="6"><clip><frame label="normal"><child class="CheckMark"/></frame></clip></child>')
    x += ('  <clip name="smileyProfileb">\n'
          f'    <frame label="normal"><child name="face" class="SmileyCellFace"/>{parts}</frame>\n'
          f'    <frame label="over"><child name="face" class="SmileyCellOver"/>{parts}</frame>\n'
          f'    <frame label="owned"><child name="face" class="SmileyCellOwned"/>{parts}</frame>\n'
          '  </clip>\n')
    spots = "".join(
        f'<child name="smiley_{n}" x="{((n - 1) % 5) * (cw + gap)}" y="{((n - 1) // 5) * (ch + gap)}"><sprite/></child>'
        for n in (1, 2, 6))
    x += ('  <sprite name="SmileysPanel">\n'
          f'    <child name="container_mc"><sprite>{spots}</sprite></child>\n'
          f'    <child name="mask_mc"><shape><fill color="#000000"/><rect width="{W - 60}" height="{2 * ch + gap}"/><endFill/></shape></child>\n'
          f'    <child name="scrollBar_mc" class="PanelScrollBar" y="{2 * ch + gap + 6}"/>\n'
          '  </sprite>\n')
    x += ('  <sprite name="SmileysPage"><child name="smileysscreenMc"><sprite>'
          '<child name="titleTxt" class="Title" x="10" y="0"/>'
          '<child name="panel_mc" class="SmileysPanel" x="10" y="34"/></sprite></child></sprite>\n')
    return x


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def disc(colour, size, ring=(255, 255, 255)):
    r = size / 2

    def pixel(x, y):
        d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
        if d > r:
            return (0, 0, 0, 0)
        if d > r - 3:
            return ring + (255,)
        shade = 1 - 0.35 * d / r
        return tuple(int(c * shade) for c in colour) + (255,)
    return pixel


def tile(colour, w, h):
    def pixel(x, y):
        edge = x < 3 or y < 3 or x >= w - 3 or y >= h - 3
        if edge:
            return (255, 255, 255, 255)
        shade = 1 - 0.4 * y / h
        return tuple(int(c * shade) for c in colour) + (255,)
    return pixel


def pictures():
    power_ups = {"single_cover": (230, 73, 128), "double_cover": (190, 75, 219), "extra_color": (76, 110, 245),
                 "randomizer": (21, 170, 191), "instant_win": (250, 176, 5), "gift_box": (253, 126, 20),
                 "double_payout": (64, 192, 87), "coins_reward": (255, 212, 59), "double_xp": (34, 139, 230)}
    for pid, colour in power_ups.items():
        png(os.path.join(DATA, "content", "facebook", "powerUp", pid + ".png"), 60, 60, disc(colour, 60))
    pets = {"cama_gato": (240, 140, 0), "cucha": (166, 97, 45)}
    for name, colour in pets.items():
        png(os.path.join(DATA, "mobile", "pets", name + ".png"), 70, 60, tile(colour, 70, 60))
    for n in range(1, 5):
        png(os.path.join(DATA, "mobile", "pets", f"kitten{n}.png"), 44, 44, disc((250, 82, 82), 44))
        png(os.path.join(DATA, "mobile", "pets", f"puppie{n}.png"), 44, 44, disc((196, 140, 80), 44))
    # The door pictures of the rooms the tiles and the profile page show.
    rooms = open(os.path.join(DATA, "content", "rooms.xml"), encoding="utf-8").read()
    for rid, colour in re.findall(r'<room id="(\d+)"[^>]*colorDaub="0x([0-9A-Fa-f]{6})"', rooms):
        path = os.path.join(DATA, "mobile", "btn_main", f"btn_main_{rid}_carrousel.png")
        if os.path.exists(path):
            continue
        rgb = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        rgb = tuple(max(60, c) for c in rgb)
        png(path, 120, 68, tile(rgb, 120, 68))
    # Every collection item has its picture.
    items = open(os.path.join(DATA, "content", "collections.xml"), encoding="utf-8").read()
    for attrs in re.findall(r"<item ([^>]*)>", items):
        file = re.search(r'file="([^"]+)"', attrs)
        room = re.search(r'roomId="(\d+)"', attrs)
        if not file:
            continue
        folder = "specials" if not room or room.group(1) == "0" else "room_" + room.group(1)
        path = os.path.join(DATA, "content", "facebook", "collection", folder, file.group(1))
        if os.path.exists(path):
            continue
        seed = sum(ord(c) for c in file.group(1))
        png(path, 64, 64, disc(((seed * 53) % 200 + 40, (seed * 97) % 200 + 40, (seed * 31) % 200 + 40), 64))


# The store's writer keeps its purchase art in this library between these
# marks; a new run keeps that block where it is.
STORE_BLOCK = re.compile(r"  <!-- purchase art: made by scripts/make-store-art.py -->.*?<!-- end of the purchase art -->\n", re.S)


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    text = library()
    if os.path.exists(OUT):
        with open(OUT, encoding="utf-8") as f:
            kept = STORE_BLOCK.search(f.read())
        if kept:
            text = text.replace("</library>", kept.group(0) + "</library>")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    pictures()


if __name__ == "__main__":
    main()
