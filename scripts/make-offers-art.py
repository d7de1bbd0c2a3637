#!/usr/bin/env python3
"""Writes the placeholder art of the offer popups: the starter-pack offer
("starter_pack" of "ui_extras") and the store promotion's thank-you popup
("happyHolidays_popUp" of "leaderBoard_extras"). Each block sits between its
marker comments, which this script replaces; the rest of each library is
left as it is. Style: the cream panel with the orange edge and the purple
header band of the store's popups."""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from currencyart import coin_shape, ticket_shape  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "<!-- offer art: made by scripts/make-offers-art.py -->"
END = "<!-- end of the offer art -->"


def panel(prefix, width, height):
    return [f'  <shape name="{prefix}Panel"><fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/>'
            f'<roundRect width="{width}" height="{height}" radius="24"/><endFill/><noStroke/>'
            f'<linearGradient width="{width}" height="70" rotation="90"><stop ratio="0" color="#4a1a7a"/>'
            f'<stop ratio="1" color="#1d2f8f"/></linearGradient><roundRect x="4" y="4" width="{width - 8}" '
            f'height="70" radius="20"/><endFill/></shape>',
            f'  <shape name="{prefix}Dim"><fill color="#000000" alpha="0.45"/><rect width="960" height="640"/><endFill/></shape>']


def text(name, size, color, width, height, value="", align="center", bold=True, wrap=False):
    lines = ' multiline="true" wordWrap="true"' if wrap else ''
    return (f'  <text name="{name}" size="{size}" color="{color}" bold="{"true" if bold else "false"}" '
            f'align="{align}"{lines} width="{width}" height="{height}" text="{value}"/>')


def button(name, width, height, colours, value=False):
    """normal/over/down/disabled frames, a "text" label and, when asked, a
    "value" figure beside it; the label is then the old price the value
    replaces, struck through by a line over its middle."""
    out = [f'  <shape name="{name}_face"><fill color="#000000" alpha="0.35"/><roundRect x="0" y="4" width="{width}" '
           f'height="{height}" radius="{height // 2}"/><endFill/><linearGradient width="{width}" height="{height}" '
           f'rotation="90"><stop ratio="0" color="{colours[0]}"/><stop ratio="1" color="{colours[1]}"/></linearGradient>'
           f'<stroke width="3" color="#ffffff" alpha="0.9"/><roundRect width="{width}" height="{height}" '
           f'radius="{height // 2}"/><endFill/><noStroke/></shape>',
           text(f"{name}_text", 18, "#ffffff", width // 2 if value else width, height - 12)]
    if value:
        out.append(text(f"{name}_value", 20, "#fff3bf", width // 2, height - 12))
        # Across the label's middle, wide enough for a price of five figures.
        mid_x, mid_y = width // 4, height // 2 + 1
        out.append(f'  <shape name="{name}_slash"><stroke width="3" color="#c0132e"/><path><moveTo x="{mid_x - 40}" '
                   f'y="{mid_y + 4}"/><lineTo x="{mid_x + 40}" y="{mid_y - 4}"/></path><noStroke/></shape>')
    frames = ""
    for frame, alpha in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")):
        frames += (f'<frame label="{frame}"><child name="face" class="{name}_face" alpha="{alpha}"/>'
                   f'<child name="text" class="{name}_text" y="{height // 4 - 2}"/>')
        if value:
            frames += (f'<child name="value" class="{name}_value" x="{width // 2}" y="{height // 4 - 2}"/>'
                       f'<child name="slash" class="{name}_slash"/>')
        frames += "</frame>"
    out.append(f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>')
    return out


def close_button(name):
    frames = "".join(f'<frame label="{f}"><child><shape><fill color="#ff5a7a" alpha="{a}"/><circle radius="18"/>'
                     f'<endFill/><stroke width="3" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/>'
                     f'</path><path><moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path></shape></child></frame>'
                     for f, a in (("normal", "1"), ("over", "0.85"), ("down", "0.7")))
    return [f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>']


def reward_clip(name, picture, label):
    """A short burst that rises and fades: the reward shown after a purchase,
    its one picture over its name."""
    frames = "".join(f'<frame><child y="{-6 * i}" alpha="{1 - i * 0.1:.1f}">{picture}</child><child y="{52 - 6 * i}">'
                     f'<text size="16" color="#ffffff" bold="true" align="center" width="80" height="24" '
                     f'text="{label}"><glow color="#120a40" blurX="4" blurY="4" strength="3"/></text></child></frame>' for i in range(8))
    return [f'  <clip name="{name}" mouseEnabled="false" mouseChildren="false">{frames}</clip>']


def tile(x, colour, label, field, picture=""):
    return (f'<child x="{x}" y="190"><shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/>'
            f'<roundRect width="150" height="130" radius="18"/><endFill/><noStroke/></shape></child>'
            + (f'<child name="{field}Icon" x="{x + 55}" y="196">{picture}</child>' if picture else "") +
            f'<child name="{field}" class="starterPackAmount" x="{x}" y="222"/>'
            f'<child x="{x}" y="276"><text size="18" color="#ffffff" bold="true" align="center" width="150" '
            f'height="26" text="{label}"/></child>')


def starter_pack():
    out = panel("starterPack", 560, 420)
    out.append(text("starterPackTitle", 30, "#ffffff", 560, 44, "Starter Pack!"))
    out.append(text("starterPackAmount", 34, "#ffffff", 150, 44))
    out.append(text("starterPackDiscount", 26, "#f06a14", 120, 36))
    out += button("starterPackBuy", 300, 56, ("#5fd38a", "#1f9a55"), value=True)
    out += close_button("starterPackClose")
    out += reward_clip("starterPackGettingCoins", coin_shape(50, 15, 4), "COINS")
    out += reward_clip("starterPackGettingTickets", ticket_shape(64, 8, 10), "TICKETS")
    out.append('  <clip name="starter_pack"><frame>'
               '<child name="dim" class="starterPackDim"/>'
               '<child name="panel" class="starterPackPanel" x="200" y="110"/>'
               '<child name="title" class="starterPackTitle" x="200" y="124"/>'
               + tile(235, "#f0a020", "Coins", "coins_n", coin_shape(26, 7)) + tile(405, "#2f7fd8", "Tickets", "tickets_n", ticket_shape(40))
               + tile(575, "#b05af0", "Power-ups", "pups_n") +
               '<child x="240" y="338"><text size="18" color="#4a1a7a" bold="true" align="left" width="300" '
               'height="52" multiline="true" wordWrap="true" text="A one-time offer for new players:"/></child>'
               '<child x="560" y="342"><shape><fill color="#fff3bf"/><stroke width="3" color="#f06a14"/>'
               '<roundRect width="110" height="44" radius="20"/><endFill/><noStroke/></shape></child>'
               '<child name="coinsTxtprice1" class="starterPackDiscount" x="555" y="346"/>'
               '<child x="675" y="352"><text size="16" color="#f06a14" bold="true" align="left" width="60" '
               'height="24" text="OFF"/></child>'
               '<child name="buyBtn" class="starterPackBuy" x="330" y="420"/>'
               '<child name="closeBtn" class="starterPackClose" x="740" y="128"/>'
               '<child name="gettingCoins" class="starterPackGettingCoins" x="270" y="180"/>'
               '<child name="gettingTickets" class="starterPackGettingTickets" x="440" y="180"/>'
               '</frame></clip>')
    return out


def happy_holidays():
    out = panel("storePromotion", 480, 320)
    # The promotion's thanks in lines of its own, inside the header band
    # and clear of the close button.
    out.append(text("storePromotionTitle", 14, "#ffffff", 420, 64, wrap=True))
    out.append(text("storePromotionCoins", 30, "#f06a14", 440, 44))
    out += button("storePromotionShare", 180, 50, ("#ffb03b", "#f06a14"))
    out += close_button("storePromotionClose")
    out.append('  <clip name="happyHolidays_popUp"><frame>'
               '<child name="dim" class="storePromotionDim"/>'
               '<child name="panel" class="storePromotionPanel" x="240" y="160"/>'
               '<child name="baseTitleTxt" class="storePromotionTitle" x="260" y="166"/>'
               '<child x="440" y="250"><shape><fill color="#ffd24a"/><stroke width="3" color="#ffffff"/>'
               '<circle x="40" y="40" radius="36"/><endFill/></shape></child>'
               '<child name="coinsTxt" class="storePromotionCoins" x="260" y="340"/>'
               '<child name="shareBtn" class="storePromotionShare" x="390" y="400"/>'
               '<child name="closeBtn" class="storePromotionClose" x="700" y="178"/>'
               '</frame></clip>')
    return out


def write(library, lines):
    path = ROOT / "data" / "content" / library / "library.xml"
    text_ = path.read_text(encoding="utf-8")
    block = "  " + BEGIN + "\n" + "\n".join(lines) + "\n  " + END + "\n"
    pattern = re.compile(r"  " + re.escape(BEGIN) + r".*?" + re.escape(END) + r"\n", re.S)
    if pattern.search(text_):
        text_ = pattern.sub(lambda _: block, text_)
    else:
        text_ = text_.replace("</library>", block + "</library>")
    path.write_text(text_, encoding="utf-8")


if __name__ == "__main__":
    write("ui_extras", starter_pack())
    write("leaderBoard_extras", happy_holidays())
