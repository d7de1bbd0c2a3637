"""The purchase panel's card-count option and its ok/cancel box.

"buyCardOption" is the option of one card and "buyCardOption2" to
"buyCardOption4" those of more (the panel places them as "buy_1" to "buy_4"),
each with as many cards in its picture: background with a plain and a highlighted frame, the tutorial's
green highlight, ticket icon, price and free texts, the buy button, the check
mark that plays when the option is chosen, and the payment animation whose
"creditsMc" carries "payTxt" and "ticketTxt". "buyCardConfirmPopup" is the
panel's "confirmPopup" with "okBtn" and "cancelBtn". Same style as the rest
of the library: deep blue panels, white outlines, warm orange accents.
"""

from currencyart import ticket_body

W = 150   # option width
H = 190   # option height

ORANGE_TOP, ORANGE_BOTTOM = "#ffb03b", "#f06a14"
BLUE_TOP, BLUE_BOTTOM = "#3a6fd8", "#1b3a7a"


def panel(top, bottom, stroke="#ffffff"):
    return (f'<linearGradient width="{W}" height="{H}" rotation="90"><stop ratio="0" color="{top}"/>'
            f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="3" color="{stroke}"/>'
            f'<roundRect width="{W}" height="{H}" radius="18"/><endFill/><noStroke/>')


def ticket(x, y, s=1.0):
    return ticket_body(42 * s, x, y)


def button_face(label, top, bottom, width, height):
    return (f'<child name="face"><shape><linearGradient width="{width}" height="{height}" rotation="90">'
            f'<stop ratio="0" color="{top}"/><stop ratio="1" color="{bottom}"/></linearGradient>'
            f'<stroke width="2" color="#ffffff"/><roundRect width="{width}" height="{height}" radius="{height / 2}"/>'
            f'<endFill/><noStroke/></shape></child>'
            f'<child name="text"><text size="17" color="#ffffff" bold="true" align="center" width="{width}" '
            f'height="24" text="{label}"><glow color="#7a2d00" blurX="3" blurY="3" strength="3"/></text></child>')


def option_class(n):
    """The option of n cards: "buyCardOption" buys one, "buyCardOption2" to
    "buyCardOption4" the others."""
    return "buyCardOption" if n == 1 else f"buyCardOption{n}"


def cards_art(n):
    return "OptionCardsArt" if n == 1 else f"OptionCardsArt{n}"


CARD_W, CARD_H, CARD_STEP = 44, 56, 14


def stacked_cards(n):
    """n white cards, each a step right of and below the last, the front one
    with the orange daub; the stack centred in the option above its price."""
    left = (W - (CARD_W + (n - 1) * CARD_STEP)) / 2
    out = '<fill color="#ffffff"/><stroke width="2" color="#1b3a7a"/>'
    for i in range(n):
        out += (f'<roundRect x="{left + i * CARD_STEP:g}" y="{16 + i * 4}" width="{CARD_W}" height="{CARD_H}" '
                'radius="8"/>')
    front_x = left + (n - 1) * CARD_STEP + CARD_W / 2
    out += (f'<endFill/><noStroke/><fill color="{ORANGE_BOTTOM}"/><circle x="{front_x:g}" y="{16 + (n - 1) * 4 + CARD_H / 2:g}" '
            'radius="9"/><endFill/>')
    return out


def entries():
    out = []
    add = out.append
    add('  <!-- The purchase panel\'s card-count option and its ok/cancel box. -->')
    add(f'  <shape name="OptionBgNormal">{panel(BLUE_TOP, BLUE_BOTTOM)}</shape>')
    add(f'  <shape name="OptionBgOver">{panel("#5b8ef0", "#2a4fb8", "#ffe066")}'
        f'<stroke width="4" color="#ffe066" alpha="0.6"/><roundRect x="-4" y="-4" width="{W + 8}" height="{H + 8}" radius="22"/>'
        '<noStroke/></shape>')
    add('  <clip name="OptionBg"><frame label="normal"><child class="OptionBgNormal"/></frame>'
        '<frame label="over"><child class="OptionBgOver"/></frame></clip>')
    add(f'  <shape name="OptionBgGreen"><stroke width="5" color="#29c46a"/><roundRect x="-3" y="-3" width="{W + 6}" '
        f'height="{H + 6}" radius="21"/><noStroke/></shape>')
    add(f'  <shape name="OptionTicket">{ticket(0, 0)}</shape>')
    add(f'  <text name="OptionPrice" size="30" color="#ffffff" bold="true" align="left" width="80" height="40" text="">'
        '<glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text>')
    add(f'  <text name="OptionFree" size="28" color="#ffe066" bold="true" align="center" width="{W}" height="40" '
        'text="IDS_TAVI_BUY_TICKETS_FREE"><glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text>')
    # The cards of each option: as many small stacked cards as it buys, so
    # the four options tell their counts apart at a glance.
    for n in range(1, 5):
        add(f'  <shape name="{cards_art(n)}">{stacked_cards(n)}</shape>')
    frames = "".join(f'<frame label="{state}">'
                     + button_face("BUY", ORANGE_TOP if state == "normal" else "#ffd27a", ORANGE_BOTTOM, 110, 34)
                     + '</frame>' for state in ("normal", "over"))
    add(f'  <clip name="OptionBuyButton" buttonMode="true" mouseChildren="false">{frames}</clip>')
    # The check mark: a green disc grows in, then the tick is drawn.
    check = []
    for i in range(1, 9):
        r = min(18, 4 + i * 3)
        tick = ('<stroke width="4" color="#ffffff"/><path><moveTo x="-8" y="0"/><lineTo x="-2" y="7"/>'
                '<lineTo x="9" y="-7"/></path><noStroke/>') if i >= 5 else ""
        check.append(f'<frame duration="2"><child name="mark"><shape><fill color="#29c46a"/><stroke width="2" color="#ffffff"/>'
                     f'<circle x="0" y="0" radius="{r}"/><endFill/><noStroke/>{tick}</shape></child></frame>')
    add(f'  <clip name="OptionCheck">{"".join(check)}</clip>')
    add('  <text name="OptionPayText" size="26" color="#ffffff" bold="true" align="right" width="70" height="34" text="">'
        '<glow color="#7a2d00" blurX="3" blurY="3" strength="3"/></text>')
    add('  <text name="OptionTicketWord" size="16" color="#ffffff" bold="true" align="left" width="80" height="24" text="">'
        '<glow color="#7a2d00" blurX="3" blurY="3" strength="3"/></text>')
    add(f'  <sprite name="OptionCredits"><child><shape><fill color="{ORANGE_BOTTOM}" alpha="0.9"/><stroke width="2" color="#ffffff"/>'
        f'<roundRect width="{W - 10}" height="40" radius="20"/><endFill/><noStroke/></shape></child>'
        '<child name="payTxt" class="OptionPayText" x="0" y="3"/><child name="ticketTxt" class="OptionTicketWord" x="74" y="10"/></sprite>')
    # The payment rises out of the option and fades.
    pay = "".join(f'<frame duration="2"><child name="creditsMc" class="OptionCredits" x="5" y="{60 - i * 8}" '
                  f'alpha="{1 if i < 6 else 1 - (i - 5) * 0.25:.2f}"/></frame>' for i in range(9))
    add(f'  <clip name="OptionPay">{pay}</clip>')
    for n in range(1, 5):
        add(f'  <sprite name="{option_class(n)}" buttonMode="true">'
            '<child name="bg" class="OptionBg"/>'
            '<child name="bgGreen" class="OptionBgGreen" visible="false"/>'
            f'<child name="cardsArt" class="{cards_art(n)}"/>'
            f'<child name="ticketMc" class="OptionTicket" x="{W / 2 - 50}" y="96"/>'
            f'<child name="priceTxt" class="OptionPrice" x="{W / 2}" y="88"/>'
            '<child name="freeTxt" class="OptionFree" x="0" y="88"/>'
            f'<child name="buyBtn" class="OptionBuyButton" x="{(W - 110) / 2}" y="{H - 48}"/>'
            f'<child name="check" class="OptionCheck" x="{W - 16}" y="16"/>'
            '<child name="payMc" class="OptionPay"/>'
            '</sprite>')

    # The ok/cancel box.
    for name, label, top, bottom in (("ConfirmOk", "OK", ORANGE_TOP, ORANGE_BOTTOM),
                                     ("ConfirmCancel", "Cancel", "#b8b8b8", "#8a8a8a")):
        frames = "".join(f'<frame label="{state}">{button_face(label, top, bottom, 130, 44)}</frame>'
                         for state in ("normal", "over", "down", "disabled"))
        add(f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>')
    add('  <sprite name="buyCardConfirmPopup">'
        '<child name="dim"><shape><fill color="#000000" alpha="0.45"/><rect width="640" height="420"/><endFill/></shape></child>'
        '<child name="panel" x="120" y="90"><shape><fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/>'
        '<roundRect width="400" height="240" radius="24"/><endFill/><noStroke/></shape></child>'
        '<child name="text" x="150" y="130"><text size="20" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
        'width="340" height="90" text=""/></child>'
        '<child name="okBtn" class="ConfirmOk" x="170" y="250"/>'
        '<child name="cancelBtn" class="ConfirmCancel" x="340" y="250"/>'
        '</sprite>')
    return out
