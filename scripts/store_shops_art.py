"""The store's buttons and panels, its shops (the bundles, the power-ups,
the smileys, the collections) and the shops' room doors, as make-store-art.py
writes them."""
import pathlib
import xml.etree.ElementTree as ET

from artparts import write_png
from currencyart import coin_shape, powerup_shape, ticket_shape

ROOT = pathlib.Path(__file__).resolve().parent.parent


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
             f'<child name="img_coin" class="bundleCreditsIcon" x="4" y="170"/>'
             f'<child name="text_price" class="{kind}TilePrice" y="170"/>')
    if split:
        parts += f'<child name="money_type" class="{kind}TileMoney" x="{TILE_JOIN}" y="170"/>'
    if kind == "spins":
        parts += '<child name="img_spin" class="bundleCreditsIcon" x="100" y="170" visible="false"/>'

    frames = "".join(f'<frame label="{f}"><child name="bg" class="{kind}Tile_{f}"/>{parts}</frame>' for f in faces)
    out.append(f'  <clip name="{kind}Tile" buttonMode="true" mouseChildren="false">{frames}</clip>')
    return out


def bundle_shops(tabs):
    """The coin and ticket shops (older and newer layouts) and the spin shop."""
    # The price mark of the canvas page's credits: green, never the game's gold coin.
    out = ['  <shape name="bundleCreditsIcon"><fill color="#2f9e5c"/><stroke width="2" color="#1c6b3b"/>'
           '<roundRect x="1" y="1" width="20" height="20" radius="5"/><endFill/>'
           '<noStroke/><fill color="#ffffff"/><circle x="11" y="11" radius="6"/><endFill/>'
           '<fill color="#2f9e5c"/><circle x="11" y="11" radius="3.5"/><endFill/></shape>']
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


def value_button(name, width, height, label_only=False, coin=False, credits=False):
    """A buy button with the "text" and "value" fields the framework's buttons fill;
    a button that says only a label gives it the whole face. With coin, the
    price in coins ends at the coin's picture; with credits, at the canvas
    page's credits mark."""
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
    if credits:
        icon = f'<child name="creditsIcon" class="bundleCreditsIcon" x="{width - side - 8}" y="4"/>'
    value_x = width // 2 - 10 - (side + 4 if coin or credits else 0)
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
    # The canvas page prices the premium pack in credits, with their mark.
    out += value_button("puCreditsBuyBtn", 130, 32, credits=True)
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
               '<roundRect width="150" height="130" radius="14"/><endFill/></shape>')
    out.append('  <shape name="puPremiumBg"><fill color="#fbe3ff"/><stroke width="3" color="#9b30d9"/>'
               '<roundRect width="150" height="130" radius="14"/><endFill/></shape>')
    for n in (1, 2, 3, 20):
        bg = "puPremiumBg" if n == 20 else "puPackBg"
        buy = "puPremiumBuyBtn" if n == 20 else "puBuyBtn"
        credits = ('<child name="buy_20_credits" class="puCreditsBuyBtn" x="10" y="94" visible="false"/>'
                   if n == 20 else "")
        # Every pack of power-ups shows the power-ups' one picture.
        icon = f'<child name="icon">{powerup_shape(44, 53, 14)}</child>'
        out.append(f'  <clip name="puPack_{n}"><frame label="normal"><child class="{bg}"/>{icon}'
                   f'<child name="buy_{n}" class="{buy}" x="10" y="94"/>{credits}</frame></clip>')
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
