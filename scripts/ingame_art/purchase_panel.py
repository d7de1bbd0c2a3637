"""The card purchase panel: "buyCard" (with the slot-machine button) and
"buyCardLimited" (without), each with the four options "buy_1".."buy_4",
the auto-mode checkbox, the web tooltips, the store and help buttons, the
hostess frame, the banners, the status and tournament lines, the confirm box
the incentive-ad button "incentiveAd" (hidden until the page has an ad) and
the bought-cards strip "boughtCards" (the count clip "boughtCard" with a
frame per count, the refund button "closeBtn", the strip's countdown line
and the auto-mode marker). Same style as the options: deep blue panels,
white outlines, warm orange accents."""

from currencyart import ticket_shape

PANEL_W, PANEL_H = 700, 520
OPTION_W, OPTION_X, OPTION_Y, OPTION_STEP = 150, 30, 120, 162
STRIP_W, STRIP_H = 640, 150


def text(size, width, height, value="", align="center", color="#ffffff"):
    return (f'<text size="{size}" color="{color}" bold="true" align="{align}" width="{width}" height="{height}" '
            f'text="{value}"><glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text>')


def pill(width, height, top, bottom):
    return (f'<shape><linearGradient width="{width}" height="{height}" rotation="90"><stop ratio="0" color="{top}"/>'
            f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="2" color="#ffffff"/>'
            f'<roundRect width="{width}" height="{height}" radius="{height / 2}"/><endFill/><noStroke/></shape>')


def ribbon(width, height, colour, notch=12):
    """A flat band whose ends are cut in to a point: a banner's shape."""
    points = [(0, 0), (width, 0), (width - notch, height / 2), (width, height), (0, height), (notch, height / 2), (0, 0)]
    path = "".join(f'<{"moveTo" if i == 0 else "lineTo"} x="{x:g}" y="{y:g}"/>' for i, (x, y) in enumerate(points))
    return (f'<shape><fill color="{colour}"/><stroke width="2" color="#ffffff"/><path>{path}</path>'
            '<endFill/><noStroke/></shape>')


def button(name, label, width, height, top="#ffb03b", bottom="#f06a14", greys=False):
    """A pill button; one the panel disables (`greys`) shows it in grey."""
    states = [("normal", top, bottom), ("over", top, bottom), ("down", top, bottom)]
    if greys:
        states.append(("disabled", "#a8a8b4", "#6e6e7c"))
    frames = "".join(f'<frame label="{state}"><child name="face">{pill(width, height, high, low)}</child>'
                     f'<child name="text" y="{(height - 24) / 2}">{text(17, width, 24, label)}</child></frame>'
                     for state, high, low in states)
    return f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>'


def tooltip(name, words):
    return (f'  <sprite name="{name}"><child><shape><fill color="#fdf8ef"/><stroke width="2" color="#f06a14"/>'
            f'<roundRect width="220" height="56" radius="12"/><endFill/><noStroke/></shape></child>'
            f'<child name="text" x="8" y="8">{text(14, 204, 40, words, color="#2b2b40")}</child></sprite>')


def entries():
    out = []
    add = out.append
    add('  <!-- The card purchase panel and its bought-cards strip. -->')
    add(f'  <shape name="BuyCardBg"><linearGradient width="{PANEL_W}" height="{PANEL_H}" rotation="90">'
        '<stop ratio="0" color="#24488f"/><stop ratio="1" color="#0f2552"/></linearGradient>'
        f'<stroke width="4" color="#ffffff"/><roundRect width="{PANEL_W}" height="{PANEL_H}" radius="28"/><endFill/><noStroke/></shape>')
    add(button("BuyCardStoreBtn", "POWER-UPS", 150, 40))
    # Below the slot machine's level the button is there but takes no press.
    add(button("BuyCardSlotsBtn", "SLOTS", 120, 40, "#5fd38a", "#1f8a4a", greys=True))
    add(button("BuyCardHelpBtn", "?", 40, 40, "#5b8ef0", "#2a4fb8"))
    add(button("BuyCardAdBtn", "FREE SPIN", 130, 40, "#c77dff", "#7b2cbf"))
    add(button("BoughtCardsCloseBtn", "REFUND", 120, 38, "#ff6b5b", "#c0261a"))
    add(tooltip("BuyCardAutoTooltip", "IDS_TAVI_BUY_AUTO_MODE_TOOLTIP"))
    add(tooltip("BuyCardStoreTooltip", ""))
    # The auto-mode checkbox: the box "checkmarkBg" (frames "normal" and "over"), the tick
    # "checkmark", the label, the normal and sale prices with their ticket icons and the
    # strike-through over the normal price during a sale.
    def box(stroke):
        return (f'<shape><fill color="#ffffff"/><stroke width="2" color="{stroke}"/><roundRect width="26" height="26" radius="6"/>'
                '<endFill/><noStroke/></shape>')
    tick = ('<shape><stroke width="4" color="#29c46a"/><path><moveTo x="5" y="13"/><lineTo x="11" y="20"/>'
            '<lineTo x="22" y="6"/></path><noStroke/></shape>')
    ticket = ticket_shape(24)
    add(f'  <clip name="AutoModeCheckboxBg"><frame label="normal"><child>{box("#1b3a7a")}</child></frame>'
        f'<frame label="over"><child>{box("#f06a14")}</child></frame></clip>')
    add(f'  <shape name="AutoModeTicket">{ticket[7:-8]}</shape>')
    add('  <sprite name="autoModeCheckboxWithLabel" buttonMode="true" mouseChildren="false">'
        '<child name="checkmarkBg" class="AutoModeCheckboxBg"/>'
        f'<child name="checkmark" visible="false">{tick}</child>'
        f'<child name="label" x="34" y="2">{text(16, 120, 24, "AUTO MODE", align="left")}</child>'
        f'<child name="normalPriceTxt" x="160" y="2">{text(16, 40, 24, "", align="right")}</child>'
        '<child name="normalTicketMc" class="AutoModeTicket" x="204" y="6"/>'
        '<child name="autoDaubPriceSlash" x="160" y="14" visible="false"><shape><stroke width="3" color="#e8403c"/>'
        '<path><moveTo x="0" y="0"/><lineTo x="70" y="0"/></path><noStroke/></shape></child>'
        f'<child name="salePriceTxt" x="232" y="2" visible="false">{text(16, 40, 24, "", align="right", color="#ffe066")}</child>'
        '<child name="saleTicketMc" class="AutoModeTicket" x="276" y="6" visible="false"/></sprite>')
    # The hostess frame: a round window whose "holder" takes the hostess
    # picture, drawn on the same centre (60, 60).
    add('  <sprite name="BuyCardHostess"><child><shape><fill color="#0b1e44"/><stroke width="3" color="#ffe066"/>'
        '<circle x="60" y="60" radius="58"/><endFill/><noStroke/></shape></child><child name="holder"><sprite/></child></sprite>')
    # The banners say something of the room and take no press, so they are
    # flat ribbons with cut-in ends, not the buttons' rounded, shaded pills.
    for name, words, colour in (("BuyCardGuaranteed", "RARE ITEMS!", "#e83e8c"), ("BuyCardPanda", "PANDA GUARANTEED", "#29c46a")):
        add(f'  <sprite name="{name}"><child>{ribbon(200, 34, colour)}</child>'
            f'<child name="text" y="5">{text(16, 200, 24, words)}</child></sprite>')
    # The strip's count clip: one frame per count of cards, each showing that many small cards.
    # Its words end short of the strip's countdown line, also beside four cards.
    frames = []
    for n in range(1, 5):
        cards = "".join(f'<roundRect x="{i * 30}" y="{i * 4}" width="44" height="54" radius="7"/>' for i in range(n))
        frames.append(f'<frame><child><shape><fill color="#ffffff"/><stroke width="2" color="#1b3a7a"/>{cards}<endFill/><noStroke/></shape></child>'
                      f'<child name="count" x="{n * 30 + 20}" y="15">{text(22, 120, 30, f"x{n} CARDS", align="left")}</child></frame>')
    add(f'  <clip name="BoughtCardCount">{"".join(frames)}</clip>')
    add('  <clip name="StarburstAutoMode">' + "".join(
        f'<frame duration="2"><child><shape><fill color="#ffe066" alpha="{0.5 + 0.1 * (i % 5):.1f}"/>'
        f'<circle x="0" y="0" radius="{14 + i % 4 * 2}"/><endFill/></shape></child></frame>' for i in range(8)) + '</clip>')
    add(f'  <sprite name="boughtCards"><child><shape><fill color="#0b1e44" alpha="0.92"/><stroke width="3" color="#ffe066"/>'
        f'<roundRect width="{STRIP_W}" height="{STRIP_H}" radius="20"/><endFill/><noStroke/></shape></child>'
        '<child name="boughtCard" class="BoughtCardCount" x="24" y="24"/>'
        f'<child name="time_txt" x="300" y="30">{text(18, 200, 26, "IDS_TAVI_WAIT_TIME", align="left")}</child>'
        f'<child name="timeNumber_txt" x="485" y="24">{text(30, 150, 36, "")}</child>'
        f'<child name="closeBtn" class="BoughtCardsCloseBtn" x="{STRIP_W - 150}" y="{STRIP_H - 52}"/>'
        '<child name="starburstAutoMode" class="StarburstAutoMode" x="300" y="110" visible="false"/></sprite>')
    for name, slots in (("buyCard", True), ("buyCardLimited", False)):
        # Each option's own class, whose picture shows its count of cards
        # (scripts/ingame_art/card_options.py).
        options = "".join(f'<child name="buy_{n}" class="{"buyCardOption" if n == 1 else f"buyCardOption{n}"}" x="{OPTION_X + (n - 1) * OPTION_STEP + 8}" y="{OPTION_Y}"/>'
                          for n in range(1, 5))
        side = ('<child name="playSlotsBtn" class="BuyCardSlotsBtn" x="200" y="460"/>' if slots else "")
        add(f'  <sprite name="{name}"><child name="bg" class="BuyCardBg"/>'
            '<child name="hostessMc" class="BuyCardHostess" x="20" y="8"/>'
            f'<child name="title_txt" x="150" y="20">{text(24, 420, 32, "")}</child>'
            f'<child name="title_txt2" x="150" y="50" visible="false">{text(18, 420, 26, "")}</child>'
            # The number first, then its words ("26 seconds").
            f'<child name="rest_txt" x="366" y="56">{text(18, 204, 26, "", align="left")}</child>'
            f'<child name="rest_number_txt" x="150" y="52">{text(28, 206, 34, "", align="right")}</child>'
            f'<child name="tournamentTxt" x="150" y="84">{text(16, 420, 24, "")}</child>'
            '<child name="guaranteedBaner" class="BuyCardGuaranteed" x="480" y="80" visible="false"/>'
            '<child name="pandaGuaranteed" class="BuyCardPanda" x="250" y="80" visible="false"/>'
            f'{options}'
            '<child name="autoModeCheckboxWithLabel" class="autoModeCheckboxWithLabel" x="40" y="410"/>'
            '<child name="autoDaubTooltip" class="BuyCardAutoTooltip" x="40" y="340" visible="false"/>'
            '<child name="tooltip1" class="BuyCardStoreTooltip" x="460" y="390" visible="false"/>'
            '<child name="storeBtn" class="BuyCardStoreBtn" x="520" y="460"/>'
            f'{side}'
            '<child name="howToPlay" class="BuyCardHelpBtn" x="640" y="20"/>'
            '<child name="incentiveAd" class="BuyCardAdBtn" x="360" y="460" visible="false"/>'
            '<child name="popupJota" x="200" y="140" visible="false"><sprite/></child>'
            f'<child name="boughtCards" class="boughtCards" x="30" y="{OPTION_Y + 40}" visible="false"/>'
            '<child name="confirmPopup" class="buyCardConfirmPopup" x="30" y="50" visible="false"/>'
            # The phone build's player box (coins, tickets, level, name, picture); the web build leaves it unused.
            '<child name="profileBox" class="profileBox" x="720" y="440"/>'
            '</sprite>')
    return out
