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
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from profile_art_parts import (GAP, H, PAGE_Y, PANDA_SETS, TILE_H, TILE_W, W, button_clip, item_popup,  # noqa: E402
                               panda_parts, room_pages, shape, smileys_page, text)
from currencyart import ticket_shape  # noqa: E402
from powerup_pictures import POWER_UPS, SIZE, powerup_picture  # noqa: E402
from door_pictures import DOWNLOADED_DOORS, H as DOOR_H, W as DOOR_W, door_picture  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
OUT = os.path.join(DATA, "content", "profile", "library.xml")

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
    # The ticket bonus: the one ticket picture before its number.
    x += (f'  <sprite name="TicketBadge"><child name="ticket" y="3">{ticket_shape(16)}</child>'
          '<child name="numbonusTxt" class="TinyBadge" x="17" y="1"/></sprite>\n')
    x += text("TinyBadge", 10, "#ffffff", 24, 14, "", True, "left")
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
    # A pet's ticket reward: the one ticket picture before its number.
    x += (f'  <sprite name="TicketsBox"><child name="ticket" y="2">{ticket_shape(32)}</child>'
          '<child name="ticketsComplete" class="TicketsText" x="36" y="2"/></sprite>\n')
    x += text("TicketsText", 14, "#ffffff", 56, 20, "", True, "left")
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
    for pid, colour, mark in POWER_UPS:
        png(os.path.join(DATA, "content", "facebook", "powerUp", pid + ".png"), SIZE, SIZE, powerup_picture(colour, mark))
    pets = {"cama_gato": (240, 140, 0), "cucha": (166, 97, 45)}
    for name, colour in pets.items():
        png(os.path.join(DATA, "mobile", "pets", name + ".png"), 70, 60, tile(colour, 70, 60))
    for n in range(1, 5):
        png(os.path.join(DATA, "mobile", "pets", f"kitten{n}.png"), 44, 44, disc((250, 82, 82), 44))
        png(os.path.join(DATA, "mobile", "pets", f"puppie{n}.png"), 44, 44, disc((196, 140, 80), 44))
    # The door pictures of the rooms the tiles and the profile page show.
    rooms = open(os.path.join(DATA, "content", "rooms.xml"), encoding="utf-8").read()
    drawn = set(DOWNLOADED_DOORS)
    for tag in re.findall(r"<room [^>]*>", rooms):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', tag))
        rid = int(attrs["id"])
        if rid in drawn:
            continue
        drawn.add(rid)
        colour = attrs.get("colorDaub", "0xFF8204")[2:]
        rgb = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        png(os.path.join(DATA, "mobile", "btn_main", f"btn_main_{rid}_carrousel.png"), DOOR_W, DOOR_H,
            door_picture(rid, attrs.get("type", "classic"), rgb))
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
