#!/usr/bin/env python3
"""Writes the placeholder art of the purchase screens into the asset
libraries: the shops of the store with their tab rows and packs and
the out-of-currency popup ("store"), and the two purchase notices ("ui").
Each block sits between its marker comments, which this script replaces;
the rest of each library is left as it is. Style: the cream panel with the
orange edge and the purple header band of the other popups."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
from store_shops_art import (bundle_shops, button, collection_shop, downloaded_doors, panel,  # noqa: E402
                             powerup_shop, smiley_shop)
BEGIN = "<!-- purchase art: made by scripts/make-store-art.py -->"
END = "<!-- end of the purchase art -->"


def store_block():
    out = panel("store", 720, 500)
    out += button("storeOkBtn", "Get more", 200, 56)
    out += button("storeCloseBtn", "Close", 200, 56)
    out.append('  <shape name="storeCloseX"><fill color="#e8173b"/><stroke width="3" color="#ffffff"/>'
               '<circle x="22" y="22" radius="22"/><endFill/><stroke width="5" color="#ffffff"/><path>'
               '<moveTo x="14" y="14"/><lineTo x="30" y="30"/><moveTo x="30" y="14"/><lineTo x="14" y="30"/></path></shape>')
    out.append('  <clip name="storeCloseCorner" buttonMode="true" mouseChildren="false">'
               '<frame label="normal"><child class="storeCloseX"/></frame></clip>')
    tabs = [("tabCoins", "Coins"), ("tabTickets", "Tickets"), ("tabSpins", "Spins"), ("tabPowerUps", "Power-ups"),
            ("tabSmileys", "Smileys"), ("tabAchievements", "Collections")]
    for tab, label in tabs:
        out.append(f'  <text name="{tab}_label" size="15" color="#ffffff" bold="true" align="center" width="120" '
                   f'height="24" text="{label}"/>')
        out.append(f'  <clip name="{tab}_clip" buttonMode="true" mouseChildren="false">'
                   f'<frame label="normal"><child><shape><fill color="#5a2a9a"/><roundRect width="108" height="40" '
                   f'radius="12"/><endFill/></shape></child><child class="{tab}_label" x="-6" y="9"/></frame></clip>')
    out += bundle_shops(tabs)
    out += powerup_shop(tabs)
    out += smiley_shop(tabs)
    out += collection_shop(tabs)
    out.append('  <text name="noMoneyTitle" size="30" color="#ffffff" bold="true" align="center" width="520" '
               'height="44" text="Not enough"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
    out.append('  <shape name="noMoneyPanel"><fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/>'
               '<roundRect width="520" height="340" radius="24"/><endFill/><noStroke/><linearGradient width="520" '
               'height="70" rotation="90"><stop ratio="0" color="#4a1a7a"/><stop ratio="1" color="#1d2f8f"/>'
               '</linearGradient><roundRect x="4" y="4" width="512" height="70" radius="20"/><endFill/></shape>')
    out.append('  <text name="noMoneyText" size="20" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
               'width="460" height="150" text=""/>')
    out.append('  <sprite name="_NoMoney"><child name="dim" class="storeDim"/><child name="panel" class="noMoneyPanel" '
               'x="220" y="150"/><child name="title" class="noMoneyTitle" x="220" y="164"/><child name="text" '
               'class="noMoneyText" x="250" y="250"/><child name="getMoreBtn" class="storeOkBtn" x="250" y="410"/>'
               '<child name="closeBtn" class="storeCloseBtn" x="510" y="410"/></sprite>')
    # The social network's subscription offer.
    out += button("subscriptionJoinBtn", "Subscribe", 200, 56)
    out.append('  <text name="subscriptionTitle" size="30" color="#ffffff" bold="true" align="center" width="520" '
               'height="44" text="Go premium"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
    out.append('  <text name="subscriptionText" size="20" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
               'width="460" height="150" text="Subscribe to the game on the social network: a premium player spins '
               'the daily spinner once more every day."/>')
    out.append('  <sprite name="Suscriptions"><child name="dim" class="storeDim"/><child name="panel" class="noMoneyPanel" '
               'x="220" y="150"/><child name="title" class="subscriptionTitle" x="220" y="164"/><child name="text" '
               'class="subscriptionText" x="250" y="250"/><child name="joinBtn" class="subscriptionJoinBtn" x="250" y="410"/>'
               '<child name="closeBtn" class="storeCloseBtn" x="510" y="410"/></sprite>')
    return out


def ui_block():
    out = button("purchaseOkBtn", "OK", 200, 56)
    out.append('  <shape name="purchaseDim"><fill color="#000000" alpha="0.45"/><rect width="960" height="640"/><endFill/></shape>')
    # The text starts below the mark (a circle of radius 30 at 130 in the
    # panel) and ends above the OK button.
    # The mark says how it went: a tick on green, a cross on red.
    tick = '<path><moveTo x="245" y="131"/><lineTo x="256" y="143"/><lineTo x="276" y="117"/></path>'
    cross = '<path><moveTo x="248" y="118"/><lineTo x="272" y="142"/></path><path><moveTo x="272" y="118"/><lineTo x="248" y="142"/></path>'
    for name, title, text, mark, sign in [
            ("successfullyPurchased", "Thank you!", "Your purchase went through. Enjoy your goods!", "#3fa34d", tick),
            ("purchaseFailed", "Purchase failed", "Your purchase did not go through. Nothing was charged for goods you did not get.", "#e8173b",
             cross)]:
        out.append(f'  <shape name="{name}Panel"><fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/>'
                   f'<roundRect width="520" height="340" radius="24"/><endFill/><noStroke/><linearGradient width="520" '
                   f'height="70" rotation="90"><stop ratio="0" color="#4a1a7a"/><stop ratio="1" color="#1d2f8f"/>'
                   f'</linearGradient><roundRect x="4" y="4" width="512" height="70" radius="20"/><endFill/>'
                   f'<fill color="{mark}"/><circle x="260" y="130" radius="30"/><endFill/><stroke width="7" color="#ffffff"/>{sign}<noStroke/></shape>')
        out.append(f'  <text name="{name}Title" size="30" color="#ffffff" bold="true" align="center" width="520" '
                   f'height="44" text="{title}"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
        out.append(f'  <text name="{name}Text" size="20" color="#2b2b40" align="center" multiline="true" '
                   f'wordWrap="true" width="460" height="90" text="{text}"/>')
        out.append(f'  <sprite name="{name}"><child name="dim" class="purchaseDim"/><child name="panel" '
                   f'class="{name}Panel" x="220" y="150"/><child name="title" class="{name}Title" x="220" y="164"/>'
                   f'<child name="text" class="{name}Text" x="250" y="318"/><child name="okBtn" class="purchaseOkBtn" '
                   f'x="380" y="410"/></sprite>')
    return out


def write(library, lines):
    path = ROOT / "data" / "content" / library / "library.xml"
    text = path.read_text(encoding="utf-8")
    block = "  " + BEGIN + "\n" + "\n".join(lines) + "\n  " + END + "\n"
    pattern = re.compile(r"  " + re.escape(BEGIN) + r".*?" + re.escape(END) + r"\n", re.S)
    if pattern.search(text):
        text = pattern.sub(lambda _: block, text)
    else:
        text = text.replace("</library>", block + "</library>")
    path.write_text(text, encoding="utf-8")


def labelled_button(name, width, height, colours, value=False):
    """A clip with normal/over/down/disabled frames, its "text" label and,
    when asked, a "value" figure beside it (a price)."""
    out = [f'  <shape name="{name}_face"><fill color="#000000" alpha="0.35"/><roundRect x="0" y="4" width="{width}" '
           f'height="{height}" radius="{height // 2}"/><endFill/><linearGradient width="{width}" height="{height}" '
           f'rotation="90"><stop ratio="0" color="{colours[0]}"/><stop ratio="1" color="{colours[1]}"/></linearGradient>'
           f'<stroke width="3" color="#ffffff" alpha="0.9"/><roundRect width="{width}" height="{height}" '
           f'radius="{height // 2}"/><endFill/><noStroke/></shape>',
           f'  <text name="{name}_text" size="18" color="#ffffff" bold="true" align="center" '
           f'width="{width // 2 if value else width}" height="{height - 12}" text=""/>']
    if value:
        out.append(f'  <text name="{name}_value" size="18" color="#fff3bf" bold="true" align="center" '
                   f'width="{width // 2}" height="{height - 12}" text=""/>')
    frames = ""
    for frame, alpha in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")):
        frames += (f'<frame label="{frame}"><child name="face" class="{name}_face" alpha="{alpha}"/>'
                   f'<child name="text" class="{name}_text" y="{height // 4 - 2}"/>')
        if value:
            frames += f'<child name="value" class="{name}_value" x="{width // 2}" y="{height // 4 - 2}"/>'
        frames += "</frame>"
    out.append(f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>')
    return out


def round_arrow(name, left):
    points = "M26,4 L6,26 L26,48" if left else "M6,4 L26,26 L6,48"
    path = "".join(f'<{"moveTo" if p[0] == "M" else "lineTo"} x="{p[1:].split(",")[0]}" y="{p[1:].split(",")[1]}"/>'
                   for p in points.split())
    frames = "".join(f'<frame label="{f}"><child><shape><fill color="#f06a14" alpha="{a}"/><circle x="16" y="26" '
                     f'radius="24"/><endFill/><stroke width="6" color="#ffffff"/><path>{path}</path><noStroke/>'
                     f'</shape></child></frame>' for f, a in (("normal", "1"), ("over", "0.85"), ("down", "0.7")))
    return [f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>']


def item_popup_block():
    """The power-up detail popup of the "profile" library (the collection
    item popup there, "itemPopup", is the profile's own art)."""
    out = panel("itemPopup", 520, 460)
    out += labelled_button("itemPopupBuyBtn", 180, 50, ("#ffb03b", "#f06a14"), value=True)
    out += labelled_button("itemPopupSendBtn", 140, 44, ("#51cf66", "#2b8a3e"))
    out += labelled_button("itemPopupRequestBtn", 140, 44, ("#4dabf7", "#1864ab"))
    out += round_arrow("itemPopupLeft", True) + round_arrow("itemPopupRight", False)
    out.append('  <clip name="itemPopupClose" buttonMode="true" mouseChildren="false"><frame label="normal">'
               '<child class="storeCloseX"/></frame></clip>')
    out.append('  <text name="itemPopupName" size="26" color="#ffffff" bold="true" align="center" width="520" height="40" text=""/>')
    out.append('  <text name="itemPopupLine" size="16" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
               'width="300" height="44" text=""/>')
    out.append('  <text name="itemPopupPremium" size="16" color="#ae3ec9" bold="true" align="center" width="300" height="24" text=""/>')
    out.append('  <text name="itemPopupCount" size="20" color="#ffffff" bold="true" align="center" width="40" height="28" text="0"/>')
    out.append('  <sprite name="itemPopupBox"><child><shape><fill color="#ffffff"/><stroke width="3" color="#f06a14"/>'
               '<roundRect width="140" height="140" radius="18"/><endFill/><noStroke/><fill color="#f06a14"/>'
               '<circle x="128" y="12" radius="20"/><endFill/></shape></child>'
               '<child name="iconHolder" class="itemPopupHolder" x="38" y="38"/>'
               '<child name="collectiblesNumbertTxt" class="itemPopupCount" x="108" y="-2"/></sprite>')
    out.append('  <sprite name="itemPopupHolder"/>')
    # The profile's power-up detail: the same box, a title and a description.
    out.append('  <text name="puDetailTitle" size="26" color="#ffffff" bold="true" align="center" width="460" height="40" text=""/>')
    out.append('  <text name="puDetailText" size="17" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
               'width="360" height="90" text=""/>')
    out.append('  <sprite name="popuppowerupMc"><child name="dim" class="itemPopupDim"/>'
               '<child name="panel" class="itemPopupPanel" x="220" y="90"/>'
               '<child name="popup_title" class="puDetailTitle" x="250" y="106"/>'
               '<child name="boxcollectiblePopup" class="itemPopupBox" x="410" y="180"/>'
               '<child name="InboxpopupText" class="puDetailText" x="300" y="340"/>'
               '<child name="leftArrowBtn" class="itemPopupLeft" x="250" y="220"/>'
               '<child name="rightArrowBtn" class="itemPopupRight" x="680" y="220"/>'
               '<child name="detailsCloseBtn" class="itemPopupClose" x="708" y="76"/></sprite>')
    # The close corner's face, so the block stands on its own in this library.
    out.append('  <shape name="storeCloseX"><fill color="#e8173b"/><stroke width="3" color="#ffffff"/>'
               '<circle x="22" y="22" radius="22"/><endFill/><stroke width="5" color="#ffffff"/><path>'
               '<moveTo x="14" y="14"/><lineTo x="30" y="30"/><moveTo x="30" y="14"/><lineTo x="14" y="30"/></path></shape>')
    return out


def panel_popup_block():
    """The one-panel popup frame of the "ui_extras" library: a dim, a dark
    rim, the panel's container and the back button in the corner."""
    out = labelled_button("singlePanelBack", 120, 44, ("#ffb03b", "#f06a14"))
    out.append('  <sprite name="singlePanelContainer"/>')
    # The shade and the rim are children of their own: a stage of another
    # size moves the rim to its middle and stretches the shade over it.
    out.append('  <sprite name="SinglePanelPopup"><child name="background"><shape><fill color="#000000" alpha="0.55"/>'
               '<rect width="960" height="640"/><endFill/></shape></child><child name="panel"><shape><fill color="#1d0f3d"/>'
               '<stroke width="4" color="#ffd43b"/>'
               '<roundRect x="96" y="40" width="768" height="560" radius="26"/><endFill/><noStroke/></shape></child>'
               '<child name="panelContainer" class="singlePanelContainer" x="120" y="64"/>'
               '<child name="backBtn" class="singlePanelBack" x="724" y="546"/></sprite>')
    return out


def rescue_stories():
    """The rescue room's story panel ("c36"): the story band, the room's
    four keepsakes placed in it by key, a countdown to the room's end, and
    buy and play buttons."""
    x = ['<?xml version="1.0" encoding="utf-8"?>',
         '<!-- Written by scripts/make-store-art.py: the story panels of the rescue rooms, one "c<room id>" each. -->',
         '<library name="rescueRoomStories">']
    x += labelled_button("storyBuyBtn", 160, 48, ("#ffb03b", "#f06a14"))
    x += labelled_button("storyPlayBtn", 160, 48, ("#51cf66", "#2b8a3e"))
    x.append('  <text name="storyDigit" size="22" color="#ffffff" bold="true" align="center" width="18" height="28" text="-"/>')
    x.append('  <text name="storyTitle" size="30" color="#ffd43b" bold="true" align="center" width="720" height="44" text="Rescue the Ruby"/>')
    digits = "".join(f'<child name="{u}1" class="storyDigit" x="{i * 70}" y="0"/><child name="{u}2" class="storyDigit" '
                     f'x="{i * 70 + 20}" y="0"/><child x="{i * 70 + 42}" y="8"><text size="12" color="#ffe066" width="22" '
                     f'height="16" text="{l}"/></child>' for i, (u, l) in enumerate((("days", "d"), ("hrs", "h"), ("mins", "m"))))
    x.append(f'  <sprite name="storyCountdown">{digits}</sprite>')
    colours = ["#e03131", "#f08c00", "#2f9e44", "#ae3ec9"]
    for i, colour in enumerate(colours):
        x.append(f'  <sprite name="storyKeepsake{i + 1}" buttonMode="true"><child><shape><fill color="{colour}"/>'
                 f'<stroke width="4" color="#ffffff"/><circle x="0" y="0" radius="52"/><endFill/><noStroke/>'
                 f'<fill color="#ffffff" alpha="0.5"/><circle x="-16" y="-18" radius="14"/><endFill/></shape></child></sprite>')
    keepsakes = "".join(f'<child name="rescue_{i + 1}" class="storyKeepsake{i + 1}" x="{110 + i * 166}" y="{230 + (i % 2) * 60}"/>'
                        for i in range(4))
    x.append('  <clip name="c36"><frame label="story"><child><shape><linearGradient width="720" height="510" rotation="90">'
             '<stop ratio="0" color="#5f3dc4"/><stop ratio="1" color="#c92a2a"/></linearGradient>'
             '<roundRect width="720" height="510" radius="20"/><endFill/></shape></child>'
             '<child name="title" class="storyTitle" y="18"/>'
             f'{keepsakes}<child name="countdown" class="storyCountdown" x="270" y="84"/>'
             '<child name="buyBtn" class="storyBuyBtn" x="170" y="430"/>'
             '<child name="playBtn" class="storyPlayBtn" x="390" y="430"/></frame></clip>')
    x.append('</library>')
    folder = ROOT / "data" / "content" / "rescueRoomStories"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "library.xml").write_text("\n".join(x) + "\n", encoding="utf-8")


if __name__ == "__main__":
    write("store", store_block())
    write("ui", ui_block())
    write("profile", item_popup_block())
    write("ui_extras", panel_popup_block())
    rescue_stories()
    downloaded_doors()
