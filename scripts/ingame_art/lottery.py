"""The extra-balls offer: the panel "lotteryUI" (the title "txt1", the buy
button "lotteryBtn" with the cost, the close button "closeBtn" and the
countdown needle "aguja", whose length is the time the player has), the
animation holder "lottery" with the frames "3balls" and "5balls" holding
"lottery3" and "lottery5" (24 frames each, the daubing from frame 16), whose
child "threeBalls" rolls in the balls "daub1".."daub5" (each with the frames
b, i, n, g, o and the text "number_txt"), and "lotteryNoBingos". Same style
as the purchase panel: deep blue panels, white outlines, warm orange."""
from currencyart import ticket_shape


PANEL_W, PANEL_H = 420, 300
BALL_COLOURS = (("b", "#3a8ee8"), ("i", "#e8403c"), ("n", "#f0f0f0"), ("g", "#29c46a"), ("o", "#f5c400"))
NEEDLE_STEPS, NEEDLE_STEP_FRAMES = 12, 20  # 240 frames: ten seconds at 24 frames a second


def text(size, width, height, value="", align="center", color="#ffffff"):
    return (f'<text size="{size}" color="{color}" bold="true" align="{align}" width="{width}" height="{height}" '
            f'text="{value}"><glow color="#0b1e44" blurX="3" blurY="3" strength="3"/></text>')


def pill(width, height, top, bottom):
    return (f'<shape><linearGradient width="{width}" height="{height}" rotation="90"><stop ratio="0" color="{top}"/>'
            f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="2" color="#ffffff"/>'
            f'<roundRect width="{width}" height="{height}" radius="{height / 2}"/><endFill/><noStroke/></shape>')


def button(name, width, height, top, bottom, label=""):
    frames = "".join(f'<frame label="{state}"><child name="face">{pill(width, height, top, bottom)}</child>'
                     f'<child name="text" y="{(height - 26) / 2}">{text(18, width, 26, label)}</child></frame>'
                     for state in ("normal", "over", "down"))
    return f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>'


def buy_button(name, width, height, top, bottom):
    # "BUY", the cost and a ticket: the cost alone reads as a bare number.
    ticket = ticket_shape(34, 2, 2)
    frames = "".join(f'<frame label="{state}"><child name="face">{pill(width, height, top, bottom)}</child>'
                     f'<child name="ticketIcon" x="128" y="12">{ticket}</child>'
                     f'<child name="buyLabel" x="14" y="{(height - 26) / 2}">{text(18, 64, 26, "BUY", align="left")}</child>'
                     f'<child name="text" x="76" y="{(height - 26) / 2}">{text(18, 50, 26)}</child></frame>'
                     for state in ("normal", "over", "down"))
    return f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>'


def needle():
    frames = []
    for step in range(NEEDLE_STEPS + 1):
        rotation = step * 360 / NEEDLE_STEPS
        frames.append(f'<frame duration="{NEEDLE_STEP_FRAMES if step < NEEDLE_STEPS else 1}">'
                      f'<child name="hand" rotation="{rotation:.1f}"><shape><fill color="#f06a14"/>'
                      '<roundRect x="-3" y="-30" width="6" height="32" radius="3"/><endFill/></shape></child></frame>')
    dial = ('<shape><fill color="#fdf8ef"/><stroke width="3" color="#f06a14"/><circle radius="36"/>'
            '<endFill/><noStroke/></shape>')
    return f'  <clip name="LotteryNeedleHand">{"".join(frames)}</clip>', dial


def ball():
    frames = "".join(f'<frame label="{label}"><child><shape><fill color="{colour}"/><stroke width="3" color="#ffffff"/>'
                     '<circle x="32" y="32" radius="30"/><endFill/><noStroke/><fill color="#ffffff"/>'
                     '<circle x="32" y="32" radius="18"/><endFill/></shape></child>'
                     f'<child name="number_txt" y="18">{text(20, 64, 28, "", color="#1b3a7a")}</child></frame>'
                     for label, colour in BALL_COLOURS)
    return f'  <clip name="LotteryBall">{frames}</clip>'


def rolling(name, balls):
    # The balls roll in from the left, one after the other, in twelve frames.
    frames = []
    for f in range(12):
        children = ""
        for k in range(1, balls + 1):
            target = (k - 1) * 80
            x = max(-400, target - 400 + f * 40 - (k - 1) * 20) if f < 11 else target
            children += f'<child name="daub{k}" class="LotteryBall" x="{min(x, target)}" y="0"/>'
        frames.append(f'<frame>{children}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def animation(name, balls_class, balls):
    width = balls * 80
    frames = []
    # Frames 1-15: the balls stand; 16-24: they drop onto the cards and fade.
    frames.append(f'<frame duration="15"><child name="threeBalls" class="{balls_class}" x="{-width / 2}" y="-32"/></frame>')
    for f in range(9):
        frames.append(f'<frame><child name="threeBalls" class="{balls_class}" x="{-width / 2}" y="{-32 + f * 12}" '
                      f'alpha="{1 - f / 9:.2f}"/></frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def entries():
    out = []
    add = out.append
    add('  <!-- The extra-balls offer. -->')
    add(buy_button("LotteryBuyBtn", 180, 48, "#5fd38a", "#1f8a4a"))
    add(button("LotteryCloseBtn", 44, 44, "#ff6b5b", "#c0261a", "X"))
    hand, dial = needle()
    add(hand)
    add(f'  <sprite name="LotteryTimer"><child name="dial">{dial}</child></sprite>')
    add(f'  <sprite name="lotteryUI"><child name="bg"><shape><linearGradient width="{PANEL_W}" height="{PANEL_H}" rotation="90">'
        '<stop ratio="0" color="#24488f"/><stop ratio="1" color="#0f2552"/></linearGradient><stroke width="4" color="#ffffff"/>'
        f'<roundRect width="{PANEL_W}" height="{PANEL_H}" radius="28"/><endFill/><noStroke/></shape></child>'
        f'<child name="txt1" x="20" y="24">{text(30, PANEL_W - 40, 40, "")}</child>'
        f'<child y="80">{text(17, PANEL_W, 26, "No bingo? Try your luck!")}</child>'
        '<child name="timer" class="LotteryTimer" x="210" y="160"/>'
        '<child name="aguja" class="LotteryNeedleHand" x="210" y="160"/>'
        '<child name="lotteryBtn" class="LotteryBuyBtn" x="120" y="220"/>'
        f'<child name="closeBtn" class="LotteryCloseBtn" x="{PANEL_W - 56}" y="12"/></sprite>')
    add(ball())
    add(rolling("LotteryBalls3", 3))
    add(rolling("LotteryBalls5", 5))
    add(animation("LotteryAnim3", "LotteryBalls3", 3))
    add(animation("LotteryAnim5", "LotteryBalls5", 5))
    add('  <clip name="lottery"><frame label="3balls"><child name="lottery3" class="LotteryAnim3"/></frame>'
        '<frame label="5balls"><child name="lottery5" class="LotteryAnim5"/></frame></clip>')
    frames = "".join(f'<frame duration="3"><child name="msg" alpha="{a:.2f}" scaleX="{0.6 + a * 0.4:.2f}" scaleY="{0.6 + a * 0.4:.2f}">'
                     f'<sprite><child x="-200" y="-40"><shape><fill color="#0b1e44" alpha="0.8"/><stroke width="3" color="#ffffff"/>'
                     '<roundRect width="400" height="80" radius="24"/><endFill/><noStroke/></shape></child>'
                     f'<child name="txt" x="-200" y="-22">{text(30, 400, 40, "NO BINGOS")}</child></sprite></child></frame>'
                     for a in (0.2, 0.5, 0.8, 1, 1, 1, 1, 1, 1, 0.7, 0.4, 0.1))
    add(f'  <clip name="lotteryNoBingos">{frames}</clip>')
    return out
