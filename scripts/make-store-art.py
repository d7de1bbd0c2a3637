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
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
from artparts import write_png  # noqa: E402
from currencyart import coin_shape, ticket_shape  # noqa: E402
BEGIN = "<!-- purchase art: made by scripts/make-store-art.py -->"
END = "<!-- end of the purchase art -->"


def button(name, label, width=200, height=56, prefix=""):
    """A clip with normal/over/down frames, a face and a centred label."""
    faces = {"normal": ("#ffb03b", "#f06a14"), "over": ("#ffc45e", "#ff7f2a"), "down": ("#e0902a", "#c85410")}
    out = []
    for frame, (top, bottom) in faces.items():
        out.append(f'  <shape name="{prefix}{name}_{frame}"><fill color="#000000" alpha="0.35"/>'
                   f'<roundRect x="0" y="4" width="{width}" height="{height}" radius="{height // 2}"/><endFill/>'
                   f'<linearGradient width="{width}" height="{height}" rotation="90"><stop ratio="0" color="{top}"/>'
                   f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="3" color="#ffffff" alpha="0.9"/>'
                   f'<roundRect width="{width}" height="{height}" radius="{height // 2}"/><endFill/><noStroke/></shape>')
    out.append(f'  <text name="{prefix}{name}_label" size="{max(14, height // 2 - 4)}" color="#ffffff" bold="true" '
               f'align="center" width="{width}" height="{height - 16}" text="{label}"/>')
    frames = "".join(f'<frame label="{f}"><child name="face" class="{prefix}{name}_{f}"/>'
                     f'<child name="label" class="{prefix}{name}_label" y="{height // 4 - 2}"/></frame>' for f in faces)
    out.append(f'  <clip name="{prefix}{name}" buttonMode="true" mouseChildren="false">{frames}</clip>')
    return out


def panel(prefix, width, height):
    return [f'  <shape name="{prefix}Panel"><fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/>'
            f'<roundRect width="{width}" height="{height}" radius="24"/><endFill/><noStroke/>'
            f'<linearGradient width="{width}" height="70" rotation="90"><stop ratio="0" color="#4a1a7a"/>'
            f'<stop ratio="1" color="#1d2f8f"/></linearGradient><roundRect x="4" y="4" width="{width - 8}" '
            f'height="70" radius="20"/><endFill/></shape>',
            f'  <shape name="{prefix}Dim"><fill color="#000000" alpha="0.45"/><rect width="960" height="640"/><endFill/></shape>',
            f'  <text name="{prefix}Title" size="30" color="#ffffff" bold="true" align="center" width="{width}" '
            f'height="44" text=""><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>']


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


# Where a tile's price meets its currency: a little right of the middle, as
# "1.99 " is a little wider than "USD".
TILE_JOIN = 68


def bundle_tile(kind, icon_color):
    """A pack tile of the coin, ticket or spin shop: frames normal/over/down,
    the amount, the price, the coin icon and (coins, spins) the currency text."""
    out = []
    faces = {"normal": ("#fff1c9", "#f0a020"), "over": ("#fff8e0", "#ff7f2a"), "down": ("#f4d98a", "#c85410")}
    for frame, (fill, edge) in faces.items():
        out.append(f'  <shape name="{kind}Tile_{frame}"><fill color="{fill}"/><stroke width="3" color="{edge}"/>'
                   f'<roundRect width="128" height="230" radius="16"/><endFill/><noStroke/></shape>')
    # The pack's icon: one frame per icon size (the newer layout picks one).
    # Coins and tickets are the pictures every other screen shows for them.
    def icon_art(r):
        if kind == "coins":
            return coin_shape(2 * r, 40 - r, 40 - r)
        if kind == "tickets":
            w = 2.3 * r
            return ticket_shape(w, 40 - w / 2, 40 - 0.31 * w)
        return f'<shape><fill color="{icon_color}"/><circle x="40" y="40" radius="{r}"/><endFill/></shape>'
    icon_frames = "".join(f'<frame label="f{n}"><child>{icon_art(18 + 4 * n)}</child></frame>' for n in range(1, 6))
    out.append(f'  <clip name="{kind}Icon">{icon_frames}</clip>')
    icon = {"coins": "coin", "tickets": "ticket", "spins": "spin"}[kind]
    out.append(f'  <sprite name="{kind}IconBox"><child name="{icon}" class="{kind}Icon" x="24" y="20"/></sprite>')
    out.append(f'  <text name="{kind}TileAmount" size="24" color="#3b1f6e" bold="true" align="center" width="128" '
               f'height="34" text=""/>')
    # One price label on one line, centred on the tile: where the tile names
    # its currency in a field of its own ("money_type"), the price ends at the
    # join and the currency starts there, in the same letters; otherwise the
    # price field spans the tile. The icon sits at the left edge, clear of a
    # credits label (a few digits) when it shows.
    split = kind != "tickets"
    price_width, price_align = (TILE_JOIN, "right") if split else (128, "center")
    out.append(f'  <text name="{kind}TilePrice" size="16" color="#1d2f8f" bold="true" align="{price_align}" '
               f'width="{price_width}" height="24" text=""/>')
    out.append(f'  <text name="{kind}TileMoney" size="16" color="#1d2f8f" bold="true" align="left" '
               f'width="{128 - TILE_JOIN}" height="24" text=""/>')
    container = icon + "Container"
    amount = "text_" + kind
    parts = (f'<child name="{container}" class="{kind}IconBox"/>'
             f'<child name="{amount}" class="{kind}TileAmount" y="128"/>'
             f'<child name="img_coin" class="bundleCoinIcon" x="4" y="170"/>'
             f'<child name="text_price" class="{kind}TilePrice" y="170"/>')
    if split:
        parts += f'<child name="money_type" class="{kind}TileMoney" x="{TILE_JOIN}" y="170"/>'
    if kind == "spins":
        parts += '<child name="img_spin" class="bundleCoinIcon" x="100" y="170" visible="false"/>'

    frames = "".join(f'<frame label="{f}"><child name="bg" class="{kind}Tile_{f}"/>{parts}</frame>' for f in faces)
    out.append(f'  <clip name="{kind}Tile" buttonMode="true" mouseChildren="false">{frames}</clip>')
    return out


def bundle_shops(tabs):
    """The coin and ticket shops (older and newer layouts) and the spin shop."""
    out = ['  <shape name="bundleCoinIcon"><fill color="#f4c430"/><stroke width="2" color="#b07a10"/>'
           '<circle x="11" y="11" radius="10"/><endFill/></shape>']
    out += bundle_tile("coins", "#f4c430") + bundle_tile("tickets", "#e8173b") + bundle_tile("spins", "#3fa34d")
    for kind, title in (("coins", "Coins"), ("tickets", "Tickets"), ("spins", "Spins")):
        out.append(f'  <text name="{kind}ShopTitle" size="30" color="#ffffff" bold="true" align="center" width="720" '
                   f'height="44" text="{title}"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
    out.append('  <text name="bundleSpenderText" size="16" color="#3b1f6e" align="center" width="680" height="24" '
               'text="Buy once and enjoy bigger bonuses!"/>')
    shops = [("CoinsShop", "coins", "coins"), ("CoinsShopNew", "coins", "coins"), ("TicketsShop", "tickets", "ticket"),
             ("TicketsShopNew", "tickets", "ticket"), ("SpinsShopNew", "spins", "spins")]
    for symbol, kind, prefix in shops:
        children = ['<child name="dim" class="storeDim"/>', '<child name="panel" class="storePanel" x="20" y="40"/>',
                    f'<child name="title" class="{kind}ShopTitle" x="20" y="54"/>',
                    '<child name="closeBtn" class="storeCloseCorner" x="706" y="26"/>',
                    '<child name="non_expender_message" class="bundleSpenderText" x="40" y="480"/>']
        # The spin shop has one art for both layouts: it carries the old
        # layout's tabs too, and the tab row hides what it does not wrap.
        shown = tabs if symbol in ("CoinsShop", "TicketsShop", "SpinsShopNew") else tabs[:4]
        for i, (tab, _) in enumerate(shown):
            children.append(f'<child name="{tab}" class="{tab}_clip" x="{41 + i * 114}" y="126"/>')
        for i in range(5):
            children.append(f'<child name="{prefix}{i + 1}" class="{kind}Tile" x="{40 + i * 138}" y="190"/>')
        out.append(f'  <sprite name="{symbol}">{"".join(children)}</sprite>')
    return out


POWER_UPS = [("single_cover", "#e8173b", "1"), ("double_cover", "#f06a14", "2"), ("extra_color", "#9b30d9", "C"),
             ("randomizer", "#1d8fe0", "R"), ("instant_win", "#f4c430", "W"), ("gift_box", "#3fa34d", "G"),
             ("double_payout", "#d9307a", "$"), ("coins_reward", "#e0a81c", "c"), ("double_xp", "#2b6fd9", "X")]


def value_button(name, width, height, label_only=False, coin=False):
    """A buy button with the "text" and "value" fields the framework's buttons fill;
    a button that says only a label gives it the whole face. With coin, the
    price in coins ends at the coin's picture."""
    faces = {"normal": ("#ffb03b", "#f06a14"), "over": ("#ffc45e", "#ff7f2a"), "down": ("#e0902a", "#c85410"),
             "disabled": ("#b8b0a8", "#8a8078")}
    out = []
    for frame, (top, bottom) in faces.items():
        out.append(f'  <shape name="{name}_{frame}"><linearGradient width="{width}" height="{height}" rotation="90">'
                   f'<stop ratio="0" color="{top}"/><stop ratio="1" color="{bottom}"/></linearGradient>'
                   f'<stroke width="2" color="#ffffff"/><roundRect width="{width}" height="{height}" '
                   f'radius="{height // 2}"/><endFill/><noStroke/></shape>')
    if label_only:
        out.append(f'  <text name="{name}_text" size="13" color="#ffffff" bold="true" align="center" width="{width - 20}" '
                   f'height="{height - 8}" text=""/>')
    else:
        out.append(f'  <text name="{name}_text" size="14" color="#ffffff" bold="true" align="left" width="{width // 2}" '
                   f'height="{height - 8}" text=""/>')
    out.append(f'  <text name="{name}_value" size="14" color="#ffffff" bold="true" align="right" width="{width // 2}" '
               f'height="{height - 8}" text=""/>')
    side = height - 10
    icon = (f'<child name="coinIcon" x="{width - side - 8}" y="5">{coin_shape(side)}</child>' if coin else "")
    value_x = width // 2 - 10 - (side + 4 if coin else 0)
    frames = "".join(f'<frame label="{f}"><child name="face" class="{name}_{f}"/>'
                     f'<child name="text" class="{name}_text" x="10" y="5"/>'
                     f'<child name="value" class="{name}_value" x="{value_x}" y="5"/>{icon}</frame>' for f in faces)
    out.append(f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>')
    return out


def premium_button(name, width, height, currency="USD"):
    """The premium pack's buy button: its "text" takes the price in dollars,
    and the face says the currency after it, so the two read as one label
    centred on the button."""
    out = value_button(name, width, height)
    # value_button's fields: the price ends just left of the middle, the
    # currency starts just right of it.
    join = width // 2
    out = [line for line in out if f'name="{name}_text"' not in line and f'<clip name="{name}"' not in line]
    out.append(f'  <text name="{name}_text" size="14" color="#ffffff" bold="true" align="right" width="{join - 12}" '
               f'height="{height - 8}" text=""/>')
    out.append(f'  <text name="{name}_currency" size="14" color="#ffffff" bold="true" align="left" width="{join - 12}" '
               f'height="{height - 8}" text="{currency}"/>')
    faces = ("normal", "over", "down", "disabled")
    frames = "".join(f'<frame label="{f}"><child name="face" class="{name}_{f}"/>'
                     f'<child name="text" class="{name}_text" x="10" y="5"/>'
                     f'<child name="currency" class="{name}_currency" x="{join + 2}" y="5"/>'
                     f'<child name="value" class="{name}_value" x="{width // 2 - 10}" y="5"/></frame>' for f in faces)
    out.append(f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>')
    return out


def powerup_shop(tabs):
    """The power-up shop in both layouts, its cells, tooltips, the lightning
    and one picture per power-up."""
    out = value_button("puBuyBtn", 130, 32, coin=True) + premium_button("puPremiumBuyBtn", 130, 32)
    for pid, color, mark in POWER_UPS:
        out.append(f'  <shape name="powerUp_{pid}_face"><fill color="{color}"/><stroke width="2" color="#ffffff"/>'
                   f'<circle x="21" y="21" radius="20"/><endFill/></shape>')
        out.append(f'  <text name="powerUp_{pid}_mark" size="20" color="#ffffff" bold="true" align="center" width="42" '
                   f'height="28" text="{mark}"/>')
        out.append(f'  <sprite name="powerUp_{pid}" mouseChildren="false"><child class="powerUp_{pid}_face"/>'
                   f'<child class="powerUp_{pid}_mark" y="8"/></sprite>')
    out.append('  <shape name="puCellBg"><fill color="#fff1c9"/><stroke width="2" color="#f0a020"/>'
               '<roundRect width="70" height="78" radius="10"/><endFill/></shape>')
    out.append('  <shape name="puCellEmpty"><fill color="#e8e0d8"/><stroke width="2" color="#b8b0a8"/>'
               '<roundRect width="70" height="78" radius="10"/><endFill/></shape>')
    out.append('  <shape name="puBadgeBg"><fill color="#3b1f6e"/><roundRect width="34" height="18" radius="9"/><endFill/></shape>')
    out.append('  <text name="puBadgeText" size="12" color="#ffffff" bold="true" align="center" width="34" height="16" text=""/>')
    out.append('  <sprite name="puBadge"><child class="puBadgeBg"/><child name="countTxt" class="puBadgeText" y="1"/></sprite>')
    out.append('  <text name="puCellName" size="10" color="#3b1f6e" align="center" width="70" height="26" multiline="true" wordWrap="true" text=""/>')
    out.append('  <shape name="puThunder"><fill color="#fff36b" alpha="0.6"/><roundRect width="70" height="78" radius="10"/>'
               '<endFill/></shape>')
    parts = ('<child name="imagenHolder" x="14" y="8"><sprite/></child><child name="countMc" class="puBadge" x="34" y="4"/>'
             '<child name="nameTxt" class="puCellName" y="50"/><child name="mcThunder" class="puThunder"/>')
    out.append(f'  <clip name="powerUpCell" mouseChildren="false"><frame label="normal"><child class="puCellBg"/>{parts}'
               f'</frame><frame label="empty"><child class="puCellEmpty"/>{parts}</frame></clip>')
    bolt = ('<fill color="#fff36b"/><stroke width="2" color="#f0a020"/><path><moveTo x="10" y="0"/><lineTo x="24" y="0"/>'
            '<lineTo x="16" y="14"/><lineTo x="26" y="14"/><lineTo x="6" y="40"/><lineTo x="12" y="20"/>'
            '<lineTo x="2" y="20"/><lineTo x="10" y="0"/></path><endFill/>')
    frames = "".join(f'<frame><child><shape>{bolt}</shape></child></frame>' if n % 2 == 0 else
                     f'<frame><child y="{-4}"><shape>{bolt}</shape></child></frame>' for n in range(6))
    out.append(f'  <clip name="rayo_animation" mouseChildren="false" mouseEnabled="false">{frames}</clip>')
    out.append('  <shape name="puTipBg"><fill color="#1d2f8f" alpha="0.95"/><roundRect width="180" height="70" radius="10"/>'
               '<endFill/></shape>')
    out.append('  <text name="puTipTitle" size="14" color="#ffffff" bold="true" align="center" width="170" height="20" text=""/>')
    out.append('  <text name="puTipDesc" size="11" color="#ffffff" align="center" multiline="true" wordWrap="true" '
               'width="170" height="44" text=""/>')
    out.append('  <sprite name="puTooltip" mouseChildren="false" mouseEnabled="false"><child class="puTipBg"/>'
               '<child name="text" class="puTipTitle" x="5" y="4"/><child name="descTxt" class="puTipDesc" x="5" y="24"/></sprite>')
    out.append('  <shape name="puPackBg"><fill color="#fff1c9"/><stroke width="3" color="#f0a020"/>'
               '<roundRect width="150" height="130" radius="14"/><endFill/><fill color="#9b30d9"/>'
               '<circle x="75" y="36" radius="22"/><endFill/></shape>')
    out.append('  <shape name="puPremiumBg"><fill color="#fbe3ff"/><stroke width="3" color="#9b30d9"/>'
               '<roundRect width="150" height="130" radius="14"/><endFill/><fill color="#f4c430"/>'
               '<circle x="75" y="36" radius="22"/><endFill/></shape>')
    for n in (1, 2, 3, 20):
        bg = "puPremiumBg" if n == 20 else "puPackBg"
        buy = "puPremiumBuyBtn" if n == 20 else "puBuyBtn"
        out.append(f'  <clip name="puPack_{n}"><frame label="normal"><child class="{bg}"/>'
                   f'<child name="buy_{n}" class="{buy}" x="10" y="94"/></frame></clip>')
    out.append('  <text name="puAmount" size="20" color="#3b1f6e" bold="true" align="center" width="150" height="26" text=""/>')
    out.append('  <text name="puDesc" size="12" color="#3b1f6e" align="center" width="150" height="18" text=""/>')
    out.append('  <text name="puHeader" size="18" color="#3b1f6e" bold="true" align="left" width="300" height="24" text=""/>')
    out.append('  <text name="puRequestDesc" size="12" color="#3b1f6e" align="center" multiline="true" wordWrap="true" '
               'width="190" height="40" text="A free Power-Up from a friend"/>')
    out += value_button("puRequestBtn", 180, 32, label_only=True)
    out.append('  <shape name="puRequestBg"><fill color="#e6f4ff"/><stroke width="3" color="#1d8fe0"/>'
               '<roundRect width="200" height="150" radius="14"/><endFill/></shape>')
    out.append('  <sprite name="puRequestPack"><child class="puRequestBg"/>'
               '<child name="requestBtn" class="puRequestBtn" x="10" y="104"/></sprite>')
    out.append('  <text name="puShopTitle" size="30" color="#ffffff" bold="true" align="center" width="720" '
               'height="44" text="Power-Ups"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
    for symbol in ("powerUpShop", "powerUpShopNew"):
        children = ['<child name="dim" class="storeDim"/>', '<child name="panel" class="storePanel" x="20" y="40"/>',
                    '<child name="title" class="puShopTitle" x="20" y="54"/>',
                    '<child name="closeBtn" class="storeCloseCorner" x="706" y="26"/>']
        shown = tabs if symbol == "powerUpShop" else tabs[:4]
        for i, (tab, _) in enumerate(shown):
            children.append(f'<child name="{tab}" class="{tab}_clip" x="{41 + i * 114}" y="126"/>')
        for i, n in enumerate((1, 2, 3, 20)):
            x = 40 + i * 170
            children.append(f'<child name="pack_{n}" class="puPack_{n}" x="{x}" y="176"/>')
            number = 3 if n == 20 else n - 1
            children.append(f'<child name="desc_{number}_number" class="puAmount" x="{x}" y="236"/>')
            if n != 20:
                children.append(f'<child name="desc_{n}" class="puDesc" x="{x}" y="256"/>')
        children.append('<child name="text" class="puHeader" x="40" y="316"/>')
        children.append('<child name="meTxt" class="puHeader" x="40" y="316" visible="false"/>')
        for row, prefix in enumerate(("mult", "once")):
            for k in range(1, 6):
                x, y = 40 + (k - 1) * 86, 344 + row * 90
                children.append(f'<child name="{prefix}_{k}" class="powerUpCell" x="{x}" y="{y}"/>')
        for row, prefix in enumerate(("mult", "once")):
            for k in range(1, 6):
                x, y = 40 + (k - 1) * 86, 268 + row * 90
                children.append(f'<child name="tooltipPowUp_{prefix}_{k}" class="puTooltip" x="{x}" y="{y}" visible="false"/>')
        children.append('<child name="pack_request" class="puRequestPack" x="500" y="344"/>')
        children.append('<child name="desc_0" class="puRequestDesc" x="505" y="350"/>')
        out.append(f'  <sprite name="{symbol}">{"".join(children)}</sprite>')
    return out


def arrow(name, points):
    faces = {"normal": "#5a2a9a", "over": "#7a4aba", "down": "#3a1a7a", "disabled": "#b8b0a8"}
    path = "".join(f'<{"moveTo" if i == 0 else "lineTo"} x="{x}" y="{y}"/>' for i, (x, y) in enumerate(points))
    frames = "".join(f'<frame label="{f}"><child><shape><fill color="{c}"/><stroke width="2" color="#ffffff"/>'
                     f'<path>{path}</path><endFill/></shape></child></frame>' for f, c in faces.items())
    return [f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>']


def smiley_shop(tabs):
    """The smiley shop: twelve cells in three rows of four, the page arrows."""
    out = ['  <shape name="smCoinIcon"><stroke width="1" color="#8a5a00"/><fill color="#ffd43b"/>'
           '<circle x="8" y="8" radius="7"/><endFill/></shape>']
    out += value_button("smBuyBtn", 120, 28)
    # The value stands clear of the coin at the button's right end.
    out[-1] = (out[-1].replace('class="smBuyBtn_value" x="50"', 'class="smBuyBtn_value" x="38"')
               .replace('</frame>', '<child name="coinIcon" class="smCoinIcon" x="100" y="6"/></frame>'))
    out += arrow("smLeftArrow", [(30, 0), (30, 50), (0, 25), (30, 0)])
    out += arrow("smRightArrow", [(0, 0), (30, 25), (0, 50), (0, 0)])
    out.append('  <shape name="smCellBg"><fill color="#fff1c9"/><stroke width="2" color="#f0a020"/>'
               '<roundRect width="140" height="100" radius="12"/><endFill/></shape>')
    out.append('  <shape name="smCellOwned"><fill color="#e3f7e0"/><stroke width="2" color="#3fa34d"/>'
               '<roundRect width="140" height="100" radius="12"/><endFill/></shape>')
    out.append('  <shape name="smCellOver"><fill color="#fff8e0"/><stroke width="2" color="#ff7f2a"/>'
               '<roundRect width="140" height="100" radius="12"/><endFill/></shape>')
    # The cell centres the smiley on its holder; the tick marks an owned smiley.
    out.append('  <shape name="smCheckMark"><fill color="#2f9e44"/><circle x="11" y="11" radius="11"/><endFill/>'
               '<stroke width="3" color="#ffffff"/><path><moveTo x="5" y="11"/><lineTo x="9" y="16"/>'
               '<lineTo x="17" y="6"/></path><noStroke/></shape>')
    out.append('  <clip name="smCheck"><frame label="normal"><child class="smCheckMark"/></frame></clip>')
    # One holder for every frame (a named class), so the smiley stays as the cell changes its look.
    out.append('  <sprite name="smHolder"/>')
    parts = ('<child name="imagenHolder" class="smHolder" x="70" y="36"/><child name="buyBtn" class="smBuyBtn" x="10" y="68"/>'
             '<child name="check" class="smCheck" x="112" y="6"/>')
    out.append(f'  <clip name="smCell"><frame label="normal"><child class="smCellBg"/>{parts}</frame>'
               f'<frame label="over"><child class="smCellOver"/>{parts}</frame>'
               f'<frame label="owned"><child class="smCellOwned"/>{parts}</frame></clip>')
    out.append('  <text name="smTitle" size="30" color="#ffffff" bold="true" align="center" width="720" height="44" '
               'text="Smileys"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
    children = ['<child name="dim" class="storeDim"/>', '<child name="panel" class="storePanel" x="20" y="40"/>',
                '<child name="title" class="smTitle" x="20" y="54"/>',
                '<child name="closeBtn" class="storeCloseCorner" x="706" y="26"/>']
    for i, (tab, _) in enumerate(tabs):
        children.append(f'<child name="{tab}" class="{tab}_clip" x="{41 + i * 114}" y="126"/>')
    for k in range(12):
        x, y = 90 + (k % 4) * 150, 180 + (k // 4) * 110
        children.append(f'<child name="item_{k + 1}" class="smCell" x="{x}" y="{y}"/>')
    children.append('<child name="leftBtn" class="smLeftArrow" x="44" y="320"/>')
    children.append('<child name="rightBtn" class="smRightArrow" x="696" y="320"/>')
    out.append(f'  <sprite name="SmiliesShop">{"".join(children)}</sprite>')
    return out


def collection_shop(tabs):
    """The collection shop: the room browser and the item cell."""
    out = value_button("coBuyBtn", 120, 30)
    looks = {"normal": ("#fff1c9", "#f0a020"), "over": ("#fff8e0", "#ff7f2a"), "owned": ("#e3f7e0", "#3fa34d"),
             "completed": ("#fbe3ff", "#9b30d9")}
    for frame, (fill, edge) in looks.items():
        out.append(f'  <shape name="coCell_{frame}"><fill color="{fill}"/><stroke width="3" color="{edge}"/>'
                   f'<roundRect width="130" height="130" radius="14"/><endFill/></shape>')
    out.append('  <text name="coCellName" size="12" color="#3b1f6e" bold="true" align="center" width="130" height="32" multiline="true" wordWrap="true" text=""/>')
    out.append('  <text name="coCount" size="13" color="#ffffff" bold="true" align="center" width="36" height="18" text=""/>')
    out.append('  <sprite name="coBadgeFace"><child><shape><fill color="#3b1f6e"/><roundRect width="36" height="20" radius="10"/>'
               '<endFill/></shape></child><child name="countTxt" class="coCount" y="1"/></sprite>')
    # The badge's "mc" swells and settles once after a purchase; it stands on
    # its first frame otherwise.
    pops = "".join(f'<frame duration="2"><child name="mc2" class="coBadgeFace" x="{18 * (1 - k):g}" y="{10 * (1 - k):g}" '
                   f'scaleX="{k:g}" scaleY="{k:g}"/></frame>' for k in (1, 1.2, 1.4, 1.6, 1.4, 1.2))
    out.append(f'  <clip name="coBadgePop">{pops}<frame><child name="mc2" class="coBadgeFace"/></frame></clip>')
    out.append('  <sprite name="coBadge"><child name="mc" class="coBadgePop"/></sprite>')
    parts = ('<child name="imagenHolder" x="44" y="22"><sprite/></child><child name="countMc" class="coBadge" x="88" y="6"/>'
             '<child name="nameTxt" class="coCellName" y="60"/><child name="buyBtn" class="coBuyBtn" x="5" y="92"/>')
    frames = "".join(f'<frame label="{f}"><child name="bg" class="coCell_{f}"/>{parts}</frame>' for f in looks)
    out.append(f'  <clip name="itemAchievements">{frames}</clip>')
    out += arrow("coLeftArrow", [(30, 0), (30, 50), (0, 25), (30, 0)])
    out += arrow("coRightArrow", [(0, 0), (30, 25), (0, 50), (0, 0)])
    out.append('  <text name="coRoomName" size="22" color="#3b1f6e" bold="true" align="center" width="200" height="30" text=""/>')
    out.append('  <text name="coRoomDesc" size="15" color="#3b1f6e" align="center" width="200" height="24" text=""/>')
    out.append('  <shape name="coLock"><fill color="#000000" alpha="0.5"/><roundRect width="150" height="150" radius="12"/>'
               '<endFill/><fill color="#f4c430"/><stroke width="3" color="#b07a10"/><roundRect x="50" y="66" width="50" '
               'height="40" radius="6"/><endFill/><noStroke/><stroke width="6" color="#b07a10"/><path><moveTo x="60" y="66"/>'
               '<lineTo x="60" y="52"/><lineTo x="90" y="52"/><lineTo x="90" y="66"/></path></shape>')
    out.append('  <shape name="coDoorFrame"><fill color="#5a2a9a"/><roundRect width="150" height="150" radius="12"/><endFill/></shape>')
    out.append('  <sprite name="coBrowser"><child name="doorBg" class="coDoorFrame" x="45" y="0"/>'
               '<child name="roomMc" x="45" y="0"><sprite/></child><child name="lock" class="coLock" x="45" y="0"/>'
               '<child name="nameRoomTxt" class="coRoomName" x="20" y="160"/><child name="descRoomTxt" class="coRoomDesc" x="20" y="192"/>'
               '<child name="leftBtn" class="coLeftArrow" x="0" y="60"/><child name="rightBtn" class="coRightArrow" x="210" y="60"/>'
               f'<child name="panel_mc" x="300" y="0" scaleX="0.6" scaleY="0.6">{cell_panel()}</child></sprite>')
    out.append('  <text name="coTitle" size="30" color="#ffffff" bold="true" align="center" width="720" height="44" '
               'text="Collections"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
    children = ['<child name="dim" class="storeDim"/>', '<child name="panel" class="storePanel" x="20" y="40"/>',
                '<child name="title" class="coTitle" x="20" y="54"/>',
                '<child name="closeBtn" class="storeCloseCorner" x="706" y="26"/>',
                '<child name="perRoomMc" class="coBrowser" x="50" y="190"/>']
    for i, (tab, _) in enumerate(tabs):
        children.append(f'<child name="{tab}" class="{tab}_clip" x="{41 + i * 114}" y="126"/>')
    out.append(f'  <sprite name="_CollectionShop">{"".join(children)}</sprite>')
    out += shop_doors()
    return out


def cell_panel():
    """The cells' scrolling window: the cells go into "container_mc", the
    window "mask_mc" shows four web rows (two and a half phone rows) inside
    the shop's frame, and the scroll bar beside it shows when they do not
    fit. Sizes are the panel's own, before the browser's scale."""
    bar = ('<child name="background_mc"><shape><fill color="#3b1f6e" alpha="0.25"/><roundRect width="14" height="540" '
           'radius="7"/><endFill/></shape></child><child name="ruler_mc"><sprite><child><shape><fill color="#f06a14"/>'
           '<roundRect width="14" height="90" radius="7"/><endFill/></shape></child></sprite></child>')
    return ('<sprite><child name="container_mc"><sprite/></child><child name="mask_mc"><shape><fill color="#000000"/>'
            '<rect width="330" height="540"/><endFill/></shape></child>'
            f'<child name="scrollBar_mc" x="340" y="0"><sprite>{bar}</sprite></child></sprite>')


def shop_doors():
    """The collection shop's door of every room it may list ("sDoor_" and the
    room id), in the room's daub colour with the first word of its name.
    Stand-alone rooms bring their own door in their room library."""
    rooms = ET.parse(ROOT / "data" / "content" / "rooms.xml").getroot()
    out, seen = [], set()
    for room in rooms.iter("room"):
        rid = room.get("id", "")
        if (not rid.isdigit() or rid in seen or rid in ("300", "400", "500") or room.get("isStandAlone") == "true"
                or room.get("type") in ("puppies", "snakes", "caterpillar", "pandaJam")):
            continue
        seen.add(rid)
        colour = "#" + (room.get("colorDaub") or "0x5A2A9A")[2:].upper()
        label = (room.get("name") or rid).split(" ")[0]
        out.append(f'  <sprite name="sDoor_{rid}"><child><shape><fill color="#2a1450"/><stroke width="3" color="#ffffff"/>'
                   f'<roundRect width="150" height="150" radius="12"/><endFill/><noStroke/></shape></child>'
                   f'<child x="25" y="14"><shape><fill color="{colour}"/><roundRect width="100" height="136" radius="40"/>'
                   f'<endFill/><fill color="#ffffff" alpha="0.8"/><circle x="82" y="76" radius="6"/><endFill/></shape></child>'
                   f'<child y="60"><text size="20" color="#ffffff" bold="true" align="center" width="150" height="28" '
                   f'text="{label}"><glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text></child></sprite>')
    return out


def downloaded_doors():
    """The collection shop's door picture of every room whose content is
    downloaded (mobile/store/store_<id>.png): the store door's dark rounded
    square with its white rim and the door in the room's daub colour."""
    minimal = ET.parse(ROOT / "data" / "content" / "minimal_rooms.xml").getroot()
    rooms = {r.get("id"): r for r in ET.parse(ROOT / "data" / "content" / "rooms.xml").getroot().iter("room")}
    size, rim = 150, 3

    def inside(x, y, left, top, width, height, radius):
        cx = min(max(x, left + radius), left + width - 1 - radius)
        cy = min(max(y, top + radius), top + height - 1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2

    for room in minimal.iter("room"):
        rid = room.get("id", "")
        if room.get("embed") != "false" or room.get("type") in ("puppies", "snakes", "caterpillar", "pandaJam"):
            continue
        daub = (rooms.get(rid).get("colorDaub") if rooms.get(rid) is not None else None) or "0x5A2A9A"
        colour = tuple(int(daub[i:i + 2], 16) for i in (2, 4, 6))

        def pixel(x, y, colour=colour):
            if not inside(x, y, 0, 0, size, size, 12):
                return (0, 0, 0, 0)
            if not inside(x, y, rim, rim, size - 2 * rim, size - 2 * rim, 12 - rim):
                return (255, 255, 255, 255)
            if (x - 107) ** 2 + (y - 90) ** 2 <= 36:
                return tuple(round(c * 0.2 + 255 * 0.8) for c in colour) + (255,)
            if inside(x, y, 25, 14, 100, 136 + 40, 40):
                return colour + (255,)
            return (0x2a, 0x14, 0x50, 255)
        write_png(str(ROOT / "data" / "mobile" / "store" / f"store_{rid}.png"), size, size, pixel, alpha=True)


def ui_block():
    out = button("purchaseOkBtn", "OK", 200, 56)
    out.append('  <shape name="purchaseDim"><fill color="#000000" alpha="0.45"/><rect width="960" height="640"/><endFill/></shape>')
    for name, title, text, mark in [
            ("successfullyPurchased", "Thank you!", "Your purchase went through. Enjoy your goods!", "#3fa34d"),
            ("purchaseFailed", "Purchase failed", "Your purchase did not go through. Nothing was charged for goods you did not get.", "#e8173b")]:
        out.append(f'  <shape name="{name}Panel"><fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/>'
                   f'<roundRect width="520" height="340" radius="24"/><endFill/><noStroke/><linearGradient width="520" '
                   f'height="70" rotation="90"><stop ratio="0" color="#4a1a7a"/><stop ratio="1" color="#1d2f8f"/>'
                   f'</linearGradient><roundRect x="4" y="4" width="512" height="70" radius="20"/><endFill/>'
                   f'<fill color="{mark}"/><circle x="260" y="130" radius="30"/><endFill/></shape>')
        out.append(f'  <text name="{name}Title" size="30" color="#ffffff" bold="true" align="center" width="520" '
                   f'height="44" text="{title}"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>')
        out.append(f'  <text name="{name}Text" size="20" color="#2b2b40" align="center" multiline="true" '
                   f'wordWrap="true" width="460" height="110" text="{text}"/>')
        out.append(f'  <sprite name="{name}"><child name="dim" class="purchaseDim"/><child name="panel" '
                   f'class="{name}Panel" x="220" y="150"/><child name="title" class="{name}Title" x="220" y="164"/>'
                   f'<child name="text" class="{name}Text" x="250" y="300"/><child name="okBtn" class="purchaseOkBtn" '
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
